// The catalog window's lists on the generated catalog of BenchCatalog.h
// (100,000 CDs, 1,500,000 tracks): the time until the CD list has its first
// screen of rows (40; the grid draws from them at once: it is a virtual list),
// the whole CD list, and the track list of one artist; and, with a display
// (run under xvfb-run), the opening of the catalog window itself.

#include "BenchCatalog.h"

#include "Config.h"
#include "DataBase.h"
#include "Selection.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogFill.h"
#include "catalog/CatalogFrameWnd.h"
#include "shell/MelvoraDoc.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

namespace
{
// A window that shows nothing; with stopAtFirstScreen the fill is
// cancelled as soon as the first rows are there.
class CBenchHost : public ICatalogFillHost
{
public:
    CBenchHost(CCatalogFill& fill, bool stopAtFirstScreen) : m_fill(fill), m_stop(stopAtFirstScreen) {}

    void ShowProgress(const wxString&) override {}
    void HideProgress() override {}
    void SetProgressRange(long) override {}
    void SetProgressPos(long) override {}
    void RowsArrived(long rows) override { m_rows = rows; }
    // The window paints while the fill lets input through: the first
    // screen is there at the first pump with a screenful of rows.
    bool PumpMessages() override
    {
        if (m_stop && m_rows >= kScreenRows)
            m_fill.Abort();
        return true;
    }
    bool IsWindowAlive() override { return true; }
    void SetCountText(const wxString&) override {}

private:
    static constexpr long kScreenRows = 40;
    CCatalogFill& m_fill;
    bool m_stop;
    long m_rows = 0;
};

void RunFill(benchmark::State& state, int mode, const CSelection& filter, const CSelection& quick, bool firstScreen)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 0, 0);
    db.ReadAllTables();
    CFieldList columns;
    PrepareCatalogColumns(mode, columns);
    CCatalogRows rows;
    for (auto _ : state)
    {
        CCatalogFill fill;
        CBenchHost host(fill, firstScreen);
        fill.Run(db, mode, filter, quick, columns, wxString(), rows, host);
        benchmark::DoNotOptimize(rows.GetCount());
    }
    state.counters["rows"] = static_cast<double>(rows.GetCount());
}

void BM_CDListFirstScreen(benchmark::State& state)
{
    RunFill(state, ShowCDList, CSelection(), CSelection(), true);
}
BENCHMARK(BM_CDListFirstScreen)->Unit(benchmark::kMillisecond);

void BM_CDListFirstScreenSortedByArtist(benchmark::State& state)
{
    CSelection filter;
    filter.SetSortKey(field::kCDArtist, kSortAscending);
    RunFill(state, ShowCDList, filter, CSelection(), true);
}
BENCHMARK(BM_CDListFirstScreenSortedByArtist)->Unit(benchmark::kMillisecond);

void BM_CDListWhole(benchmark::State& state)
{
    RunFill(state, ShowCDList, CSelection(), CSelection(), false);
}
BENCHMARK(BM_CDListWhole)->Unit(benchmark::kMillisecond);

void BM_TrackListOfOneArtist(benchmark::State& state)
{
    CSelection quick;
    quick.m_strArtist = "Artist 00042";
    RunFill(state, ShowTrackList, CSelection(), quick, false);
}
BENCHMARK(BM_TrackListOfOneArtist)->Unit(benchmark::kMillisecond);

void BM_TrackListFirstScreen(benchmark::State& state)
{
    RunFill(state, ShowTrackList, CSelection(), CSelection(), true);
}
BENCHMARK(BM_TrackListFirstScreen)->Unit(benchmark::kMillisecond);
bool g_bDisplay = false;

// The window from its creation to its first list shown, on a search that
// finds nothing: what the window adds to the first screen of a list.
void BM_OpenCatalogWindow(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CMelvoraDoc doc;
    if (!doc.OnOpenDocument(BenchCatalog().Path()))
        return state.SkipWithError("catalog does not open");
    CSelection nothing;
    nothing.m_strArtist = "no such artist";
    for (auto _ : state)
    {
        doc.ShowCatalogWindow(nullptr, nothing, false);
        state.PauseTiming();
        if (doc.m_pCatalogWnd)
            doc.m_pCatalogWnd->Close(true);
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    doc.OnCloseDocument();
}
BENCHMARK(BM_OpenCatalogWindow)->Unit(benchmark::kMillisecond);

// Catalog/Edit: the window in the artist overview with all 20,000 artists.
void BM_OpenCatalogWindowWithAllArtists(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CMelvoraDoc doc;
    if (!doc.OnOpenDocument(BenchCatalog().Path()))
        return state.SkipWithError("catalog does not open");
    // No filter saved by an earlier run.
    CSelection().Save(wxString(CConfig::kProductKey) + "\\CatalogSelection");
    for (auto _ : state)
    {
        doc.OpenCatalogWindow(nullptr);
        state.PauseTiming();
        if (doc.m_pCatalogWnd)
            doc.m_pCatalogWnd->Close(true);
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    doc.OnCloseDocument();
}
BENCHMARK(BM_OpenCatalogWindowWithAllArtists)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The window saves its placement and columns: into a settings folder of this run.
    std::string settings = (wxFileName::GetTempDir() + "/catalogwnd-bench-XXXXXX").ToStdString();
    if (mkdtemp(settings.data()))
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    // The window needs a display; the lists do not.
    wxApp::SetInstance(new wxApp);
    g_bDisplay = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bDisplay)
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    wxFileName::Rmdir(wxString::FromUTF8(settings), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
