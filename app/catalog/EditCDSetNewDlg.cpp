/*
 * Asks for a CD set name. OnInitDialog shows any preset m_strName in the edit, and OK goes through
 * Confirm. Confirm trims the text and keeps it in m_strName only when something remains.
 */
#include "catalog/EditCDSetNewDlg.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kNameEdit = 1050;
constexpr int kMaxName = 100;
} // namespace

CEditCDSetNewDlg::CEditCDSetNewDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Neues CD-Set")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pName = new wxTextCtrl(this, kNameEdit, wxString(), wxDefaultPosition, wxSize(300, -1));
    // The edit takes at most 100 characters.
    m_pName->SetMaxLength(kMaxName);
    top->Add(m_pName, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    FindWindow(wxID_CANCEL)->SetLabel("Abbrechen");
    Bind(wxEVT_INIT_DIALOG, &CEditCDSetNewDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CEditCDSetNewDlg::OnOK, this, wxID_OK);
}

void CEditCDSetNewDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_pName->ChangeValue(m_strName);
    m_pName->SetFocus();
}

bool CEditCDSetNewDlg::Confirm()
{
    wxString name = m_pName->GetValue();
    // Trim(true) strips trailing and Trim(false) leading whitespace: "  Rock  " becomes "Rock",
    // while "   " becomes empty and is refused below.
    name.Trim(true).Trim(false);
    if (name.empty())
    {
        // A set without a name would be no set at all in the catalog.
        ErrorResBox(this, 28002);
        m_pName->SetFocus();
        return false;
    }
    m_strName = name;
    return true;
}

void CEditCDSetNewDlg::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
