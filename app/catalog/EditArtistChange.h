#pragma once

// Renames an artist or (mode 2) a CD set: shows the old name, takes the new.

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class CEditArtistChange : public wxDialog
{
public:
    explicit CEditArtistChange(wxWindow* parent);

    // Set by the caller before ShowModal; the new name is read afterwards.
    int m_nMode = 1;
    wxString m_strNewName;
    wxString m_strOldName;

    // What OK does: takes the typed name.
    bool Confirm();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnNameChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxStaticText* m_pOldName;
    wxTextCtrl* m_pNewName;
    wxButton* m_pOK;
};
