/*
 * Tests the LED display's pure text helpers, and ComputeLedValues against the fixed three-track
 * disc from Disc(). It covers no disc, stopped, program, shuffle, plain and list-order play, the
 * remaining and lap views, and a negative position. The expected numbers are worked from Disc()'s
 * starts and lengths, so any change there means recomputing them. ShortDriveName is checked with a
 * width function of five pixels per character.
 */
#include "player/LedDisplay.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Three tracks: 1:00 from 0:02, 2:00 from 1:02, 1:00 from 3:02.
SLedInput Disc()
{
    SLedInput in;
    in.present = true;
    // Starts are absolute disc positions after a 2000 ms lead-in. The positions passed to
    // ComputeLedValues include it, and the disc times leave it out.
    in.trackStarts = {2000, 62000, 182000};
    in.trackLengths = {60000, 120000, 60000};
    in.totalLength = 240000;
    return in;
}
} // namespace

TEST(FormatPlayTime, MinutesSecondsAndTheHundredMinuteLamp)
{
    const struct
    {
        long ms;
        const char* text;
    } cases[] = {
        {-5000, "00:00"},        {0, "00:00"},           {999, "00:00"},          {61000, "01:01"},
        {5999999, "99:59"},      {6000000, ">00:00"},    {6125000, ">02:05"},     {7261000, ">21:01"},
    };
    // These cases cover clamping a negative value to 00:00, and truncating below a second (999 ms
    // shows 00:00). They also cover the last two-digit value, 99:59. From 100 minutes a '>' leads
    // and the minutes count past 100: 6125000 ms is 102 min 5 s, shown as ">02:05".
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlayTime(c.ms), c.text) << c.ms;
}

TEST(LedTexts, NumbersBlinkAndVolumeSource)
{
    EXPECT_EQ(FormatTrackNumber(7), "007");
    // The number is padded to three digits and only the last three are kept.
    EXPECT_EQ(FormatTrackNumber(1234), "234");
    EXPECT_EQ(FormatNextTrack(0), "  -   ");
    EXPECT_EQ(FormatNextTrack(12), "012");
    EXPECT_EQ(FormatTensBlink(2, true), "2-");
    EXPECT_EQ(FormatTensBlink(2, false), "2 ");
    // Devices without a mapped string, here 0 and 3, give 0.
    const std::pair<int, unsigned> sources[] = {{1, 578}, {2, 579}, {10, 503}, {11, 577}, {0, 0}, {3, 0}};
    for (auto [device, id] : sources)
        EXPECT_EQ(VolumeSourceStringId(device), id) << device;
}

TEST(LedValues, WithoutDiscTheRowShowsDashesAndTimesAreZero)
{
    SLedInput in;
    SLedValues v = ComputeLedValues(in, 0);
    EXPECT_EQ(v.discTimeMS, 0);
    EXPECT_EQ(v.trackNumber, 0);
    for (int n : v.nextTracks)
        EXPECT_EQ(n, 0);
    EXPECT_TRUE(v.trackLap);
    EXPECT_TRUE(v.discRem); // stopped: the disc time is what remains
    EXPECT_FALSE(v.discLap);
}

TEST(LedValues, StoppedShowsTrackCountTotalAndTheTracksFromOne)
{
    SLedValues v = ComputeLedValues(Disc(), 0);
    EXPECT_EQ(v.discTimeMS, 240000);
    // A stopped disc shows the count of tracks, 3. The next-track row lists tracks 1-based from 1,
    // zero-filled past the last one.
    EXPECT_EQ(v.trackNumber, 3);
    EXPECT_EQ(v.trackTimeMS, 0);
    EXPECT_EQ(v.nextTracks[0], 1);
    EXPECT_EQ(v.nextTracks[2], 3);
    EXPECT_EQ(v.nextTracks[3], 0);
}

TEST(LedValues, StoppedProgramShowsZeroAndTheProgramsLength)
{
    SLedInput in = Disc();
    in.program = true;
    in.playList = {3, 1};
    SLedValues v = ComputeLedValues(in, 0);
    EXPECT_EQ(v.trackNumber, 0);
    // The program's length is track 3 plus track 1: 60000 + 60000 = 120000.
    EXPECT_EQ(v.discTimeMS, 120000);
    EXPECT_EQ(v.nextTracks[0], 3);
    EXPECT_EQ(v.nextTracks[1], 1);
    EXPECT_EQ(v.nextTracks[2], 0);

    in.program = false;
    in.shuffle = true; // a stopped shuffle order still shows the track count
    EXPECT_EQ(ComputeLedValues(in, 0).trackNumber, 3);
}

