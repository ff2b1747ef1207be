// The catalog window's lists on the generated catalog of BenchCatalog.h
// (100,000 CDs, 1,500,000 tracks): the time until the CD list has its first
// screen of rows (40; the grid draws from them at once: it is a virtual list),
// the whole lists against the same rows read bare through SQLite's C
// interface, and the track list of one artist; and, with a display (run
// under xvfb-run), the opening of the catalog window itself, its artist
// overview's first painted screen against a bare wxTreeCtrl filled with all
// artists, and the expanding of an artist against the bare SELECT of its CDs.

#include "BareSqlite.h"
#include "BenchCatalog.h"
#include "BenchRatio.h"

#include "Config.h"
#include "DataBase.h"
#include "Selection.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogFill.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogView.h"
#include "shell/MelvoraDoc.h"
#include "CatalogQueries.h"
#include "DbConnection.h"
#include "Misc.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// Every artist with a CD, as a plain program reads them: the CD index
// probed per artist, which streams the rows, in the tree's order.
constexpr const char* kArtistsWithCDs = "SELECT IDArtist, szArtistName FROM Artist WHERE EXISTS "
                                        "(SELECT 1 FROM CD WHERE CD.IDArtist = Artist.IDArtist) ORDER BY sSortKey";

// A result column by its name, the first one of that name.
int ColumnOf(sqlite3_stmt* st, const char* name)
{
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        if (std::string_view(sqlite3_column_name(st, i)) == name)
            return i;
    return 0;
}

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

// Whole lists: every CD, every CD sorted by artist, a search in 1.5 M
// track titles. Ours is the fill without a window; the plain CD lists run
// the same statement through SQLite's C interface on the same connection
// (its collation) and keep the same three cells of each row. The track
// search's plain side is further below.
struct SWholeList
{
    int mode;
    bool sortedByArtist;
    const char* trackTitle;
};

void SetUpList(const SWholeList& list, CSelection& filter, CSelection& quick)
{
    if (list.sortedByArtist)
        filter.SetSortKey(field::kCDArtist, kSortAscending);
    if (list.trackTitle)
        quick.m_strTrackName = list.trackTitle;
}

void WholeListOurs(benchmark::State& state, SWholeList list)
{
    CSelection filter, quick;
    SetUpList(list, filter, quick);
    RunFill(state, list.mode, filter, quick, false);
}

wxString TextOf(sqlite3_stmt* st, int column)
{
    return wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                              static_cast<size_t>(sqlite3_column_bytes(st, column)));
}

// A hidden frame with a bare tree as the catalog window's tree is made.
wxTreeCtrl* BareTree()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Artists", wxDefaultPosition, wxSize(800, 600));
    auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS);
    tree->AddRoot(wxString());
    return tree;
}

