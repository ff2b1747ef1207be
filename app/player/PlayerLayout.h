#pragma once

// Geometry of the big player: where the panel goes for an alignment and a
// client width, the button table, and the fixed places of the display and
// the lamps. Positions with X are relative to the player offset.

#include "player/CDPlayerButton.h"

#include <vector>

namespace player_layout
{
inline constexpr int kBandHeight = 180;   // the player band; the current-CD panel starts below
inline constexpr int kPanelWidth = 549;   // the panel bitmap
inline constexpr int kPanelHeight = 170;
inline constexpr int kPanelLeft = 2;      // panel at (X + 2, 2)
inline constexpr int kPanelTop = 2;
inline constexpr int kAlignWidth = 554;   // width the alignment works with
inline constexpr int kButtonCount = 62;
inline constexpr int kKeypadKeys = 45;

// The display area, (X + 71, 23)-(X + 400, 89).
inline wxRect DisplayRect(int x) { return wxRect(wxPoint(x + 71, 23), wxPoint(x + 399, 88)); }
// The title line, (X + 76, 57)-(X + 386, 70).
inline wxRect TitleLineRect(int x) { return wxRect(wxPoint(x + 76, 57), wxPoint(x + 385, 69)); }
// The volume slider's place on the panel.
inline wxPoint VolumeSliderPos(int x) { return {x + 20, 20}; }
} // namespace player_layout

// X of the player panel's origin: 0 for align 0 (left), width - 554 for 2
// (right), else centred (negative for a client narrower than 554 pixels).
int GetPlayerOffset(int align, int clientWidth);

// The big player's 62 buttons for offset X, in table order.
std::vector<CCDPlayerButton> BuildPlayerButtons(int x);
