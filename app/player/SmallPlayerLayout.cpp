/*
 * Turns a fixed table of button rectangles, ids and flags into the mini player's buttons, and
 * tells whether a point lies in the drag strip.
 */
#include "player/SmallPlayerLayout.h"

namespace
{
struct SButtonRow
{
    // These are converted to width and height by subtraction: rewind's 5..32 and 60..77 give 27 x
    // 17.
    int left, top, right, bottom; // right and bottom exclusive
    unsigned id;
    // The button's flags, passed on unchanged to CCDPlayerButton.
    int flags;
};

constexpr SButtonRow kButtons[] = {
    {5, 60, 32, 77, 1307, PLAYERBUTTON_HOLD},     // rewind
    {34, 60, 61, 77, 1308, PLAYERBUTTON_HOLD},    // fast forward
    {63, 60, 90, 77, 32780, 0},                   // previous track
    {92, 60, 119, 77, 32779, 0},                  // next track
    {121, 60, 148, 77, 1309, 0},                  // eject
    {5, 81, 32, 98, 32778, 0},                    // record
    {34, 81, 90, 98, 1300, 0},                    // play
    {92, 81, 119, 98, 1301, PLAYERBUTTON_STATE},  // pause
    {121, 81, 148, 98, 1302, 0},                  // stop
    {150, 60, 170, 71, 1313, PLAYERBUTTON_STATE}, // repeat
    {150, 73, 170, 84, 1314, PLAYERBUTTON_STATE}, // intro
    {150, 87, 170, 98, 1311, 0},                  // lap / remain
    {172, 60, 192, 71, 1312, PLAYERBUTTON_STATE}, // shuffle
    {172, 73, 192, 84, 1316, PLAYERBUTTON_STATE}, // program
    {172, 87, 192, 98, 1315, PLAYERBUTTON_BLINK}, // A-B
};
} // namespace

std::vector<CCDPlayerButton> BuildSmallPlayerButtons()
{
    std::vector<CCDPlayerButton> buttons;
    // The table holds kButtonCount rows, so the reserve fits exactly.
    buttons.reserve(small_player::kButtonCount);
    for (const SButtonRow& row : kButtons)
        buttons.emplace_back(wxRect(row.left, row.top, row.right - row.left, row.bottom - row.top), row.id, row.flags);
    return buttons;
}

bool IsSmallPlayerCaption(const wxPoint& point)
{
    // The strip is half-open: y 0..57 and x 0..197 count, so y = 58 is already outside.
    return point.y >= 0 && point.y < small_player::kCaptionHeight && point.x >= 0 && point.x < small_player::kWidth;
}
