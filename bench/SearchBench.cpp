// Search speed on the generated catalog of BenchCatalog.h (100,000 CDs,
// 1,500,000 tracks): a selection by artist substring over all CDs and a
// search by track title, each against the very same statement run with
// SQLite's built-in LIKE (our GERMAN collation loaded, as the catalog's
// columns need it); and walking every CD of an empty selection in title
// order.

#include "BenchCatalog.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "GermanCollate.h"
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

void RunSearch(benchmark::State& state, const CSelection& selection, int mode)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 1, 0);
    db.ReadAllTables();
    long rows = 0;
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

int Collate(void*, int la, const void* a, int lb, const void* b)
{
    return GermanCollate(std::string_view(static_cast<const char*>(a), la),
                         std::string_view(static_cast<const char*>(b), lb));
}

// The same statement on a bare connection with SQLite's own LIKE, every
// column of every row read as text.
void RunPlain(benchmark::State& state, const CSelection& selection, int mode)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    const std::string sql = SearchStatement(selection, mode);
    sqlite3* db = nullptr;
    if (sql.empty() || sqlite3_open_v2(BenchCatalog().Path().utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_create_collation(db, kGermanCollationName, SQLITE_UTF8, nullptr, Collate) != SQLITE_OK)
    {
        sqlite3_close(db);
        return state.SkipWithError("no statement");
    }
    long rows = 0;
    for (auto _ : state)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_close(db);
}

CSelection ArtistSubstring()
{
    CSelection s;
    s.m_strArtist = "st 0012"; // "Artist 00120" .. "Artist 00129"
    return s;
}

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

void BM_WalkAllCDsByTitle(benchmark::State& state)
{
    CSelection s;
    s.SetSortKey(field::kCDTitle, kSortAscending);
    RunSearch(state, s, FindCDList);
}
BENCHMARK(BM_WalkAllCDsByTitle)->Unit(benchmark::kMillisecond);
} // namespace
