#pragma once

// Asks for the name of a new CD set.

#include <wx/dialog.h>

class wxTextCtrl;

class CEditCDSetNewDlg : public wxDialog
{
public:
    explicit CEditCDSetNewDlg(wxWindow* parent);

    // What OK does: takes the name; an empty one is refused with a message
    // and the dialog stays.
    bool Confirm();

    wxString m_strName;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_pName;
};
