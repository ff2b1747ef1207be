/*
 * Chooses a program of tracks that fits a maximum playing time, working in tenths of seconds.
 * Tracks in include are taken first and those in exclude are dropped. The rest are added either by
 * best fit, a subset-sum table that reaches the largest total not over the limit, or in CD order
 * until the first track that does not fit. The chosen 1-based track numbers come back sorted.
 */
#include "player/ProgramBuilder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace
{
bool Contains(const std::vector<int>& list, int track)
{
    return std::find(list.begin(), list.end(), track) != list.end();
}
} // namespace

// Returns ascending indices into lengths whose sum is the largest reachable total not over limit;
// lengths of zero or less are never chosen. The table needs limit + 1 entries.
std::vector<size_t> CProgramBuilder::BestSubset(const std::vector<long>& lengths, long limit)
{
    std::vector<size_t> chosen;
    if (limit <= 0)
        return chosen;
    const long total = std::accumulate(lengths.begin(), lengths.end(), 0L);
    if (total <= limit)
    {
        // Everything fits: the table would only find the same.
        for (size_t i = 0; i < lengths.size(); ++i)
            if (lengths[i] > 0)
                chosen.push_back(i);
        return chosen;
    }
    // reachedBy[s]: the item whose addition first reached the sum s (0 is
    // reached by none). Going down through the sums uses each item once.
    constexpr uint32_t kNone = UINT32_MAX;
    constexpr uint32_t kStart = UINT32_MAX - 1;
    std::vector<uint32_t> reachedBy(static_cast<size_t>(limit) + 1, kNone);
    reachedBy[0] = kStart;
    // The loop stops early once the limit itself has been reached, since no later item can do
    // better.
    for (size_t item = 0; item < lengths.size() && reachedBy[static_cast<size_t>(limit)] == kNone; ++item)
    {
        const long length = lengths[item];
        if (length <= 0 || length > limit)
            continue;
        // Walking the sums downward means reachedBy[sum - length] still holds only earlier items,
        // so each item counts once. With lengths {3, 5, 4} and limit 8, item 0 reaches 3 and item
        // 1 reaches 8 and 5. Tracing back from 8 then gives item 1, then item 0 at sum 3.
        for (long sum = limit; sum >= length; --sum)
            if (reachedBy[static_cast<size_t>(sum)] == kNone && reachedBy[static_cast<size_t>(sum - length)] != kNone)
                reachedBy[static_cast<size_t>(sum)] = static_cast<uint32_t>(item);
    }
    long sum = limit;
    // reachedBy[0] is always set, so this search ends at 0 at the latest.
    while (reachedBy[static_cast<size_t>(sum)] == kNone)
        --sum;
    // Each step goes back to a sum reached by an earlier item only.
    while (sum > 0)
    {
        const size_t item = reachedBy[static_cast<size_t>(sum)];
        chosen.push_back(item);
        sum -= lengths[item];
    }
    std::reverse(chosen.begin(), chosen.end());
    return chosen;
}

SBuiltProgram CProgramBuilder::Build(const std::vector<long>& lengthsMS, const std::vector<int>& include,
                                     const std::vector<int>& exclude, long maximumMS, bool bestFit)
{
    SBuiltProgram result;
    // Each length is truncated to tenths on its own: 754,321 ms counts as 7543.
    const long maximum = maximumMS / 100;
    std::vector<long> candidateLengths;
    std::vector<int> candidateTracks;
    for (size_t i = 0; i < lengthsMS.size(); ++i)
    {
        const int track = static_cast<int>(i) + 1;
        const long tenths = lengthsMS[i] / 100;
        if (Contains(include, track))
        {
            result.includedTenths += tenths;
            // The build stops as soon as the included tracks reach the maximum, even at an exact
            // fit, and reports includedTooLong.
            if (result.includedTenths >= maximum)
            {
                result.includedTooLong = true;
                return result;
            }
            result.tracks.push_back(track);
        }
        else if (!Contains(exclude, track))
        {
            candidateLengths.push_back(tenths);
            candidateTracks.push_back(track);
        }
    }
    // Candidates may fill only what the included tracks leave. A limit of zero or less makes
    // BestSubset return nothing.
    const long limit = maximum - result.includedTenths;
    if (bestFit)
    {
        for (size_t position : BestSubset(candidateLengths, limit))
        {
            result.tracks.push_back(candidateTracks[position]);
            result.chosenTenths += candidateLengths[position];
        }
    }
    else
    {
        // In CD order; the first track that does not fit ends the visit.
        for (size_t i = 0; i < candidateLengths.size() && result.chosenTenths + candidateLengths[i] <= limit; ++i)
        {
            result.tracks.push_back(candidateTracks[i]);
            result.chosenTenths += candidateLengths[i];
        }
    }
    // Sorting restores CD order, whatever order the tracks were chosen in.
    std::sort(result.tracks.begin(), result.tracks.end());
    return result;
}
