#include "player/ButtonPress.h"
#include "player/SmallDisplay.h"
#include "player/SmallPlayerLayout.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// A disc of three tracks of 60 s each from 2 s on (the end at 182 s).
SLedInput ThreeTracks(bool playing)
{
    SLedInput in;
    in.present = true;
    in.playing = playing;
    in.trackStarts = {2000, 62000, 122000};
    in.trackLengths = {60000, 60000, 60000};
    in.totalLength = 182000;
    return in;
}
} // namespace

TEST(SmallDisplay, TrackChangesHalfASecondEarlyAndNeverPastTheLast)
{
    const struct
    {
        long position;
        int track;
        long trackTime;
    } cases[] = {
        {0, 0, 0},            // before the first start
        {61499, 0, 59499},    // not yet in the lead of track 2
        {61500, 1, 0},        // half a second before its start: negative time shows 0
        {100000, 1, 38000},   //
        {181600, 2, 59600},   // in the last half second the disc's end is no track
        {250000, 2, 128000},  //
    };
    for (const auto& c : cases)
    {
        const SSmallDisplayValues v = ComputeSmallDisplay(ThreeTracks(true), c.position, 0);
        EXPECT_EQ(v.currentTrack, c.track) << c.position;
        EXPECT_EQ(v.trackTimeMS, c.trackTime) << c.position;
        EXPECT_EQ(v.trackText, wxString::Format("%02d", c.track + 1)) << c.position;
    }
    SLedInput remaining = ThreeTracks(true);
    remaining.remainingTimes = true;
    EXPECT_EQ(ComputeSmallDisplay(remaining, 100000, 0).trackTimeMS, 22000);
}

TEST(SmallDisplay, TrackFieldWhileStoppedInListsAndWithAPendingCount)
{
    SLedInput stopped = ThreeTracks(false);
    EXPECT_EQ(ComputeSmallDisplay(stopped, 0, 0).trackText, "03"); // the number of tracks
    EXPECT_EQ(ComputeSmallDisplay(stopped, 0, 2).trackText, "2 ");  // +10 pressed twice
    stopped.program = true;
    EXPECT_EQ(ComputeSmallDisplay(stopped, 0, 0).trackText, "00");

    SLedInput shuffle = ThreeTracks(true);
    shuffle.shuffle = true;
    shuffle.playList = {3, 1, 2};
    shuffle.playListPos = 1;
    const SSmallDisplayValues v = ComputeSmallDisplay(shuffle, 10000, 0);
    EXPECT_EQ(v.currentTrack, 0); // the list entry's track, whatever the position
    EXPECT_EQ(v.trackTimeMS, 8000);

    SLedInput many;
    many.present = true;
    many.trackStarts.assign(104, 0);
    many.trackLengths.assign(104, 1000);
    EXPECT_EQ(ComputeSmallDisplay(many, 0, 0).trackText, ">04");
    EXPECT_EQ(FormatSmallTrackNumber(7), "07");
}

TEST(SmallPlayerLayout, ButtonsAndTheDragStrip)
{
    const std::vector<CCDPlayerButton> buttons = BuildSmallPlayerButtons();
    ASSERT_EQ(buttons.size(), 15u);
    EXPECT_EQ(buttons[0].m_rect, wxRect(5, 60, 27, 17)); // rewind, right and bottom exclusive
    EXPECT_EQ(buttons[0].m_nFlags, PLAYERBUTTON_HOLD);
    EXPECT_EQ(buttons[6].m_nID, 1300u);
    EXPECT_EQ(buttons[14].m_nID, 1315u);
    EXPECT_EQ(buttons[14].m_nFlags, PLAYERBUTTON_BLINK);
    EXPECT_TRUE(IsSmallPlayerCaption({100, 57}));
    EXPECT_FALSE(IsSmallPlayerCaption({100, 58}));
}

TEST(ButtonPress, ReleaseSendsOnlyOverTheButtonAndNeverForHeldOnes)
{
    const std::vector<CCDPlayerButton> buttons = BuildSmallPlayerButtons();
    CButtonPress press;
    EXPECT_EQ(press.Press(buttons, {100, 30}), -1); // the display is no button
    EXPECT_EQ(press.Release({100, 30}), 0u);

    ASSERT_EQ(press.Press(buttons, {40, 85}), 6); // play
    EXPECT_TRUE(press.Move({40, 120}));            // off: drawn released
    EXPECT_FALSE(press.Move({41, 120}));
    EXPECT_EQ(press.Release({40, 120}), 0u);
    EXPECT_FALSE(press.IsPressed());

    press.Press(buttons, {40, 85});
    press.Move({40, 120});
    EXPECT_TRUE(press.Move({40, 90})); // back on before the release
    EXPECT_EQ(press.Release({40, 90}), 1300u);

    press.Press(buttons, {40, 65}); // fast forward acts while held
    EXPECT_EQ(press.Release({40, 65}), 0u);
}

}  // namespace MEL_FILE_LOCAL
