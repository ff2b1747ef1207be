// Pages through the wxDC adapter onto a page-sized bitmap, as the printer and
// the preview get them.

#include "PrintFixture.h"

#include "exchange/print/WxDCSurface.h"

#include <wx/dcmemory.h>

namespace MEL_FILE_LOCAL {

namespace
{
// An A4 page at 100 pixels per inch.
const wxSize kPage(827, 1169);
const wxSize kPPI(100, 100);

bool HasInk(const wxImage& image, const wxRect& area)
{
    const wxRect inside = area.Intersect(wxRect(wxPoint(0, 0), image.GetSize()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
                return true;
    return false;
}
} // namespace

TEST_F(CPrintTest, PagesLaidOutOnThePrinterReachTheBitmapWhereTheLayoutPutsThem)
{
    Add({"Queen", "Innuendo"});
    Add({"Abba", "Gold"});
    wxBitmap bitmap(kPage);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CWxDCSurface measure(dc, kPage, kPPI);
    CRecordingSurface pages(measure);
    Print(pages, PrintShortCDList);
    pages.DetachMeasure();
    ASSERT_EQ(pages.GetPageCount(), 1);
    {
        CWxDCSurface surface(dc, kPage, kPPI);
        pages.Replay(0, surface);
    }
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();

    // Every text piece has ink just above its baseline, at its x.
    for (const wxString piece : {"Catalog-summary", "Queen", "Gold", "End of list"})
    {
        const auto* item = pages.FindText(0, piece);
        ASSERT_TRUE(item) << piece;
        EXPECT_TRUE(HasInk(image, wxRect(item->x, item->y - 12, 40, 12))) << piece;
    }
    // The rule under the captions runs across the printable width.
    const auto rule = pages.Lines(0).front();
    EXPECT_TRUE(HasInk(image, wxRect(rule.x, rule.y - 1, 5, 3)));
    EXPECT_TRUE(HasInk(image, wxRect(rule.x2 - 5, rule.y - 1, 5, 3)));
    // Margins and the empty rest of the page stay white.
    EXPECT_FALSE(HasInk(image, wxRect(0, 0, 70, kPage.y)));
    EXPECT_FALSE(HasInk(image, wxRect(0, kPage.y * 2 / 3, kPage.x, kPage.y / 3)));
}

TEST_F(CPrintTest, APreviewPageIsDrawnStraightOntoAScaledBitmap)
{
    AddMany(80);
    // The preview's bitmap is smaller than the page: the DC scales.
    const wxSize shown(kPage.x / 2, kPage.y / 2);
    wxBitmap bitmap(shown);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CWxDCSurface::ScaleToPage(dc, kPage);
    CCatalogPrinter printer(&m_db, "Druck");
    printer.m_pSelection = &m_selection;
    m_db.Select(m_selection);
    m_db.FindFirst(nullptr, PrintFindMode(PrintShortCDList));
    CWxDCSurface surface(dc, kPage, kPPI);
    SPrintInfo info;
    info.currentPage = 2;
    bool more = true;
    const int pages = printer.PrintCatalog(surface, &info, PrintShortCDList, &m_db, true, &more);
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(more);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // Head of the page, a row below it, nothing in the left margin.
    EXPECT_TRUE(HasInk(image, wxRect(0, 0, shown.x, shown.y / 8)));
    EXPECT_TRUE(HasInk(image, wxRect(0, shown.y / 8, shown.x, shown.y / 4)));
    EXPECT_FALSE(HasInk(image, wxRect(0, 0, 30, shown.y)));
}

}  // namespace MEL_FILE_LOCAL
