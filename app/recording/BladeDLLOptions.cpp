/*
 * Shows the bitrate list and four flag check boxes, filled from global registry values. Clicking
 * OK writes them all back before the dialog closes.
 */
#include "BladeDLLOptions.h"

#include "Config.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kBitrateListId = 1419;
// Each entry pairs a control id and label with its global value name. The constructor and OnOK
// walk the same table, so they read and write the same values.
const struct
{
    int id;
    const char* label;
    const char* value;
} kChecks[] = {
    {1422, "Copyright Kennzeichen (Standard: nicht aktiviert)", "BladeDLLSetCopyright"},
    {1012, "CRC Prüfsumme (Standard: nicht aktiviert)", "BladeDLLSetChecksum"},
    {1420, "Setzen 'Original Bit' (Standard: nicht aktiviert)", "BladeDLLSetOriginalBit"},
    {1014, "Setzen 'Private Bit' (Standard: nicht aktiviert)", "BladeDLLPrivateBit"},
};
} // namespace

CBladeDLLOptions::CBladeDLLOptions(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Blade Optionen")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Bitrate (Standard 128 Bit)"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_pBitrate = new wxChoice(this, kBitrateListId);
    for (int rate : {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320})
        m_pBitrate->Append(wxString::Format("%d", rate));
    const int index = CConfig::ReadGlobalRegistryKeyInt("BladeDLLBitrate", 8);
    // The stored value is an index into the list. A missing or out-of-range index selects entry 8,
    // "128".
    m_pBitrate->SetSelection(index >= 0 && index < static_cast<int>(m_pBitrate->GetCount()) ? index : 8);
    top->Add(m_pBitrate, 0, wxALL, 8);
    for (const auto& check : kChecks)
    {
        auto* box = new wxCheckBox(this, check.id, wxString::FromUTF8(check.label));
        box->SetValue(CConfig::ReadGlobalRegistryKeyInt(check.value, 0) != 0);
        top->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    }
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    // Skip in OnOK lets the default OK handling close the dialog after saving.
    Bind(wxEVT_BUTTON, &CBladeDLLOptions::OnOK, this, wxID_OK);
}

void CBladeDLLOptions::OnOK(wxCommandEvent& event)
{
    CConfig::WriteGlobalRegistryKeyInt("BladeDLLBitrate", m_pBitrate->GetSelection());
    // Both the list index and the bitrate's text are stored.
    CConfig::WriteGlobalRegistryKeyString("BladeDLLBitrateString", m_pBitrate->GetStringSelection());
    for (const auto& check : kChecks)
        CConfig::WriteGlobalRegistryKeyInt(check.value, dynamic_cast<wxCheckBox*>(FindWindow(check.id))->GetValue());
    event.Skip();
}
