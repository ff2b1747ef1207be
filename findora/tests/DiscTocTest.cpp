#include "DiscToc.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(DiscTocTest, DiscIdFollowsTheCddbRule)
{
    // One track at 2 s, lead-out at 180 s: digit sum 2, playing time 178 s, 1 track.
    SDiscToc single{{150}, 180 * 75};
    EXPECT_EQ(0x0200b201u, CddbDiscId(single));

    // Starts at 2, 62 and 152 s: digit sums 2 + 8 + 8 = 18; playing time 272 - 2 = 270 s.
    SDiscToc three{{150, 62 * 75, 152 * 75}, 272 * 75};
    EXPECT_EQ((18u << 24) | (270u << 8) | 3u, CddbDiscId(three));
}

TEST(DiscTocTest, BrokenTablesHaveNoId)
{
    EXPECT_EQ(0u, CddbDiscId(SDiscToc{}));
    EXPECT_EQ(0u, CddbDiscId(SDiscToc{{150, 100}, 9000}));  // starts out of order
    EXPECT_EQ(0u, CddbDiscId(SDiscToc{{150, 4000}, 4000})); // lead-out not after the last start
}

TEST(DiscTocTest, TrackTimesBecomeFrames)
{
    // Times on the disc's time line (first track at 2 s) are taken as they are;
    // ms truncated from frames come back to the same frame.
    SDiscToc onDisc = TocFromTrackTimes({2000, 62013}, {60013, 90000});
    EXPECT_EQ((std::vector<std::uint32_t>{150, 4651}), onDisc.trackFrames);
    EXPECT_EQ(11401u, onDisc.leadoutFrames);

    // Times counted from the first track move behind the lead-in.
    SDiscToc fromFirst = TocFromTrackTimes({0, 60000}, {60000, 30000});
    EXPECT_EQ((std::vector<std::uint32_t>{150, 4650}), fromFirst.trackFrames);
    EXPECT_EQ(6900u, fromFirst.leadoutFrames);

    EXPECT_FALSE(TocFromTrackTimes({}, {}).IsValid());
    EXPECT_FALSE(TocFromTrackTimes({0, 1000}, {1000}).IsValid());
}

}  // namespace MEL_FILE_LOCAL
