#pragma once

// The program builder's calculation without its window: a program of the
// CD's tracks whose length comes as close as possible to a maximum, with
// tracks forced in or kept out. Lengths count in whole tenths of a second.

#include <vector>

struct SBuiltProgram
{
    // The included tracks alone reach the maximum: nothing was built.
    bool includedTooLong = false;
    // 1-based track numbers in ascending order, included tracks among them.
    std::vector<int> tracks;
    long chosenTenths = 0;   // the chosen candidates, without the included tracks
    long includedTenths = 0;
    // The length the dialog shows: a started second counts as a full one.
    long GetShownLengthMS() const { return chosenTenths * 100 + includedTenths * 100 + 999; }
};

class CProgramBuilder
{
public:
    // lengthsMS: the CD's tracks in CD order; include and exclude: 1-based
    // numbers; bestFit: the closest combination, otherwise the tracks in CD
    // order until the next one no longer fits.
    static SBuiltProgram Build(const std::vector<long>& lengthsMS, const std::vector<int>& include,
                               const std::vector<int>& exclude, long maximumMS, bool bestFit);

    // The positions of the lengths whose sum is the greatest one not above
    // limit (a subset-sum table: the work grows with count times limit,
    // never with the number of subsets).
    static std::vector<size_t> BestSubset(const std::vector<long>& lengths, long limit);
};
