// Catalog speed on a generated catalog of 100,000 CDs with 1,500,000 tracks:
// finding a CD by its disc identity, adding a CD of 15 tracks, and opening a
// catalog with the reads that follow every opening.
// The catalog is generated once per run in a temporary folder.

#include "BenchCatalog.h"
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
void BM_FindByIdentity(benchmark::State& state)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 0, 0);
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
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 0, 0);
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
        if (!db.Open(BenchCatalog().Path(), 0, 0))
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
