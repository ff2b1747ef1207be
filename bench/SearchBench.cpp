// Search speed on the generated catalog of BenchCatalog.h (100,000 CDs,
// 1,500,000 tracks): a selection by artist substring over all CDs and a
// search by track title, walking every CD in title order and the first
// search after opening the catalog, each against
// the very same statement run bare as sqlite3's command-line program runs it
// (BareSqlite.h).

#include "BareSqlite.h"
#include "BenchCatalog.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "Selection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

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

// Searches as a session of the program makes them: on a catalog opened
// before, whose first search has run. What an opening costs the first
// search is measured on its own (BM_FirstSearchAfterOpening).
void RunSearch(benchmark::State& state, const CSelection& selection, int mode)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 1, 0);
    db.ReadAllTables();
    long rows = Walk(db, selection, mode);
    for (auto _ : state)
    {
        rows = Walk(db, selection, mode);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The search statement a selection runs, with its values written in, as
// SQLite traces it on our connection.
std::string SearchStatement(const CSelection& selection, int mode)
{
    CDataBase db;
    if (!db.Open(BenchCatalog().Path(), 1, 0))
        return std::string();
    std::string sql;
    auto trace = [](unsigned, void* out, void* statement, void*) -> int
    {
        auto& text = *static_cast<std::string*>(out);
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (text.empty() && expanded && std::strncmp(expanded, "SELECT CD.IDCD", 14) == 0)
            text = expanded;
        sqlite3_free(expanded);
        return 0;
    };
    sqlite3_trace_v2(db.GetConnection().Handle(), SQLITE_TRACE_STMT, trace, &sql);
    Walk(db, selection, mode);
    sqlite3_trace_v2(db.GetConnection().Handle(), 0, nullptr, nullptr);
    return sql;
}

// The same statement prepared and stepped on a bare connection, as sqlite3's
// command-line program runs it: SQLite's own LIKE, every column of every row
// read as text.
void RunPlain(benchmark::State& state, const CSelection& selection, int mode)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    const std::string sql = SearchStatement(selection, mode);
    bench::CBareCatalog bare(BenchCatalog().Path(), true);
    if (sql.empty() || !bare.IsOk())
        return state.SkipWithError("no statement");
    long rows = 0;
    for (auto _ : state)
    {
        rows = bare.RunReadingText(sql);
        if (rows < 0)
            return state.SkipWithError("statement failed");
    }
    state.counters["rows"] = static_cast<double>(rows);
}

CSelection ArtistSubstring()
{
    CSelection s;
    s.m_strArtist = "st 0012"; // "Artist 00120" .. "Artist 00129"
    return s;
}

CSelection TitleSubstring()
{
    CSelection s;
    s.m_strTitle = "Album 4242"; // "Album 4242", "Album 42420" .. "Album 42429"
    return s;
}

// Opening the catalog and its first search in artist order without an
// artist criterion, which also finds out once whether every CD has its
// artist row; plain: opening bare and the same statement.
void BM_FirstSearchAfterOpening_ours(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    long rows = 0;
    for (auto _ : state)
    {
        CDataBase db;
        if (!db.Open(BenchCatalog().Path(), 1, 0) || !db.ReadAllTables())
            return state.SkipWithError("open failed");
        rows = Walk(db, TitleSubstring(), FindCDList);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FirstSearchAfterOpening_ours)->Name("BM_FirstSearchAfterOpening/ours")->Unit(benchmark::kMillisecond);

void BM_FirstSearchAfterOpening_plain(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    const std::string sql = SearchStatement(TitleSubstring(), FindCDList);
    long rows = 0;
    for (auto _ : state)
    {
        bench::CBareCatalog bare(BenchCatalog().Path(), true);
        rows = bare.IsOk() ? bare.RunReadingText(sql) : -1;
        if (rows < 0)
            return state.SkipWithError("statement failed");
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FirstSearchAfterOpening_plain)->Name("BM_FirstSearchAfterOpening/plain")->Unit(benchmark::kMillisecond);

CSelection TrackTitleSubstring()
{
    CSelection s;
    s.m_strTrackName = "k 7 of 99"; // "Track 7 of 99", "Track 7 of 990" ...
    return s;
}

void BM_SelectArtistSubstring_ours(benchmark::State& state)
{
    RunSearch(state, ArtistSubstring(), FindCDList);
}
BENCHMARK(BM_SelectArtistSubstring_ours)->Name("BM_SelectArtistSubstring/ours")->Unit(benchmark::kMillisecond);

void BM_SelectArtistSubstring_plain(benchmark::State& state)
{
    RunPlain(state, ArtistSubstring(), FindCDList);
}
BENCHMARK(BM_SelectArtistSubstring_plain)->Name("BM_SelectArtistSubstring/plain")->Unit(benchmark::kMillisecond);

void BM_SearchTrackTitle_ours(benchmark::State& state)
{
    RunSearch(state, TrackTitleSubstring(), FindTracks);
}
BENCHMARK(BM_SearchTrackTitle_ours)->Name("BM_SearchTrackTitle/ours")->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchTrackTitle_plain(benchmark::State& state)
{
    RunPlain(state, TrackTitleSubstring(), FindTracks);
}
BENCHMARK(BM_SearchTrackTitle_plain)->Name("BM_SearchTrackTitle/plain")->Unit(benchmark::kMillisecond)->MinTime(2.0);

CSelection AllCDsByTitle()
{
    CSelection s;
    s.SetSortKey(field::kCDTitle, kSortAscending);
    return s;
}

void BM_WalkAllCDsByTitle_ours(benchmark::State& state)
{
    RunSearch(state, AllCDsByTitle(), FindCDList);
}
BENCHMARK(BM_WalkAllCDsByTitle_ours)->Name("BM_WalkAllCDsByTitle/ours")->Unit(benchmark::kMillisecond);

void BM_WalkAllCDsByTitle_plain(benchmark::State& state)
{
    RunPlain(state, AllCDsByTitle(), FindCDList);
}
BENCHMARK(BM_WalkAllCDsByTitle_plain)->Name("BM_WalkAllCDsByTitle/plain")->Unit(benchmark::kMillisecond);
} // namespace
