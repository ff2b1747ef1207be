/*
 * Builds the new-catalog dialog, keeps OK enabled only while the name field holds text, and on OK
 * checks the name before closing. Browse fills the field from an open-file dialog. The name is
 * completed with an extension, made absolute against m_strFolder, checked against the open
 * catalogs through m_isCatalogOpen and, when the file exists, confirmed by the user; only then
 * does m_strFileName hold the full path and the dialog end with OK.
 */
#include "exchange/CreateNewCatalog.h"

#include "FileNames.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kNameEditId = 1064;
constexpr int kBrowseId = 1144;
} // namespace

// The folder is the working directory at construction; the dialog shows it and resolves relative
// names against it.
CCreateNewCatalog::CCreateNewCatalog(wxWindow* parent)
    : wxDialog(parent, 306, "Neuen Katalog anlegen"), m_strFolder(wxFileName::GetCwd())
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, L"Geben Sie einen Dateinamen für den neuen Katalog an:"), 0, wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pNameEdit = new wxTextCtrl(this, kNameEditId, wxString(), wxDefaultPosition, wxSize(320, -1));
    row->Add(m_pNameEdit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(new wxButton(this, kBrowseId, "&Durchsuchen..."), 0);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(new wxStaticText(this, wxID_ANY, "Aktueller Ordner:"), 0, wxRIGHT, 4);
    folder->Add(new wxStaticText(this, 1234, m_strFolder), 1);
    top->Add(folder, 0, wxEXPAND | wxALL, 8);
    auto* buttons = new wxStdDialogButtonSizer;
    m_pOkButton = new wxButton(this, wxID_OK, "OK");
    buttons->AddButton(m_pOkButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    // Disabled after layout because the name field starts empty.
    m_pOkButton->Disable();

    Bind(wxEVT_TEXT, &CCreateNewCatalog::OnNameChanged, this, kNameEditId);
    Bind(wxEVT_BUTTON, &CCreateNewCatalog::OnBrowse, this, kBrowseId);
    Bind(wxEVT_BUTTON, &CCreateNewCatalog::OnOK, this, wxID_OK);
}

CCreateNewCatalog::~CCreateNewCatalog() = default;

wxString CCreateNewCatalog::CompleteName(const wxString& name)
{
    // For example, "cds" becomes "cds.mvk", while "cds.xml" and an empty name come back unchanged.
    if (name.empty() || !GetFileNameExtension(name).empty())
        return name;
    return name + ".mvk";
}

void CCreateNewCatalog::OnNameChanged(wxCommandEvent&)
{
    m_pOkButton->Enable(!m_pNameEdit->GetValue().empty());
}

void CCreateNewCatalog::OnBrowse(wxCommandEvent&)
{
    wxFileDialog dialog(nullptr, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(),
                        FileDialogFilter(get_string(176)), wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        m_pNameEdit->SetValue(GetDialogPath(dialog));
    m_pOkButton->Enable(!m_pNameEdit->GetValue().empty());
}

bool CCreateNewCatalog::AcceptName()
{
    m_strFileName = m_pNameEdit->GetValue();
    if (m_strFileName.empty())
        return false;
    wxString completed = CompleteName(m_strFileName);
    if (completed != m_strFileName)
    {
        m_strFileName = completed;
        // ChangeValue, unlike SetValue, sends no text event, so OnNameChanged does not run for
        // this change.
        m_pNameEdit->ChangeValue(completed);
    }
    wxFileName full(m_strFileName);
    // A relative name such as "cds.mvk" is taken inside m_strFolder; an absolute one stays as it
    // is.
    full.MakeAbsolute(m_strFolder);
    if (m_isCatalogOpen && m_isCatalogOpen(full.GetFullPath()))
    {
        ErrorResBox(this, 39992, m_strFileName);
        return false;
    }
    // An existing file needs a Yes before it is overwritten; any other answer keeps the dialog
    // open.
    if (full.FileExists() && MessageResBox(421, wxYES_NO | wxICON_QUESTION, m_strFileName) != wxID_YES)
        return false;
    m_strFileName = full.GetFullPath();
    return true;
}

void CCreateNewCatalog::OnOK(wxCommandEvent&)
{
    if (AcceptName())
        EndModal(wxID_OK);
}