void WholeListPlain(benchmark::State& state, SWholeList list)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase db;
    db.Open(BenchCatalog().Path(), 0, 0);
    db.ReadAllTables();
    CSelection filter, quick;
    SetUpList(list, filter, quick);
    CFieldList columns;
    PrepareCatalogColumns(list.mode, columns);
    CSqlText sql = list.mode == ShowCDList ? catalogsql::CDListStatement(db, filter, quick)
                                           : catalogsql::TrackListStatement(db, filter, quick, false).sql;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.GetConnection().Handle(), sql.GetSql().utf8_str(), -1, &st, nullptr) != SQLITE_OK)
        return state.SkipWithError("statement failed");
    const bool cds = list.mode == ShowCDList;
    const int artist = ColumnOf(st, "szArtistName");
    const int title = ColumnOf(st, "szTitel");
    const int length = ColumnOf(st, cds ? "dwGesamtlaenge" : "dwLaenge");
    std::vector<std::array<wxString, 3>> rows;
    for (auto _ : state)
    {
        rows.clear();
        sqlite3_reset(st);
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        {
            const CDbValue& value = sql.GetValues()[static_cast<size_t>(i - 1)];
            if (const auto* number = std::get_if<int64_t>(&value))
                sqlite3_bind_int64(st, i, *number);
            else if (const auto* text = std::get_if<wxString>(&value))
                sqlite3_bind_text(st, i, text->utf8_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({TextOf(st, artist), TextOf(st, title),
                            CMisc::Long2Time(static_cast<long>(sqlite3_column_int64(st, length)))});
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    sqlite3_finalize(st);
}

const SWholeList kAllCDs{ShowCDList, false, nullptr};
const SWholeList kCDsByArtist{ShowCDList, true, nullptr};

// Track searches whose hits lie early, in the middle and late in the
// order the list streams them (the artists by id): where a search's first
// screens end decides how much of the catalog it has read by then.
struct STrackSearch
{
    const char* name;
    const char* title;
};
const STrackSearch kTrackSearches[] = {
    // 1,111 tracks: track 7 of the CDs whose number begins with 42; the
    // 61st (the first screen's end) at track 153,712 of 1.5 M in that order.
    {"track_search", "7 of 42"},
    // 1,111 tracks: the 61st at 746,182.
    {"track_search_middle", "k 7 of 99"},
    // 165 tracks: every track of CDs 1999 and 19990 to 19999; the 61st at
    // 1,499,476.
    {"track_search_late", "of 1999"},
};

SWholeList TrackSearchList(const STrackSearch& search)
{
    return {ShowTrackList, false, search.title};
}

BENCHMARK_CAPTURE(WholeListOurs, all_cds, kAllCDs)->Name("BM_WholeList/all_cds/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeListPlain, all_cds, kAllCDs)->Name("BM_WholeList/all_cds/plain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeListOurs, by_artist, kCDsByArtist)
    ->Name("BM_WholeList/cds_by_artist/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeListPlain, by_artist, kCDsByArtist)
    ->Name("BM_WholeList/cds_by_artist/plain")
    ->Unit(benchmark::kMillisecond);

// The track search as a plain program makes it: a connection of its own,
// the tracks joined to their artists (the list shows the track's artist,
// title and length), SQLite's own LIKE, which folds ASCII letters only.
constexpr const char* kPlainTrackSearch =
    "SELECT Lied.IDLied, Artist.szArtistName, Lied.szTitel, Lied.dwLaenge FROM Lied "
    "INNER JOIN Artist ON Artist.IDArtist = Lied.IDArtist WHERE Lied.szTitel LIKE ?";

// The tracks our fill finds, by id, in its order.
std::vector<long> OurTrackSearchIds(const STrackSearch& search)
{
    CDataBase db;
    db.Open(BenchCatalog().Path(), 1, 0);
    db.ReadAllTables();
    CSelection filter, quick;
    SetUpList(TrackSearchList(search), filter, quick);
    CFieldList columns;
    PrepareCatalogColumns(ShowTrackList, columns);
    CCatalogRows rows;
    CCatalogFill fill;
    CBenchHost host(fill, false);
    fill.Run(db, ShowTrackList, filter, quick, columns, wxString(), rows, host);
    std::vector<long> ids;
    for (long row = 0; row < rows.GetCount(); ++row)
        ids.push_back(rows.GetID(row));
    return ids;
}

void TrackSearchPlain(benchmark::State& state, const STrackSearch& search)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    bench::CBareCatalog db(BenchCatalog().Path(), true);
    sqlite3_stmt* st = nullptr;
    const std::string pattern = std::string("%") + search.title + "%";
    if (!db.IsOk() || sqlite3_prepare_v2(db.Handle(), kPlainTrackSearch, -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK)
    {
        sqlite3_finalize(st);
        return state.SkipWithError("statement failed");
    }
    // Both sides must find the same tracks: compared once, untimed.
    static std::map<std::string, std::vector<long>> oursByName;
    if (!oursByName.contains(search.name))
        oursByName[search.name] = OurTrackSearchIds(search);
    const std::vector<long>& ours = oursByName[search.name];
    std::vector<long> ids;
    std::vector<std::array<wxString, 3>> rows;
    for (auto _ : state)
    {
        rows.clear();
        ids.clear();
        sqlite3_reset(st);
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            ids.push_back(static_cast<long>(sqlite3_column_int64(st, 0)));
            rows.push_back({TextOf(st, 1), TextOf(st, 2),
                            CMisc::Long2Time(static_cast<long>(sqlite3_column_int64(st, 3)))});
        }
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_finalize(st);
    state.counters["rows"] = static_cast<double>(rows.size());
    std::sort(ids.begin(), ids.end());
    std::vector<long> oursSorted = ours;
    std::sort(oursSorted.begin(), oursSorted.end());
    if (ids != oursSorted)
        state.SkipWithError("the plain search finds other tracks than ours");
}

// Ours and plain take turns, so that the spread of the pairs is printed.
bool RegisterTrackSearch()
{
    for (const STrackSearch& search : kTrackSearches)
        for (int turn = 0; turn < 5; ++turn)
        {
            const std::string name = std::string("BM_WholeList/") + search.name;
            benchmark::RegisterBenchmark((name + "/ours").c_str(), [&search](benchmark::State& state)
                                         { WholeListOurs(state, TrackSearchList(search)); })
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "/plain").c_str(), [&search](benchmark::State& state)
                                         { TrackSearchPlain(state, search); })
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}
const bool g_trackSearchRegistered = RegisterTrackSearch();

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
// A search that finds one track of every CD.
constexpr const char* kWindowTrackSearch = "Track 7 of";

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

// Stops the clock at the end of the first paint of a tree that shows rows:
// the paint is carried out here, inside the filter, so that it is counted
// whole; then whatever still fills the tree is cancelled.
class CFirstPaintWatch : public wxEventFilter
{
public:
    // The rows of the window's first screen.
    static constexpr size_t kScreenRows = 40;

    // onPainted runs at the end of that paint (it stops the clock).
    explicit CFirstPaintWatch(std::function<void()> onPainted) : m_onPainted(std::move(onPainted))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~CFirstPaintWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (m_painted || m_inPaint || event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;


        auto* tree = dynamic_cast<wxTreeCtrl*>(event.GetEventObject());
        if (!tree || tree->GetCount() == 0 || tree->GetChildrenCount(tree->GetRootItem(), false) < kScreenRows)
            return Event_Skip;
        m_inPaint = true;
        tree->GetEventHandler()->ProcessEvent(event);
        m_inPaint = false;
        m_painted = true;
        m_onPainted();
        if (m_loop)
            m_loop->ScheduleExit();
        if (auto* view = dynamic_cast<CCatalogView*>(tree->GetParent()))
            view->AbortFillAndThen([] {});
        return Event_Processed;
    }

    bool IsPainted() const { return m_painted; }
    void Reset() { m_painted = false; }

    // Runs the event loop until the first paint came (at most 5 s).
    void WaitForPaint(wxWindow* window)
    {
        if (m_painted)
            return;
        // The paint that follows a layout comes at once only when asked for
        // at the top-level window.
        window->OnInternalIdle();
        window->Refresh();
        wxGetTopLevelParent(window)->Update();
        if (m_painted)
            return;
        wxGUIEventLoop loop;
        m_loop = &loop;
        wxTimer timeout;
        timeout.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
        timeout.StartOnce(5000);
        loop.Run();
        m_loop = nullptr;
    }

private:
    std::function<void()> m_onPainted;
    bool m_painted = false;
    bool m_inPaint = false;
    wxGUIEventLoop* m_loop = nullptr;
};

// Ctrl+D to the first painted screen of the artist overview.
void BM_ArtistOverviewFirstScreen_ours(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CMelvoraDoc doc;
    if (!doc.OnOpenDocument(BenchCatalog().Path()))
        return state.SkipWithError("catalog does not open");
    CSelection().Save(wxString(CConfig::kProductKey) + "\\CatalogSelection");
    CFirstPaintWatch watch([&state] { state.PauseTiming(); });
    for (auto _ : state)
    {
        watch.Reset();
        CCatalogFrameWnd* wnd = doc.OpenCatalogWindow(nullptr);
        if (wnd && !watch.IsPainted())
            watch.WaitForPaint(wnd->GetView()->GetTree());
        if (!watch.IsPainted())
            return state.SkipWithError("the tree was never painted");
        if (doc.m_pCatalogWnd)
            doc.m_pCatalogWnd->Close(true);
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    doc.OnCloseDocument();
}
BENCHMARK(BM_ArtistOverviewFirstScreen_ours)
    ->Name("BM_ArtistOverviewFirstScreen/ours")
    ->Unit(benchmark::kMillisecond);

// A bare window: a hidden wxTreeCtrl filled with all artists (each told
// that it has children, which gives it its expand button), read bare
// through SQLite's C interface with the same statement (on a connection
// that knows the catalog's collation), then shown and painted.
void BM_ArtistOverviewFirstScreen_plain(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase catalog;
    catalog.Open(BenchCatalog().Path(), 1, 0);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(catalog.GetConnection().Handle(),
                           kArtistsWithCDs,
                           -1, &st, nullptr) != SQLITE_OK)
        return state.SkipWithError("statement failed");
    CFirstPaintWatch watch([&state] { state.PauseTiming(); });
    size_t items = 0;
    for (auto _ : state)
    {
        watch.Reset();
        wxTreeCtrl* tree = BareTree();
        const wxTreeItemId root = tree->GetRootItem();
        while (sqlite3_step(st) == SQLITE_ROW)
            tree->SetItemHasChildren(tree->AppendItem(root, TextOf(st, 1)));
        sqlite3_reset(st);
        wxWindow* frame = wxGetTopLevelParent(tree);
        frame->Show();
        watch.WaitForPaint(tree);
        if (!watch.IsPainted())
            return state.SkipWithError("the tree was never painted");
        items = tree->GetCount();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
    sqlite3_finalize(st);
}
BENCHMARK(BM_ArtistOverviewFirstScreen_plain)
    ->Name("BM_ArtistOverviewFirstScreen/plain")
    ->Unit(benchmark::kMillisecond);

// Expands the items one after the other (next counts the expands made),
// each closed again with its placeholder, as before its first opening; the
// CDs shown go to the "cds" counter.
void ExpandEachInTurn(benchmark::State& state, wxTreeCtrl* tree, const std::vector<wxTreeItemId>& items, size_t& next)
{
    long cds = 0;
    for (auto _ : state)
    {
        const wxTreeItemId item = items[next++ % items.size()];
        tree->Expand(item);
        state.PauseTiming();
        cds += static_cast<long>(tree->GetChildrenCount(item, false));
        tree->Collapse(item);
        tree->DeleteChildren(item);
        tree->AppendItem(item, wxString());
        state.ResumeTiming();
    }
    state.counters["cds"] = benchmark::Counter(static_cast<double>(cds), benchmark::Counter::kAvgIterations);
}

// Expanding artists of the artist overview (5 CDs each), one after the
// other; with a track criterion in the filter the CDs are those that have
// a matching track.
void ExpandArtist_ours(benchmark::State& state, const char* trackTitle)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CMelvoraDoc doc;
    if (!doc.OnOpenDocument(BenchCatalog().Path()))
        return state.SkipWithError("catalog does not open");
    CSelection filter;
    if (trackTitle)
        filter.m_strTrackName = trackTitle;
    filter.Save(wxString(CConfig::kProductKey) + "\\CatalogSelection");
    CCatalogFrameWnd* wnd = doc.OpenCatalogWindow(nullptr);
    if (!wnd)
        return state.SkipWithError("no catalog window");
    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    std::vector<wxTreeItemId> artists;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        artists.push_back(item);
    if (artists.empty())
        return state.SkipWithError("no artists");
    size_t next = 0;
    ExpandEachInTurn(state, tree, artists, next);
    CSelection().Save(wxString(CConfig::kProductKey) + "\\CatalogSelection");
    doc.OnCloseDocument();
    wxTheApp->ProcessIdle();
}

// The bare SELECT of the CDs an artist's branch shows: those that have a
// track (with the track criterion, a matching one), each row's columns
// copied out.
void ExpandArtist_plain(benchmark::State& state, const char* trackTitle)
{
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase catalog;
    catalog.Open(BenchCatalog().Path(), 1, 0);
    sqlite3* db = catalog.GetConnection().Handle();
    wxString sql = "SELECT IDCD, IDArtist, szTitel, dwGesamtlaenge, cAnzahlLieder, IDCDSet, wNummerImSet, "
                   "bCDSampler, IDKategorie, IDMedium, szKennzeichen, szArchivNummer, szDatum, szKommentar, "
                   "szBildDatei, szFeld1, szFeld2, szFeld3, szFeld4, szFeld5 FROM CD WHERE IDArtist = ?";
    sql += trackTitle ? " AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD AND Lied.szTitel LIKE ?)"
                      : " AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD)";
    sql += " ORDER BY szTitel";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.utf8_str(), -1, &st, nullptr) != SQLITE_OK)
        return state.SkipWithError("statement failed");
    const std::string pattern = trackTitle ? "%" + std::string(trackTitle) + "%" : std::string();
    std::vector<std::array<wxString, 20>> rows;
    long next = 0;
    long cds = 0;
    for (auto _ : state)
    {
        rows.clear();
        sqlite3_bind_int64(st, 1, 1 + next++ % kArtists);
        if (trackTitle)
            sqlite3_bind_text(st, 2, pattern.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            auto& row = rows.emplace_back();
            for (int c = 0; c < 20; ++c)
                row[static_cast<size_t>(c)] = TextOf(st, c);
        }
        sqlite3_reset(st);
        cds += static_cast<long>(rows.size());
    }
    state.counters["cds"] = benchmark::Counter(static_cast<double>(cds), benchmark::Counter::kAvgIterations);
    sqlite3_finalize(st);
}

