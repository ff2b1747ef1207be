// Search speed on the generated catalog of MelDbBench.cpp (100,000 CDs,
// 1,500,000 tracks): a selection by artist substring over all CDs, a search
// by track title, and walking every CD of an empty selection in title order.

#include "BenchCatalog.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "Selection.h"

#include <benchmark/benchmark.h>

namespace
{
// Runs a selection to its end; the number of rows found.
long Walk(CDataBase& db, const CSelection& selection, int mode)
{
    db.Select(selection);
    CCDInfo row;
    long rows = 0;
    for (int found = db.FindFirst(&row, mode); found > 0; found = db.FindNext(&row, 1))
        ++rows;
    return rows;
}

void RunSearch(benchmark::State& state, const CSelection& selection, int mode)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 0, 0);
    db.ReadAllTables();
    long rows = 0;
    for (auto _ : state)
    {
        rows = Walk(db, selection, mode);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SelectArtistSubstring(benchmark::State& state)
{
    CSelection s;
    s.m_strArtist = "st 0012"; // "Artist 00120" .. "Artist 00129"
    RunSearch(state, s, FindCDList);
}
BENCHMARK(BM_SelectArtistSubstring)->Unit(benchmark::kMillisecond);

void BM_SearchTrackTitle(benchmark::State& state)
{
    CSelection s;
    s.m_strTrackName = "k 7 of 99"; // "Track 7 of 99", "Track 7 of 990" ...
    RunSearch(state, s, FindTracks);
}
BENCHMARK(BM_SearchTrackTitle)->Unit(benchmark::kMillisecond);

void BM_WalkAllCDsByTitle(benchmark::State& state)
{
    CSelection s;
    s.SetSortKey(field::kCDTitle, kSortAscending);
    RunSearch(state, s, FindCDList);
}
BENCHMARK(BM_WalkAllCDsByTitle)->Unit(benchmark::kMillisecond);
} // namespace
