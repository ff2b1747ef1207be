// Catalog speed on the generated catalog of BenchCatalog.h (100,000 CDs with
// 1,500,000 tracks): finding a CD with its tracks by its disc identity, ours
// against the same statements run bare through SQLite's C interface;
// adding a CD of 15 tracks (on a copy of the catalog); and opening a
// catalog with the reads that follow every opening.

#include "BenchCatalog.h"
#include "BenchRatio.h"
#include "CD.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "DbTransaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
void BM_FindByIdentity_ours(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 1, 0);
    db.ReadAllTables();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(1, kCDs);
    CCD cd(&db);
    for (auto _ : state)
    {
        bool found = cd.Find(Identity(pick(random))) && cd.GetTracks().size() == kTracksPerCD;
        benchmark::DoNotOptimize(found);
        if (!found)
            return state.SkipWithError("identity not found");
    }
}
BENCHMARK(BM_FindByIdentity_ours)->Name("BM_FindByIdentity/ours")->Unit(benchmark::kMicrosecond);

// The lookup as a program on SQLite's C interface alone would do it: the
// statements of CCD::Find (one read transaction around them), prepared
// once, their values copied into plain C++ records.
class CBareLookup
{
public:
    struct SRecord
    {
        std::vector<int64_t> numbers;
        std::vector<std::string> texts;
    };

    explicit CBareLookup(const wxString& path)
    {
        if (sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        m_ok = Prepare(m_begin, "SAVEPOINT meldb") && Prepare(m_end, "RELEASE meldb") &&
               Prepare(m_identity, "SELECT IDCD FROM Identity WHERE szIdentity = ? ORDER BY IDCD LIMIT 1") &&
               Prepare(m_cd, "SELECT IDCD, IDArtist, szTitel, dwGesamtlaenge, cAnzahlLieder, IDCDSet, "
                             "wNummerImSet, bCDSampler, IDKategorie, IDMedium, szKennzeichen, szArchivNummer, "
                             "szDatum, szKommentar, szBildDatei, szFeld1, szFeld2, szFeld3, szFeld4, szFeld5 "
                             "FROM CD WHERE IDCD = ?") &&
               Prepare(m_artist, "SELECT IDArtist, szArtistName, sSortKey, nGroup, nSex, sComment FROM Artist "
                                 "WHERE IDArtist = ?") &&
               Prepare(m_cdSet, "SELECT IDCDSet, szCDSetName FROM CDSet WHERE IDCDSet = ?") &&
               Prepare(m_identityOfCD, "SELECT szIdentity FROM Identity WHERE IDCD = ? LIMIT 1") &&
               Prepare(m_tracks,
                       "SELECT Lied.IDLied, Lied.IDCD, Lied.IDArtist, Lied.szTitel, Lied.dwLaenge, "
                       "Lied.wLiedNummer, Lied.wBpm, Lied.szKennzeichen, Lied.szKommentar, Lied.szLiedtext, "
                       "Lied.szNameRecDatei, Lied.szFeld1, Lied.szFeld2, Lied.szFeld3, Lied.szFeld4, Lied.szFeld5, "
                       "Artist.szArtistName, Artist.sSortKey, Artist.nGroup, Artist.nSex, Artist.sComment "
                       "FROM Lied LEFT JOIN Artist ON Artist.IDArtist = Lied.IDArtist "
                       "WHERE Lied.IDCD = ? ORDER BY Lied.wLiedNummer, Lied.IDLied") &&
               Prepare(m_programs, "SELECT szName, szProgramm, bStandard FROM Programm WHERE IDCD = ? "
                                   "ORDER BY nPosition, IDProgramm") &&
               Prepare(m_indexes,
                       "SELECT szName, dwPosition FROM Indexmarke WHERE IDCD = ? ORDER BY nPosition, IDIndex");
    }

    ~CBareLookup()
    {
        for (sqlite3_stmt* st : {m_begin, m_end, m_identity, m_cd, m_artist, m_cdSet, m_identityOfCD, m_tracks, m_programs, m_indexes})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    bool IsOk() const { return m_ok; }

    // The CD of that identity with its tracks; the track count, -1 when none.
    int Find(const std::string& identity)
    {
        Run(m_begin);
        sqlite3_bind_text(m_identity, 1, identity.data(), static_cast<int>(identity.size()), SQLITE_TRANSIENT);
        const int64_t id = sqlite3_step(m_identity) == SQLITE_ROW ? sqlite3_column_int64(m_identity, 0) : 0;
        sqlite3_reset(m_identity);
        if (id == 0 || ReadRows(m_cd, id, m_cdRows) != 1)
        {
            Run(m_end);
            return -1;
        }
        const SRecord& cd = m_cdRows[0];
        ReadRows(m_artist, cd.numbers[1], m_artistRows);
        if (cd.numbers[5] != 0)
            ReadRows(m_cdSet, cd.numbers[5], m_cdSetRows);
        ReadRows(m_identityOfCD, id, m_identityRows);
        int tracks = ReadRows(m_tracks, id, m_trackRows);
        ReadRows(m_programs, id, m_programRows);
        ReadRows(m_indexes, id, m_indexRows);
        Run(m_end);
        return tracks;
    }

private:
    bool Prepare(sqlite3_stmt*& st, const char* sql)
    {
        return sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    }

    static void Run(sqlite3_stmt* st)
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }

    // Every row of a statement on one id, each column kept as a number or a
    // text; the records of the last lookup are filled again, not made anew.
    static int ReadRows(sqlite3_stmt* st, int64_t id, std::vector<SRecord>& rows)
    {
        sqlite3_bind_int64(st, 1, id);
        size_t count = 0;
        const size_t columns = static_cast<size_t>(sqlite3_column_count(st));
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            if (rows.size() <= count)
                rows.emplace_back();
            SRecord& row = rows[count++];
            row.numbers.resize(columns);
            row.texts.resize(columns);
            for (size_t c = 0; c < columns; ++c)
            {
                const int k = static_cast<int>(c);
                if (sqlite3_column_type(st, k) == SQLITE_INTEGER)
                {
                    row.numbers[c] = sqlite3_column_int64(st, k);
                    continue;
                }
                const unsigned char* text = sqlite3_column_text(st, k);
                row.texts[c].assign(text ? reinterpret_cast<const char*>(text) : "",
                                    static_cast<size_t>(sqlite3_column_bytes(st, k)));
            }
        }
        sqlite3_reset(st);
        return static_cast<int>(count);
    }

