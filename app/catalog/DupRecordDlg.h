#pragma once

// "Doppelte CD gefunden": asks whether a CD that the target catalog holds
// already is overwritten. The result is the id of the button chosen
// (ID_YES, ID_YES_ALL, ID_NO, ID_NO_ALL), or wxID_CANCEL.

#include <wx/dialog.h>

class CDupRecordDlg : public wxDialog
{
public:
    enum
    {
        ID_YES = 1004,
        ID_YES_ALL = 1005,
        ID_NO = 1006,
        ID_NO_ALL = 1007,
        ID_ARTIST = 1122,
        ID_TITLE = 1008,
        ID_MATCH = 1009
    };

    explicit CDupRecordDlg(wxWindow* parent);

    // Shown when the dialog runs; set them before ShowModal.
    wxString m_strArtist;
    wxString m_strTitle;
    // What made the CD the same (empty: no line for it).
    wxString m_strMatch;

    bool TransferDataToWindow() override;

private:
    void OnAnswer(wxCommandEvent& event);
};
