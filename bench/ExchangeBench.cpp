// Export, import and the first rows of a catalog against plain SQLite:
// - the text export (layout without header, CD columns only and with track
//   columns) of 10,000 and 100,000 CDs against the same file written by a
//   plain loop on SQLite's C interface (the
//   two files are compared first);
// - the import of an xmcd archive of 5,000 discs into an empty catalog
//   against a plain loop that parses the same archive with the same reader
//   and inserts the same rows in one transaction;
// - opening the catalog of 100,000 CDs and reading the first 40 CDs of the
//   search's default order against SQLite reading the same rows with an
//   inner join in the artist index's order, LIMIT 40.

#include "BenchCatalog.h"
#include "BenchRatio.h"

#include "exchange/export/ExportTextFile.h"

#include "CDInfo.h"
#include "CatalogImport.h"
#include "DataBase.h"
#include "GermanCollate.h"
#include "Selection.h"
#include "XmcdArchive.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// The smaller catalog of the export runs; CatalogOf gives the shared bench catalog only for kCDs
// and this one for any other count.
constexpr int kSmallCDs = 10000;
// Discs in the generated archive, and the exact count each import path must add, or the run is
// skipped.
constexpr int kImportDiscs = 5000;
// Rows both open benchmarks must read. The plain SQL has its own literal LIMIT 40, so changing
// this alone to 50 leaves the plain side with 40 rows and "rows missing".
constexpr int kFirstScreen = 40;

// Built once on the first call and then shared by every 10,000-CD export run; its second argument
// works out to 10,000 / 5 = 2,000.
bench::CBenchCatalog& SmallCatalog()
{
    static bench::CBenchCatalog catalog(kSmallCDs, kSmallCDs / 5);
    return catalog;
}

// Only kSmallCDs and kCDs are expected: any other count silently gets the small catalog, and
// WriteOurs and WritePlain then fail their count checks.
bench::CBenchCatalog& CatalogOf(int cds)
{
    return cds == kCDs ? BenchCatalog() : SmallCatalog();
}

