#pragma once

// Shows or edits the lyrics of one track.

#include <wx/dialog.h>

class CTrack;
class wxStaticText;
class wxTextCtrl;

class CLyricsDlg : public wxDialog
{
public:
    explicit CLyricsDlg(wxWindow* parent);

    // Runs the dialog on the track; read-only shows the text only. Returns
    // the dialog's result; after OK the track holds the text.
    virtual int EditLyrics(CTrack* track, bool readOnly);

    // What OK does: the track takes the text.
    bool Confirm();

    wxTextCtrl* GetEdit() const { return m_pEdit; }
    wxStaticText* GetPrompt() const { return m_pPrompt; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    CTrack* m_pTrack = nullptr;
    bool m_bReadOnly = false;
    wxStaticText* m_pPrompt;
    wxTextCtrl* m_pEdit;
};
