#pragma once

// The free-format dialog of the recording: the user edits the file-name
// format, inserts placeholders from a menu and sees at once the name the
// format gives for a track of the current CD. OK stores the format.

#include <wx/dialog.h>

class CCD;
class wxStaticText;
class wxTextCtrl;

class CRecordNameFormat : public wxDialog
{
public:
    // Ids of the placeholder menu.
    enum EMenuId
    {
        kMenuCDTitle = 531,
        kMenuTrackTitle = 532,
        kMenuTrackNumber = 533,
        kMenuTrackLength = 534,
        kMenuTrackCount = 535,
        kMenuArtist = 536,
    };

    CRecordNameFormat(wxWindow* parent, const CCD& cd);

    // The placeholder a menu id inserts; empty for other ids.
    static wxString GetPlaceholder(int menuId);

    wxTextCtrl* GetFormatEdit() const { return m_pFormat; }
    wxString GetExample() const;

private:
    void UpdateExample();
    void OnPlaceholderButton(wxCommandEvent& event);
    void OnPlaceholder(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    const CCD& m_CD;
    wxTextCtrl* m_pFormat = nullptr;
    wxStaticText* m_pExample = nullptr;
};
