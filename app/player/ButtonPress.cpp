/*
 * Tracks a single press of a player button. Press copies the first button whose rectangle holds
 * the point, Move reports when the mouse crosses that button's edge, and Release ends the press
 * and yields the command to send.
 */
#include "player/ButtonPress.h"

#include <algorithm>

int CButtonPress::Press(const std::vector<CCDPlayerButton>& buttons, const wxPoint& point)
{
    const auto hit = std::find_if(buttons.begin(), buttons.end(),
                                  [&](const CCDPlayerButton& button) { return button.m_rect.Contains(point); });
    if (hit == buttons.end())
    {
        // A press that hits no button also ends any earlier press.
        m_nIndex = -1;
        return -1;
    }
    m_nIndex = static_cast<int>(hit - buttons.begin());
    // The copy stays valid for Move and Release even if the caller's table changes.
    m_button = *hit;
    m_bInside = true;
    return m_nIndex;
}

bool CButtonPress::Move(const wxPoint& point)
{
    if (!IsPressed())
        return false;
    const bool inside = m_button.m_rect.Contains(point);
    const bool changed = inside != m_bInside;
    m_bInside = inside;
    return changed;
}

unsigned CButtonPress::Release(const wxPoint& point)
{
    if (!IsPressed())
        return 0;
    m_nIndex = -1;
    m_bInside = false;
    // Hold buttons have already acted while held, so their release sends nothing, wherever it
    // happens.
    if (m_button.m_nFlags & PLAYERBUTTON_HOLD)
        return 0;
    return m_button.m_rect.Contains(point) ? m_button.m_nID : 0;
}
