/*
 * Builds a fixed dialog with an information icon beside a read-only, scrolling text and a default
 * close button. The text is copied from m_strText into the control when the dialog's data goes to
 * the window, so m_strText must be set before the dialog is shown.
 */
#include "shell/AnnouncementDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

CAnnouncementDlg::CAnnouncementDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Wichtige Neuigkeiten von Korvel Software"))
{
    // The size is in device-independent pixels, so the text area scales on high-resolution
    // screens.
    auto* text = new wxTextCtrl(this, kTextControl, wxString(), wxDefaultPosition, FromDIP(wxSize(420, 220)),
                                wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon, 0, wxALL, FromDIP(10));
    row->Add(text, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, FromDIP(10));
    auto* close = new wxButton(this, wxID_OK, wxString::FromUTF8("&Schließen"));
    close->SetDefault();
    // Escape ends the dialog with wxID_OK as well, so both ways out return the same code.
    SetEscapeId(wxID_OK);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(close, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(top);
    CentreOnParent();
}

bool CAnnouncementDlg::TransferDataToWindow()
{
    // The file's lines end in CR LF; the control wants plain line ends.
    wxString text = m_strText;
    text.Replace("\r\n", "\n");
    // The control is looked up again by its id, because the constructor keeps no pointer to it.
    if (auto* control = dynamic_cast<wxTextCtrl*>(FindWindow(kTextControl)))
        control->ChangeValue(text);
    return true;
}