TEST(LedValues, PlayingInPlainOrder)
{
    SLedInput in = Disc();
    in.playing = true;
    const long p = 92000; // 30 s into track 2
    // Position 92000 less track 2's start of 62000 gives 30000 into the track. Less the 2000
    // lead-in, it gives a disc time of 90000. currentTrack is 0-based (1), while trackNumber is
    // 1-based (2).
    SLedValues elapsed = ComputeLedValues(in, p);
    EXPECT_EQ(elapsed.currentTrack, 1);
    EXPECT_EQ(elapsed.trackNumber, 2);
    EXPECT_EQ(elapsed.trackTimeMS, 30000);
    EXPECT_EQ(elapsed.discTimeMS, 90000);
    EXPECT_EQ(elapsed.cdTimeMS, 90000);
    EXPECT_EQ(elapsed.nextTracks[0], 3);
    EXPECT_EQ(elapsed.nextTracks[1], 0);
    EXPECT_TRUE(elapsed.discLap);
    EXPECT_FALSE(elapsed.discRem);

    in.remainingTimes = true;
    SLedValues remaining = ComputeLedValues(in, p);
    // The track has 120000 - 30000 = 90000 left, and the disc has 240000 - 90000 = 150000 left.
    EXPECT_EQ(remaining.trackTimeMS, 90000);
    EXPECT_EQ(remaining.discTimeMS, 150000);
    EXPECT_EQ(remaining.cdTimeMS, 150000);
    EXPECT_TRUE(remaining.trackRem && remaining.discRem);
    EXPECT_FALSE(remaining.trackLap || remaining.discLap);
}

TEST(LedValues, PlayingInListOrderCountsTheListsEntries)
{
    SLedInput in = Disc();
    in.playing = true;
    in.program = true;
    in.playList = {3, 2, 1};
    in.playListPos = 1;
    const long p = 72000; // 10 s into track 2, the second entry
    // Entry 1 is track 2. Elapsed time counts the entry before it, track 3's 60000, plus 72000 -
    // 62000 = 10000 into track 2. In list order there is no cdTimeMS.
    SLedValues elapsed = ComputeLedValues(in, p);
    EXPECT_EQ(elapsed.currentTrack, 1);
    EXPECT_EQ(elapsed.discTimeMS, 60000 + 10000);
    EXPECT_FALSE(elapsed.cdTimeMS.has_value());
    EXPECT_EQ(elapsed.nextTracks[0], 1);
    EXPECT_EQ(elapsed.nextTracks[1], 0);

    in.remainingTimes = true;
    // Remaining time is track 2's 110000 left plus the following entry, track 1's 60000.
    EXPECT_EQ(ComputeLedValues(in, p).discTimeMS, 110000 + 60000);
}

TEST(LedValues, LapViewCountsThePositionChecksLessOne)
{
    SLedInput in = Disc();
    in.playing = true;
    in.lapView = true;
    in.lapSeconds = 5;
    EXPECT_EQ(ComputeLedValues(in, 150000).discTimeMS, 4000);
    in.remainingTimes = true; // remaining times ignore the lap view
    // Position 150000 less the 2000 lead-in is 148000 played, taken from the 240000 total.
    EXPECT_EQ(ComputeLedValues(in, 150000).discTimeMS, 240000 - 148000);
}

TEST(LedValues, NegativePositionCountsAsZero)
{
    SLedInput in = Disc();
    in.playing = true;
    SLedValues v = ComputeLedValues(in, -500);
    // The position clamps to zero, which is before track 1's start at 2000, so both the track
    // index and the track time stay 0.
    EXPECT_EQ(v.currentTrack, 0);
    EXPECT_EQ(v.trackTimeMS, 0); // before the first track's start
}

TEST(LedTexts, DriveNamesKeepTheirDifferingEnd)
{
    // Five pixels a character.
    const auto width = [](const wxString& text) { return static_cast<int>(text.length()) * 5; };
    struct SCase
    {
        const char* device;
        int width;
        const char* shown;
    };
    // At 33 pixels six characters fit. A long name is cut to a one-character mark plus its end, so
    // "disc1" and "disc2" stay distinct. At 4 pixels no character fits and the result is empty,
    // and an empty device gives an empty name.
    const SCase cases[] = {
        {"/dev/sr0", 33, "sr0"},
        {"/dev/sr1", 33, "sr1"},
        {"/home/anna/discs/melvora-disc1.cue", 33, "\u2026disc1"},
        {"/home/anna/discs/melvora-disc2.cue", 33, "\u2026disc2"},
        {"/home/anna/discs/live.cue", 33, "live"},
        {"/home/anna/discs/live.cue", 4, ""},
        {"", 33, ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ShortDriveName(c.device, c.width, width), wxString::FromUTF8(c.shown)) << c.device << " " << c.width;
}

}  // namespace MEL_FILE_LOCAL
