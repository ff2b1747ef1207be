#pragma once

// The generated catalog the catalog benchmarks run on: 100,000 CDs with
// 1,500,000 tracks (or fewer CDs, for benchmarks that show how a cost grows,
// with one artist per five CDs). Building it takes a while, so it is kept in the build
// folder (bench-data/) and used again by every later run; a catalog made
// before the template last changed is built anew. Benchmarks only read it:
// one that writes works on a copy (CScratchCatalog), so that every
// benchmark of a run sees the same catalog.

#include "DataBase.h"
#include "DbStatement.h"
#include "DbTransaction.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>

namespace bench
{
constexpr int kCDs = 100000;
constexpr int kTracksPerCD = 15;
constexpr int kArtists = 20000;

inline wxString Identity(int cd)
{
    return wxString::Format("%d %08X %d", 10 + cd % 8, 0x1000000 + cd * 7919, cd);
}

class CBenchCatalog
{
public:
    explicit CBenchCatalog(int cds = kCDs, int artists = kArtists) : m_cds(cds), m_artists(artists)
    {
        wxString dir = MEL_BENCH_DATA_DIR;
        if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            return;
        // The name holds what shapes the catalog, so a changed generator never reuses an old one.
        m_path = wxString::Format("%s/catalog-%d-%d-%d-v1.mvk", dir, m_cds, kTracksPerCD, m_artists);
        if (IsCurrent())
        {
            m_ok = true;
            return;
        }
        wxString building = m_path + ".building";
        if (wxFileName::FileExists(building))
            wxRemoveFile(building);
        if (CDataBase::Create(building, MELDB_TEMPLATE) && Generate(building) && wxRenameFile(building, m_path, true))
            m_ok = true;
    }

    bool IsOk() const { return m_ok; }
    const wxString& Path() const { return m_path; }

private:
    bool IsCurrent() const
    {
        if (!wxFileName::FileExists(m_path) ||
            wxFileName(m_path).GetModificationTime() < wxFileName(MELDB_TEMPLATE).GetModificationTime())
            return false;
        CDataBase db;
        return db.Open(m_path, 1, 0) && db.AbfrageInt("SELECT COUNT(*) FROM CD") == m_cds &&
               db.AbfrageInt("SELECT COUNT(*) FROM Lied") == m_cds * kTracksPerCD;
    }

    bool Generate(const wxString& path)
    {
        CDataBase db;
        if (!db.Open(path, 0, 0))
            return false;
        CDbConnection& c = db.GetConnection();
        c.Exec("PRAGMA journal_mode = OFF");
        c.Exec("PRAGMA synchronous = OFF");
        CDbTransaction t(c);
        CDbStatement artist(c, "INSERT INTO Artist (szArtistName, sSortKey) VALUES (?, ?)");
        for (int a = 0; a < m_artists; ++a)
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
        for (int i = 1; i <= m_cds; ++i)
        {
            long artistId = 1 + i % m_artists;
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

    int m_cds;
    int m_artists;
    wxString m_path;
    bool m_ok = false;
};

// A copy of the benchmark catalog in a temporary folder, for benchmarks that
// write; removed with its folder when the object goes.
class CScratchCatalog
{
public:
    explicit CScratchCatalog(const wxString& source)
    {
        std::string dir = (wxFileName::GetTempDir() + "/meldb-bench-XXXXXX").ToStdString();
        if (!mkdtemp(dir.data()))
            return;
        m_dir = wxString::FromUTF8(dir);
        m_path = m_dir + "/scratch.mvk";
        m_ok = wxCopyFile(source, m_path);
    }
    ~CScratchCatalog()
    {
        if (!m_dir.empty())
            wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    CScratchCatalog(const CScratchCatalog&) = delete;
    CScratchCatalog& operator=(const CScratchCatalog&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& Path() const { return m_path; }

private:
    wxString m_dir;
    wxString m_path;
    bool m_ok = false;
};

inline CBenchCatalog& BenchCatalog()
{
    static CBenchCatalog catalog;
    return catalog;
}

// A fifth of it (20,000 CDs of 4,000 artists): what grows with the catalog
// shows against the full one.
inline CBenchCatalog& SmallBenchCatalog()
{
    static CBenchCatalog catalog(kCDs / 5, kArtists / 5);
    return catalog;
}

} // namespace bench

using bench::BenchCatalog;
using bench::SmallBenchCatalog;
using bench::Identity;
using bench::kArtists;
using bench::kCDs;
using bench::kTracksPerCD;
