#pragma once

// A player button held with the left mouse button: which one, whether the
// mouse is over it now, and what its release does. The windows draw and
// send; this decides.

#include "player/CDPlayerButton.h"

#include <vector>

class CButtonPress
{
public:
    // The first button holding the point becomes the pressed one; its index,
    // -1 for none.
    int Press(const std::vector<CCDPlayerButton>& buttons, const wxPoint& point);
    // The mouse moved; true when the button's look changes (in or out).
    bool Move(const wxPoint& point);
    // The command the release sends: the button's id when released over it
    // and it does not act while held, else 0. No button is pressed after.
    unsigned Release(const wxPoint& point);

    bool IsPressed() const { return m_nIndex >= 0; }
    bool IsInside() const { return m_bInside; }
    int GetIndex() const { return m_nIndex; }
    const CCDPlayerButton& GetButton() const { return m_button; }

private:
    int m_nIndex = -1;
    bool m_bInside = false;
    CCDPlayerButton m_button;
};