// The floor that any tree of all artists pays: a bare wxTreeCtrl filled
// with the same artists, each item's expanding runs the bare SELECT of its
// CDs and appends them with a placeholder child. The tree lays out all its
// items again on every expand, which the bare SELECT alone does not show.
void ExpandArtist_bareTree(benchmark::State& state, const char* trackTitle)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    if (!BenchCatalog().IsOk())
        return state.SkipWithError("no catalog");
    CDataBase catalog;
    catalog.Open(BenchCatalog().Path(), 1, 0);
    sqlite3* db = catalog.GetConnection().Handle();
    wxString sql = "SELECT IDCD, szTitel FROM CD WHERE IDArtist = ?";
    sql += trackTitle ? " AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD AND Lied.szTitel LIKE ?)"
                      : " AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD)";
    sql += " ORDER BY szTitel";
    sqlite3_stmt* artists = nullptr;
    sqlite3_stmt* cds = nullptr;
    if (sqlite3_prepare_v2(db,
                           kArtistsWithCDs,
                           -1, &artists, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.utf8_str(), -1, &cds, nullptr) != SQLITE_OK)
        return state.SkipWithError("statement failed");
    const std::string pattern = trackTitle ? "%" + std::string(trackTitle) + "%" : std::string();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Artists", wxDefaultPosition, wxSize(800, 600));
    auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS);
    const wxTreeItemId root = tree->AddRoot(wxString());
    std::vector<wxTreeItemId> items;
    std::vector<sqlite3_int64> ids;
    while (sqlite3_step(artists) == SQLITE_ROW)
    {
        items.push_back(tree->AppendItem(root, TextOf(artists, 1)));
        ids.push_back(sqlite3_column_int64(artists, 0));
        tree->AppendItem(items.back(), wxString());
    }
    sqlite3_finalize(artists);
    size_t next = 0;
    tree->Bind(wxEVT_TREE_ITEM_EXPANDING,
               [&](wxTreeEvent& event)
               {
                   const wxTreeItemId item = event.GetItem();
                   tree->DeleteChildren(item);
                   sqlite3_bind_int64(cds, 1, ids[(next - 1) % ids.size()]);
                   if (trackTitle)
                       sqlite3_bind_text(cds, 2, pattern.c_str(), -1, SQLITE_STATIC);
                   while (sqlite3_step(cds) == SQLITE_ROW)
                       tree->AppendItem(tree->AppendItem(item, TextOf(cds, 1)), wxString());
                   sqlite3_reset(cds);
               });
    frame->Show();
    wxTheApp->ProcessIdle();
    ExpandEachInTurn(state, tree, items, next);
    sqlite3_finalize(cds);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

