/*
 * Tests the two pieces that need no window. CLevels is checked for its peak and fall-off
 * arithmetic, and CWaveFeed for its single-slot hand-over, its Pending and Stored results and its
 * cut of oversized blocks.
 */
#include "WaveFeed.h"
#include "plugins/levelbars/Levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
TEST(LevelBars, PeakOfEachChannelFallsOffSlowly)
{
    struct
    {
        std::vector<unsigned char> block;
        double left;
        double right;
    } cases[] = {
        {{128, 128, 128, 128}, 0.0, 0.0},
        {{0, 128, 128, 128}, 1.0, 0.0},  // full scale down
        {{128, 192, 128, 64}, 0.0, 0.5}, // either side of silence
        {{128, 128, 255}, 0.0, 0.0},     // a trailing odd byte is no frame
    };
    for (const auto& c : cases)
    {
        CLevels levels;
        levels.Feed(c.block.data(), static_cast<int>(c.block.size()));
        EXPECT_DOUBLE_EQ(levels.Left(), c.left);
        EXPECT_DOUBLE_EQ(levels.Right(), c.right);
    }

    CLevels levels;
    const unsigned char loud[] = {0, 0};
    const unsigned char quiet[] = {128, 128};
    levels.Feed(loud, 2);
    levels.Feed(quiet, 2);
    // Quiet blocks peak at 0, so the level falls one step: 1.0 to 0.95.
    EXPECT_DOUBLE_EQ(levels.Left(), 1.0 - CLevels::kFallPerBlock);
    // The right bar falls the same way and reaches 0 after about 20 blocks. From then on a peak of
    // 0 holds it at exactly 0.
    for (int i = 0; i < 40; ++i)
        levels.Feed(quiet, 2);
    EXPECT_DOUBLE_EQ(levels.Right(), 0.0);
}

TEST(WaveFeed, KeepsTheNewestBlockAndAsksForOneNudge)
{
    CWaveFeed feed;
    std::vector<unsigned char> taken;
    EXPECT_FALSE(feed.Take(taken));

    const unsigned char first[] = {1, 2};
    const unsigned char second[] = {3, 4, 5, 6};
    EXPECT_EQ(feed.Put(first, 2), CWaveFeed::EPut::Pending);
    // The slot still holds the first block, so the second one replaces it and needs no further
    // nudge.
    EXPECT_EQ(feed.Put(second, 4), CWaveFeed::EPut::Stored);
    ASSERT_TRUE(feed.Take(taken));
    EXPECT_EQ(taken, std::vector<unsigned char>(second, second + 4));
    EXPECT_FALSE(feed.Take(taken));
    // Take emptied the slot, so the next Put asks for a nudge again.
    EXPECT_EQ(feed.Put(first, 2), CWaveFeed::EPut::Pending);
}

TEST(WaveFeed, CutsAnOversizedBlockToItsNewestWholeFrames)
{
    CWaveFeed feed;
    std::vector<unsigned char> block(CWaveFeed::kCapacity + 3);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<unsigned char>(i % 2); // left 0, right 1
    // kCapacity + 3 bytes give skip 4, so the slot keeps bytes 4 onward, kCapacity - 1 of them,
    // and byte 4 is a left 0.
    feed.Put(block.data(), block.size());
    std::vector<unsigned char> taken;
    ASSERT_TRUE(feed.Take(taken));
    EXPECT_LE(taken.size(), CWaveFeed::kCapacity);
    EXPECT_EQ(taken.front(), 0); // still starts with a left sample
    EXPECT_EQ(taken.back(), block.back());
}
} // namespace

}  // namespace MEL_FILE_LOCAL
