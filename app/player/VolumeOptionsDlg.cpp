/*
 * Builds a dialog of two rows, each a label, a text field and a vertical spin button, for the fade
 * duration (1..99 seconds) and the delay (0..99 seconds). Integer validators bind the text fields
 * to m_nDuration and m_nDelay. The spin buttons are kept in step by hand, with each spin event
 * writing its position into its text field. On OK, Validate checks both fields itself before the
 * validators run, and TransferDataFromWindow then stores the two values as global settings.
 */
#include "player/VolumeOptionsDlg.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

namespace
{
constexpr int kMaxSeconds = 99;

// The edit field a spin button moves.
int EditOfSpin(int spin)
{
    // Any id other than the duration spin button maps to the delay field.
    return spin == CVolumeOptionsDlg::IDC_DURATION_SPIN ? CVolumeOptionsDlg::IDC_DURATION
                                                        : CVolumeOptionsDlg::IDC_DELAY;
}
} // namespace

CVolumeOptionsDlg::CVolumeOptionsDlg(wxWindow* parent) : wxDialog(parent, IDD, U("Einstellungen"))
{
    auto* grid = new wxFlexGridSizer(3, wxSize(4, 6));
    // There is one row per value; only the minimum differs, 1 for the duration and 0 for the
    // delay.
    const struct
    {
        const char* label;
        int edit, spin, min;
        int* value;
    } rows[] = {
        {"Dauer der Überblendung (in sek.):", IDC_DURATION, IDC_DURATION_SPIN, 1, &m_nDuration},
        {"Verzögerung (in sek.):", IDC_DELAY, IDC_DELAY_SPIN, 0, &m_nDelay},
    };
    for (const auto& row : rows)
    {
        // The validator holds a pointer to the member, so each transfer reads or writes
        // m_nDuration or m_nDelay directly.
        wxIntegerValidator<int> validator(row.value);
        validator.SetRange(row.min, kMaxSeconds);
        grid->Add(new wxStaticText(this, wxID_ANY, U(row.label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, row.edit, wxString(), wxDefaultPosition, wxSize(50, -1), 0, validator));
        // The spin button has no link to its field; OnSpin copies its position across.
        auto* spin = new wxSpinButton(this, row.spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        spin->SetRange(row.min, kMaxSeconds);
        grid->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    }
    Bind(wxEVT_SPIN, &CVolumeOptionsDlg::OnSpin, this);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
}

bool CVolumeOptionsDlg::Validate()
{
    // These are the same minimums and maximum as the constructor's rows, so the two must change
    // together.
    const struct
    {
        int edit, min;
    } fields[] = {{IDC_DURATION, 1}, {IDC_DELAY, 0}};
    for (const auto& field : fields)
    {
        auto* edit = wxStaticCast(FindWindow(field.edit), wxTextCtrl);
        long value = -1;
        // Surrounding blanks are trimmed first. Text such as "5s" fails ToLong, and 0 in the
        // duration field fails the minimum.
        if (!edit->GetValue().Trim().Trim(false).ToLong(&value) || value < field.min || value > kMaxSeconds)
        {
            // The message gets the minimum and maximum as arguments, and returning false keeps the
            // dialog open.
            MessageResBox(61715, wxOK | wxICON_EXCLAMATION, field.min, kMaxSeconds);
            edit->SetFocus();
            edit->SelectAll();
            return false;
        }
    }
    // The validators' own checks run only once both fields have passed here.
    return wxDialog::Validate();
}

bool CVolumeOptionsDlg::TransferDataToWindow()
{
    if (!wxDialog::TransferDataToWindow())
        return false;
    // The spin buttons have no validators, so they take the members' values here, after the base
    // class has filled the text fields.
    wxStaticCast(FindWindow(IDC_DURATION_SPIN), wxSpinButton)->SetValue(m_nDuration);
    wxStaticCast(FindWindow(IDC_DELAY_SPIN), wxSpinButton)->SetValue(m_nDelay);
    return true;
}

bool CVolumeOptionsDlg::TransferDataFromWindow()
{
    if (!wxDialog::TransferDataFromWindow())
        return false;
    // This runs on every OK, and the caller still copies the values into its own configuration.
    CConfig::WriteGlobalRegistryKeyInt("VolumeFadeSpeed", m_nDuration);
    CConfig::WriteGlobalRegistryKeyInt("VolumeFadeWait", m_nDelay);
    return true;
}

void CVolumeOptionsDlg::OnSpin(wxSpinEvent& event)
{
    // Typing in a field does not move its spin button; only the spin button's position is ever
    // copied, and only in that direction.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(EditOfSpin(event.GetId()))))
        edit->SetValue(wxString::Format("%d", event.GetPosition()));
}
