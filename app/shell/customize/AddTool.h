#pragma once

// The dialog "Tool hinzufügen": the command line of a new user tool, typed
// or chosen as a program file.

#include <wx/dialog.h>

class wxTextCtrl;

class CAddTool : public wxDialog
{
public:
    enum
    {
        kCommand = 1090,
        kBrowse = 1067,
    };

    explicit CAddTool(wxWindow* parent);

    wxString GetCommand() const;

    // A program path as the command line's first word: quoted when blanks,
    // quotes or backslashes would otherwise split or change it.
    static wxString QuotedProgram(const wxString& path);

private:
    void OnBrowse();

    wxTextCtrl* m_pCommand = nullptr;
};
