#pragma once

// The track page of the search sheet: track artist and title, length and
// BPM ranges, comment, lyrics, sound file, the code expression and the
// track user fields.

#include <wx/panel.h>

class CDataBase;
class CGridListCtrl;
class wxTextCtrl;
struct SSearchTrackValues;

class CSearchTracksDlg : public wxPanel
{
public:
    enum
    {
        ID_ARTIST = 1061,
        ID_NAME = 1112,
        ID_LENGTH_FROM = 1208,
        ID_LENGTH_TO = 1209,
        ID_BPM_FROM = 1210,
        ID_BPM_TO = 1211,
        ID_COMMENT = 1213,
        ID_LYRICS = 1217,
        ID_SOUND_FILE = 1321,
        ID_CODES = 1216,
        ID_FIELDS = 1385
    };

    CSearchTracksDlg(wxWindow* parent, SSearchTrackValues& values);

    void Init(CDataBase* db);
    bool TakeValues();

    CGridListCtrl* GetFieldGrid() const { return m_pFields; }

private:
    void OnCodes(wxCommandEvent& event);

    SSearchTrackValues& m_Values;
    CDataBase* m_pDataBase = nullptr;
    wxTextCtrl* m_pArtist;
    wxTextCtrl* m_pName;
    wxTextCtrl* m_pLengthFrom;
    wxTextCtrl* m_pLengthTo;
    wxTextCtrl* m_pBpmFrom;
    wxTextCtrl* m_pBpmTo;
    wxTextCtrl* m_pComment;
    wxTextCtrl* m_pLyrics;
    wxTextCtrl* m_pSoundFile;
    CGridListCtrl* m_pFields;
};