BENCHMARK_CAPTURE(ExpandArtist_ours, all, nullptr)->Name("BM_ExpandArtist/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_plain, all, nullptr)->Name("BM_ExpandArtist/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_ours, track, "Track 1 of")
    ->Name("BM_ExpandArtistWithTrackCriterion/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_plain, track, "Track 1 of")
    ->Name("BM_ExpandArtistWithTrackCriterion/plain")
    ->Unit(benchmark::kMicrosecond);
// Ours again beside the bare tree: the ratio against what the tree itself costs.
BENCHMARK_CAPTURE(ExpandArtist_ours, all, nullptr)
    ->Name("BM_ExpandArtistAgainstBareTree/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_bareTree, all, nullptr)
    ->Name("BM_ExpandArtistAgainstBareTree/plain")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_ours, track, "Track 1 of")
    ->Name("BM_ExpandArtistWithTrackCriterionAgainstBareTree/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpandArtist_bareTree, track, "Track 1 of")
    ->Name("BM_ExpandArtistWithTrackCriterionAgainstBareTree/plain")
    ->Unit(benchmark::kMicrosecond);

// ---- whole fills inside the event loop ---------------------------------------
// Each fill runs to its end in the window as the program shows it (inside
// the running event loop, with its menus and toolbar updated as the window
// idles) and is painted; the plain side fills a bare control with the same
// rows, shows and paints it. At two catalog sizes (thousands of CDs as the
// argument: 20 and 100), so that a cost growing faster than the rows shows.

bench::CBenchCatalog& CatalogOfSize(const benchmark::State& state)
{
    return state.range(0) == kCDs / 1000 ? BenchCatalog() : SmallBenchCatalog();
}

// A bare virtual list of rows of three cells.
class CBareList : public wxListCtrl
{
public:
    CBareList(wxWindow* parent, const std::vector<std::array<wxString, 3>>& rows)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
          m_rows(rows)
    {
        for (int c = 0; c < 3; ++c)
            AppendColumn(wxString::Format("%d", c), wxLIST_FORMAT_LEFT, 150);
    }

protected:
    wxString OnGetItemText(long item, long column) const override
    {
        return m_rows[static_cast<size_t>(item)][static_cast<size_t>(column)];
    }

private:
    const std::vector<std::array<wxString, 3>>& m_rows;
};

// Reads the rows of a list statement bare (three cells each), as
// WholeListPlain does.
bool ReadBareRows(CDataBase& db, const CSqlText& sql, bool cds, std::vector<std::array<wxString, 3>>& rows)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.GetConnection().Handle(), sql.GetSql().utf8_str(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
    {
        const CDbValue& value = sql.GetValues()[static_cast<size_t>(i - 1)];
        if (const auto* number = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(st, i, *number);
        else if (const auto* text = std::get_if<wxString>(&value))
            sqlite3_bind_text(st, i, text->utf8_str(), -1, SQLITE_TRANSIENT);
    }
    const int artist = ColumnOf(st, "szArtistName");
    const int title = ColumnOf(st, "szTitel");
    const int length = ColumnOf(st, cds ? "dwGesamtlaenge" : "dwLaenge");
    rows.clear();
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({TextOf(st, artist), TextOf(st, title),
                        CMisc::Long2Time(static_cast<long>(sqlite3_column_int64(st, length)))});
    sqlite3_finalize(st);
    return true;
}

// The window's paint, carried out now.
void PaintNow(wxWindow* window)
{
    window->Refresh();
    window->Update();
}

// Appends every artist of the tree's statement to a bare tree's root, each
// told that it has children (its expand button).
void AppendAllArtists(CDataBase& db, wxTreeCtrl* tree)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.GetConnection().Handle(),
                           kArtistsWithCDs,
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    const wxTreeItemId root = tree->GetRootItem();
    while (sqlite3_step(st) == SQLITE_ROW)
        tree->SetItemHasChildren(tree->AppendItem(root, TextOf(st, 1)));
    sqlite3_finalize(st);
}

void SaveNoFilter()
{
    CSelection().Save(wxString(CConfig::kProductKey) + "\\CatalogSelection");
}

// F5 in the artist tree, until it holds all artists again and is painted.
void BM_WholeArtistTree_ours(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    bench::CBenchCatalog& catalog = CatalogOfSize(state);
    CMelvoraDoc doc;
    if (!catalog.IsOk() || !doc.OnOpenDocument(catalog.Path()))
        return state.SkipWithError("catalog does not open");
    SaveNoFilter();
    CCatalogFrameWnd* wnd = doc.OpenCatalogWindow(nullptr);
    if (!wnd)
        return state.SkipWithError("no catalog window");
    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    wxTheApp->ProcessIdle();
    for (auto _ : state)
    {
        wnd->GetView()->RefreshCatalog();
        wxTheApp->ProcessIdle(); // the tree lays its items out when it idles
        PaintNow(tree);
    }
    state.counters["items"] = static_cast<double>(tree->GetCount());
    doc.OnCloseDocument();
    wxTheApp->ProcessIdle();
}

// A bare wxTreeCtrl emptied and filled with the same artists (each told
// that it has children), then painted.
void BM_WholeArtistTree_plain(benchmark::State& state)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    bench::CBenchCatalog& catalog = CatalogOfSize(state);
    CDataBase db;
    if (!catalog.IsOk() || !db.Open(catalog.Path(), 1, 0))
        return state.SkipWithError("catalog does not open");
    wxTreeCtrl* tree = BareTree();
    wxGetTopLevelParent(tree)->Show();
    wxTheApp->ProcessIdle();
    for (auto _ : state)
    {
        tree->DeleteChildren(tree->GetRootItem());
        AppendAllArtists(db, tree);
        wxTheApp->ProcessIdle();
        PaintNow(tree);
    }
    state.counters["items"] = static_cast<double>(tree->GetCount());
    wxGetTopLevelParent(tree)->Destroy();
    wxTheApp->ProcessIdle();
}

// A list fill in the window: the CD list sorted by a click on its Title
// header, or the track list of a track search (F5), to its end and painted.
void WholeListInWindow_ours(benchmark::State& state, bool trackSearch)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    bench::CBenchCatalog& catalog = CatalogOfSize(state);
    CMelvoraDoc doc;
    if (!catalog.IsOk() || !doc.OnOpenDocument(catalog.Path()))
        return state.SkipWithError("catalog does not open");
    // The window opens on a list that finds nothing.
    CSelection nothing;
    nothing.m_strArtist = "no such artist";
    doc.ShowCatalogWindow(nullptr, nothing, trackSearch);
    CCatalogFrameWnd* wnd = doc.m_pCatalogWnd;
    if (!wnd)
        return state.SkipWithError("no catalog window");
    CCatalogView* view = wnd->GetView();
    wnd->m_Filter.Reset();
    if (trackSearch)
        wnd->m_QuickSearch.m_strTrackName = kWindowTrackSearch;
    const int titleColumn = view->GetColumns().Find(field::kCDTitle);
    for (auto _ : state)
    {
        if (trackSearch)
            view->RefreshCatalog();
        else
        {
            wxListEvent click(wxEVT_LIST_COL_CLICK, view->GetGrid()->GetId());
            click.SetColumn(titleColumn);
            click.SetEventObject(view->GetGrid());
            view->GetGrid()->GetEventHandler()->ProcessEvent(click);
        }
        PaintNow(view->GetGrid());
    }
    state.counters["rows"] = static_cast<double>(view->GetRows().GetCount());
    doc.OnCloseDocument();
    wxTheApp->ProcessIdle();
}

