/*
 * Turns a fixed table of 17 panel buttons and a generated grid of 45 keypad keys into the 62
 * player buttons for a given offset. It also computes that offset from the alignment and the
 * client width.
 */
#include "player/PlayerLayout.h"

namespace
{
// left and top are inclusive, right and bottom exclusive: REW's 131-171 by 95-123 becomes a 40 x
// 28 rectangle.
struct SButtonRow
{
    int left, top, right, bottom;
    unsigned id;
    int flags;
};

// Rectangles as left, top, right, bottom relative to X.
constexpr SButtonRow kButtons[] = {
    {131, 95, 171, 123, 1307, PLAYERBUTTON_HOLD}, // REW
    {172, 95, 213, 123, 1308, PLAYERBUTTON_HOLD}, // FF
    {214, 95, 255, 123, 32780, 0},                // TRACK-
    {256, 95, 297, 123, 32779, 0},                // TRACK+
    {298, 95, 339, 123, 1309, 0},                 // EJECT
    {131, 125, 171, 153, 32778, 0},               // REC
    {172, 125, 255, 153, 1300, 0},                // PLAY
    {256, 125, 297, 153, 1301, PLAYERBUTTON_STATE}, // PAUSE
    {298, 125, 339, 153, 1302, 0},                // STOP
    {68, 95, 125, 108, 1311, 0},                  // LAP/REMAIN
    {68, 110, 125, 123, 1312, PLAYERBUTTON_STATE}, // SHUFFLE
    {68, 125, 125, 138, 1316, PLAYERBUTTON_STATE}, // PROGRAM
    {68, 140, 125, 153, 1315, PLAYERBUTTON_BLINK}, // A-B
    {345, 95, 400, 108, 1313, PLAYERBUTTON_STATE}, // REPEAT
    {345, 110, 400, 123, 1314, PLAYERBUTTON_STATE}, // INTRO
    {345, 125, 400, 138, 1319, 0},                // EDIT
    {345, 140, 400, 153, 1318, 0},                // INDEX
};
} // namespace

int GetPlayerOffset(int align, int clientWidth)
{
    if (align == 0)
        return 0;
    if (align == 2)
        return clientWidth - player_layout::kAlignWidth;
    // Any align other than 0 or 2 centres the panel: a client width of 700 gives (700 - 554) / 2 =
    // 73.
    return (clientWidth - player_layout::kAlignWidth) / 2;
}

std::vector<CCDPlayerButton> BuildPlayerButtons(int x)
{
    std::vector<CCDPlayerButton> buttons;
    // 17 table rows plus 45 keys make the 62 buttons.
    buttons.reserve(player_layout::kButtonCount);
    for (const SButtonRow& row : kButtons)
        buttons.emplace_back(wxRect(wxPoint(x + row.left, row.top), wxPoint(x + row.right - 1, row.bottom - 1)),
                             row.id, row.flags);
    // Keys sit 5 to a row at a 26-pixel pitch, with rows 15 pixels apart. Key 12 lands at (X +
    // 459, 50), and key 44 ends the ninth row at y 140-152.
    for (int i = 0; i < player_layout::kKeypadKeys; ++i)
        buttons.emplace_back(wxRect(x + 407 + 26 * (i % 5), 20 + 15 * (i / 5), 25, 13), 5001u + static_cast<unsigned>(i),
                             0);
    return buttons;
}
