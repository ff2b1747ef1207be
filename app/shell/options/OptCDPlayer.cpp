/*
 * Lays out the CD-player options page over a COptCDPlayerModel, which is loaded from the host's
 * settings when they exist. Radio groups, check boxes and the intro-seconds spin control are bound
 * to model fields by wxGenericValidator, so the base page's transfers move their values. The intro
 * start's edit and up-down button have no validator, so the transfer overrides copy them by hand
 * before calling the base. A spin goes through the model, which clamps the position and rewrites
 * the text. StoreValues writes the model back into the settings.
 */
#include "shell/options/OptCDPlayer.h"

#include "Config.h"
#include "ui/Utf8Text.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// Builds a one-column radio box from the labels, converted with U, with its selection bound to
// *value. Proportion 1 makes the groups in one row share the width.
wxRadioBox* AddRadioGroup(wxWindow* parent, wxSizer* sizer, int id, const char* frame,
                          std::initializer_list<const char*> labels, int* value)
{
    wxArrayString choices;
    for (const char* label : labels)
        choices.push_back(U(label));
    auto* box = new wxRadioBox(parent, id, U(frame), wxDefaultPosition, wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS,
                               wxGenericValidator(value));
    sizer->Add(box, 1, wxEXPAND | wxALL, 4);
    return box;
}
} // namespace

COptCDPlayer::COptCDPlayer(wxWindow* parent, const SOptionsHost& host) : COptionsPage(parent, 132, host)
{
    // Without settings the model keeps its member defaults.
    if (host.config)
        m_model.Load(*host.config);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    AddRadioGroup(this, groups, 1087, "Beim Verlassen...", {"&Weiterspielen", "&Abfrage", "&Stoppe CD", "&Eject CD"},
                  &m_model.m_OnExit);
    AddRadioGroup(this, groups, 1037, "Bei neuer CD...", {"&Nichts", "S&piele CD", "S&huffle"}, &m_model.m_OnNewCD);
    AddRadioGroup(this, groups, 1009, "Beim Start ...", {"Ni&chts", "Spiele C&D", "Sh&uffle"}, &m_model.m_OnStart);
    top->Add(groups, 0, wxEXPAND);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(new wxCheckBox(this, 1154, "Auto &repeat", wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&m_model.m_AutoRepeat)),
                0, wxALL, 4);
    checks->Add(new wxCheckBox(this, 1018, U("'CD-Busy'-&Blinklicht"), wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&m_model.m_CDBusyLight)),
                0, wxALL, 4);
    checks->Add(new wxCheckBox(this, 1268, U("Bei \"Stop\"-Funktion CDROM-Laufwerk neu initialisieren"),
                               wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_model.m_ResetCDRomOnStop)),
                0, wxALL, 4);
    middle->Add(checks, 1, wxEXPAND);
    AddRadioGroup(this, middle, 1224, "LAP-Anzeige", {"Abs&olute Position", "Spie&ldauer"}, &m_model.m_LAPView);
    top->Add(middle, 0, wxEXPAND);

    auto* intro = new wxFlexGridSizer(2, 4, 8);
    intro->Add(new wxStaticText(this, wxID_ANY, U("Anfangsstelle für &Intro (mm:ss):")), 0, wxALIGN_CENTER_VERTICAL);
    auto* start = new wxBoxSizer(wxHORIZONTAL);
    m_pIntroText = new wxTextCtrl(this, kIntroStartEdit, wxString(), wxDefaultPosition, wxSize(80, -1));
    m_pIntroSpin = new wxSpinButton(this, kIntroStartSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // This range matches the model's clamp of 0..kIntroPositionMax, so every spin step is a valid
    // position.
    m_pIntroSpin->SetRange(0, COptCDPlayerModel::kIntroPositionMax);
    start->Add(m_pIntroText, 0, wxALIGN_CENTER_VERTICAL);
    start->Add(m_pIntroSpin, 0, wxALIGN_CENTER_VERTICAL);
    intro->Add(start);
    intro->Add(new wxStaticText(this, wxID_ANY, U("Intro-&Zeit (Sekunden):")), 0, wxALIGN_CENTER_VERTICAL);
    // The spin control starts at the loaded seconds, and its minimum and maximum are the same
    // limits the model clamps to on load and store.
    intro->Add(new wxSpinCtrl(this, kIntroSecondsSpin, wxString(), wxDefaultPosition, wxSize(120, -1),
                              wxSP_ARROW_KEYS, COptCDPlayerModel::kIntroSecondsMin, COptCDPlayerModel::kIntroSecondsMax,
                              m_model.m_IntroSeconds));
    // The validator is attached afterwards because the constructor call above passes none.
    FindWindow(kIntroSecondsSpin)->SetValidator(wxGenericValidator(&m_model.m_IntroSeconds));
    top->Add(intro, 0, wxALL, 8);
    SetSizer(top);

    // Only the up-down is bound; typed text in the edit changes nothing until
    // TransferDataFromWindow reads it.
    m_pIntroSpin->Bind(wxEVT_SPIN, &COptCDPlayer::OnIntroSpin, this);
}

bool COptCDPlayer::TransferDataToWindow()
{
    // ChangeValue fills the edit without sending a text event; both intro controls are set before
    // the base transfers the validated controls.
    m_pIntroSpin->SetValue(m_model.m_IntroPosition);
    m_pIntroText->ChangeValue(m_model.m_IntroText);
    return COptionsPage::TransferDataToWindow();
}

bool COptCDPlayer::TransferDataFromWindow()
{
    // The typed text is kept as entered and is parsed only when the model stores it.
    m_model.m_IntroPosition = m_pIntroSpin->GetValue();
    m_model.m_IntroText = m_pIntroText->GetValue();
    return COptionsPage::TransferDataFromWindow();
}

void COptCDPlayer::StoreValues(CConfig& config)
{
    m_model.Store(config);
}

void COptCDPlayer::OnIntroSpin(wxSpinEvent& event)
{
    m_model.SetIntroPosition(event.GetPosition());
    // The model has already clamped the position; the edit shows the model's matching text.
    m_pIntroText->ChangeValue(m_model.m_IntroText);
}
