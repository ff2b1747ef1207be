/*
 * Edits the cover settings of the sheet printed per CD: whether the picture is printed, its width,
 * its alignment and whether the text starts below it. The constructor loads these fields from the
 * settings object into the controls. UpdateEnabled greys what the two check boxes rule out
 * whenever either one changes. OnOK checks the width and writes the values back. Cancel writes
 * nothing.
 */
#include "exchange/print/PrintOptionsFullDlg.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "exchange/print/PrintTexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
constexpr int kMinSize = 5;
constexpr int kMaxSize = 50;
// The message shown when the width is outside the range; it is filled with kMinSize and kMaxSize.
constexpr unsigned kIntegerRange = 61715;
} // namespace

CPrintOptionsFullDlg::CPrintOptionsFullDlg(CConfig& config, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Druckoptionen"), m_Config(config)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pPrintPicture = new wxCheckBox(this, 1196, "CD-Cover mit&drucken");
    sizer->Add(m_pPrintPicture, 0, wxALL, 10);
    m_pGroup = new wxStaticBox(this, 1266, "CD-Cover");
    auto* group = new wxStaticBoxSizer(m_pGroup, wxVERTICAL);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    m_pSizeText = new wxStaticText(m_pGroup, 1265, wxString::FromUTF8("&Breite in % der Druckbreite:"));
    sizeRow->Add(m_pSizeText, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    // Any number may be typed; OK checks the range.
    m_pSize = new wxSpinCtrl(m_pGroup, 1227, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                             999, kMinSize);
    sizeRow->Add(m_pSize, 0);
    group->Add(sizeRow, 0, wxALL, 6);
    m_pTextUnder = new wxCheckBox(m_pGroup, 1233, "&Text unterhalb des CD-Covers beginnen");
    group->Add(m_pTextUnder, 0, wxALL, 6);
    auto* alignRow = new wxBoxSizer(wxHORIZONTAL);
    const char* const names[] = {"&Links", "&Mitte", "&Rechts"};
    for (int i = 0; i < 3; ++i)
    {
        m_pAlign[i] = new wxRadioButton(m_pGroup, 1230 + i, names[i], wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        alignRow->Add(m_pAlign[i], 0, wxRIGHT, 12);
    }
    group->Add(alignRow, 0, wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    // The settings keep these flags as integers; any nonzero value means checked.
    m_pPrintPicture->SetValue(config.m_PrintJackora != 0);
    m_pSize->SetValue(config.m_PrintJackoraSize);
    m_pTextUnder->SetValue(config.m_PrintTextUnderJackora != 0);
    // A stored alignment outside 0 to 2 is clamped; for example, 7 selects Right.
    m_pAlign[std::clamp(config.m_PrintJackoraAlign, 0, 2)]->SetValue(true);
    // Runs after the values are set, so the first greying matches the loaded settings.
    UpdateEnabled();

    m_pPrintPicture->Bind(wxEVT_CHECKBOX, &CPrintOptionsFullDlg::OnPrintPicture, this);
    m_pTextUnder->Bind(wxEVT_CHECKBOX, &CPrintOptionsFullDlg::OnTextUnder, this);
    Bind(wxEVT_BUTTON, &CPrintOptionsFullDlg::OnOK, this, wxID_OK);
}

void CPrintOptionsFullDlg::UpdateEnabled()
{
    const bool picture = m_pPrintPicture->GetValue();
    // Without the picture, the group and all its size and position controls are greyed.
    for (wxWindow* window : {static_cast<wxWindow*>(m_pGroup), static_cast<wxWindow*>(m_pSizeText),
                             static_cast<wxWindow*>(m_pSize), static_cast<wxWindow*>(m_pTextUnder)})
        window->Enable(picture);
    // Alignment applies only when the picture is printed and the text starts below it.
    for (wxRadioButton* align : m_pAlign)
        align->Enable(picture && m_pTextUnder->GetValue());
}

void CPrintOptionsFullDlg::OnPrintPicture(wxCommandEvent&)
{
    UpdateEnabled();
}

void CPrintOptionsFullDlg::OnTextUnder(wxCommandEvent&)
{
    UpdateEnabled();
    // Beside the text the picture stands at the right.
    if (!m_pTextUnder->GetValue())
        m_pAlign[2]->SetValue(true);
}

void CPrintOptionsFullDlg::OnOK(wxCommandEvent& event)
{
    const int size = m_pSize->GetValue();
    // An out-of-range width shows the message and focuses the field. It returns without Skip, so
    // the dialog stays open and the settings are untouched.
    if (size < kMinSize || size > kMaxSize)
    {
        print_text::OwnedMessageBox(this, kIntegerRange, wxOK | wxICON_EXCLAMATION, kMinSize, kMaxSize);
        m_pSize->SetFocus();
        return;
    }
    m_Config.m_PrintJackora = m_pPrintPicture->GetValue() ? 1 : 0;
    m_Config.m_PrintJackoraSize = size;
    m_Config.m_PrintTextUnderJackora = m_pTextUnder->GetValue() ? 1 : 0;
    // Stores the index of the checked button; if none is checked, the old alignment stays.
    for (int i = 0; i < 3; ++i)
    {
        if (m_pAlign[i]->GetValue())
            m_Config.m_PrintJackoraAlign = i;
    }
    // Skip lets the default OK handler end the dialog.
    event.Skip();
}
