/*
 * Checks the helpers that compose the window and tray text: BuildTitleText joins the parts chosen
 * by the showSymbol bits with " - ", CutMainTitle keeps a caption's part before its first dash,
 * and TrayPlayState folds two flags into 0, 1 or 2.
 */
#include "player/WindowTitle.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Every time differs, so each part can be told apart: 65000 ms shows as 01:05, 125000 as 02:05 and
// 3600000 as 60:00, with minutes not folded into hours.
STitleTextInput Record(bool playing, int showSymbol)
{
    STitleTextInput in;
    in.playing = playing;
    in.showSymbol = showSymbol;
    in.cdArtist = "Artist";
    in.cdTitle = "Album";
    in.trackNumber = 2;
    in.trackCount = 12;
    in.trackTimeMS = 65000;
    in.trackArtist = "Guest";
    in.trackTitle = "Song";
    in.cdTimeMS = 125000;
    in.totalTimeMS = 3600000;
    in.trackWord = "Track";
    in.tracksWord = "Tracks";
    in.appName = "Melvora 2001";
    return in;
}
} // namespace

TEST(TitleText, PartsInTheirOrderByShowSymbol)
{
    const struct
    {
        bool playing;
        int bits;
        const char* text;
    } cases[] = {
        {false, 0, "Melvora 2001"},
        {true, 0, "Melvora 2001"},
        {false, 1 | 2, "Artist - Album"},
        {false, 4, "12 Tracks"},
        {true, 4, "Track 2"},
        {true, 127, "Artist - Album - Track 2 - 01:05 - Guest - Song - 02:05"},
        {false, 127, "Artist - Album - 12 Tracks - 60:00"},
        {false, 8 | 16 | 64, "Melvora 2001"}, // track parts only while playing
        {true, 32, "02:05"},
    };
    // Bit 4 shows the track number while playing and the track count otherwise, and bit 32 shows
    // the CD time or the total time; when no part is chosen, or none applies, the text falls back
    // to the application name.
    for (const auto& c : cases)
        EXPECT_EQ(BuildTitleText(Record(c.playing, c.bits)), c.text) << c.bits << " playing " << c.playing;
}

TEST(TitleText, EmptyTrackArtistAndTitleLeaveNoSeparator)
{
    STitleTextInput in = Record(true, 1 | 64 | 8);
    in.trackArtist.clear();
    in.trackTitle.clear();
    // Empty parts are dropped together with their separator.
    EXPECT_EQ(BuildTitleText(in), "Artist");

    STitleTextInput one = Record(false, 4);
    one.trackCount = 1;
    // A count of one takes the singular word.
    EXPECT_EQ(BuildTitleText(one), "1 Track");
}

TEST(TitleText, MainCaptionIsCutBeforeTheFirstDash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Melvora 2001 - [rock.mvk]", "Melvora 2001"},
        {"Melvora 2001", "Melvora 2001"},
        {"-abc", "-abc"}, // a dash in the first place does not count
        {"A - B - C", "A"},
    };
    // The kept part has no trailing blank, so " - " is cut off as a whole.
    for (auto [caption, kept] : cases)
        EXPECT_EQ(CutMainTitle(caption), kept) << caption;
}

TEST(TitleText, TrayPlayState)
{
    EXPECT_EQ(TrayPlayState(false, false), 0);
    EXPECT_EQ(TrayPlayState(false, true), 0);
    EXPECT_EQ(TrayPlayState(true, false), 1);
    EXPECT_EQ(TrayPlayState(true, true), 2);
}

}  // namespace MEL_FILE_LOCAL
