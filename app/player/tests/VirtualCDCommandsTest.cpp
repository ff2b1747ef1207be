/*
 * Checks the planning helpers behind the virtual CD's row commands and its folder walk. PlanMoves
 * gives the rows to swap with their neighbour at delta. PlanDeletes gives the rows to remove and
 * where the current track ends up. WalkSoundFolder visits the files of a folder tree through a
 * callback that can stop it. The folder cases build real files, subfolders and a symbolic link in
 * a temporary folder.
 */
#include "player/VirtualCDCommands.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <numeric>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The order of the rows 0..count-1 after the planned moves of a selection.
std::vector<int> OrderAfterMove(const std::vector<int>& selectedRows, int count, int delta)
{
    // Each selected row must lie in 0..count-1.
    std::vector<bool> selected(static_cast<size_t>(count), false);
    for (int row : selectedRows)
        selected[static_cast<size_t>(row)] = true;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // The swaps are applied in the order PlanMoves returns them: for rows 1 and 2 moving up, row 1
    // swaps with 0 first, giving {1,0,2,3,4}, then row 2 with 1, giving {1,2,0,3,4}.
    for (int row : CVirtualCDCommands::PlanMoves(selected, delta))
        std::swap(order[static_cast<size_t>(row)], order[static_cast<size_t>(row + delta)]);
    return order;
}
} // namespace

TEST(VirtualCDCommands, MovedBlocksKeepTheirOrderAndStopAtTheEdge)
{
    const struct
    {
        std::vector<int> selected;
        int delta;
        std::vector<int> order;
    } cases[] = {
        {{1, 2}, -1, {1, 2, 0, 3, 4}},
        {{0}, -1, {0, 1, 2, 3, 4}},
        // A block at the top stays whole: row 1 does not pass row 0.
        {{0, 1}, -1, {0, 1, 2, 3, 4}},
        {{0, 1, 3}, -1, {0, 1, 3, 2, 4}},
        {{2, 4}, -1, {0, 2, 1, 4, 3}},
        {{2, 3}, +1, {0, 1, 4, 2, 3}},
        {{4}, +1, {0, 1, 2, 3, 4}},
        {{3, 4}, +1, {0, 1, 2, 3, 4}},
        {{0, 3, 4}, +1, {1, 0, 2, 3, 4}},
    };
    // A row or block already at the edge it moves towards stays, together with selected rows
    // touching it, while a separate row further in still moves, as {0, 1, 3} moving up shows.
    for (const auto& c : cases)
        EXPECT_EQ(OrderAfterMove(c.selected, 5, c.delta), c.order) << "delta " << c.delta;
}

TEST(VirtualCDCommands, DeletingKeepsThePlayingTrackAndFollowsIt)
{
    // Rows 0, 2 and 3 marked, track 2 playing: 3 and 0 go, 2 stays and is now 1.
    auto plan = CVirtualCDCommands::PlanDeletes({true, false, true, true, false}, true, 2);
    // Rows come from the highest down, so each removal leaves the indexes of the rows still to go
    // unchanged.
    EXPECT_EQ(plan.rows, (std::vector<int>{3, 0}));
    // The playing track at row 2 becomes 1 because one row before it, row 0, is removed.
    EXPECT_EQ(plan.currentTrack, 1);
    // Not playing: the current track may go too.
    plan = CVirtualCDCommands::PlanDeletes({true, false, true, true, false}, false, 2);
    EXPECT_EQ(plan.rows, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(plan.currentTrack, 1);
}

TEST(VirtualCDCommands, FolderWalkGoesByNameIntoSubfoldersButNotThroughLinks)
{
    CTempDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("b-sub/deeper"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const char* name : {"c.wav", "a.mp3", "b-sub/x.wav", "b-sub/deeper/y.wma"})
        ASSERT_TRUE(WriteTestFile(dir.File(name), "x"));
    // A link back to the top would loop for ever if it were followed.
    ASSERT_EQ(symlink(dir.Path().utf8_str(), dir.File("b-sub/loop").utf8_str()), 0);

    auto walk = [&](const wxString& folder, bool recurse)
    {
        std::vector<wxString> seen;
        const bool done = CVirtualCDCommands::WalkSoundFolder(folder, recurse,
                                                              [&](const wxString& path)
                                                              {
                                                                  // Paths are compared relative to the temporary
                                                                  // folder, with its prefix and the separator after it
                                                                  // cut off.
                                                                  seen.push_back(path.Mid(dir.Path().length() + 1));
                                                                  // Returning true keeps the walk going; the limit
                                                                  // ends it after 100 files if the link were followed,
                                                                  // and done would then be false.
                                                                  return seen.size() < 100;
                                                              });
        EXPECT_TRUE(done);
        return seen;
    };
    // Files and subfolders share one name order, so b-sub and everything under it lie between
    // a.mp3 and c.wav; the loop link adds nothing.
    const std::vector<wxString> all{"a.mp3", "b-sub/deeper/y.wma", "b-sub/x.wav", "c.wav"};
    EXPECT_EQ(walk(dir.Path(), true), all);
    // A trailing separator on the folder gives the same relative paths.
    EXPECT_EQ(walk(dir.Path() + "/", true), all);
    // Without recursion only the top folder's files are visited.
    EXPECT_EQ(walk(dir.Path(), false), (std::vector<wxString>{"a.mp3", "c.wav"}));
}

TEST(VirtualCDCommands, FolderWalkReportsNothingToReadAndAStop)
{
    CTempDir dir;
    auto never = [](const wxString&) { return true; };
    // A missing folder and an empty one both give false, as there was nothing to read.
    EXPECT_FALSE(CVirtualCDCommands::WalkSoundFolder(dir.File("missing"), true, never));
    EXPECT_FALSE(CVirtualCDCommands::WalkSoundFolder(dir.Path(), true, never));

    ASSERT_TRUE(wxFileName::Mkdir(dir.File("sub")));
    for (const char* name : {"sub/1.wav", "sub/2.wav", "z.wav"})
        ASSERT_TRUE(WriteTestFile(dir.File(name), "x"));
    int visits = 0;
    // A stop inside a subfolder ends the whole walk.
    EXPECT_FALSE(CVirtualCDCommands::WalkSoundFolder(dir.Path(), true, [&](const wxString&) { return ++visits < 1; }));
    EXPECT_EQ(visits, 1);
}

}  // namespace MEL_FILE_LOCAL
