#pragma once

// The CD page of the search sheet: CD type, artist, title, total length and
// track count ranges, date range, archive number, category, medium,
// comment, the code expression and the CD user fields.

#include <wx/panel.h>

class CDataBase;
class CGridListCtrl;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
struct SSearchCDValues;

class CSearchCDDlg : public wxPanel
{
public:
    enum
    {
        ID_CD_TYPE = 1167,
        ID_ARTIST = 1110,
        ID_TITLE = 1111,
        ID_LENGTH_FROM = 1115,
        ID_LENGTH_TO = 1121,
        ID_TRACKS_FROM = 1122,
        ID_TRACKS_TO = 1123,
        ID_DATE_LABEL = 1200,
        ID_DATE_FROM = 1113,
        ID_DATE_TO = 1120,
        ID_ARCHIVE = 1259,
        ID_CATEGORY = 1114,
        ID_MEDIUM = 1221,
        ID_COMMENT = 1117,
        ID_CODES = 1060,
        ID_FIELDS = 1385
    };

    // The page edits values that its sheet keeps.
    CSearchCDDlg(wxWindow* parent, SSearchCDValues& values);

    // Fills the lists from the catalog and shows the values.
    void Init(CDataBase* db);
    // Checks the time and date fields and takes what the controls show;
    // false, with a message, when a time or date is not valid.
    bool TakeValues();

    CGridListCtrl* GetFieldGrid() const { return m_pFields; }

private:
    void OnCodes(wxCommandEvent& event);

    SSearchCDValues& m_Values;
    CDataBase* m_pDataBase = nullptr;
    wxChoice* m_pCDType;
    wxTextCtrl* m_pArtist;
    wxTextCtrl* m_pTitle;
    wxTextCtrl* m_pLengthFrom;
    wxTextCtrl* m_pLengthTo;
    wxTextCtrl* m_pTracksFrom;
    wxTextCtrl* m_pTracksTo;
    wxStaticText* m_pDateLabel;
    wxTextCtrl* m_pDateFrom;
    wxTextCtrl* m_pDateTo;
    wxTextCtrl* m_pArchive;
    wxChoice* m_pCategory;
    wxChoice* m_pMedium;
    wxTextCtrl* m_pComment;
    CGridListCtrl* m_pFields;
};
