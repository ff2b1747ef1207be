/*
 * Builds a rename dialog that shows the old name as a label and takes the new one in an edit of at
 * most 100 characters. The caller sets m_nMode, m_strOldName and m_strNewName before ShowModal.
 * OnInitDialog copies them into the controls. OnNameChanged enables OK only while the typed name
 * is valid. OnOK goes through Confirm, which writes the typed text back into m_strNewName.
 */
#include "catalog/EditArtistChange.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kOldName = 1278;
constexpr int kNewName = 1279;
constexpr int kMaxName = 100;
} // namespace

CEditArtistChange::CEditArtistChange(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Interpretenname ändern")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pOldName = new wxStaticText(this, kOldName, wxString());
    top->Add(m_pOldName, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pNewName = new wxTextCtrl(this, kNewName, wxString(), wxDefaultPosition, wxSize(300, -1));
    m_pNewName->SetMaxLength(kMaxName);
    top->Add(m_pNewName, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    m_pOK = static_cast<wxButton*>(FindWindow(wxID_OK));
    FindWindow(wxID_CANCEL)->SetLabel("Abbrechen");
    m_pOK->Disable();
    Bind(wxEVT_INIT_DIALOG, &CEditArtistChange::OnInitDialog, this);
    Bind(wxEVT_TEXT, &CEditArtistChange::OnNameChanged, this, kNewName);
    Bind(wxEVT_BUTTON, &CEditArtistChange::OnOK, this, wxID_OK);
}

void CEditArtistChange::OnInitDialog(wxInitDialogEvent&)
{
    if (m_nMode == 2)
        SetTitle(get_string(463));
    m_pOldName->SetLabel(m_strOldName);
    // ChangeValue sends no text event, so OnNameChanged does not run here and OK stays disabled
    // until the user edits the name.
    m_pNewName->ChangeValue(m_strNewName);
    m_pNewName->SelectAll();
    m_pNewName->SetFocus();
    m_pOK->Disable();
    Layout();
}

void CEditArtistChange::OnNameChanged(wxCommandEvent&)
{
    wxString name = m_pNewName->GetValue();
    // Example: with old name "Abba", typing "Abba" again or clearing the field keeps OK disabled,
    // while "ABBA" enables it, since the comparison is exact.
    m_pOK->Enable(!name.empty() && name != m_strOldName);
}

bool CEditArtistChange::Confirm()
{
    // The button state is the only check, so a direct call to Confirm refuses exactly what the
    // disabled OK button refuses.
    if (!m_pOK->IsEnabled())
        return false;
    m_strNewName = m_pNewName->GetValue();
    return true;
}

void CEditArtistChange::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
