/*
 * Checks the panel's x offset from GetPlayerOffset for each alignment and client width, and that
 * BuildPlayerButtons places its 62 buttons with the offset it is given.
 */
#include "player/PlayerLayout.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(PlayerLayout, OffsetByAlignment)
{
    const struct
    {
        int align, width, x;
    } cases[] = {
        {0, 800, 0}, {1, 800, 123}, {2, 800, 246}, {1, 554, 0}, {1, 500, -27}, {1, 401, -76}, {2, 500, -54}, {7, 800, 123},
    };
    // Left gives 0 and right gives width - 554. Centre gives (width - 554) / 2 truncated toward
    // zero, so (401 - 554) / 2 gives -76. Alignment 7 falls back to centring.
    for (const auto& c : cases)
        EXPECT_EQ(GetPlayerOffset(c.align, c.width), c.x) << c.align << " " << c.width;
    // Right alignment leaves the panel's right edge 3 pixels inside the client.
    const int x = GetPlayerOffset(2, 800);
    EXPECT_EQ(800 - (x + player_layout::kPanelLeft + player_layout::kPanelWidth), 3);
}

TEST(PlayerLayout, ButtonTableFollowsTheOffset)
{
    // With an offset of 100, the expected rects below are absolute client positions.
    std::vector<CCDPlayerButton> buttons = BuildPlayerButtons(100);
    ASSERT_EQ(buttons.size(), 62u);
    EXPECT_EQ(buttons[0].m_rect, wxRect(231, 95, 40, 28)); // REW, held
    EXPECT_EQ(buttons[0].m_nFlags, PLAYERBUTTON_HOLD);
    EXPECT_EQ(buttons[6].m_nID, 1300u); // PLAY
    EXPECT_EQ(buttons[6].m_rect, wxRect(272, 125, 83, 28));
    EXPECT_EQ(buttons[12].m_nFlags, PLAYERBUTTON_BLINK); // A-B
    EXPECT_EQ(buttons[17].m_rect, wxRect(507, 20, 25, 13)); // key 1
    EXPECT_EQ(buttons[61].m_nID, 5045u);                    // 10+
    EXPECT_EQ(buttons[61].m_rect, wxRect(611, 140, 25, 13));
}

}  // namespace MEL_FILE_LOCAL
