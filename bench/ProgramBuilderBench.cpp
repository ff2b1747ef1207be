// The builder's best-fit search on a virtual CD of 200 tracks of 2 to 8
// minutes, for two presets and a long maximum.

#include "player/ProgramBuilder.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
std::vector<long> VirtualCDTracks(int count)
{
    std::mt19937 random(200);
    std::vector<long> lengths(static_cast<size_t>(count));
    for (long& length : lengths)
        length = 120000 + static_cast<long>(random() % 360000);
    return lengths;
}

void BM_BestFit200Tracks(benchmark::State& state)
{
    const std::vector<long> lengths = VirtualCDTracks(200);
    const long maximum = state.range(0) * 60000L;
    for (auto _ : state)
        benchmark::DoNotOptimize(CProgramBuilder::Build(lengths, {}, {}, maximum, true));
}

// Even lengths against an odd limit: no exact fit ends the search early,
// the whole table is filled.
void BM_NoExactFit200Tracks(benchmark::State& state)
{
    std::vector<long> tenths(200);
    for (size_t i = 0; i < tenths.size(); ++i)
        tenths[i] = 1200 + 2 * static_cast<long>(i % 1800);
    const long limit = state.range(0) * 600L + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(CProgramBuilder::BestSubset(tenths, limit));
}
} // namespace

BENCHMARK(BM_BestFit200Tracks)->Arg(30)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoExactFit200Tracks)->Arg(30)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);