// The same rows read bare and shown in a bare virtual list.
void WholeListInWindow_plain(benchmark::State& state, bool trackSearch)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    bench::CBenchCatalog& catalog = CatalogOfSize(state);
    CDataBase db;
    if (!catalog.IsOk() || !db.Open(catalog.Path(), 1, 0))
        return state.SkipWithError("catalog does not open");
    db.ReadAllTables();
    CSelection filter, quick;
    if (trackSearch)
        quick.m_strTrackName = kWindowTrackSearch;
    else
        filter.SetSortKey(field::kCDTitle, kSortAscending);
    const CSqlText sql = trackSearch ? catalogsql::TrackListStatement(db, filter, quick, false).sql
                                     : catalogsql::CDListStatement(db, filter, quick);
    std::vector<std::array<wxString, 3>> rows;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "List", wxDefaultPosition, wxSize(800, 600));
    auto* list = new CBareList(frame, rows);
    frame->Show();
    wxTheApp->ProcessIdle();
    for (auto _ : state)
    {
        list->SetItemCount(0);
        if (!ReadBareRows(db, sql, !trackSearch, rows))
            return state.SkipWithError("statement failed");
        list->SetItemCount(static_cast<long>(rows.size()));
        PaintNow(list);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

void BM_TitleHeaderClick_ours(benchmark::State& state)
{
    WholeListInWindow_ours(state, false);
}
void BM_TitleHeaderClick_plain(benchmark::State& state)
{
    WholeListInWindow_plain(state, false);
}
void BM_TrackSearchInWindow_ours(benchmark::State& state)
{
    WholeListInWindow_ours(state, true);
}
void BM_TrackSearchInWindow_plain(benchmark::State& state)
{
    WholeListInWindow_plain(state, true);
}

// Ours and plain take turns, three times each, at both sizes.
void RegisterWholeFills()
{
    const std::pair<const char*, void (*)(benchmark::State&)> pairs[][2] = {
        {{"BM_WholeArtistTree", BM_WholeArtistTree_ours}, {"BM_WholeArtistTree", BM_WholeArtistTree_plain}},
        {{"BM_TitleHeaderClick", BM_TitleHeaderClick_ours}, {"BM_TitleHeaderClick", BM_TitleHeaderClick_plain}},
        {{"BM_TrackSearchInWindow", BM_TrackSearchInWindow_ours},
         {"BM_TrackSearchInWindow", BM_TrackSearchInWindow_plain}},
    };
    for (const auto& pair : pairs)
        for (int size : {kCDs / 5000, kCDs / 1000})
            for (int turn = 0; turn < 3; ++turn)
                for (int side = 0; side < 2; ++side)
                {
                    const std::string name = std::string(pair[side].first) + "/" + std::to_string(size) + "k/" +
                                             (side == 0 ? "ours" : "plain");
                    benchmark::RegisterBenchmark(name.c_str(), pair[side].second)
                        ->Arg(size)
                        ->Iterations(3)
                        ->Unit(benchmark::kMillisecond);
                }
}

// ---- the first window of a run, and what the window holds ---------------------
// Each in a fresh process (this program again, with "--child") with a
// settings folder of its own, as a new user starts: the first catalog
// window of a run builds what later ones find ready. A child prints its
// CPU time (ms) from Ctrl+D to the first painted screen of the artist tree
// or to the whole tree filled and painted, or its resident memory (kB) once
// the whole tree is filled and painted; ours is the catalog window, plain a
// hidden bare wxTreeCtrl filled with all artists, then shown.

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

long ResidentKB()
{
    // The file reports no size: read it line by line.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The tree holds everything and shows it: its idle layout and a paint.
void SettleAndPaint(wxTreeCtrl* tree)
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    PaintNow(tree);
}

// Ctrl+D comes in the program's main window: GTK and wx have set up the
// classes of a frame with a menu bar, a docked toolbar with stock pictures
// and a status bar by then (the first such frame of a process costs about
// 70 ms more than later ones). A child of the time measurements shows and
// closes such a frame first, unmeasured, on both sides alike.
void ShowMainWindowStandIn()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxDefaultPosition, wxSize(800, 600));
    auto* menu = new wxMenu;
    menu->Append(wxID_OPEN, "&Open");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(menu, "&File");
    frame->SetMenuBar(menuBar);
    frame->CreateStatusBar(2);
    {
        wxAuiManager docking(frame);
        auto* tools = new wxAuiToolBar(frame, wxID_ANY);
        tools->AddTool(wxID_OPEN, wxString(), wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, wxSize(16, 16)));
        tools->Realize();
        docking.AddPane(tools, wxAuiPaneInfo().ToolbarPane().Top());
        docking.AddPane(new wxPanel(frame), wxAuiPaneInfo().CenterPane());
        docking.Update();
        frame->Show();
        frame->Update();
        docking.UnInit();
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// What a child measures; its value is printed on stdout.
double RunChild(const std::string& what, bool ours)
{
    const wxString path = BenchCatalog().Path();
    if (!BenchCatalog().IsOk())
        return -1;
    const bool firstScreen = what == "first-screen";
    const bool memory = what == "memory";
    if (!memory)
        ShowMainWindowStandIn();
    double start = 0;
    double painted = -1;
    // Only the first screen stops at the first paint; the whole tree and
    // the memory are counted with every artist in the tree.
    std::optional<CFirstPaintWatch> watch;
    if (firstScreen)
        watch.emplace([&] { painted = ProcessCpuMs() - start; });
    auto result = [&]
    { return memory ? static_cast<double>(ResidentKB()) : firstScreen ? painted : ProcessCpuMs() - start; };
    if (ours)
    {
        CMelvoraDoc doc;
        if (!doc.OnOpenDocument(path))
            return -1;
        double value = -1;
        start = ProcessCpuMs();
        CCatalogFrameWnd* wnd = doc.OpenCatalogWindow(nullptr);
        if (wnd && firstScreen)
        {
            if (!watch->IsPainted())
                watch->WaitForPaint(wnd->GetView()->GetTree());
        }
        else if (wnd)
            SettleAndPaint(wnd->GetView()->GetTree());
        if (wnd)
            value = result();
        doc.OnCloseDocument();
        return value;
    }
    CDataBase db;
    if (!db.Open(path, 1, 0))
        return -1;
    start = ProcessCpuMs();
    wxTreeCtrl* tree = BareTree();
    AppendAllArtists(db, tree);
    wxGetTopLevelParent(tree)->Show();
    if (firstScreen)
        watch->WaitForPaint(tree);
    else
        SettleAndPaint(tree);
    return result();
}

