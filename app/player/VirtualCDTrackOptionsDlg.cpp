/*
 * Builds a modal dialog with two spin controls for whole seconds from 0 to kMaxSeconds and an
 * apply-to-all check box. It moves the public fields m_nOption1, m_nOption2 and m_bApplyToAll into
 * and out of those controls. The caller sets the fields before showing the dialog and reads them
 * after OK, because the framework calls TransferDataToWindow when the dialog is shown and
 * TransferDataFromWindow on OK.
 */
#include "player/VirtualCDTrackOptionsDlg.h"

#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

CVirtualCDTrackOptionsDlg::CVirtualCDTrackOptionsDlg(wxWindow* parent)
    : wxDialog(parent, IDD, U("Abspiel-Einstellungen"))
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, U("Einstellungen"));
    wxWindow* box = group->GetStaticBox();
    // The grid has three columns. The first row is label, spin control and unit; the second row
    // starts with an empty cell so that its spin control lines up under the first.
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 6));
    m_pOption1 = new wxSpinCtrl(box, IDC_OPTION1_EDIT, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                kMaxSeconds, 0);
    m_pOption2 = new wxSpinCtrl(box, IDC_OPTION2_EDIT, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                kMaxSeconds, 0);
    grid->Add(new wxStaticText(box, wxID_ANY, U("Vorlaufzeit:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pOption1);
    grid->Add(new wxStaticText(box, wxID_ANY, U("Sekunden")), 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    grid->Add(m_pOption2);
    grid->Add(new wxStaticText(box, wxID_ANY, U("Sekunden vor Liedende stoppen.")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(grid, 0, wxALL, 6);
    m_pApplyToAll = new wxCheckBox(box, IDC_APPLY_TO_ALL, U("Auf alle Lieder anwenden"));
    group->Add(m_pApplyToAll, 0, wxALL, 6);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 0, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}

bool CVirtualCDTrackOptionsDlg::TransferDataToWindow()
{
    // Out-of-range fields are clamped before they reach the control, so 150 shows as 99 and -3 as
    // 0; the field keeps its own value until it is read back.
    m_pOption1->SetValue(std::clamp(m_nOption1, 0, kMaxSeconds));
    m_pOption2->SetValue(std::clamp(m_nOption2, 0, kMaxSeconds));
    m_pApplyToAll->SetValue(m_bApplyToAll);
    return true;
}

bool CVirtualCDTrackOptionsDlg::TransferDataFromWindow()
{
    // The values come back within 0..kMaxSeconds, since the spin controls hold no values outside
    // their range.
    m_nOption1 = m_pOption1->GetValue();
    m_nOption2 = m_pOption2->GetValue();
    m_bApplyToAll = m_pApplyToAll->GetValue();
    return true;
}
