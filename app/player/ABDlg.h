#pragma once

// Adjusts the two ends of the player's A-B span by spin steps; Cancel puts
// the ends of the opening back.

#include "player/SpinAcceleration.h"

#include <wx/dialog.h>

class CPlayer;
class CVirtualCD;
class wxSpinEvent;

class CEditABDlg : public wxDialog
{
public:
    enum
    {
        kSpinA = 1092,
        kSpinB = 1093,
        kFieldB = 1130,
        kFieldA = 1131,
    };

    explicit CEditABDlg(wxWindow* parent);

    // Runs modally on the player's A and B positions.
    int Run(CPlayer& player, CVirtualCD& cd);

    // A position moved by a step, held between 0 and the total time.
    static long StepPosition(long position, long stepMS, long totalMS);
    // One spin step on A (which false) or B; the field shows the result.
    void Step(bool a, long stepMS);

private:
    void ShowPositions();

    CPlayer* m_pPlayer = nullptr;
    CVirtualCD* m_pCD = nullptr;
    long m_nOldPosA = 0;
    long m_nOldPosB = 0;
    CSpinAcceleration m_Acceleration;
};