std::string g_self;

// Runs a child in a settings folder of its own and returns what it printed
// (-1: it failed).
double MeasureInChild(const std::string& what, bool ours)
{
    std::string settings = (wxFileName::GetTempDir() + "/catalogwnd-child-XXXXXX").ToStdString();
    if (!mkdtemp(settings.data()))
        return -1;
    const std::string command = "XDG_CONFIG_HOME='" + settings + "' '" + g_self + "' --child " + what +
                                (ours ? " ours" : " plain");
    double value = -1;
    if (FILE* out = popen(command.c_str(), "r"))
    {
        char line[256];
        while (fgets(line, sizeof line, out))
            std::sscanf(line, "child %lf", &value);
        pclose(out);
    }
    wxFileName::Rmdir(wxString::FromUTF8(settings), wxPATH_RMDIR_RECURSIVE);
    return value;
}

// Each side's values by turn (several with --benchmark_repetitions), for
// the lines at the end.
std::map<std::string, std::map<int, std::vector<double>>> g_childValues;

void ChildBench(benchmark::State& state, const std::string& what, bool ours, int turn)
{
    if (!g_bDisplay)
        return state.SkipWithError("no display");
    for (auto _ : state)
    {
        const double value = MeasureInChild(what, ours);
        if (value < 0)
            return state.SkipWithError("the child failed");
        g_childValues[what + (ours ? "/ours" : "/plain")][turn].push_back(value);
        state.SetIterationTime(what == "memory" ? 0.001 : value / 1e3);
    }
}

