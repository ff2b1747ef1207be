#pragma once

// Geometry of the mini player: its size, its 15 buttons, the display's
// places and the strip along the top by which it is dragged.

#include "player/CDPlayerButton.h"

#include <vector>

namespace small_player
{
inline constexpr int kWidth = 198;
inline constexpr int kHeight = 104;
// Points above this y belong to the display, by which the window is moved.
inline constexpr int kCaptionHeight = 58;
inline constexpr int kButtonCount = 15;
// The display area, (3, 3)-(195, 55).
inline wxRect DisplayRect() { return wxRect(wxPoint(3, 3), wxPoint(194, 54)); }
// Where the title line scrolls, between the two rows of dots.
inline wxRect TitleLineRect() { return wxRect(wxPoint(5, 39), wxPoint(189, 51)); }
} // namespace small_player

// The mini player's buttons in table order.
std::vector<CCDPlayerButton> BuildSmallPlayerButtons();
// Whether a client point lies in the strip that moves the window.
bool IsSmallPlayerCaption(const wxPoint& point);
