#include "CoverPainter.h"
#include "CoverPrintout.h"
#include "CoverTestCD.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <glib-object.h>

namespace MEL_FILE_LOCAL {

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

// One word of a PDF page as pdftotext places it, in 0.1 mm from the page's
// top-left corner.
struct SPrintedWord
{
    wxString text;
    wxRect box;
};

// What of GTK the print needs, looked up in the toolkit wx has loaded.
struct SGtkPrint
{
    void* (*newOperation)() = nullptr;
    void (*setExportFilename)(void*, const char*) = nullptr;
    void (*setPages)(void*, int) = nullptr;
    void (*setPageSetup)(void*, void*) = nullptr;
    void* (*newPageSetup)() = nullptr;
    void* (*newPaperSize)(const char*) = nullptr;
    void (*setPaperSize)(void*, void*) = nullptr;
    void (*freePaperSize)(void*) = nullptr;
    int (*run)(void*, int, void*, GError**) = nullptr;

    template <typename F> static void Find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    SGtkPrint()
    {
        Find(newOperation, "gtk_print_operation_new");
        Find(setExportFilename, "gtk_print_operation_set_export_filename");
        Find(setPages, "gtk_print_operation_set_n_pages");
        Find(setPageSetup, "gtk_print_operation_set_default_page_setup");
        Find(newPageSetup, "gtk_page_setup_new");
        Find(newPaperSize, "gtk_paper_size_new");
        Find(setPaperSize, "gtk_page_setup_set_paper_size_and_default_margins");
        Find(freePaperSize, "gtk_paper_size_free");
        Find(run, "gtk_print_operation_run");
    }
    bool IsOk() const
    {
        return newOperation && setExportFilename && setPages && setPageSetup && newPageSetup && newPaperSize &&
               setPaperSize && freePaperSize && run;
    }
};

// Draws one page of the printout on GTK's printer DC for a print context,
// the way wxPrinter does for each page a print job asks for.
void DrawPage(wxPrintout& printout, void* context)
{
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->SetPrintContext(static_cast<GtkPrintContext*>(context));
    wxPrinterDC dc(data);
    ASSERT_TRUE(dc.IsOk());
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(dc.GetResolution(), dc.GetResolution());
    printout.SetDC(&dc);
    int width = 0;
    int height = 0;
    dc.GetSize(&width, &height);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    dc.GetSizeMM(&width, &height);
    printout.SetPageSizeMM(width, height);
    dc.StartPage();
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.EndPage();
    printout.SetDC(nullptr);
}

// Prints the printout's page through GTK's print operation into a PDF (the
// cairo PDF surface its print-to-file backend writes), on an A4 sheet with
// GTK's default margins, without a dialog.
bool PrintToPdf(wxPrintout& printout, const wxString& pdf)
{
    static const SGtkPrint gtk;
    if (!gtk.IsOk())
        return false;
    void* operation = gtk.newOperation();
    void* setup = gtk.newPageSetup();
    void* a4 = gtk.newPaperSize("iso_a4");
    gtk.setPaperSize(setup, a4);
    gtk.freePaperSize(a4);
    gtk.setPageSetup(operation, setup);
    gtk.setPages(operation, 1);
    gtk.setExportFilename(operation, pdf.utf8_str());
    auto draw = +[](void*, void* context, int, wxPrintout* page) { DrawPage(*page, context); };
    g_signal_connect(operation, "draw-page", G_CALLBACK(draw), &printout);
    constexpr int kExport = 3; // GTK_PRINT_OPERATION_ACTION_EXPORT
    constexpr int kApplied = 1;
    const int result = gtk.run(operation, kExport, nullptr, nullptr);
    g_object_unref(setup);
    g_object_unref(operation);
    return result == kApplied && wxFileExists(pdf);
}

std::vector<SPrintedWord> WordsOf(const wxString& pdf)
{
    const wxString html = pdf + ".html";
    const char* argv[] = {"pdftotext", "-bbox", nullptr, nullptr, nullptr};
    const wxScopedCharBuffer in = pdf.utf8_str();
    const wxScopedCharBuffer out = html.utf8_str();
    argv[2] = in.data();
    argv[3] = out.data();
    EXPECT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC), 0) << "pdftotext";
    wxString text;
    wxFFile(html).ReadAll(&text, wxConvUTF8);
    std::vector<SPrintedWord> words;
    wxRegEx word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re",
                 wxRE_ADVANCED);
    constexpr double kUnitsPerPoint = 254.0 / 72.0;
    while (word.Matches(text))
    {
        double v[4];
        for (int i = 0; i < 4; ++i)
            word.GetMatch(text, i + 1).ToCDouble(&v[i]);
        const wxPoint a(static_cast<int>(v[0] * kUnitsPerPoint), static_cast<int>(v[1] * kUnitsPerPoint));
        const wxPoint b(static_cast<int>(v[2] * kUnitsPerPoint), static_cast<int>(v[3] * kUnitsPerPoint));
        words.push_back({word.GetMatch(text, 5), wxRect(a, b)});
        size_t start = 0;
        size_t length = 0;
        word.GetMatch(&start, &length);
        text = text.Mid(start + length);
    }
    return words;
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

