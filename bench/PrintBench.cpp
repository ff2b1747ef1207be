// A page of the short CD list drawn on a real drawing surface (a cairo
// memory bitmap of an A4 page at 150 pixels per inch): the catalog printer's
// rows (cells cut to their columns, each drawn in its own column) against
// the same cells drawn with bare DrawText at the same places in the same
// font. Needs a display: run under xvfb-run.

#include "BenchRatio.h"

#include "CDInfo.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/WxDCSurface.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>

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
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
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
