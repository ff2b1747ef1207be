#pragma once

// Picks the artist that takes over the CDs and tracks of an artist that is
// to be deleted.

#include <wx/dialog.h>

class CDataBase;
class wxButton;
class wxChoice;
class wxStaticText;

class CDeleteArtistDlg : public wxDialog
{
public:
    CDeleteArtistDlg(CDataBase* db, const wxString& artist, wxWindow* parent);

    // What OK does: takes the chosen replacement; false while none is chosen.
    bool Confirm();

    wxChoice* GetArtistList() const { return m_pList; }

    // The replacement's name after OK.
    wxString m_strReplacement;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelChange(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CDataBase* m_pDataBase;
    wxString m_strArtist;
    wxStaticText* m_pText;
    wxChoice* m_pList;
    wxButton* m_pOK;
};
