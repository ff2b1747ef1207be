// A page of the short CD list drawn on a real drawing surface (a cairo
// memory bitmap of an A4 page at 150 pixels per inch): the catalog printer's
// rows (cells cut to their columns, each drawn in its own column) against
// the same cells drawn with bare DrawText at the same places in the same
// font; and the whole short list of a catalog of 10,000 CDs (about 190
// pages) printed on that surface by the catalog printer against a plain
// program that reads the same rows with SQLite's C interface and draws their
// cells, page headers and page numbers with DrawText. Last, a long preview
// against its printout: the short list of 60,001 CDs from the preview
// command to its first page shown, against the same list printed into a
// PDF by a GTK print job. Needs a display: run under xvfb-run.

#include "BenchCatalog.h"
#include "BenchRatio.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "GermanCollate.h"
#include "Misc.h"
#include "Selection.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintPreviewFrame.h"
#include "exchange/print/WxDCSurface.h"
#include "exchange/tests/ViewPrintHost.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const wxSize kPage(1240, 1754);
const wxSize kPPI(150, 150);
constexpr int kRowsPerPage = 60;

std::vector<CCDInfo> PageOfRows()
{
    std::vector<CCDInfo> rows(kRowsPerPage);
    for (int i = 0; i < kRowsPerPage; ++i)
    {
        CCDInfo& row = rows[i];
        row.m_strArtist = wxString::Format("Artist number %d and the Orchestra", i);
        row.m_strTitel = wxString::Format("A title of some length, volume %d", i);
        row.m_nAnzahlLieder = 12;
        row.m_lGesamtlaenge = 3600000 + i * 1000;
        row.m_strDatum = "19910204";
    }
    return rows;
}

struct SPageSetup
{
    wxBitmap bitmap{kPage.x, kPage.y, 24};
    wxMemoryDC dc{bitmap};
    CWxDCSurface surface{dc, kPage, kPPI};
    CCatalogPrinter printer{nullptr};
    SPageFrame frame;
    std::vector<int> ends;
    int lineHeight = 0;

    SPageSetup()
    {
        frame = printer.PageFrame(surface);
        ends = printer.m_Columns.ColumnEnds(frame.width);
        surface.SelectFont(printer.BodyFont(kPPI.y));
        lineHeight = surface.GetTextHeight() * 5 / 4;
    }
};

void BM_PrintPage_ours(benchmark::State& state)
{
    SPageSetup page;
    const std::vector<CCDInfo> rows = PageOfRows();
    for (auto _ : state)
    {
        int y = page.frame.top;
        for (const CCDInfo& row : rows)
            page.printer.PrintCDRow(page.surface, row, page.ends, page.frame.left, &y, page.lineHeight);
    }
}

// The cells the printer prints, laid out once; the loop only draws them.
void BM_PrintPage_plain(benchmark::State& state)
{
    SPageSetup page;
    const std::vector<CCDInfo> rows = PageOfRows();
    const int ascent = page.dc.GetFontMetrics().ascent;
    std::vector<std::vector<wxString>> cells;
    for (const CCDInfo& row : rows)
        cells.push_back({row.m_strArtist, row.m_strTitel, wxString::Format("%d", row.m_nAnzahlLieder), "60:00",
                         "04.02.1991"});
    for (auto _ : state)
    {
        int y = page.frame.top;
        for (const auto& row : cells)
        {
            for (size_t c = 0; c < row.size() && c < page.ends.size(); ++c)
                page.dc.DrawText(row[c], page.frame.left + (c == 0 ? 0 : page.ends[c - 1]), y - ascent);
            y += page.lineHeight;
        }
    }
}

