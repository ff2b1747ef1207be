/*
 * Shows one track's lyrics in a multiline field and, on OK, writes the edited text back to the
 * track. EditLyrics stores the track and the mode before ShowModal, whose init-dialog event then
 * fills the field, so both are set before the dialog appears.
 */
#include "catalog/LyricsDlg.h"

#include "Track.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kPrompt = 1338;
constexpr int kEdit = 1166;
} // namespace

CLyricsDlg::CLyricsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Liedtext", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pPrompt = new wxStaticText(this, kPrompt, "Geben Sie den Liedtext ein:");
    top->Add(m_pPrompt, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pEdit = new wxTextCtrl(this, kEdit, wxString(), wxDefaultPosition, wxSize(420, 320), wxTE_MULTILINE | wxVSCROLL);
    top->Add(m_pEdit, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    FindWindow(wxID_CANCEL)->SetLabel("Abbrechen");
    Bind(wxEVT_INIT_DIALOG, &CLyricsDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CLyricsDlg::OnOK, this, wxID_OK);
}

int CLyricsDlg::EditLyrics(CTrack* track, bool readOnly)
{
    m_pTrack = track;
    m_bReadOnly = readOnly;
    return ShowModal();
}

void CLyricsDlg::OnInitDialog(wxInitDialogEvent&)
{
    // ChangeValue fills the field without a text event; without a track the field starts empty.
    m_pEdit->ChangeValue(m_pTrack ? m_pTrack->m_szLiedtext : wxString());
    m_pEdit->SetEditable(!m_bReadOnly);
    // In read-only mode the field cannot be edited and the prompt to type is hidden.
    m_pPrompt->Show(!m_bReadOnly);
    m_pEdit->SetFocus();
}

bool CLyricsDlg::Confirm()
{
    // Without a track the text is dropped, and OK still closes the dialog.
    if (m_pTrack)
        m_pTrack->m_szLiedtext = m_pEdit->GetValue();
    return true;
}

void CLyricsDlg::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
