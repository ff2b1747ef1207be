/*
 * Tests how CColorBitmap turns an image into raw pixels of a screen format and recolours them.
 * White and cyan become the on colour, grey the off colour and black the background, in 24-, 16-
 * and 32-bit layouts, with row padding kept and the fourth byte cleared. Further tests check the
 * recoloured copy: it is built only on a true-colour screen format and rebuilt only when the
 * colours change. The display artwork is checked too: its sizes, the names Find knows, and the
 * three colours it is drawn with.
 */
#include "ui/ColorBitmap.h"
#include "ui/DisplayArtwork.h"
#include "ui/DisplayBitmaps.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
using EFormat = CColorBitmap::EPixelFormat;

// Passed to RecolorPixels as on, off and background colour in that order; red, green and blue show
// which role each pixel took.
constexpr CColorBitmap::Colour kRed = 0x0000FF; // 0x00BBGGRR
constexpr CColorBitmap::Colour kGreen = 0x00FF00;
constexpr CColorBitmap::Colour kBlue = 0xFF0000;

// White, cyan, grey and black, one pixel each.
wxImage FourPixels()
{
    // White and cyan both count as lit, so the first two pixels expect the same result.
    wxImage image(4, 1, false);
    image.SetRGB(0, 0, 255, 255, 255);
    image.SetRGB(1, 0, 0, 255, 255);
    image.SetRGB(2, 0, 128, 128, 128);
    image.SetRGB(3, 0, 0, 0, 0);
    return image;
}

// Reads the x-th 16-bit pixel with the low byte first: bytes 0x00 and 0x7C give 0x7C00.
unsigned Pixel16(const CColorBitmap::SPixels& pixels, int x)
{
    return pixels.bytes[static_cast<size_t>(2 * x)] | (pixels.bytes[static_cast<size_t>(2 * x + 1)] << 8);
}

class ColorBitmapTest : public testing::Test
{
protected:
    // Resets any screen format a test forced, so later tests see the real screen.
    void TearDown() override { CColorBitmap::ResetScreenFormat(); }
};
} // namespace

TEST_F(ColorBitmapTest, WhiteAndCyanAreLitGreyIsOffBlackIsBackground)
{
    CColorBitmap::SPixels pixels = CColorBitmap::ToPixels(FourPixels(), EFormat::Rgb24);
    CColorBitmap::RecolorPixels(pixels, kRed, kGreen, kBlue);
    wxImage result = CColorBitmap::ToImage(pixels);
    EXPECT_EQ(wxColour(result.GetRed(0, 0), result.GetGreen(0, 0), result.GetBlue(0, 0)), *wxRED);
    EXPECT_EQ(wxColour(result.GetRed(1, 0), result.GetGreen(1, 0), result.GetBlue(1, 0)), *wxRED);
    // Grey takes the off colour (green) and black the background (blue).
    EXPECT_EQ(wxColour(result.GetRed(2, 0), result.GetGreen(2, 0), result.GetBlue(2, 0)), wxColour(0, 255, 0));
    EXPECT_EQ(wxColour(result.GetRed(3, 0), result.GetGreen(3, 0), result.GetBlue(3, 0)), *wxBLUE);
}

TEST_F(ColorBitmapTest, SixteenBitFormatsPackTheOnColour)
{
    struct SCase
    {
        EFormat format;
        unsigned redLit;
    };
    // In 5-5-5 the five red bits start at bit 10 (0x7C00) and in 5-6-5 at bit 11 (0xF800). Green
    // likewise moves from 0x03E0 to 0x07E0, while blue 0x001F is the same in both.
    for (const SCase& c : {SCase{EFormat::Rgb555, 0x7C00}, SCase{EFormat::Rgb565, 0xF800}})
    {
        CColorBitmap::SPixels pixels = CColorBitmap::ToPixels(FourPixels(), c.format);
        CColorBitmap::RecolorPixels(pixels, kRed, kGreen, kBlue);
        EXPECT_EQ(Pixel16(pixels, 0), c.redLit);
        EXPECT_EQ(Pixel16(pixels, 1), c.redLit);
        EXPECT_EQ(Pixel16(pixels, 2), c.format == EFormat::Rgb565 ? 0x07E0u : 0x03E0u);
        EXPECT_EQ(Pixel16(pixels, 3), 0x001Fu);
    }
    // A white probe that sets all sixteen bits means 5-6-5; one with the top bit clear means
    // 5-5-5.
    EXPECT_EQ(CColorBitmap::Format16FromWhiteProbe(0xFFFF), EFormat::Rgb565);
    EXPECT_EQ(CColorBitmap::Format16FromWhiteProbe(0x7FFF), EFormat::Rgb555);
}

TEST_F(ColorBitmapTest, OddWidth24BitRowsKeepTheirPaddingByte)
{
    wxImage image(15, 2, false);
    image.SetRGB(wxRect(0, 0, 15, 2), 0, 255, 255);
    CColorBitmap::SPixels pixels = CColorBitmap::ToPixels(image, EFormat::Rgb24);
    // Fifteen pixels of three bytes make 45 bytes, padded to 46. Bytes 45 and 91 are therefore the
    // padding of the two rows, and the second row starts at byte 46.
    ASSERT_EQ(pixels.Stride(), 46);
    pixels.bytes[45] = 0xAB;
    pixels.bytes[91] = 0xCD;
    // The marks written into the padding must come through recolouring unchanged.
    CColorBitmap::RecolorPixels(pixels, kRed, kGreen, kBlue);
    EXPECT_EQ(pixels.bytes[45], 0xAB);
    EXPECT_EQ(pixels.bytes[91], 0xCD);
    // The second row's first pixel is recoloured: blue, green, red bytes.
    EXPECT_EQ(pixels.bytes[46], 0);
    EXPECT_EQ(pixels.bytes[48], 255);
}