BENCHMARK(BM_PrintPage_ours)->Name("BM_PrintPage/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPage_plain)->Name("BM_PrintPage/plain")->Unit(benchmark::kMillisecond);

constexpr int kListCDs = 10000;

bench::CBenchCatalog& ListCatalog()
{
    static bench::CBenchCatalog catalog(kListCDs, kListCDs / 5);
    return catalog;
}

// The whole short list in print mode: the catalog opened as the program
// has it open, every page drawn.
void BM_PrintList_ours(benchmark::State& state)
{
    CDataBase db;
    if (!ListCatalog().IsOk() || !db.Open(ListCatalog().Path(), 1, 0) || !db.ReadAllTables())
        return state.SkipWithError("no catalog");
    SPageSetup page;
    page.printer.SetCatalog(&db);
    CSelection all;
    page.printer.m_pSelection = &all;
    int pages = 0;
    for (auto _ : state)
        pages = page.printer.PrintCatalog(page.surface, nullptr, PrintShortCDList, &db, false, nullptr);
    state.counters["pages"] = pages;
}

// The same rows read bare in the catalog's order (artist, title, record),
// each page with its column titles and its number, each row's cells in
// their columns (the generated texts fit them), the end line last.
void BM_PrintList_plain(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (!ListCatalog().IsOk() ||
        sqlite3_open_v2(ListCatalog().Path().utf8_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        RegisterGermanCollation(db) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT Artist.szArtistName, CD.szTitel, CD.cAnzahlLieder, CD.dwGesamtlaenge, CD.szDatum "
                           "FROM Artist INNER JOIN CD ON CD.IDArtist = Artist.IDArtist "
                           "ORDER BY Artist.szArtistName, CD.szTitel, CD.IDCD",
                           -1, &st, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return state.SkipWithError("no catalog");
    }
    SPageSetup page;
    // The header's height as the printer lays it out.
    int headerEnd = page.frame.top;
    page.printer.PrintPageHeader(page.surface, &headerEnd, page.ends, PrintShortCDList, false);
    const wxFont body = page.dc.GetFont();
    const wxFont small(wxFontInfo(wxSize(0, 25)).Family(wxFONTFAMILY_SWISS));
    const int ascent = page.dc.GetFontMetrics().ascent;
    const wxString titles[] = {"Artist", "Title", "Tracks", "Length", "Date"};
    const int bottom = page.frame.Bottom();
    int pages = 0;
    auto header = [&](int number)
    {
        page.dc.SetFont(small);
        for (size_t c = 0; c < std::size(titles) && c < page.ends.size(); ++c)
            page.dc.DrawText(titles[c], page.frame.left + (c == 0 ? 0 : page.ends[c - 1]), page.frame.top);
        page.dc.DrawText(wxString::Format("Page %d", number), page.frame.left + page.frame.width - 100,
                         page.frame.top);
        page.dc.SetFont(body);
    };
    for (auto _ : state)
    {
        pages = 1;
        header(pages);
        int y = headerEnd;
        long rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
        {
            if (y > bottom)
            {
                header(++pages);
                y = headerEnd;
            }
            wxDateTime date;
            const wxString stored = wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
            const wxString cells[] = {
                wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                wxString::Format("%d", sqlite3_column_int(st, 2)),
                CMisc::Long2Time(static_cast<long>(sqlite3_column_int64(st, 3))),
                date.ParseFormat(stored, "%Y%m%d") ? date.FormatDate() : stored};
            for (size_t c = 0; c < std::size(cells) && c < page.ends.size(); ++c)
                page.dc.DrawText(cells[c], page.frame.left + (c == 0 ? 0 : page.ends[c - 1]), y - ascent);
            y += page.lineHeight;
            ++rows;
        }
        sqlite3_reset(st);
        page.dc.DrawText(wxString::Format("%ld of %ld records printed", rows, rows), page.frame.left, y);
    }
    state.counters["pages"] = pages;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

constexpr int kLongListCDs = 60001;

bench::CBenchCatalog& LongCatalog()
{
    static bench::CBenchCatalog catalog(kLongListCDs, kLongListCDs / 5);
    return catalog;
}

// A view with the long catalog open, as the print commands see it.
struct SLongListView
{
    CDataBase db;
    wxFrame* main = new wxFrame(nullptr, wxID_ANY, "main");
    std::unique_ptr<CViewPrintHost> host;

    bool Open()
    {
        if (!LongCatalog().IsOk() || !db.Open(LongCatalog().Path(), 1, 0) || !db.ReadAllTables())
            return false;
        host = std::make_unique<CViewPrintHost>(db, main);
        return true;
    }
    ~SLongListView()
    {
        host.reset();
        main->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
};

// The preview command until the preview shows its first page.
void BM_LongPreview_ours(benchmark::State& state)
{
    SLongListView view;
    if (!view.Open())
        return state.SkipWithError("no catalog");
    CPrintCommands& commands = view.host->GetPrintCommands();
    int pages = 0;
    for (auto _ : state)
    {
        commands.StartPrintPreview();
        auto* frame = dynamic_cast<CPrintPreviewFrame*>(commands.GetPreviewFrame());
        if (!frame || !frame->GetPreview()->RenderPage(1))
            return state.SkipWithError("no preview");
        frame->Update();
        pages = frame->GetPreview()->GetMaxPage();
        state.PauseTiming();
        frame->Close(true);
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

// The same list printed as the print button prints it: a GTK print job
// into a PDF, the list laid out on the job's printer DC and every page
// drawn.
void BM_LongPreview_plain(benchmark::State& state)
{
    SLongListView view;
    if (!view.Open())
        return state.SkipWithError("no catalog");
    const wxString pdf = wxFileName::CreateTempFileName("print-bench");
    int pages = 0;
    for (auto _ : state)
    {
        CCatalogPrintout printout(view.host->GetViewPrinter(), view.host->GetPrintSelection(), PrintShortCDList,
                                  &view.db);
        wxPrintData data = SharedPrintDialogData().GetPrintData();
        const auto begin = [&printout](wxDC& dc)
        {
            SetUpForPrinterDC(printout, dc);
            printout.OnPreparePrinting();
            int minPage = 0;
            int maxPage = 0;
            int from = 0;
            int to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            printout.OnBeginPrinting();
            return maxPage - minPage + 1;
        };
        const auto drawPage = [&printout](wxDC&, int page)
        {
            if (printout.HasPage(page + 1))
                printout.OnPrintPage(page + 1);
        };
        if (!RunGtkExport(data, pdf, begin, drawPage))
            return state.SkipWithError("no print job");
        pages = printout.GetPages() ? printout.GetPages()->GetPageCount() : 0;
    }
    state.counters["pages"] = pages;
    wxRemoveFile(pdf);
}

// Ours and plain take turns.
void RegisterLists()
{
    for (int turn = 0; turn < 3; ++turn)
    {
        benchmark::RegisterBenchmark("BM_PrintList/ours", BM_PrintList_ours)->Unit(benchmark::kMillisecond)->Iterations(2);
        benchmark::RegisterBenchmark("BM_PrintList/plain", BM_PrintList_plain)->Unit(benchmark::kMillisecond)->Iterations(2);
    }
    for (int turn = 0; turn < 3; ++turn)
    {
        benchmark::RegisterBenchmark("BM_LongPreview/ours", BM_LongPreview_ours)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("BM_LongPreview/plain", BM_LongPreview_plain)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegisterLists();
    // The printer reads its columns from the settings: a folder of this run.
    std::string settings = (wxFileName::GetTempDir() + "/print-bench-XXXXXX").ToStdString();
    if (mkdtemp(settings.data()))
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "print_bench needs a display (xvfb-run)\n");
        return 1;
    }
    bench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(wxString::FromUTF8(settings), wxPATH_RMDIR_RECURSIVE);
    return 0;
}
