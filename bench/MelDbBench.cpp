// Catalog speed on a generated catalog of 100,000 CDs with 1,500,000 tracks:
// finding a CD by its disc identity, adding a CD of 15 tracks, and opening a
// catalog with the reads that follow every opening.
// The catalog is generated once per run in a temporary folder.

#include "CD.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "DbTransaction.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <random>

namespace
{
constexpr int kCDs = 100000;
constexpr int kTracksPerCD = 15;
constexpr int kArtists = 20000;

wxString Identity(int cd)
{
    return wxString::Format("%d %08X %d", 10 + cd % 8, 0x1000000 + cd * 7919, cd);
}

class CBenchCatalog
{
public:
    CBenchCatalog()
    {
        std::string dir = (wxFileName::GetTempDir() + "/meldb-bench-XXXXXX").ToStdString();
        if (!mkdtemp(dir.data()))
            return;
        m_dir = wxString::FromUTF8(dir);
        m_path = m_dir + "/bench.mvk";
        if (CDataBase::Create(m_path, MELDB_TEMPLATE) && Generate())
            m_ok = true;
    }

    ~CBenchCatalog()
    {
        if (!m_dir.empty())
            wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

    bool IsOk() const { return m_ok; }
    const wxString& Path() const { return m_path; }

private:
    bool Generate()
    {
        CDataBase db;
        if (!db.Open(m_path, 0, 0))
            return false;
        CDbConnection& c = db.GetConnection();
        c.Exec("PRAGMA journal_mode = OFF");
        c.Exec("PRAGMA synchronous = OFF");
        CDbTransaction t(c);
        CDbStatement artist(c, "INSERT INTO Artist (szArtistName, sSortKey) VALUES (?, ?)");
        for (int a = 0; a < kArtists; ++a)
        {
            wxString name = wxString::Format("Artist %05d", a);
            artist.Reset();
            if (!artist.Bind(DbValues(name, name)) || !artist.Run())
                return false;
        }
        CDbStatement cd(c, "INSERT INTO CD (IDCD, IDArtist, szTitel, dwGesamtlaenge, cAnzahlLieder, IDKategorie, "
                           "IDMedium, szArchivNummer, szDatum) VALUES (?, ?, ?, ?, ?, 1, 1, ?, '20010531')");
        CDbStatement track(c, "INSERT INTO Lied (IDCD, IDArtist, szTitel, dwLaenge, wLiedNummer) "
                              "VALUES (?, ?, ?, 240000, ?)");
        CDbStatement identity(c, "INSERT INTO Identity (IDCD, szIdentity) VALUES (?, ?)");
        for (int i = 1; i <= kCDs; ++i)
        {
            long artistId = 1 + i % kArtists;
            cd.Reset();
            if (!cd.Bind(DbValues(i, artistId, wxString::Format("Album %d", i), kTracksPerCD * 240000L, kTracksPerCD,
                                  wxString::Format("N%06d", i))) ||
                !cd.Run())
                return false;
            for (int n = 1; n <= kTracksPerCD; ++n)
            {
                track.Reset();
                if (!track.Bind(DbValues(i, artistId, wxString::Format("Track %d of %d", n, i), n)) || !track.Run())
                    return false;
            }
            identity.Reset();
            if (!identity.Bind(DbValues(i, Identity(i))) || !identity.Run())
                return false;
        }
        if (!t.Commit())
            return false;
        c.Exec("PRAGMA journal_mode = DELETE");
        c.Exec("ANALYZE");
        return true;
    }

    wxString m_dir;
    wxString m_path;
    bool m_ok = false;
};

CBenchCatalog& Catalog()
{
    static CBenchCatalog catalog;
    return catalog;
}

void BM_FindByIdentity(benchmark::State& state)
{
    if (!Catalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(Catalog().Path(), 0, 0);
    db.ReadAllTables();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(1, kCDs);
    CCD cd(&db);
    for (auto _ : state)
    {
        bool found = cd.Find(Identity(pick(random)));
        benchmark::DoNotOptimize(found);
        if (!found)
            return state.SkipWithError("identity not found");
    }
}
BENCHMARK(BM_FindByIdentity)->Unit(benchmark::kMicrosecond);

void BM_Add15TrackCD(benchmark::State& state)
{
    if (!Catalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(Catalog().Path(), 0, 0);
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
    if (!Catalog().IsOk())
        return state.SkipWithError("no catalog");
    for (auto _ : state)
    {
        CDataBase db;
        if (!db.Open(Catalog().Path(), 0, 0))
            return state.SkipWithError("open failed");
        bool ok = db.ReadAllCategories() && db.ReadAllCodes() && db.ReadAllMedia() && db.ReadDBProperties();
        benchmark::DoNotOptimize(ok);
        db.Close();
    }
}
BENCHMARK(BM_OpenCatalog)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
