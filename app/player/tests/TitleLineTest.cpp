/*
 * Checks the title line's helpers and its mode tracking: the numbered track text with a
 * placeholder for empty names, the offsets and frame counter that wrap around, and Enter, which
 * reports whether the shown mode or track changed.
 */
#include "player/TitleLine.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(TitleLine, TrackTextNamesTheUnnamedAndTheFileOfAnUntaggedVirtualTrack)
{
    const struct
    {
        const char* artist;
        const char* title;
        bool isVirtual;
        const char* text;
    } cases[] = {
        {"Artist", "Song", false, "3. Artist - Song"},
        {"", "Song", false, "3. unnamed - Song"},
        {"", "", false, "3. unnamed - unnamed"},
        {"", "Song", true, "3. unnamed - Song"},
        {"", "", true, "3. My Song"},
    };
    // Every case uses track 3 and the file /music/My Song.mp3; only a virtual track with both
    // artist and title empty falls back to the file name, without folder or extension.
    for (const auto& c : cases)
        EXPECT_EQ(CTitleLine::BuildTrackText(3, c.artist, c.title, c.isVirtual, "/music/My Song.mp3", "unnamed"),
                  c.text)
            << c.artist << "/" << c.title;
}

TEST(TitleLine, OffsetsWrapAround)
{
    EXPECT_EQ(CTitleLine::NextNoDiscOffset(0), 2);
    EXPECT_EQ(CTitleLine::NextNoDiscOffset(500), 502);
    // The offset rises by 2 and restarts at 0 once it has passed 500.
    EXPECT_EQ(CTitleLine::NextNoDiscOffset(502), 0);
    // Text 100 wide drawn at right - offset, the line from 0 to 300.
    EXPECT_EQ(CTitleLine::NextTrackOffset(384, 0, 300, 100), 386); // right edge at 16: still visible
    // At 386 the text starts at 300 - 386 = -86 and ends at 14, left of 0 + 15, so the offset
    // restarts at 0.
    EXPECT_EQ(CTitleLine::NextTrackOffset(386, 0, 300, 100), 0);   // passed left + 15
    // The frame counts up by one and returns to 0 after 5.
    EXPECT_EQ(CTitleLine::NextFrame(5), 0);
    EXPECT_EQ(CTitleLine::NextFrame(2), 3);
}

TEST(TitleLine, SharedModeClearsOnAChangeOfModeOrTrack)
{
    CTitleLine line;
    // A new line starts in the empty mode, so entering it again reports no change.
    EXPECT_FALSE(line.Enter(CTitleLine::MODE_EMPTY));
    EXPECT_TRUE(line.Enter(CTitleLine::MODE_NO_DISC));
    EXPECT_FALSE(line.Enter(CTitleLine::MODE_NO_DISC));
    EXPECT_TRUE(line.Enter(CTitleLine::MODE_TRACK, 0));
    EXPECT_FALSE(line.Enter(CTitleLine::MODE_TRACK, 0));
    EXPECT_TRUE(line.Enter(CTitleLine::MODE_TRACK, 1)); // another view shows another track
    EXPECT_TRUE(line.Enter(CTitleLine::MODE_EMPTY));
}

}  // namespace MEL_FILE_LOCAL
