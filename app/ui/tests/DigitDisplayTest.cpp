/*
 * Tests how strings of display characters are laid out and drawn. The layout test compares each
 * placement's bitmap name and x offset from the start point. The drawing test loads the display
 * bitmaps, installs them with SetDisplayBitmaps, draws into a memory bitmap and then reads pixels
 * back to check the configured colours.
 */
#include "ui/DigitDisplay.h"
#include "Config.h"
#include "FakeAppServices.h"
#include "ui/DisplayBitmaps.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace MEL_FILE_LOCAL {

namespace
{
struct SExpected
{
    const char* name;
    int x;
};

// Lays the text out at (100, 20) and compares placements in order. Expected x values are relative
// to the start, so ZAHL3 in "-3" must sit at 108. Every placement keeps y at 20.
void ExpectLayout(const wxString& text, const std::vector<SExpected>& expected)
{
    const int x = 100, y = 20;
    std::vector<SDigitPlacement> placements = LayoutDigitString(x, y, text);
    ASSERT_EQ(placements.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(placements[i].name, expected[i].name) << text << " #" << i;
        EXPECT_EQ(placements[i].x, x + expected[i].x) << text << " #" << i;
        EXPECT_EQ(placements[i].y, y);
    }
}
} // namespace

TEST(DigitDisplayTest, TextsAreLaidOutWithTheirAdvances)
{
    // A leading lamp sits 5 to the left of the start. Digits advance by 17 and the colon by 8, so
    // ZAHL3 follows the colon at 34 + 8 = 42.
    ExpectLayout(
        "12:34",
        {{"ZAHLGROESSER1", -5}, {"ZAHL1", 0}, {"ZAHL2", 17}, {"ZAHLDOPPEL", 34}, {"ZAHL3", 42}, {"ZAHL4", 59}});
    ExpectLayout(">1:05", {{"ZAHLGROESSER", -5}, {"ZAHL1", 0}, {"ZAHLDOPPEL", 17}, {"ZAHL0", 25}, {"ZAHL5", 42}});
    ExpectLayout("-3", {{"ZAHLGROESSER1", -5}, {"ZAHLMINUS", 0}, {"ZAHL3", 8}});
    ExpectLayout("1 x", {{"ZAHLGROESSER1", -5}, {"ZAHL1", 0}, {"ZAHLLEER", 17}});
    ExpectLayout("", {});
}

TEST(DigitDisplayTest, DrawsInTheDisplayColoursOfTheSettings)
{
    CConfig config;
    // The low byte is red and the high byte blue, as the background check below shows: 0xFF0000
    // reads back as wxBLUE.
    config.m_DisplayLCDOnColor = 0x0000FF; // red
    config.m_DisplayLCDOffColor = 0x00FF00;
    config.m_DisplayBgColor = 0xFF0000;
    CFakeAppServices app;
    app.config = &config;
    CDisplayBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Load());
    SetDisplayBitmaps(&bitmaps);

    wxBitmap target(120, 30, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawDigitString(&dc, 10, 2, "8:");
        // A position beyond 16 bits wraps like the stored ones do.
        DrawDigitBitmap(&dc, &bitmaps.m_bmpDigits[1], 65536 + 60, 2);
    }
    // Cleared before the local bitmaps go out of scope.
    SetDisplayBitmaps(nullptr);
    wxImage shown = target.ConvertToImage();
    auto colourAt = [&](int x, int y)
    { return wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)); };
    EXPECT_EQ(colourAt(10 + 7, 2 + 1), *wxRED);              // lit top segment of the 8
    EXPECT_EQ(colourAt(10, 2), *wxBLUE);                     // black corner becomes background
    EXPECT_EQ(colourAt(10 + 17 + 2, 2 + 7), *wxRED);         // colon dot
    // The 1 drawn at 65536 + 60 shows at x 60 after wrapping.
    EXPECT_EQ(colourAt(60 + 7, 2 + 1), wxColour(0, 255, 0)); // the 1's unlit top segment
    // x 5 is the lamp 5 left of the string's start at 10.
    EXPECT_EQ(colourAt(5, 2 + 12), wxColour(0, 255, 0));     // dark ">" lamp
}

}  // namespace MEL_FILE_LOCAL
