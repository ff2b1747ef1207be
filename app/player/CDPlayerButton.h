#pragma once

// One button of a player's button table: where it is, what it sends, and
// how it redraws.

#include <wx/gdicmn.h>

enum : int
{
    PLAYERBUTTON_STATE = 1, // redrawn when the player state changes (its lamp shows a mode)
    PLAYERBUTTON_BLINK = 2, // redrawn on every blink tick
    PLAYERBUTTON_HOLD = 4,  // acts while held, no command on release
};

class CCDPlayerButton
{
public:
    CCDPlayerButton() = default;
    CCDPlayerButton(const wxRect& rect, unsigned id, int flags) : m_rect(rect), m_nID(id), m_nFlags(flags) {}

    wxRect m_rect; // in the window's client coordinates
    unsigned m_nID = 0;
    int m_nFlags = 0;
};
