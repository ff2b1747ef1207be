/*
 * A modal dialog holding one command-line edit and a browse button. Browsing puts the chosen
 * program path, quoted when needed, into the edit; the caller reads GetCommand once ShowModal
 * returns OK.
 */
#include "shell/customize/AddTool.h"

#include "MessageBoxes.h"
#include "Misc.h"
#include "shell/customize/CustomToolsModel.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CAddTool::CAddTool(wxWindow* parent) : wxDialog(parent, 263, wxString::FromUTF8("Tool hinzufügen"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "&Befehlszeile:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // The sizer uses this width to fit the dialog.
    m_pCommand = new wxTextCtrl(this, kCommand, wxString(), wxDefaultPosition, wxSize(320, -1));
    // The tools page's command edit takes no more.
    m_pCommand->SetMaxLength(CCustomToolsModel::kCommandEditLimit);
    line->Add(m_pCommand, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    line->Add(new wxButton(this, kBrowse, "Durchsuchen..."), 0);
    top->Add(line, 0, wxEXPAND | wxALL, 8);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Typing can start at once, with no click.
    m_pCommand->SetFocus();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowse);
}

wxString CAddTool::GetCommand() const
{
    return m_pCommand->GetValue();
}

wxString CAddTool::QuotedProgram(const wxString& path)
{
    // A path with no blank, tab, double quote, apostrophe or backslash is returned as it is.
    if (path.find_first_of(" \t\"'\\") == wxString::npos)
        return path;
    wxString escaped = path;
    // Backslashes are doubled before quotes are escaped; otherwise the backslash added before each
    // quote would be doubled too. Example: C:\My Tools\a.exe becomes "C:\\My Tools\\a.exe".
    escaped.Replace("\\", "\\\\");
    escaped.Replace("\"", "\\\"");
    return "\"" + escaped + "\"";
}

void CAddTool::OnBrowse()
{
    wxFileDialog dialog(this, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(), get_string(519),
                        wxFD_OPEN);
    // Any result but cancel counts as a choice; ChangeValue replaces the whole edit without a text
    // event.
    if (dialog.ShowModal() != wxID_CANCEL)
        m_pCommand->ChangeValue(QuotedProgram(GetDialogPath(dialog)));
}