struct SChildMeasure
{
    const char* name;
    const char* what;
    int turns;
};

const SChildMeasure kChildMeasures[] = {
    {"BM_FirstWindowFirstScreen", "first-screen", 7},
    {"BM_FirstWindowWholeTree", "whole-tree", 7},
    {"BM_ArtistTreeMemory", "memory", 3},
};

// Ours and plain take turns; no run before them leaves settings behind.
void RegisterChildBenches()
{
    for (const SChildMeasure& measure : kChildMeasures)
        for (int turn = 0; turn < measure.turns; ++turn)
            for (bool ours : {true, false})
            {
                const std::string what = measure.what;
                benchmark::RegisterBenchmark((std::string(measure.name) + (ours ? "/ours_child" : "/plain_child")).c_str(),
                                             [what, ours, turn](benchmark::State& state) { ChildBench(state, what, ours, turn); })
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
}

std::vector<double> TurnMedians(const std::map<int, std::vector<double>>& turns)
{
    std::vector<double> medians;
    for (const auto& [turn, values] : turns)
        medians.push_back(bench::Median(values));
    return medians;
}

// The ratio lines of the child measurements: the children's CPU time and
// memory (the table shows the CPU times as manual time; its times of the
// memory runs mean nothing), the k-th run of ours against the k-th plain
// run that followed it.
void PrintChildRatios()
{
    for (const SChildMeasure& measure : kChildMeasures)
    {
        const std::string what = measure.what;
        auto ours = g_childValues.find(what + "/ours");
        auto plain = g_childValues.find(what + "/plain");
        if (ours == g_childValues.end() || plain == g_childValues.end())
            continue;
        const bool memory = what == "memory";
        bench::PrintRatioLine(measure.name, TurnMedians(ours->second), TurnMedians(plain->second), memory ? "RSS" : "CPU",
                              memory ? 1.0 / 1024 : 1, memory ? "MB" : "ms");
    }
    std::fflush(stdout);
}

} // namespace

