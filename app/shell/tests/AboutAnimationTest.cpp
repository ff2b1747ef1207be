/*
 * Tests the about box's animation and version text. They cover how a line's height, angle and
 * colour follow from its frame, its turning sense and its first character, and the tick sequence
 * of drawing, pausing and erasing. They also cover the split of a version string and which
 * double-clicks start the animation. The tick test uses a counter-based random source, so every
 * run gives the same results.
 */
#include "shell/AboutAnimation.h"

#include "shell/AboutDlg.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
TEST(AboutAnimationTest, LinesGrowTurnAndChangeColour)
{
    using Drawing = CAboutAnimation::SLineDrawing;
    // Frame 0 with sense 0 gives no height, no angle and light grey; frame 30 gives the full
    // height of 25, a full turn and black.
    const Drawing first = CAboutAnimation::LineDrawing("plain", 0, 0);
    EXPECT_EQ(first.height, 0);
    EXPECT_DOUBLE_EQ(first.angleDegrees, 0);
    EXPECT_EQ(first.colour, wxColour(192, 192, 192));
    const Drawing last = CAboutAnimation::LineDrawing("plain", 30, 0);
    EXPECT_EQ(last.height, 25);
    EXPECT_DOUBLE_EQ(last.angleDegrees, 360);
    EXPECT_EQ(last.colour, wxColour(0, 0, 0));
    // The other sense of turning ends upright as well.
    EXPECT_DOUBLE_EQ(CAboutAnimation::LineDrawing("plain", 0, 1).angleDegrees, 360);
    EXPECT_DOUBLE_EQ(CAboutAnimation::LineDrawing("plain", 30, 1).angleDegrees, 0);
    // A leading '_' or '!' is dropped from the text and picks the colour; '!' at frame 15 gives
    // the light grey checked below.
    const Drawing heading = CAboutAnimation::LineDrawing("_Heading", 30, 0);
    EXPECT_EQ(heading.text, "Heading");
    EXPECT_EQ(heading.colour, wxColour(0, 0, 255));
    const Drawing title = CAboutAnimation::LineDrawing("!Title", 15, 0);
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.colour, wxColour(223, 223, 223));
}

TEST(AboutAnimationTest, ALineStaysThroughThePauseAndIsErasedByTheNext)
{
    int randomCalls = 0;
    CAboutAnimation animation({"one", "x", "two", ""}, [&] { return randomCalls++ % 2; });
    animation.Start();
    CAboutAnimation::STick tick = animation.Tick();
    // The first tick scrolls the previous content away and draws frame 0 without erasing anything.
    EXPECT_TRUE(tick.scrollAway);
    EXPECT_FALSE(tick.erase);
    ASSERT_TRUE(tick.draw);
    EXPECT_EQ(tick.draw->text, "one");
    // Frames 1 to 30 each draw; from frame 2 on, the previous frame is erased first.
    for (int frame = 1; frame <= 30; ++frame)
    {
        tick = animation.Tick();
        ASSERT_TRUE(tick.draw);
        // Frame 0 draws nothing visible, so there is nothing to erase after it.
        EXPECT_EQ(tick.erase.has_value(), frame > 1) << frame;
        EXPECT_FALSE(tick.scrollAway);
    }
    // Ten ticks of pause, then the pause line "x" gives ten more.
    for (int i = 0; i < 21; ++i)
        EXPECT_FALSE(animation.Tick().draw) << i;
    tick = animation.Tick();
    ASSERT_TRUE(tick.draw && tick.erase);
    EXPECT_EQ(tick.draw->text, "two");
    // The erase repeats the last drawing of "one", in its own sense of turning.
    EXPECT_EQ(tick.erase->text, "one");
    EXPECT_EQ(tick.erase->height, 25);
    EXPECT_DOUBLE_EQ(tick.erase->angleDegrees, 360);
    // Runs out the 30 frames of "two" and its 10 pause ticks; the tick after them reports the end.
    for (int i = 0; i < 30 + 10; ++i)
        animation.Tick();
    tick = animation.Tick();
    EXPECT_TRUE(tick.finished);
    EXPECT_FALSE(animation.IsAnimating());
}

TEST(AboutAnimationTest, VersionLinesSplitAtTheLastDot)
{
    // The part after the last dot becomes the build: "8.02.94" gives version "8.02" and build
    // "94", and "1.0.0" gives "1.0" and "0".
    EXPECT_EQ(CAboutDlg::VersionLine("Version %s (Build %s)", "8.02.94"), "Version 8.02 (Build 94)");
    EXPECT_EQ(CAboutDlg::VersionLine("Datenbank (Version %s, Build %s)", "1.0.0"), "Datenbank (Version 1.0, Build 0)");
}

TEST(AboutAnimationTest, OnlyAModifiedDoubleClickOnTheIconStartsIt)
{
    CShellTestApp app;
    CAboutDlg dialog(nullptr);
    dialog.TransferDataToWindow();
    const wxRect icon = dialog.FindWindow(CAboutDlg::kIcon)->GetRect();
    // A plain double-click on the icon and a modified one 40 pixels beyond its bottom-right corner
    // change nothing; only a modified one inside starts the animation.
    dialog.OnDoubleClick(icon.GetPosition() + wxPoint(2, 2), false);
    EXPECT_FALSE(dialog.IsAnimating());
    dialog.OnDoubleClick(icon.GetBottomRight() + wxPoint(40, 40), true);
    EXPECT_FALSE(dialog.IsAnimating());
    dialog.OnDoubleClick(icon.GetPosition() + wxPoint(2, 2), true);
    EXPECT_TRUE(dialog.IsAnimating());
    // The version label must match VersionLine applied to the program's own version string.
    EXPECT_EQ(dialog.FindWindow(CAboutDlg::kVersion)->GetLabel(),
              CAboutDlg::VersionLine("Version %s (Build %s)", MEL_VERSION_STRING));
}
} // namespace

}  // namespace MEL_FILE_LOCAL
