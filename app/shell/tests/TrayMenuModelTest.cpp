/*
 * Tests the tray menu's logic. It checks how track titles become numbered menu entries split into
 * columns, and how CTrayClicks turns a left press, the click timer and a double click into play,
 * pause or restore.
 */
#include "shell/TrayMenuModel.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(TrayMenu, TrackEntriesInColumnsOfTen)
{
    std::vector<wxString> titles(23);
    titles[0] = "Rock & Roll";
    titles[1] = "Intro";
    const std::vector<STrayTrackEntry> entries = BuildTrayTrackEntries(titles);
    ASSERT_EQ(entries.size(), 23u);
    // The leading & marks the number as the access key, and the title's own & is doubled so it
    // shows literally.
    EXPECT_EQ(entries[0].text, "&1. Rock && Roll"); // shows a literal "&"
    EXPECT_EQ(entries[1].text, "&2. Intro");
    EXPECT_EQ(entries[2].text, "3"); // no title: the number alone
    EXPECT_EQ(entries[22].id, ID_TRACK_BASE + 23);
    std::vector<int> columnStarts;
    for (const STrayTrackEntry& entry : entries)
    {
        if (entry.newColumn)
            columnStarts.push_back(entry.id - ID_TRACK_BASE);
    }
    // Tracks 11 and 21 start new columns, so 23 tracks fill columns of 10, 10 and 3.
    EXPECT_EQ(columnStarts, (std::vector<int>{11, 21}));

    // Track commands end before the user tools' numbers.
    EXPECT_EQ(BuildTrayTrackEntries(std::vector<wxString>(130)).size(), static_cast<size_t>(kMaxMenuTracks));
    EXPECT_TRUE(BuildTrayTrackEntries({}).empty());
}

TEST(TrayMenu, SingleClickPlaysOrPausesAfterTheWaitAndADoubleClickOnlyRestores)
{
    CTrayClicks clicks;
    // The three flags are catalog open, playing and paused; a timer with no press before it yields
    // no command.
    EXPECT_EQ(clicks.ClickTimerExpired(true, false, false), 0); // no click pending

    EXPECT_EQ(clicks.LeftDown(), CTrayClicks::StartClickTimer);
    EXPECT_EQ(clicks.ClickTimerExpired(true, true, false), ID_PAUSE); // playing: pause
    EXPECT_EQ(clicks.LeftDown(), CTrayClicks::StartClickTimer);
    EXPECT_EQ(clicks.ClickTimerExpired(true, true, true), ID_PLAY); // paused: resume
    clicks.LeftDown();
    EXPECT_EQ(clicks.ClickTimerExpired(true, false, false), ID_PLAY); // stopped: play

    clicks.LeftDown();
    EXPECT_EQ(clicks.DoubleClick(), CTrayClicks::Restore);
    // The double click cleared the pending press, so the late timer does nothing.
    EXPECT_EQ(clicks.ClickTimerExpired(true, true, false), 0); // the double click took it

    clicks.LeftDown();
    EXPECT_EQ(clicks.ClickTimerExpired(false, false, false), 0); // no catalog open
}

}  // namespace MEL_FILE_LOCAL
