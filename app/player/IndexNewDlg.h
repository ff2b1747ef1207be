#pragma once

// Enters one index: its position (minutes:seconds.milliseconds, minutes:
// seconds or seconds, counted from the first track's start) and its name.

#include "player/SpinAcceleration.h"

#include <wx/dialog.h>

class CVirtualCD;

class CIndexNewDlg : public wxDialog
{
public:
    enum
    {
        kPosition = 1016,
        kName = 1017,
        kSpin = 1164,
        kNow = 1180,
    };

    // An empty caption keeps "Neuen Index definieren".
    CIndexNewDlg(CVirtualCD* player, const wxString& caption, wxWindow* parent);

    int ShowModal() override;

    // A position text in milliseconds; false for a text that is no time.
    static bool ParsePosition(const wxString& text, long& positionMS);
    // A spin step: the position moved and held between 0 and the CD's end.
    void Step(long stepMS);
    // "&Jetzt": the playing position.
    void TakeNow();
    // OK's check: false (after telling the user) while the position is no time.
    bool TakeFields();

    wxString m_strName;
    wxString m_strPosition;
    long m_nPosition = 0;

private:
    CVirtualCD* m_pPlayer;
    CSpinAcceleration m_Acceleration;
};
