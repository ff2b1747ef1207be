#pragma once

// The program builder: a program whose length does not exceed a maximum,
// the closest combination or the tracks in CD order. The calculation is
// CProgramBuilder's; OK makes the found program the player's play list.

#include "player/ProgramBuilder.h"

#include <wx/dialog.h>

#include <vector>

class CCD;
class CGridListCtrl;
class CPlayer;
class CVirtualCD;

class CEditDlg : public wxDialog
{
public:
    enum
    {
        kGrid = 1000,
        kBestFit = 1137,
        kKeepOrder = 1138,
        kMaximum = 1191,
        kSpin = 1192,
        kCalculate = 1193,
        kLength = 1194,
        kInclude = 1222,
        kExclude = 1223,
    };
    static constexpr const char* kPresets[] = {"30:00", "45:00", "60:00"};

    explicit CEditDlg(wxWindow* parent);

    // Runs modally on the player's CD; OK changes its play list.
    int Run(CPlayer& player, CCD& cd, CVirtualCD& virtualCD);

    // The preset after a spin step (up > 0), held at the first and the third.
    static int StepPreset(int preset, int direction);
    // "&Berechnen": false when the included tracks alone reach the maximum.
    bool Calculate();

    std::vector<int> m_Include;
    std::vector<int> m_Exclude;
    SBuiltProgram m_Built;

    // OK's work without closing: the found program becomes the play list
    // (not for a virtual CD).
    void TakeProgram();

private:

    CPlayer* m_pPlayer = nullptr;
    CCD* m_pCD = nullptr;
    CVirtualCD* m_pVirtualCD = nullptr;
    CGridListCtrl* m_pGrid = nullptr;
    int m_nPreset = 0;
};
