/*
 * Checks how the program builder picks tracks under a length limit. A brute-force search over
 * every subset gives the best reachable sum, and random cases compare against it. Fixed cases pin
 * down exact fits, the in-order mode, included and excluded tracks, and lists of more than 99
 * tracks. Lengths are in milliseconds, and returned track numbers count from 1.
 */
#include "player/ProgramBuilder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace MEL_FILE_LOCAL {

namespace
{
// Tries each of the 2^n subsets as a bit mask, with bit i standing for lengths[i], and keeps the
// largest sum not above limit. With no lengths, the single empty mask gives 0; the rounds below
// keep n at 12 or less, so there are at most 4096 masks.
long BruteForceBest(const std::vector<long>& lengths, long limit)
{
    long best = 0;
    for (unsigned mask = 0; mask < (1u << lengths.size()); ++mask)
    {
        long sum = 0;
        for (size_t i = 0; i < lengths.size(); ++i)
            if (mask & (1u << i))
                sum += lengths[i];
        if (sum <= limit)
            best = std::max(best, sum);
    }
    return best;
}

long SumOf(const std::vector<long>& lengths, const std::vector<size_t>& chosen)
{
    long sum = 0;
    for (size_t i : chosen)
        sum += lengths[i];
    return sum;
}

// One minute in milliseconds, the unit of every length here.
constexpr long kMinute = 60000;
} // namespace

TEST(ProgramBuilderTest, BestSubsetEqualsTheBruteForceBestSum)
{
    // The fixed seed makes the 300 rounds the same on each run; each round draws up to 12 lengths
    // under 3 s and a limit under 12 s.
    std::mt19937 random(20);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<long> lengths(static_cast<size_t>(random() % 13));
        for (long& length : lengths)
            length = static_cast<long>(random() % 3000);
        const long limit = static_cast<long>(random() % 12000);
        const std::vector<size_t> chosen = CProgramBuilder::BestSubset(lengths, limit);
        EXPECT_EQ(SumOf(lengths, chosen), BruteForceBest(lengths, limit)) << "round " << round;
        // Sorting puts repeated indices side by side, so std::unique returns end only when no
        // index occurs twice.
        std::vector<size_t> unique = chosen;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "an item chosen twice";
    }
}

TEST(ProgramBuilderTest, ExactFitAndTheNextBestBelowIt)
{
    const std::vector<long> lengths{3 * kMinute, 4 * kMinute, 5 * kMinute};
    // Lengths of 3, 4 and 5 minutes against 7 minutes: 3 + 4 fits exactly, so the result is tracks
    // 1 and 2.
    SBuiltProgram exact = CProgramBuilder::Build(lengths, {}, {}, 7 * kMinute, true);
    EXPECT_EQ(exact.tracks, (std::vector<int>{1, 2}));
    EXPECT_EQ(exact.GetShownLengthMS() / 1000, 7 * 60); // "07:00"
    // One second less rules out 3 + 4, and the best sum left is track 3 alone at 5 minutes.
    SBuiltProgram below = CProgramBuilder::Build(lengths, {}, {}, 7 * kMinute - 1000, true);
    EXPECT_EQ(below.tracks, (std::vector<int>{3}));
    EXPECT_EQ(below.GetShownLengthMS() / 1000, 5 * 60);
}

TEST(ProgramBuilderTest, KeepOrderStopsAtTheFirstTrackThatDoesNotFit)
{
    const std::vector<long> lengths{5 * kMinute, 20 * kMinute, 3 * kMinute};
    // Track 1 (5 min) fits in 10 min, but track 2 (20 min) does not and ends the walk, so track 3
    // stays out although 5 + 3 = 8 minutes would fit.
    EXPECT_EQ(CProgramBuilder::Build(lengths, {}, {}, 10 * kMinute, false).tracks, (std::vector<int>{1}));
}

TEST(ProgramBuilderTest, IncludedAndExcludedTracks)
{
    const std::vector<long> lengths{3 * kMinute, 4 * kMinute, 5 * kMinute, 2 * kMinute};
    // Included tracks that reach the maximum, exactly or beyond, build nothing.
    EXPECT_TRUE(CProgramBuilder::Build(lengths, {1, 2}, {}, 7 * kMinute, true).includedTooLong);
    EXPECT_TRUE(CProgramBuilder::Build(lengths, {3, 2}, {}, 7 * kMinute, true).includedTooLong);
    // Track 3 (5 min) is included and track 4 excluded, leaving 4 of the 9 minutes for tracks 1
    // and 2; track 2 fills them exactly. The tenths fields count 600 to the minute.
    SBuiltProgram built = CProgramBuilder::Build(lengths, {3}, {4}, 9 * kMinute, true);
    EXPECT_FALSE(built.includedTooLong);
    EXPECT_EQ(built.tracks, (std::vector<int>{2, 3}));
    EXPECT_EQ(built.chosenTenths, 4 * 600);
    EXPECT_EQ(built.includedTenths, 5 * 600);
    // No candidates left: the included tracks alone, nothing chosen.
    SBuiltProgram none = CProgramBuilder::Build(lengths, {1}, {2, 3, 4}, 60 * kMinute, true);
    EXPECT_EQ(none.tracks, (std::vector<int>{1}));
    EXPECT_EQ(none.chosenTenths, 0);
}

TEST(ProgramBuilderTest, ManyTracksOfAVirtualCD)
{
    // More than 99 tracks, all fitting: every one is taken.
    std::vector<long> lengths(150, 10000);
    // 150 tracks of 10 s make 25 minutes, under the 60-minute limit.
    SBuiltProgram all = CProgramBuilder::Build(lengths, {}, {}, 60 * kMinute, true);
    EXPECT_EQ(all.tracks.size(), 150u);
    EXPECT_EQ(all.tracks.back(), 150);
}

}  // namespace MEL_FILE_LOCAL
