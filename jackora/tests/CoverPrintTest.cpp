#include "CoverPainter.h"
#include "CoverPrintout.h"
#include "CoverTestCD.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
constexpr int kA4Width600 = 4961; // 210 mm at 600 dpi
constexpr int kA4Height600 = 7016;

bool IsDark(const wxImage& row, int x)
{
    return row.GetRed(x, 0) + row.GetGreen(x, 0) + row.GetBlue(x, 0) < 3 * 128;
}

// The first and last dark pixel of one row of the bitmap.
std::pair<int, int> DarkSpan(const wxBitmap& bitmap, int y)
{
    const wxImage row = bitmap.GetSubBitmap(wxRect(0, y, bitmap.GetWidth(), 1)).ConvertToImage();
    int first = -1;
    int last = -1;
    for (int x = 0; x < row.GetWidth(); ++x)
        if (IsDark(row, x))
        {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

wxColour PixelAt(const wxBitmap& bitmap, wxPoint at)
{
    const wxImage pixel = bitmap.GetSubBitmap(wxRect(at, wxSize(1, 1))).ConvertToImage();
    return wxColour(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0));
}

// Prints the layout's page into a bitmap of the given size as a printer of
// that resolution (or its preview) would.
void PrintInto(wxBitmap& bitmap, const CCoverLayout& layout, int dpi, wxSize page, wxRect paper)
{
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CCoverPrintout printout(layout);
    printout.SetPPIPrinter(dpi, dpi);
    printout.SetPageSizePixels(page.x, page.y);
    printout.SetPaperRectPixels(paper);
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
}
} // namespace

TEST_F(CCoverCatalogTest, PrintAt600DpiHasRealSizesAtAnyZoomAndNoScreenMarks)
{
    auto cd = StoreCD("Nena", "99 Luftballons", false, {{"Nena", "99 Luftballons", 230000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_nViewMode = CCoverLayout::kViewFront;
    CCoverTextBox box(SCoverRect{100, -700, 600, -900}); // transparent: only its screen frame would show
    layout.m_FrontTextBoxes = {box};

    for (int zoom : {30, 100, 200})
    {
        layout.SetZoom(zoom);
        wxBitmap page(kA4Width600, kA4Height600, 24);
        const wxSize size(kA4Width600, kA4Height600);
        PrintInto(page, layout, 600, size, wxRect(wxPoint(0, 0), size));
        // A row through the lower half of the front, clear of its texts.
        const int y = static_cast<int>((1280 + 1000) * 600 / 254.0);
        const auto [left, right] = DarkSpan(page, y);
        EXPECT_NEAR(left, 360 * 600 / 254.0, 2) << zoom;
        // 120 mm from edge to edge.
        EXPECT_NEAR(right - left, 1200 * 600 / 254.0, 3) << zoom;
        // The text box's frame is the screen's only.
        const int boxTop = static_cast<int>((1280 + 700) * 600 / 254.0);
        EXPECT_EQ(PixelAt(page, wxPoint(static_cast<int>((360 + 300) * 600 / 254.0), boxTop)), *wxWHITE) << zoom;
    }
}

TEST_F(CCoverCatalogTest, PreviewShrinksThePageAndPrinterMarginsMoveItBack)
{
    auto cd = StoreCD("Nena", "99 Luftballons", false, {});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_nViewMode = CCoverLayout::kViewFront;
    const int y = static_cast<int>((1280 + 1000) * 300 / 254.0);

    // A preview bitmap half the printer's page.
    wxBitmap preview(kA4Width600 / 2, kA4Height600 / 2, 24);
    PrintInto(preview, layout, 600, wxSize(kA4Width600, kA4Height600), wxRect(0, 0, kA4Width600, kA4Height600));
    const auto [left, right] = DarkSpan(preview, y);
    EXPECT_NEAR(right - left, 1200 * 300 / 254.0, 3);

    // A printer whose printable area starts 50 pixels (at 300 dpi) from the
    // paper's edge: the device's origin lies there, the print moves back.
    wxBitmap page(2380, 3408, 24);
    PrintInto(page, layout, 300, wxSize(2380, 3408), wxRect(-50, -50, 2480, 3508));
    const auto [shiftedLeft, shiftedRight] = DarkSpan(page, y - 50);
    EXPECT_NEAR(shiftedLeft, 360 * 300 / 254.0 - 50, 2);
    EXPECT_NEAR(shiftedRight - shiftedLeft, 1200 * 300 / 254.0, 3);
    EXPECT_EQ(CCoverPrintout::PrinterOffsets(wxRect(-50, -100, 0, 0), wxSize(300, 600)), wxPoint(42, 42));
}

TEST_F(CCoverCatalogTest, LabelIsConfinedToItsRingOnScreenAndOnPaper)
{
    auto cd = StoreCD("Nena", "99 Luftballons", false, {});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_nViewMode = CCoverLayout::kViewLabel;
    layout.m_crLabelBackground = 0xFF0000; // blue
    // A box over the whole square: its red background would show in the
    // hole and the corners unless the ring confines it.
    CCoverTextBox box(SCoverRect{0, 0, 1180, -1180});
    box.m_bTransparent = 0;
    box.m_crBoxBackground = 0x0000FF;
    box.m_crBoxFrame = 0x0000FF;
    layout.m_LabelTextBoxes = {box};

    for (bool printing : {false, true})
    {
        constexpr double kScale = 0.3;
        wxBitmap bitmap(630, 891, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            CCoverPainter painter(dc, layout, kScale, wxPoint(0, 0), printing);
            painter.Paint();
        }
        auto at = [&](int x, int y) { return wxPoint(static_cast<int>(x * kScale), static_cast<int>(y * kScale)); };
        const int cx = 460 + 590;
        const int cy = 100 + 590;
        EXPECT_EQ(PixelAt(bitmap, at(cx, cy)), *wxWHITE) << printing;             // the hole
        EXPECT_EQ(PixelAt(bitmap, at(460 + 20, 100 + 20)), *wxWHITE) << printing; // a corner of the square
        EXPECT_EQ(PixelAt(bitmap, at(cx, 100 + 150)), *wxRED) << printing;        // the ring
        // Both outlines stay whole: the outer circle's top and the hole's top.
        EXPECT_NE(PixelAt(bitmap, wxPoint(static_cast<int>(cx * kScale), static_cast<int>(100 * kScale))), *wxRED)
            << printing;
        EXPECT_NE(PixelAt(bitmap, wxPoint(static_cast<int>(cx * kScale), static_cast<int>((100 + 385) * kScale))),
                  *wxWHITE)
            << printing;
    }
}