TEST_F(CCoverCatalogTest, APrintedPdfHasEveryTextInItsBoxAtRealSize)
{
    auto cd = StoreCD("Nena", "Fragezeichen", false, {{"Nena", "Leuchtturm", 230000}, {"Nena", "Irgendwie", 200000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_Columns = {CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14),
                        CCoverColumn(CCoverColumn::kTitle, kAlignLeft, 11.0 / 14),
                        CCoverColumn(CCoverColumn::kLength, kAlignRight, 2.0 / 14)};
    CCoverTextBox box(SCoverRect{100, -700, 900, -900}); // on the front, 8 mm high text
    box.m_Style.m_strText = "Liner";
    box.m_Style.m_Font.lfHeight = 80;
    box.m_Lines = {"Liner"};
    layout.m_FrontTextBoxes = {box};

    CCoverPrintout printout(layout);
    const wxString pdf = m_dir.File("cover.pdf");
    ASSERT_TRUE(PrintToPdf(printout, pdf));
    const std::vector<SPrintedWord> words = WordsOf(pdf);

    // Each text's box on the page (0.1 mm from the top-left corner) and the
    // height of its font; the front lies at (360, 1280), the back at
    // (360, 100) with its list from 475 to 1755 and rows of 50 every 54.
    struct SExpected
    {
        const char* word;
        wxRect box;
        int fontHeight; // 0: turned text, checked by its box alone
    } expected[] = {
        {"Nena", wxRect(wxPoint(410, 1330), wxPoint(1510, 1450)), 120},         // front artist, top
        {"Fragezeichen", wxRect(wxPoint(410, 2310), wxPoint(1510, 2430)), 120}, // front title, bottom
        {"Liner", wxRect(wxPoint(460, 1980), wxPoint(1260, 2180)), 80},         // the text box
        {"01", wxRect(wxPoint(475, 150), wxPoint(566, 200)), 50},               // row 1
        {"Leuchtturm", wxRect(wxPoint(566, 150), wxPoint(1572, 200)), 50},      //
        {"(03:50)", wxRect(wxPoint(1572, 150), wxPoint(1755, 200)), 50},        //
        {"02", wxRect(wxPoint(475, 204), wxPoint(566, 254)), 50},               // row 2
        {"Irgendwie", wxRect(wxPoint(566, 204), wxPoint(1572, 254)), 50},       //
        {"(03:20)", wxRect(wxPoint(1572, 204), wxPoint(1755, 254)), 50},        //
        {"Fragezeichen", wxRect(wxPoint(360, 100), wxPoint(425, 1280)), 0},     // left spine
        {"Fragezeichen", wxRect(wxPoint(1805, 100), wxPoint(1870, 1280)), 0},   // right spine
    };
    constexpr int kSlack = 10; // 1 mm for the font's own side bearings
    for (const SExpected& e : expected)
    {
        const wxRect allowed = wxRect(e.box).Inflate(kSlack);
        bool found = false;
        for (const SPrintedWord& word : words)
            if (word.text == e.word && allowed.Contains(word.box))
            {
                found = true;
                if (e.fontHeight > 0)
                    EXPECT_NEAR(word.box.height, e.fontHeight, e.fontHeight / 4) << e.word;
                else // along the spine: as wide as the spines' 4 mm font
                    EXPECT_NEAR(word.box.width, 40, 10) << e.word;
            }
        wxString where;
        for (const SPrintedWord& word : words)
            if (word.text == e.word)
                where << " (" << word.box.x << ", " << word.box.y << ", " << word.box.width << " x " << word.box.height
                      << ")";
        EXPECT_TRUE(found) << e.word << " in (" << e.box.x << ", " << e.box.y << ", " << e.box.width << " x "
                           << e.box.height << "), printed at" << where;
    }
}

}  // namespace MEL_FILE_LOCAL
