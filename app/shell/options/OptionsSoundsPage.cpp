/*
 * Binds the sounds page's two choices and its warning box to the model's fields through
 * validators, so the sheet's transfers move values between the controls and the model.
 * TransferDataToWindow also greys the box while the warning is already on and shows the
 * description of the stored ID3 version. The description then follows the ID3 choice as it
 * changes. StoreValues writes the two choices and sets the global value back to 0 only when the
 * box was ticked while the warning was off.
 */
#include "shell/options/OptionsSoundsPage.h"

#include "Config.h"
#include "MessageBoxes.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

COptionsSoundsPage::COptionsSoundsPage(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 30734, host)
{
    // The global tag value decides whether the warning starts on; Load treats 0 as on.
    if (host.config)
        m_model.Load(*host.config, CConfig::ReadGlobalRegistryKeyInt(COptionsSoundsModel::kEditMP3TagsValue, 0));

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "Ausgabe");
    output->Add(new wxChoice(output->GetStaticBox(), kOutput, wxDefaultPosition, wxDefaultSize,
                             COptionsSoundsModel::OutputChoices(), 0,
                             wxGenericValidator(&m_model.m_VirtualCDOutputDevice)),
                0, wxALL, 4);
    top->Add(output, 0, wxEXPAND | wxALL, 4);

    auto* id3 = new wxStaticBoxSizer(wxVERTICAL, this, "ID3");
    id3->Add(new wxChoice(id3->GetStaticBox(), kID3Version, wxDefaultPosition, wxDefaultSize,
                          COptionsSoundsModel::ID3Choices(), 0, wxGenericValidator(&m_model.m_VirtualCDID3Version)),
             0, wxALL, 4);
    auto* description = new wxStaticText(id3->GetStaticBox(), kDescription, wxString(), wxDefaultPosition,
                                         wxSize(420, 48));
    id3->Add(description, 0, wxEXPAND | wxALL, 4);
    id3->Add(new wxCheckBox(id3->GetStaticBox(), kWarning,
                            wxString::FromUTF8("Warnmeldung vor automatischem Schreiben von ID3-&Tags"),
                            wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_model.m_bWarning)),
             0, wxALL, 4);
    top->Add(id3, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    // Updates the description from the event's selection at once, before any transfer into the
    // model.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { ShowDescription(event.GetSelection()); }, kID3Version);
}

bool COptionsSoundsPage::TransferDataToWindow()
{
    const bool done = COptionsPage::TransferDataToWindow();
    // Runs after the base transfer; while the warning is already on, the box stays ticked and
    // disabled.
    FindWindow(kWarning)->Enable(m_model.IsWarningEnabled());
    ShowDescription(m_model.m_VirtualCDID3Version);
    return done;
}

void COptionsSoundsPage::StoreValues(CConfig& config)
{
    m_model.Store(config);
    // Writes only when the user switched the warning on; otherwise the global value is left as it
    // was.
    if (m_model.SwitchesWarningOn())
        CConfig::WriteGlobalRegistryKeyInt(COptionsSoundsModel::kEditMP3TagsValue, 0);
}

void COptionsSoundsPage::ShowDescription(int index)
{
    auto* description = wxStaticCast(FindWindow(kDescription), wxStaticText);
    description->SetLabel(get_string(COptionsSoundsModel::ID3DescriptionId(index)));
    // Wraps at the same 420 pixels the label was sized with.
    description->Wrap(420);
}
