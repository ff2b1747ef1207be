#pragma once

// The properties of one artist: name, sort key, group, sex and comment.
// Works on the caller's record; the caller stores it.

#include <wx/dialog.h>

class CArtist;
class wxChoice;
class wxTextCtrl;

class CEditArtistPropertiesDlg : public wxDialog
{
public:
    CEditArtistPropertiesDlg(CArtist* artist, wxWindow* parent);

    // What OK does: an empty name is refused (message 530, the dialog stays);
    // otherwise the values go into the record.
    bool Confirm();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    CArtist* m_pArtist;
    wxTextCtrl* m_pName;
    wxTextCtrl* m_pSortKey;
    wxChoice* m_pGroup;
    wxChoice* m_pSex;
    wxTextCtrl* m_pComment;
};
