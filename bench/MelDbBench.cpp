// Catalog speed on the generated catalog of BenchCatalog.h (100,000 CDs with
// 1,500,000 tracks): finding a CD with its tracks by its disc identity,
// adding a CD of 15 tracks (on a copy of the catalog) and opening a catalog
// with the reads that follow every opening, each against the same work done
// on SQLite's C interface alone (BareSqlite.h).

#include "BareSqlite.h"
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
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
// A fixed seed of 42 with the same range as the plain side gives both sides the same sequence of
// CD numbers, so both look up the same identities in the same order.
void BM_FindByIdentity_ours(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    // Opening and reading all tables happen before the timed loop, so only the lookups are
    // measured.
    db.Open(BenchCatalog().Path(), 1, 0);
    db.ReadAllTables();
    std::mt19937 random(42);
    // CD numbers run from 1 to kCDs inclusive; Identity turns each number into the identity text
    // that is searched for.
    std::uniform_int_distribution<int> pick(1, kCDs);
    // One CCD serves every lookup; each Find fills it again.
    CCD cd(&db);
    for (auto _ : state)
    {
        // A lookup counts as found only when the CD is there and it has exactly kTracksPerCD
        // tracks.
        bool found = cd.Find(Identity(pick(random))) && cd.GetTracks().size() == kTracksPerCD;
        benchmark::DoNotOptimize(found);
        // A miss ends the whole run with an error instead of being timed as a cheap lookup.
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
    // Each column keeps its index in both vectors: an integer column goes to numbers[c] and any
    // other column to texts[c], while the slot in the other vector keeps whatever it held before.
    struct SRecord
    {
        std::vector<int64_t> numbers;
        std::vector<std::string> texts;
    };

    explicit CBareLookup(const wxString& path)
    {
        // If opening fails, m_ok stays false and no statement is prepared; the destructor still
        // closes m_db.
        if (sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        // The && chain stops at the first statement that fails to prepare, so the later ones stay
        // null, and sqlite3_finalize does nothing with null. A SAVEPOINT outside a transaction
        // opens one and its RELEASE commits it, so each Find reads inside one read transaction.
        // When several CDs share an identity, ORDER BY IDCD LIMIT 1 takes the lowest IDCD.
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
        // Every statement is finalized before the connection is closed, because sqlite3_close
        // refuses to close a connection that still has unfinalized statements.
        for (sqlite3_stmt* st : {m_begin, m_end, m_identity, m_cd, m_artist, m_cdSet, m_identityOfCD, m_tracks, m_programs, m_indexes})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    bool IsOk() const { return m_ok; }

    // The CD of that identity with its tracks; the track count, -1 when none.
    int Find(const std::string& identity)
    {
        // Opening the read transaction first lets every read that follows see one snapshot of the
        // catalog.
        Run(m_begin);
        sqlite3_bind_text(m_identity, 1, identity.data(), static_cast<int>(identity.size()), SQLITE_TRANSIENT);
        // An IDCD of 0 stands for "no row", so a CD stored under id 0 would be reported as not
        // found.
        const int64_t id = sqlite3_step(m_identity) == SQLITE_ROW ? sqlite3_column_int64(m_identity, 0) : 0;
        // Resetting the statement lets it be bound again on the next call.
        sqlite3_reset(m_identity);
        // The CD statement must yield exactly one row; with none, the lookup fails.
        if (id == 0 || ReadRows(m_cd, id, m_cdRows) != 1)
        {
            // The savepoint is released on the failure path too; otherwise the transaction would
            // stay open and the next SAVEPOINT would nest inside it.
            Run(m_end);
            return -1;
        }
        // The reference stays valid because the later reads fill other vectors and never resize
        // m_cdRows.
        const SRecord& cd = m_cdRows[0];
        // The indexes follow m_cd's column order: numbers[1] is IDArtist and numbers[5] is
        // IDCDSet, and an IDCDSet of 0 means the CD is in no set.
        ReadRows(m_artist, cd.numbers[1], m_artistRows);
        if (cd.numbers[5] != 0)
            ReadRows(m_cdSet, cd.numbers[5], m_cdSetRows);
        ReadRows(m_identityOfCD, id, m_identityRows);
        // Only the track count is returned; the other reads are done so the work matches
        // CCD::Find.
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

    // Runs a statement that returns no rows; the result of the step is not checked.
    static void Run(sqlite3_stmt* st)
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }

    // Every row of a statement on one id, each column kept as a number or a
    // text; the records of the last lookup are filled again, not made anew.
    static int ReadRows(sqlite3_stmt* st, int64_t id, std::vector<SRecord>& rows)
    {
        // Every statement passed here has one parameter, the id, at index 1.
        sqlite3_bind_int64(st, 1, id);
        size_t count = 0;
        // The column count is taken from the prepared statement, so it is known before the first
        // step.
        const size_t columns = static_cast<size_t>(sqlite3_column_count(st));
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            // The vector grows only when a lookup returns more rows than any lookup before it and
            // never shrinks, so entries past the returned count hold earlier values. For example,
            // 3 program rows followed by a lookup with 1 leaves the size at 3 and returns 1.
            if (rows.size() <= count)
                rows.emplace_back();
            SRecord& row = rows[count++];
            // Both vectors get the full column count, so index c fits whichever one the column's
            // type selects.
            row.numbers.resize(columns);
            row.texts.resize(columns);
            for (size_t c = 0; c < columns; ++c)
            {
                const int k = static_cast<int>(c);
                // Only INTEGER values go to numbers; REAL, TEXT, BLOB and NULL values all arrive
                // as text.
                if (sqlite3_column_type(st, k) == SQLITE_INTEGER)
                {
                    row.numbers[c] = sqlite3_column_int64(st, k);
                    continue;
                }
                // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count
                // matches the UTF-8 text. A NULL gives a null pointer and 0 bytes, which becomes
                // an empty string.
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

// Same seed and range as the ours side, so both look up the same CDs.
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
        // Find returns -1 when nothing is found, so this one comparison covers a miss as well as a
        // wrong track count.
        if (tracks != kTracksPerCD)
            return state.SkipWithError("identity not found");
    }
}
BENCHMARK(BM_FindByIdentity_plain)->Name("BM_FindByIdentity/plain")->Unit(benchmark::kMicrosecond);

// Adds to a copy of the catalog, so the searches that follow see the same one.
void BM_Add15TrackCD_ours(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    // Each run adds to its own copy of the catalog, so the file BenchCatalog provides is not
    // changed.
    bench::CScratchCatalog scratch(BenchCatalog().Path());
    if (!scratch.IsOk())
        return state.SkipWithError("no copy of the catalog");
    CDataBase db;
    db.Open(scratch.Path(), 0, 0);
    db.ReadAllTables();
    // n makes each added CD's title and identity unique. The artist name cycles through kArtists
    // existing names, so the plain side's lookup by name can find it.
    int n = 0;
    for (auto _ : state)
    {
        // A new CCD for each added CD, so nothing from the previous CD carries over.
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
BENCHMARK(BM_Add15TrackCD_ours)->Name("BM_Add15TrackCD/ours")->Unit(benchmark::kMicrosecond);

// The same CD added by a program on SQLite's C interface alone: in one
// transaction the artist and the category looked up by name, the CD, its 15
// tracks and its identity inserted, through statements prepared once.
class CBareAdd
{
public:
    explicit CBareAdd(const wxString& path) : m_bare(path, false)
    {
        // The statements are prepared only when the connection opened, and the chain stops at the
        // first failure.
        m_ok = m_bare.IsOk() && Prepare(m_begin, "BEGIN") && Prepare(m_commit, "COMMIT") &&
               Prepare(m_artist, "SELECT IDArtist FROM Artist WHERE szArtistName = ? ORDER BY IDArtist LIMIT 1") &&
               Prepare(m_category,
                       "SELECT IDKategorie FROM Kategorie WHERE szKategorie = ? ORDER BY IDKategorie LIMIT 1") &&
               Prepare(m_cd, "INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder, IDKategorie) VALUES (?, ?, ?, ?)") &&
               Prepare(m_track,
                       "INSERT INTO Lied (IDCD, IDArtist, szTitel, dwLaenge, wLiedNummer) VALUES (?, ?, ?, ?, ?)") &&
               Prepare(m_identity, "INSERT INTO Identity (IDCD, szIdentity) VALUES (?, ?)");
    }
    // The destructor body runs before m_bare is destroyed, so the statements are finalized while
    // their connection still exists.
    ~CBareAdd()
    {
        for (sqlite3_stmt* st : {m_begin, m_commit, m_artist, m_category, m_cd, m_track, m_identity})
            sqlite3_finalize(st);
    }
    // A copy would finalize the same statement handles a second time.
    CBareAdd(const CBareAdd&) = delete;
    CBareAdd& operator=(const CBareAdd&) = delete;

    bool IsOk() const { return m_ok; }

    bool Add(const std::string& artist, const std::string& title, const std::string& category,
             const std::vector<std::string>& tracks, const std::string& identity)
    {
        if (!Done(m_begin))
            return false;
        // Each lookup yields 0 when the name is not found.
        const int64_t artistId = Lookup(m_artist, artist);
        const int64_t categoryId = Lookup(m_category, category);
        BindText(m_cd, 2, title);
        sqlite3_bind_int64(m_cd, 1, artistId);
        sqlite3_bind_int(m_cd, 3, static_cast<int>(tracks.size()));
        sqlite3_bind_int64(m_cd, 4, categoryId);
        // A missing artist skips the CD insert; a missing category is still inserted as 0.
        bool ok = artistId != 0 && Done(m_cd);
        // This rowid belongs to the new CD only when the CD insert has just run; otherwise ok is
        // already false and no track is inserted.
        const int64_t cd = sqlite3_last_insert_rowid(m_bare.Handle());
        for (size_t i = 0; ok && i < tracks.size(); ++i)
        {
            sqlite3_bind_int64(m_track, 1, cd);
            sqlite3_bind_int64(m_track, 2, artistId);
            BindText(m_track, 3, tracks[i]);
            sqlite3_bind_int(m_track, 4, 200000);
            sqlite3_bind_int(m_track, 5, static_cast<int>(i + 1));
            ok = Done(m_track);
        }
        sqlite3_bind_int64(m_identity, 1, cd);
        BindText(m_identity, 2, identity);
        // The identity insert is skipped once any earlier step has failed.
        ok = ok && Done(m_identity);
        // COMMIT runs in every case, so each call closes its transaction; the call succeeds only
        // if the commit and all earlier steps succeeded.
        return Done(m_commit) && ok;
    }

private:
    bool Prepare(sqlite3_stmt*& st, const char* sql)
    {
        return sqlite3_prepare_v2(m_bare.Handle(), sql, -1, &st, nullptr) == SQLITE_OK;
    }
    static void BindText(sqlite3_stmt* st, int index, const std::string& text)
    {
        sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Expecting SQLITE_DONE suits statements that return no rows; the statement is reset whatever
    // the outcome.
    static bool Done(sqlite3_stmt* st)
    {
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    }
    // Gives the first row's column 0, or 0 when there is no row.
    static int64_t Lookup(sqlite3_stmt* st, const std::string& name)
    {
        BindText(st, 1, name);
        const int64_t id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_reset(st);
        return id;
    }

    bench::CBareCatalog m_bare;
    bool m_ok = false;
    sqlite3_stmt *m_begin = nullptr, *m_commit = nullptr, *m_artist = nullptr, *m_category = nullptr,
                 *m_cd = nullptr, *m_track = nullptr, *m_identity = nullptr;
};

void BM_Add15TrackCD_plain(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    bench::CScratchCatalog scratch(BenchCatalog().Path());
    if (!scratch.IsOk())
        return state.SkipWithError("no copy of the catalog");
    CBareAdd bare(scratch.Path());
    if (!bare.IsOk())
        return state.SkipWithError("statements failed");
    int n = 0;
    // The track list is cleared and refilled on each pass, so its storage is reused.
    std::vector<std::string> tracks;
    for (auto _ : state)
    {
        // snprintf cuts off anything longer than 63 characters; the texts built here stay far
        // shorter.
        char text[64];
        tracks.clear();
        for (int i = 0; i < kTracksPerCD; ++i)
        {
            std::snprintf(text, sizeof text, "New track %d", i + 1);
            tracks.emplace_back(text);
        }
        std::snprintf(text, sizeof text, "Artist %05d", n % kArtists);
        const std::string artist = text;
        std::snprintf(text, sizeof text, "New album %d", n);
        const std::string title = text;
        // The identity text is turned into a std::string when it is passed to Add.
        std::snprintf(text, sizeof text, "new %d", n++);
        if (!bare.Add(artist, title, "Rock", tracks, text))
            return state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_Add15TrackCD_plain)->Name("BM_Add15TrackCD/plain")->Unit(benchmark::kMicrosecond);

void BM_OpenCatalog_ours(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    // Each pass opens the catalog anew, so the time includes opening it as well as the four reads.
    for (auto _ : state)
    {
        CDataBase db;
        if (!db.Open(BenchCatalog().Path(), 1, 0))
            return state.SkipWithError("open failed");
        // The && chain stops at the first read that fails; the result is only kept from being
        // optimized away and is not checked.
        bool ok = db.ReadAllCategories() && db.ReadAllCodes() && db.ReadAllMedia() && db.ReadDBProperties();
        benchmark::DoNotOptimize(ok);
        // Closing inside the loop makes every pass start from a closed catalog.
        db.Close();
    }
}
BENCHMARK(BM_OpenCatalog_ours)->Name("BM_OpenCatalog/ours")->Unit(benchmark::kMicrosecond);

// Opening the file bare and reading the same lists and properties as text.
void BM_OpenCatalog_plain(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    // Built before the loop so that it is not timed: two date columns plus four columns for each i
    // from 1 to 5 make 22 columns. For example, i = 1 adds szCDbFeld1, szTrackbFeld1, cTypCDbFeld1
    // and cTypTrackbFeld1.
    std::string properties = "SELECT szDatumFeld, cDatumFormat";
    for (int i = 1; i <= 5; ++i)
        properties += ", szCDbFeld" + std::to_string(i) + ", szTrackbFeld" + std::to_string(i) + ", cTypCDbFeld" +
                      std::to_string(i) + ", cTypTrackbFeld" + std::to_string(i);
    properties += " FROM Master";
    const std::string statements[] = {"SELECT IDKategorie, szKategorie FROM Kategorie ORDER BY nPosition, IDKategorie",
                                      "SELECT cBuchstabe, szText FROM Kennzeichen",
                                      "SELECT IDMedium, szMedium FROM Medium ORDER BY nPosition, IDMedium", properties};
    for (auto _ : state)
    {
        // A new connection on each pass, so opening is timed on this side too.
        bench::CBareCatalog bare(BenchCatalog().Path(), true);
        bool ok = bare.IsOk();
        for (const std::string& sql : statements)
            ok = bare.RunReadingText(sql) >= 0 && ok;
        if (!ok)
            return state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenCatalog_plain)->Name("BM_OpenCatalog/plain")->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The wxWidgets initializer lives until main returns, so every benchmark runs with wxWidgets
    // set up.
    wxInitializer wx;
    return bench::RunWithRatios(argc, argv);
}