TEST_F(ColorBitmapTest, ThirtyTwoBitPixelsClearTheFourthByte)
{
    CColorBitmap::SPixels pixels = CColorBitmap::ToPixels(FourPixels(), EFormat::Rgb32);
    // The fourth byte is set to a nonzero value first, so the test shows that recolouring zeroes
    // it.
    pixels.bytes[3] = 0x77;
    CColorBitmap::RecolorPixels(pixels, kRed, kGreen, kBlue);
    EXPECT_EQ(pixels.bytes[0], 0);
    EXPECT_EQ(pixels.bytes[2], 255);
    EXPECT_EQ(pixels.bytes[3], 0);
}

TEST_F(ColorBitmapTest, SameColoursBuildTheCopyOnce)
{
    // The 24-bit format is forced so that the copy is built whatever format the test display has.
    CColorBitmap::SetScreenFormatForTesting(EFormat::Rgb24);
    CColorBitmap bitmap(FourPixels());
    EXPECT_FALSE(bitmap.IsBuilt());
    bitmap.SetColors(kRed, kGreen, kBlue);
    ASSERT_TRUE(bitmap.IsBuilt());
    const wxBitmap first = bitmap.GetBitmap();
    // The same three colours keep the same bitmap; a new on colour builds a new one, whose white
    // pixel then shows green.
    bitmap.SetColors(kRed, kGreen, kBlue);
    EXPECT_TRUE(bitmap.GetBitmap().IsSameAs(first));
    bitmap.SetColors(kGreen, kGreen, kBlue);
    EXPECT_FALSE(bitmap.GetBitmap().IsSameAs(first));
    wxImage shown = bitmap.GetBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetGreen(0, 0), 255);
    EXPECT_EQ(shown.GetRed(0, 0), 0);
}

TEST_F(ColorBitmapTest, PaletteScreenDrawsTheBitmapAsLoaded)
{
    // On an 8-bit palette screen, setting colours builds nothing and the bitmap shows the loaded
    // pixels, so cyan stays cyan.
    CColorBitmap::SetScreenFormatForTesting(EFormat::Palette8);
    CColorBitmap bitmap(FourPixels());
    bitmap.SetColors(kRed, kGreen, kBlue);
    EXPECT_FALSE(bitmap.IsBuilt());
    wxImage shown = bitmap.GetBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetRed(1, 0), 0);
    EXPECT_EQ(shown.GetGreen(1, 0), 255);
}

TEST(DisplayBitmapsTest, EveryArtworkLoadsAtItsSize)
{
    CDisplayBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Load());
    struct SCase
    {
        const char* name;
        wxSize size;
    };
    const SCase cases[] = {{"ZAHL0", {15, 24}},        {"ZAHL9", {15, 24}},    {"ZAHLDOPPEL", {6, 24}},
                           {"ZAHLMINUS", {15, 24}},    {"ZAHLLEER", {15, 24}}, {"ZAHLGROESSER", {5, 24}},
                           {"ZAHLGROESSER1", {5, 24}}, {"MZAHL5", {10, 16}},   {"MLEER", {10, 16}},
                           {"LAP_AN", {15, 8}},        {"REM_AUS", {28, 8}},   {"TRACK", {30, 10}},
                           {"SINGLE", {30, 10}},       {"TOTAL", {30, 10}},    {"TRENNZEICHEN_AN", {7, 1}}};
    for (const SCase& c : cases)
    {
        CColorBitmap* bitmap = bitmaps.Find(c.name);
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(bitmap->GetSize(), c.size) << c.name;
    }
    // Find returns nullptr for any name outside the loaded set.
    EXPECT_EQ(bitmaps.Find("ZAHL10"), nullptr);
    EXPECT_EQ(bitmaps.Find("NOTHING"), nullptr);
}

TEST(DisplayBitmapsTest, ArtworkUsesOnlyTheThreeRecolouredColours)
{
    // Every pixel of every artwork must be cyan, grey or black, the colours that recolouring maps.
    for (const wxString& name : DisplayArtworkNames())
    {
        wxImage image = DrawDisplayArtwork(name);
        ASSERT_TRUE(image.IsOk()) << name;
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
                EXPECT_TRUE(c == wxColour(0, 255, 255) || c == wxColour(128, 128, 128) || c == *wxBLACK)
                    << name << " " << x << "," << y;
            }
        }
    }
    // An eight lights every segment, a one only the right-hand ones.
    wxImage eight = DrawDisplayArtwork("ZAHL8");
    // A red value of 0 marks a cyan pixel and 128 a grey one, since only those two allowed colours
    // have those red values.
    wxImage one = DrawDisplayArtwork("ZAHL1");
    EXPECT_EQ(eight.GetRed(7, 1), 0);    // top segment lit
    EXPECT_EQ(one.GetRed(7, 1), 128);    // top segment unlit
    EXPECT_EQ(one.GetGreen(13, 5), 255); // upper right lit
}

}  // namespace MEL_FILE_LOCAL