// A folder of its own for the files a benchmark writes.
class CTempFolder
{
public:
    // mkdtemp replaces the XXXXXX in place, so the buffer must be writable; when it fails, m_dir
    // stays empty and IsOk reports false.
    CTempFolder()
    {
        std::string dir = (wxFileName::GetTempDir() + "/exchange-bench-XXXXXX").ToStdString();
        if (mkdtemp(dir.data()))
            m_dir = wxString::FromUTF8(dir);
    }
    // Removes the folder with every file a run wrote into it.
    ~CTempFolder()
    {
        if (!m_dir.empty())
            wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    // Copying is deleted so that no two objects remove the same folder.
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    bool IsOk() const { return !m_dir.empty(); }
    // Only joins the path and creates nothing; on a failed folder it would give "/name", so
    // callers check IsOk first.
    wxString File(const char* name) const { return m_dir + "/" + name; }

private:
    wxString m_dir;
};

// ---- text export -------------------------------------------------------

// Artist, title, category and total length; track title and length.
const std::vector<int> kExportCDCodes{2, 1, 3, 7};
// WritePlain selects its columns by hand, so changing these codes without its SQL makes SameExport
// fail and both sides of every export skip.
const std::vector<int> kExportTrackCodes{1, 3};

// Success needs the export written and exactly one record per CD, so a short export counts as a
// failure.
bool WriteOurs(int cds, bool trackColumns, const wxString& path)
{
    SExportTextJob job;
    job.strCatalogPath = CatalogOf(cds).Path();
    job.strFileName = path;
    job.strFieldSeparator = "TAB";
    job.strRecordSeparator = "Enter";
    job.nLayout = ExportLayoutVariable;
    job.cdCodes = kExportCDCodes;
    if (trackColumns)
        job.trackCodes = kExportTrackCodes;
    // Never set, so each export runs to its end.
    std::atomic<bool> cancel{false};
    CExportTextFile writer;
    return writer.Write(job, "Enter", cancel) == EExportResult::Written && writer.GetRecordCount() == cds;
}

// Declared here because both export benchmarks use it before its definition below.
bool SameExport(int cds, bool trackColumns);

void ExportOurs(benchmark::State& state, int cds, bool trackColumns)
{
    // One folder for all timed runs; each run overwrites the same export.txt.
    CTempFolder folder;
    if (!CatalogOf(cds).IsOk() || !folder.IsOk())
        return state.SkipWithError("no catalog");
    // The byte comparison runs before the timing loop and its answer is cached, so only the first
    // registration of a pair pays for it.
    if (!SameExport(cds, trackColumns))
        return state.SkipWithError("ours and the plain program write different files");
    for (auto _ : state)
        if (!WriteOurs(cds, trackColumns, folder.File("export.txt")))
            return state.SkipWithError("export failed");
}

// A value as a plain program writes it between tabs: in double quotes
// with its quotes doubled where it holds a tab, a line break or a quote.
void WriteValue(std::FILE* out, const unsigned char* text, int bytes)
{
    // A SQL NULL comes back as a null pointer and is written as an empty value.
    const char* value = text ? reinterpret_cast<const char*>(text) : "";
    const auto size = static_cast<size_t>(bytes);
    // Values without a tab, quote or line break are written as they are; say "hi" becomes "say
    // ""hi""" with the outer quotes added.
    if (std::strpbrk(value, "\t\"\r\n") == nullptr)
    {
        std::fwrite(value, 1, size, out);
        return;
    }
    std::fputc('"', out);
    for (size_t i = 0; i < size; ++i)
    {
        if (value[i] == '"')
            std::fputc('"', out);
        std::fputc(value[i], out);
    }
    std::fputc('"', out);
}

// Milliseconds as minutes and seconds, "%02ld:%02ld".
void WriteLength(std::FILE* out, sqlite3_int64 ms)
{
    // Negative lengths clamp to "00:00".
    ms = std::max<sqlite3_int64>(ms, 0);
    // Minutes are not wrapped into hours: 245,678 ms gives 4 minutes and 245 % 60 = 5 seconds,
    // "04:05", and 3,600,000 ms gives "60:00".
    std::fprintf(out, "%02lld:%02lld", static_cast<long long>(ms / 60000), static_cast<long long>(ms / 1000 % 60));
}

// The plainest program that writes the same file as ours: one statement
// with the four CD columns (and the two track columns, a row per track) in
// the catalog's order of artist, title and record, streamed from the
// artist index as ours streams it, each CD's values joined by tabs, its
// tracks padded to the longest CD's, lines ended by CR LF.
bool WritePlain(int cds, bool trackColumns, const std::string& path)
{
    // Column 0, the CD's id, is only read to tell where one CD's rows end; it is never written.
    std::string sql = "SELECT CD.IDCD, Artist.szArtistName, CD.szTitel, Kategorie.szKategorie, CD.dwGesamtlaenge";
    sql += trackColumns ? ", Lied.szTitel, Lied.dwLaenge" : "";
    sql += " FROM Artist INNER JOIN CD ON CD.IDArtist = Artist.IDArtist "
           "LEFT JOIN Kategorie ON Kategorie.IDKategorie = CD.IDKategorie ";
    // The LEFT JOIN keeps a CD without tracks as one row with NULL track columns; sorting by track
    // number and then IDLied keeps each CD's tracks together and in order.
    sql += trackColumns ? "LEFT JOIN Lied ON Lied.IDCD = CD.IDCD "
                          "ORDER BY Artist.szArtistName, CD.szTitel, CD.IDCD, Lied.wLiedNummer, Lied.IDLied"
                        : "ORDER BY Artist.szArtistName, CD.szTitel, CD.IDCD";
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    // The collation is registered on this new connection before any statement runs; if opening or
    // registering fails, both the connection and the file are closed.
    if (sqlite3_open_v2(CatalogOf(cds).Path().utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        RegisterGermanCollation(db) != SQLITE_OK)
    {
        sqlite3_close(db);
        std::fclose(out);
        return false;
    }
    // The track groups of every line: as many as the longest CD has.
    int groups = 0;
    // The count stays 0 without track columns or if the query fails; MAX over no rows is NULL,
    // which reads as 0. With CDs of 10, 12 and 14 tracks it is 14.
    if (trackColumns &&
        sqlite3_prepare_v2(db, "SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM Lied GROUP BY IDCD)", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        groups = sqlite3_column_int(st, 0);
    // Runs even when nothing was prepared, since finalizing a null statement does nothing.
    sqlite3_finalize(st);
    st = nullptr;
    long lines = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
    {
        // -1 matches no row's id, so the first row starts a line without closing one.
        sqlite3_int64 cd = -1;
        int tracks = 0;
        // Pads the line with an empty title and length per missing group: a 10-track CD among
        // 14-track ones gets four "\t\t" before CR LF.
        auto endLine = [&]
        {
            for (; tracks < groups; ++tracks)
                std::fputs("\t\t", out);
            std::fputs("\r\n", out);
            ++lines;
        };
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            // A new id closes the previous CD's line, then writes artist, title and category, each
            // followed by a tab, and the total length.
            if (sqlite3_column_int64(st, 0) != cd)
            {
                if (cd >= 0)
                    endLine();
                cd = sqlite3_column_int64(st, 0);
                tracks = 0;
                for (int c = 1; c <= 3; ++c)
                {
                    WriteValue(out, sqlite3_column_text(st, c), sqlite3_column_bytes(st, c));
                    std::fputc('\t', out);
                }
                WriteLength(out, sqlite3_column_int64(st, 4));
            }
            // A NULL track title, as the LEFT JOIN gives a CD without tracks, adds no group;
            // tracks < groups keeps each line to the longest CD's width.
            if (trackColumns && sqlite3_column_type(st, 5) != SQLITE_NULL && tracks < groups)
            {
                std::fputc('\t', out);
                WriteValue(out, sqlite3_column_text(st, 5), sqlite3_column_bytes(st, 5));
                std::fputc('\t', out);
                WriteLength(out, sqlite3_column_int64(st, 6));
                ++tracks;
            }
        }
        // The last CD has no following row to close its line, so it is closed here.
        if (cd >= 0)
            endLine();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Needs one line per CD; if the statement failed to prepare, lines is 0 and the export fails.
    return std::fclose(out) == 0 && lines == cds;
}

void ExportPlain(benchmark::State& state, int cds, bool trackColumns)
{
    CTempFolder folder;
    if (!CatalogOf(cds).IsOk() || !folder.IsOk())
        return state.SkipWithError("no catalog");
    if (!SameExport(cds, trackColumns))
        return state.SkipWithError("ours and the plain program write different files");
    // Each timed run opens the catalog again, prepares the statement and rewrites the file, as
    // ours does.
    for (auto _ : state)
        if (!WritePlain(cds, trackColumns, folder.File("export.txt").utf8_string()))
            return state.SkipWithError("export failed");
}

std::string FileBytes(const wxString& path)
{
    // An unreadable file reads as an empty string; SameExport only compares after both writes
    // succeeded.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both sides must write the same bytes: compared once per export, before
// its first timed run.
bool SameExport(int cds, bool trackColumns)
{
    // Cached per (count, track columns), so ours and plain and all five rounds of one export share
    // one comparison.
    static std::map<std::pair<int, bool>, bool> checked;
    const auto key = std::make_pair(cds, trackColumns);
    if (auto known = checked.find(key); known != checked.end())
        return known->second;
    CTempFolder folder;
    // Short-circuits: if ours fails, the plain file is never written; the false is cached, and
    // every later run of that pair skips without trying again.
    const bool same = folder.IsOk() && WriteOurs(cds, trackColumns, folder.File("ours.txt")) &&
                      WritePlain(cds, trackColumns, folder.File("plain.txt").utf8_string()) &&
                      FileBytes(folder.File("ours.txt")) == FileBytes(folder.File("plain.txt"));
    checked[key] = same;
    return same;
}

// ---- import ------------------------------------------------------------

// A TAR header of a plain file (ustar).
std::string TarHeader(const std::string& name, size_t size)
{
    char h[512] = {};
    // The name field is 100 bytes; at most 99 are copied so a NUL always ends it.
    std::memcpy(h, name.data(), std::min<size_t>(name.size(), 99));
    std::snprintf(h + 100, 8, "%07o", 0644);
    std::snprintf(h + 108, 8, "%07o", 0);
    std::snprintf(h + 116, 8, "%07o", 0);
    // The size is eleven octal digits: 1,000 bytes become "00000001750".
    std::snprintf(h + 124, 12, "%011zo", size);
    std::snprintf(h + 136, 12, "%011o", 0);
    // While summing, the checksum field counts as eight spaces, as the tar format requires.
    std::memset(h + 148, ' ', 8);
    // Type '0' marks a regular file.
    h[156] = '0';
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    unsigned sum = 0;
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    // Six octal digits and a NUL fill bytes 148 to 154; byte 155 becomes a space.
    std::snprintf(h + 148, 8, "%06o", sum);
    h[155] = ' ';
    return std::string(h, sizeof h);
}

// An xmcd disc file of 12 tracks; every disc has its own table of contents,
// artist (five discs each) and title.
std::string XmcdDisc(int disc)
{
    constexpr int kTracks = 12;
    std::string text = "# xmcd\n#\n# Track frame offsets:\n";
    // Offsets are in frames of 1/75 second, the first track starting at 150.
    long offset = 150;
    for (int k = 0; k < kTracks; ++k)
    {
        text += "#\t" + std::to_string(offset) + "\n";
        // For disc 2: 150, then 150 + 15000 + 14 + 2 = 15166, then 15166 + 15000 + 27 = 30193. The
        // extra disc term on the first gap keeps tables apart where the modulo repeats.
        offset += 15000 + (disc * 7 + k * 13) % 997 + (k == 0 ? disc : 0);
    }
    // After the loop offset is the end of the last track; e.g. 180,675 frames give 180675 / 75 + 1
    // = 2410 seconds.
    text += "#\n# Disc length: " + std::to_string(offset / 75 + 1) + " seconds\n#\n# Revision: 0\n#\n";
    char id[16];
    // The same id as this disc's file name in the archive, 0x10000000 plus the disc number in
    // eight hex digits.
    std::snprintf(id, sizeof id, "%08x", 0x10000000u + static_cast<unsigned>(disc));
    text += std::string("DISCID=") + id + "\n";
    // Discs 0 to 4 share "Artist 0", so 5,000 discs give 1,000 artists.
    text += "DTITLE=Artist " + std::to_string(disc / 5) + " / Album " + std::to_string(disc) + "\n";
    for (int k = 0; k < kTracks; ++k)
        text += "TTITLE" + std::to_string(k) + "=Song " + std::to_string(k + 1) + " of album " +
                std::to_string(disc) + "\n";
    text += "EXTD=\nPLAYORDER=\n";
    return text;
}

bool WriteXmcdArchive(const wxString& path)
{
    static const char* const kFolders[] = {"rock", "jazz", "classical", "misc", "blues"};
    std::string tar;
    for (int disc = 0; disc < kImportDiscs; ++disc)
    {
        std::string data = XmcdDisc(disc);
        char name[64];
        // Folders rotate by disc number, so each of the five holds 1,000 discs.
        std::snprintf(name, sizeof name, "%s/%08x", kFolders[disc % 5], 0x10000000u + static_cast<unsigned>(disc));
        tar += TarHeader(name, data.size());
        tar += data;
        // Pads each file to a whole 512-byte block: 700 bytes get 324 zero bytes, 1,024 get none.
        tar.append((512 - data.size() % 512) % 512, '\0');
    }
    // Two zero blocks end the archive.
    tar.append(1024, '\0');
    std::FILE* out = std::fopen(path.utf8_str(), "wb");
    if (!out)
        return false;
    // The whole archive is built in memory and written in one call.
    bool ok = std::fwrite(tar.data(), 1, tar.size(), out) == tar.size();
    return std::fclose(out) == 0 && ok;
}

// An empty catalog for each run, made while the clock is stopped.
wxString FreshCatalog(const CTempFolder& folder)
{
    // A previous run's file is removed so Create starts from an empty catalog; an empty path means
    // creation failed.
    wxString path = folder.File("import.mvk");
    if (wxFileName::FileExists(path))
        wxRemoveFile(path);
    return CDataBase::Create(path, MELDB_TEMPLATE) ? path : wxString();
}

void ImportOurs(benchmark::State& state)
{
    CTempFolder folder;
    const wxString archive = folder.File("discs.tar");
    if (!folder.IsOk() || !WriteXmcdArchive(archive))
        return state.SkipWithError("no archive");
    for (auto _ : state)
    {
        // Creating and opening the catalog are left out of the time; only the import itself is
        // measured.
        state.PauseTiming();
        CDataBase db;
        const wxString path = FreshCatalog(folder);
        if (path.empty() || !db.Open(path, 0, 0) || !db.ReadAllTables())
            return state.SkipWithError("no catalog");
        state.ResumeTiming();
        CCatalogImport import(db, {});
        CCatalogImport::SResult result =
            import.Run([&archive](const ImportDiscSink& sink) { return CXmcdArchive::ReadFile(archive, sink); });
        // Every disc of the archive must have been added, not just a successful run.
        if (!result.ok || result.added != kImportDiscs)
            return state.SkipWithError("import failed");
        // Closing is also left out of the time.
        state.PauseTiming();
        db.Close();
        state.ResumeTiming();
    }
}

// The rows the import writes, inserted by prepared statements bound as UTF-8.
class CPlainImport
{
public:
    explicit CPlainImport(sqlite3* db) : m_db(db)
    {
        // Chained with &&, so the first failure stops preparing; the rest stay null and m_ok stays
        // false.
        m_ok = Prepare(m_findArtist, "SELECT IDArtist FROM Artist WHERE szArtistName = ?") &&
               Prepare(m_addArtist, "INSERT INTO Artist (szArtistName, sSortKey) VALUES (?, ?)") &&
               Prepare(m_addCategory, "INSERT INTO Kategorie (szKategorie, nPosition) VALUES (?, ?)") &&
               Prepare(m_addCD, "INSERT INTO CD (IDArtist, szTitel, dwGesamtlaenge, cAnzahlLieder, IDKategorie, "
                                "szKommentar) VALUES (?, ?, ?, ?, ?, ?)") &&
               Prepare(m_addTrack, "INSERT INTO Lied (IDCD, IDArtist, szTitel, dwLaenge, wLiedNummer, szKommentar) "
                                   "VALUES (?, ?, ?, ?, ?, ?)") &&
               Prepare(m_addIdentity, "INSERT INTO Identity (IDCD, szIdentity) VALUES (?, ?)");
    }
    ~CPlainImport()
    {
        // Finalizes all six, including any left null, which does nothing.
        for (sqlite3_stmt* st : {m_findArtist, m_addArtist, m_addCategory, m_addCD, m_addTrack, m_addIdentity})
            sqlite3_finalize(st);
    }

    bool IsOk() const { return m_ok; }

    // Writes one disc: its artist (found or added), its category, the CD row, a row per track and
    // the identity, stopping at the first failed step.
    bool Store(const SImportDisc& disc)
    {
        const std::string artist = disc.artist.utf8_string();
        const int64_t artistId = ArtistId(artist);
        const int64_t categoryId = CategoryId(disc.category.Lower().utf8_string());
        const std::string title = disc.title.utf8_string();
        const std::string comment = disc.comment.utf8_string();
        sqlite3_bind_int64(m_addCD, 1, artistId);
        BindText(m_addCD, 2, title);
        sqlite3_bind_int64(m_addCD, 3, disc.totalMS);
        sqlite3_bind_int64(m_addCD, 4, static_cast<int64_t>(disc.tracks.size()));
        sqlite3_bind_int64(m_addCD, 5, categoryId);
        BindText(m_addCD, 6, comment);
        // The CD's values are bound first; an artist id of 0 means lookup and insert both failed,
        // so no CD row is written.
        if (artistId == 0 || !Run(m_addCD))
            return false;
        // Read straight after the CD insert, before the track inserts change the last row id.
        const int64_t cdId = sqlite3_last_insert_rowid(m_db);
        for (size_t i = 0; i < disc.tracks.size(); ++i)
        {
            const SImportTrack& track = disc.tracks[i];
            sqlite3_bind_int64(m_addTrack, 1, cdId);
            sqlite3_bind_int64(m_addTrack, 2, artistId);
            BindText(m_addTrack, 3, track.title.utf8_string());
            sqlite3_bind_int64(m_addTrack, 4, track.lengthMS);
            // Track numbers follow the order of the disc's tracks, starting at 1.
            sqlite3_bind_int64(m_addTrack, 5, static_cast<int64_t>(i + 1));
            BindText(m_addTrack, 6, track.comment.utf8_string());
            if (!Run(m_addTrack))
                return false;
        }
        sqlite3_bind_int64(m_addIdentity, 1, cdId);
        BindText(m_addIdentity, 2, disc.identity.utf8_string());
        return Run(m_addIdentity);
    }

private:
    bool Prepare(sqlite3_stmt*& st, const char* sql)
    {
        return sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    }
    static void BindText(sqlite3_stmt* st, int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text; callers pass temporaries such as
        // track.title.utf8_string() that die before the statement runs.
        sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // The reset lets the same statement be bound and run again for the next row; bindings stay
    // until replaced.
    static bool Run(sqlite3_stmt* st)
    {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

    // Looks the artist up by name and inserts it only if missing, with the name also as its sort
    // key; 0 means failure.
    int64_t ArtistId(const std::string& name)
    {
        BindText(m_findArtist, 1, name);
        int64_t id = sqlite3_step(m_findArtist) == SQLITE_ROW ? sqlite3_column_int64(m_findArtist, 0) : 0;
        sqlite3_reset(m_findArtist);
        if (id != 0)
            return id;
        BindText(m_addArtist, 1, name);
        BindText(m_addArtist, 2, name);
        return Run(m_addArtist) ? sqlite3_last_insert_rowid(m_db) : 0;
    }

    // Categories are looked up only in this object's map, not in the catalog, and a failed insert
    // is remembered as 0 too.
    int64_t CategoryId(const std::string& name)
    {
        auto it = m_categories.find(name);
        if (it != m_categories.end())
            return it->second;
        BindText(m_addCategory, 1, name);
        // Positions count from 10: the first new category gets 10, the second 11.
        sqlite3_bind_int64(m_addCategory, 2, static_cast<int64_t>(m_categories.size() + 10));
        const int64_t id = Run(m_addCategory) ? sqlite3_last_insert_rowid(m_db) : 0;
        m_categories[name] = id;
        return id;
    }

    sqlite3* m_db;
    bool m_ok = false;
    sqlite3_stmt *m_findArtist = nullptr, *m_addArtist = nullptr, *m_addCategory = nullptr, *m_addCD = nullptr,
                 *m_addTrack = nullptr, *m_addIdentity = nullptr;
    std::map<std::string, int64_t> m_categories;
};

void ImportPlain(benchmark::State& state)
{
    CTempFolder folder;
    const wxString archive = folder.File("discs.tar");
    if (!folder.IsOk() || !WriteXmcdArchive(archive))
        return state.SkipWithError("no archive");
    for (auto _ : state)
    {
        state.PauseTiming();
        sqlite3* db = nullptr;
        const wxString path = FreshCatalog(folder);
        // Opened read-write on the fresh catalog, with the same collation as ours, outside the
        // timed part.
        if (path.empty() || sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            RegisterGermanCollation(db) != SQLITE_OK)
            return state.SkipWithError("no catalog");
        state.ResumeTiming();
        long stored = 0;
        {
            CPlainImport import(db);
            // All inserts go into one transaction, committed after the whole archive is read.
            if (!import.IsOk() || sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
                return state.SkipWithError("statements failed");
            // Always returns true, so reading goes on after a failed Store; the count check below
            // catches missing discs.
            SImportReadResult read = CXmcdArchive::ReadFile(archive, [&](SImportDisc&& disc) {
                stored += import.Store(disc) ? 1 : 0;
                return true;
            });
            if (!read.ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                return state.SkipWithError("import failed");
        }
        // Closing is left out of the time, as for ours.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
        if (stored != kImportDiscs)
            return state.SkipWithError("rows missing");
    }
}

// ---- opening and the first screen of the default list ------------------

void FirstRowsOurs(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    for (auto _ : state)
    {
        CDataBase db;
        // Opening and the reads of categories, codes, media and properties are all timed, as they
        // are part of opening the catalog.
        if (!db.Open(BenchCatalog().Path(), 1, 0) || !db.ReadAllCategories() || !db.ReadAllCodes() ||
            !db.ReadAllMedia() || !db.ReadDBProperties())
            return state.SkipWithError("open failed");
        db.Select(CSelection());
        CCDInfo row;
        int rows = 0;
        // After the 40th row, ++rows reaches 40 and found becomes 0 without another FindNext; if
        // the list runs out first, found <= 0 ends the loop short and the count check fails.
        for (int found = db.FindFirst(&row, FindCDList); found > 0 && rows < kFirstScreen;
             found = ++rows < kFirstScreen ? db.FindNext(&row, 1) : 0)
            benchmark::DoNotOptimize(row.m_strTitel);
        if (rows != kFirstScreen)
            return state.SkipWithError("rows missing");
        db.Close();
    }
}

// The first 40 rows of the search's default list (every CD, by artist and
// title) as a plain program reads them: the CDs joined to their artists
// (every CD has one here), in the order of the artist name index, which
// SQLite follows without sorting the catalog, LIMIT 40.
void FirstRowsPlain(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    // Category, medium and identity come from correlated subqueries, one value each per CD.
    const char* sql =
        "SELECT CD.IDCD, CD.dwGesamtlaenge, CD.cAnzahlLieder, CD.wNummerImSet, CDSet.szCDSetName, CD.bCDSampler, "
        "Artist.szArtistName AS szCDArtist, CD.szTitel, "
        "(SELECT szKategorie FROM Kategorie WHERE Kategorie.IDKategorie = CD.IDKategorie) AS szKategorie, "
        "(SELECT szMedium FROM Medium WHERE Medium.IDMedium = CD.IDMedium) AS szMedium, "
        "CD.szDatum, CD.szArchivNummer, CD.szKennzeichen, CD.szKommentar, CD.szBildDatei, "
        "(SELECT szIdentity FROM Identity WHERE Identity.IDCD = CD.IDCD LIMIT 1) AS szIdentity, "
        "CD.szFeld1, CD.szFeld2, CD.szFeld3, CD.szFeld4, CD.szFeld5 "
        "FROM Artist INNER JOIN CD ON CD.IDArtist = Artist.IDArtist LEFT JOIN CDSet ON CDSet.IDCDSet = CD.IDCDSet "
        "ORDER BY Artist.szArtistName, CD.szTitel, CD.IDCD LIMIT 40";
    for (auto _ : state)
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        // Opening and preparing are inside the loop, so they are timed as ours is.
        if (sqlite3_open_v2(BenchCatalog().Path().utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            RegisterGermanCollation(db) != SQLITE_OK || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return state.SkipWithError("statement failed");
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            // Every column is read as text, as each row has to be fully read.
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (rows != kFirstScreen)
            return state.SkipWithError("rows missing");
    }
}

// Ours and plain registered in turns, so that both meet the same load of
// the machine; each pair runs five times (the import, the slowest, three),
// enough for the spread of the pairs to be printed.
void RegisterAll()
{
    // Each round registers every ours/plain pair back to back, so the library runs them in that
    // order.
    for (int round = 0; round < 5; ++round)
    {
        for (int cds : {kSmallCDs, kCDs})
            for (bool tracks : {false, true})
            {
                const std::string name = "BM_Export" + std::string(tracks ? "WithTracks" : "CDColumns") + "/" +
                                         std::to_string(cds);
                benchmark::RegisterBenchmark((name + "/ours").c_str(),
                                             [=](benchmark::State& s) { ExportOurs(s, cds, tracks); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(cds == kCDs ? 1 : 3);
                benchmark::RegisterBenchmark((name + "/plain").c_str(),
                                             [=](benchmark::State& s) { ExportPlain(s, cds, tracks); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(cds == kCDs ? 1 : 3);
            }
        if (round < 3)
        {
            // The import runs twice per registration and is registered in rounds 0 to 2 only.
            benchmark::RegisterBenchmark("BM_ImportXmcd/ours", ImportOurs)->Unit(benchmark::kMillisecond)->Iterations(2);
            benchmark::RegisterBenchmark("BM_ImportXmcd/plain", ImportPlain)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
        }
        // No fixed iteration count: the library chooses how often to run these.
        benchmark::RegisterBenchmark("BM_OpenFirst40/ours", FirstRowsOurs)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OpenFirst40/plain", FirstRowsPlain)->Unit(benchmark::kMillisecond);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // wxWidgets must be initialised before the wx file and string calls the benchmarks make.
    wxInitializer wx;
    RegisterAll();
    return bench::RunWithRatios(argc, argv);
}
