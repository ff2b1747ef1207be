/*
 * Edits the external encoder command line that is kept in "ExternalRecordExe". The text field
 * starts with the stored string, and on OK its text is stored back as typed, without checks. The
 * event is then passed on so the default OK handling closes the dialog.
 */
#include "ExternalRecordOptions.h"

#include "Config.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CExternalRecordOptions::CExternalRecordOptions(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Externes Programm")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Programm mit Pfad und Parameter:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_pCommand = new wxTextCtrl(this, 1423, CConfig::ReadGlobalRegistryKeyString("ExternalRecordExe", ""),
                                wxDefaultPosition, wxSize(400, -1));
    top->Add(m_pCommand, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "%1: Eingabe Datei"), 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "%2: Ausgabe Datei"), 0, wxLEFT | wxRIGHT, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CExternalRecordOptions::OnOK, this, wxID_OK);
}

void CExternalRecordOptions::OnOK(wxCommandEvent& event)
{
    // The value is stored as typed; the placeholders are only replaced later, when the command is
    // run.
    CConfig::WriteGlobalRegistryKeyString("ExternalRecordExe", m_pCommand->GetValue());
    event.Skip();
}