    sqlite3* m_db = nullptr;
    bool m_ok = false;
    sqlite3_stmt *m_begin = nullptr, *m_end = nullptr, *m_identity = nullptr, *m_cd = nullptr, *m_artist = nullptr, *m_cdSet = nullptr,
                 *m_identityOfCD = nullptr, *m_tracks = nullptr, *m_programs = nullptr, *m_indexes = nullptr;
    std::vector<SRecord> m_cdRows, m_artistRows, m_cdSetRows, m_identityRows, m_trackRows, m_programRows,
        m_indexRows;
};

void BM_FindByIdentity_plain(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CBareLookup bare(BenchCatalog().Path());
    if (!bare.IsOk())
        return state.SkipWithError("statements failed");
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(1, kCDs);
    for (auto _ : state)
    {
        int tracks = bare.Find(Identity(pick(random)).utf8_string());
        benchmark::DoNotOptimize(tracks);
        if (tracks != kTracksPerCD)
            return state.SkipWithError("identity not found");
    }
}
BENCHMARK(BM_FindByIdentity_plain)->Name("BM_FindByIdentity/plain")->Unit(benchmark::kMicrosecond);

// Adds to a copy of the catalog, so the searches that follow see the same one.
void BM_Add15TrackCD(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    bench::CScratchCatalog scratch(BenchCatalog().Path());
    if (!scratch.IsOk())
        return state.SkipWithError("no copy of the catalog");
    CDataBase db;
    db.Open(scratch.Path(), 0, 0);
    db.ReadAllTables();
    int n = 0;
    for (auto _ : state)
    {
        CCD cd(&db);
        cd.GetArtist()->m_szArtistName = wxString::Format("Artist %05d", n % kArtists);
        cd.m_szTitel = wxString::Format("New album %d", n);
        cd.GetCategory()->m_strName = "Rock";
        cd.SetTrackCount(kTracksPerCD);
        for (int i = 0; i < kTracksPerCD; ++i)
        {
            cd.GetTrack(i)->m_szTitel = wxString::Format("New track %d", i + 1);
            cd.GetTrack(i)->m_dwLaenge = 200000;
        }
        cd.GetIdentity()->m_szIdentity = wxString::Format("new %d", n++);
        if (cd.Add() != 1)
            return state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_Add15TrackCD)->Unit(benchmark::kMicrosecond);

void BM_OpenCatalog(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    for (auto _ : state)
    {
        CDataBase db;
        if (!db.Open(BenchCatalog().Path(), 1, 0))
            return state.SkipWithError("open failed");
        bool ok = db.ReadAllCategories() && db.ReadAllCodes() && db.ReadAllMedia() && db.ReadDBProperties();
        benchmark::DoNotOptimize(ok);
        db.Close();
    }
}
BENCHMARK(BM_OpenCatalog)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    return bench::RunWithRatios(argc, argv);
}