// A child's run: what it measures, printed as "child <value>".
int ChildMain(char** argv)
{
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    const std::string what = argv[2];
    const bool ours = std::string(argv[3]) == "ours";
    wxTheApp->CallAfter(
        [&]
        {
            const double value = RunChild(what, ours);
            std::printf("child %.3f\n", value);
            std::fflush(stdout);
            wxTheApp->ExitMainLoop();
        });
    wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

int main(int argc, char** argv)
{
    // A child runs in the settings folder it was given.
    if (argc == 4 && std::string(argv[1]) == "--child")
        return ChildMain(argv);
    if (char real[PATH_MAX]; realpath("/proc/self/exe", real))
        g_self = real;
    benchmark::Initialize(&argc, argv);
    RegisterWholeFills();
    RegisterChildBenches();
    // The window saves its placement and columns: into a settings folder of this run.
    std::string settings = (wxFileName::GetTempDir() + "/catalogwnd-bench-XXXXXX").ToStdString();
    if (mkdtemp(settings.data()))
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    // The window needs a display; the lists do not.
    wxApp::SetInstance(new wxApp);
    g_bDisplay = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    bench::CRatioReporter reporter;
    if (g_bDisplay)
    {
        // The windows are measured as the program runs them: inside a
        // running event loop.
        wxTheApp->CallAfter(
            [&reporter]
            {
                benchmark::RunSpecifiedBenchmarks(&reporter);
                wxTheApp->ExitMainLoop();
            });
        wxTheApp->OnRun();
    }
    else
        benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintChildRatios();
    benchmark::Shutdown();
    if (g_bDisplay)
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    wxFileName::Rmdir(wxString::FromUTF8(settings), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
