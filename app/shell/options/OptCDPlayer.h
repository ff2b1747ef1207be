#pragma once

// The options page "CD-Spieler": what the player does on exit, on a new CD and
// at start, repeat, LAP view, busy light, drive reset and the intro.

#include "shell/options/OptCDPlayerModel.h"
#include "shell/options/OptionsPage.h"

class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

class COptCDPlayer : public COptionsPage
{
public:
    enum
    {
        kIntroStartEdit = 1019,
        kIntroStartSpin = 1001,
        kIntroSecondsSpin = 1017,
    };

    COptCDPlayer(wxWindow* parent, const SOptionsHost& host);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void StoreValues(CConfig& config) override;

    const COptCDPlayerModel& GetModel() const { return m_model; }

private:
    void OnIntroSpin(wxSpinEvent& event);

    COptCDPlayerModel m_model;
    wxTextCtrl* m_pIntroText = nullptr;
    wxSpinButton* m_pIntroSpin = nullptr;
};
