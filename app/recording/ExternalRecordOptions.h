#pragma once

// The external encoder's command: the program with its path and its
// arguments, "%1" for the input file and "%2" for the output file. Kept in
// "ExternalRecordExe"; it is run without a shell.

#include <wx/dialog.h>

class wxTextCtrl;

class CExternalRecordOptions : public wxDialog
{
public:
    explicit CExternalRecordOptions(wxWindow* parent);

    wxTextCtrl* GetCommandEdit() const { return m_pCommand; }

private:
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_pCommand = nullptr;
};
