/*
 * Builds the miscellaneous options page, with controls tied by validators to a COptMiscModel
 * loaded from the host's config. Two handlers add behaviour: the browse button fills the cover
 * folder from a directory chooser, and unticking AutoPlay asks for confirmation first. StoreValues
 * compares the page's AutoPlay value with the config before overwriting it. When they differ it
 * calls the host's registerAutoPlay callback.
 */
#include "shell/options/OptMisc.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

COptMisc::COptMisc(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 136, host)
{
    if (host.config)
        m_model.Load(*host.config);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // The helper takes a parent and a sizer so it also serves the AutoPlay group, whose box must
    // be a child of the static box.
    auto addCheck = [this](wxWindow* parent, wxSizer* sizer, int id, const char* label, bool* value) {
        sizer->Add(new wxCheckBox(parent, id, U(label), wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(value)),
                   0, wxALL, 4);
    };
    addCheck(this, top, 1132, "Begrüßungsbildschirm &zeigen", &m_model.m_ShowSplashScreen);
    addCheck(this, top, 1013, "&CD-Cover automatisch zeigen", &m_model.m_AutoShowCover);
    addCheck(this, top, 1389, "Automatisch auf &neue Versionen von Melvora prüfen", &m_model.m_AutoCheckNewVersion);
    addCheck(this, top, 1012, "Automatisch &wichtige Neuigkeiten von Korvel Software anzeigen",
             &m_model.m_AutoCheckAnnouncement);

    auto* equalizer = new wxBoxSizer(wxHORIZONTAL);
    equalizer->Add(new wxStaticText(this, wxID_ANY, U("Qualität/Genauigkeit des &Equalizers:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The wxChoice validator binds the selected index to m_EqualizerQuality. Load clamps that
    // value to 0..2, matching the three entries.
    equalizer->Add(new wxChoice(this, kEqualizer, wxDefaultPosition, wxDefaultSize, COptMiscModel::EqualizerChoices(),
                                0, wxGenericValidator(&m_model.m_EqualizerQuality)));
    top->Add(equalizer, 0, wxALL, 4);

    top->Add(new wxStaticText(this, wxID_ANY, U("&Standardverzeichnis für CD-Cover Grafiken:")), 0,
             wxLEFT | wxRIGHT | wxTOP, 4);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(new wxTextCtrl(this, kCoverFolder, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&m_model.m_DefaultJackoraPath)),
                1, wxALIGN_CENTER_VERTICAL);
    // The button has no validator; OnBrowse writes its result into the folder text box.
    folder->Add(new wxButton(this, kBrowse, "...", wxDefaultPosition, wxSize(40, -1)), 0, wxLEFT, 4);
    top->Add(folder, 0, wxEXPAND | wxALL, 4);

    auto* autoPlay = new wxStaticBoxSizer(wxVERTICAL, this, "Autoplay");
    addCheck(autoPlay->GetStaticBox(), autoPlay, kAutoPlay, "&Autoplay aktivieren", &m_model.m_AutoPlay);
    top->Add(autoPlay, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &COptMisc::OnBrowse, this, kBrowse);
    // Bound to kAutoPlay only, so no other check box asks the question.
    Bind(wxEVT_CHECKBOX, &COptMisc::OnAutoPlay, this, kAutoPlay);
}

void COptMisc::StoreValues(CConfig& config)
{
    // The change must be worked out before Store, which overwrites config.m_AutoPlay; afterwards
    // every comparison would come out unchanged. Without a host callback no registration happens,
    // but the value is stored all the same.
    const COptMiscModel::EAutoPlayChange change = m_model.AutoPlayChange(config);
    if (change != COptMiscModel::kAutoPlayUnchanged && Host().registerAutoPlay)
        Host().registerAutoPlay(change == COptMiscModel::kAutoPlayRegister);
    m_model.Store(config);
}

void COptMisc::OnBrowse(wxCommandEvent&)
{
    // Copies all the page's values into the model, so the chooser starts at the folder as typed,
    // not as it was loaded.
    TransferDataFromWindow();
    const wxString folder = CMisc::BrowseForDirectory(this, get_string(557), m_model.m_DefaultJackoraPath);
    // An empty result, as on cancelling, leaves the text unchanged. The model takes up the new
    // folder on the next transfer from the window.
    if (!folder.empty())
        wxStaticCast(FindWindow(kCoverFolder), wxTextCtrl)->ChangeValue(folder);
}

void COptMisc::OnAutoPlay(wxCommandEvent& event)
{
    // Only unticking asks, and only when the saved config has AutoPlay set; it compares with the
    // config, not with the box's earlier state. For example, with AutoPlay off in the config,
    // ticking and then unticking asks nothing.
    if (event.IsChecked() || !Host().config || !m_model.AsksBeforeAutoPlayOff(*Host().config))
        return;
    // Answering No ticks the box again; SetValue sends no check box event, so the question does
    // not come twice.
    if (MessageResBox(429, wxYES_NO | wxICON_EXCLAMATION) == wxID_NO)
        wxStaticCast(FindWindow(kAutoPlay), wxCheckBox)->SetValue(true);
}
