/*
 * Checks picture loading, picture geometry and the drawing helpers, using images written into a
 * temporary folder and drawn onto white memory canvases. The helper images carry colour marks,
 * either red with a blue last column or red and blue halves, so that a sampled pixel shows where a
 * picture landed and how it was scaled. The fixture points the fake app services' string lookup at
 * the string table, so load failures give readable message-box text. wxTEST_DIALOG with
 * CExpectMessageBox catches those boxes instead of showing them. The geometry tests call the pure
 * functions directly.
 */
#include "Picture.h"
#include "Drawing.h"
#include "ExpectMessageBox.h"
#include "PictureGeometry.h"

#include "FakeAppServices.h"
#include "TempDir.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Rendered pixels are compared exactly with these colours; pictures that went through lossy coding
// are compared with Near instead.
const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kWhite(255, 255, 255);

// A picture of the given size: red, with a blue right-most column, so that
// the picture's edges show where it was drawn.
wxImage MakeImage(int width, int height)
{
    wxImage image(width, height);
    // The whole picture is painted red first and the last column is then overwritten blue;
    // swapping the two calls would leave it all red. For width 32 the blue column is x = 31.
    image.SetRGB(wxRect(0, 0, width, height), 255, 0, 0);
    image.SetRGB(wxRect(width - 1, 0, 1, height), 0, 0, 255);
    return image;
}

// Left half red, right half blue: survives lossy coding and scaling.
wxImage MakeHalvesImage(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width / 2, height), 255, 0, 0);
    // width - width / 2 covers odd widths as well: for width 5, red takes columns 0..1 and blue
    // takes 2..4.
    image.SetRGB(wxRect(width / 2, 0, width - width / 2, height), 0, 0, 255);
    return image;
}

// Draws with draw into a white canvas and gives back the pixels.
template <typename Draw> wxImage Render(int width, int height, Draw draw)
{
    wxBitmap canvas(width, height, 24);
    {
        // The inner scope destroys the DC before ConvertToImage runs, so the bitmap is no longer
        // selected into it when it is read.
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return canvas.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    // Builds the colour from the three channels only; any alpha is ignored.
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Near(const wxColour& a, const wxColour& b)
{
    // A gap of less than 40 per channel absorbs JPEG and scaling changes: for example (230, 20,
    // 15) still counts as red.
    return std::abs(a.Red() - b.Red()) < 40 && std::abs(a.Green() - b.Green()) < 40 &&
           std::abs(a.Blue() - b.Blue()) < 40;
}

// Writes a 24-bit uncompressed Targa file by hand.
bool WriteTarga(const wxString& path, const wxImage& image)
{
    // The 18-byte Targa header starts as all zeros; only the fields set below differ.
    std::string bytes(18, '\0');
    bytes[2] = 2; // true colour, uncompressed
    // Width and height are little-endian 16-bit fields: width 300 gives the bytes 0x2C, 0x01.
    bytes[12] = static_cast<char>(image.GetWidth() & 0xFF);
    bytes[13] = static_cast<char>(image.GetWidth() >> 8);
    bytes[14] = static_cast<char>(image.GetHeight() & 0xFF);
    bytes[15] = static_cast<char>(image.GetHeight() >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20; // rows from the top
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Each pixel is stored as blue, green, red, and the rows run top to bottom because of
            // the descriptor bit set above.
            bytes += static_cast<char>(image.GetBlue(x, y));
            bytes += static_cast<char>(image.GetGreen(x, y));
            bytes += static_cast<char>(image.GetRed(x, y));
        }
    }
    return WriteTestFile(path, bytes);
}

class PictureTest : public testing::Test
{
protected:
    PictureTest()
    {
        // The second argument false picks the non-German strings, which FailedLoads compares word
        // for word.
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    }
    CFakeAppServices m_app;
    CTempDir m_temp;
};
} // namespace

// The format comes only from the last extension, in any letter case. ".jpeg" and ".tiff" are not
// recognised, and a dot in a folder name counts for nothing with either separator.
TEST_F(PictureTest, FormatFromExtension)
{
    const std::pair<const char*, int> cases[] = {
        {"cover.bmp", CPicture::kBmp},
        {"C:\\covers\\COVER.DIB", CPicture::kBmp},
        {"/covers/front.Jpg", CPicture::kJpeg},
        {"scan.pcx", CPicture::kPcx},
        {"art.TGA", CPicture::kTarga},
        {"page.tif", CPicture::kTiff},
        {"photo.jpeg", CPicture::kNone},
        {"page.tiff", CPicture::kNone},
        {"cover", CPicture::kNone},
        {"/covers.jpg/cover", CPicture::kNone},
        {"C:\\covers.jpg\\cover", CPicture::kNone},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(CPicture::GetPictureFormat(path), format) << path;
}

TEST_F(PictureTest, LoadsEveryFormat)
{
    wxImage source = MakeHalvesImage(32, 16);
    const std::pair<const char*, wxBitmapType> written[] = {
        {"p.bmp", wxBITMAP_TYPE_BMP},
        {"p.jpg", wxBITMAP_TYPE_JPEG},
        {"p.pcx", wxBITMAP_TYPE_PCX},
        {"p.tif", wxBITMAP_TYPE_TIFF},
    };
    std::vector<wxString> files;
    for (const auto& [name, type] : written)
    {
        ASSERT_TRUE(source.SaveFile(m_temp.File(name), type)) << name;
        files.push_back(m_temp.File(name));
    }
    // The Targa file is written by WriteTarga instead of SaveFile.
    ASSERT_TRUE(WriteTarga(m_temp.File("p.tga"), source));
    files.push_back(m_temp.File("p.tga"));
    // A copy of the BMP with an upper-case ".DIB" extension checks the second BMP extension.
    ASSERT_TRUE(wxCopyFile(m_temp.File("p.bmp"), m_temp.File("p.DIB")));
    files.push_back(m_temp.File("p.DIB"));

    for (const wxString& file : files)
    {
        SCOPED_TRACE(file);
        CPicture picture;
        // Load returns 1 on success and 0 on failure.
        ASSERT_EQ(picture.Load(file), 1);
        EXPECT_EQ(picture.GetWidth(), 32u);
        EXPECT_EQ(picture.GetHeight(), 16u);
        ASSERT_NE(picture.GetImage(), nullptr);
        // Only the corners are sampled, and with Near, because JPEG changes colours: red at (0, 0)
        // and blue at (31, 15).
        EXPECT_TRUE(Near(PixelAt(*picture.GetImage(), 0, 0), kRed));
        EXPECT_TRUE(Near(PixelAt(*picture.GetImage(), 31, 15), kBlue));
    }
}

TEST_F(PictureTest, FailedLoads)
{
    // A valid JPEG under ".jpeg", an extension the format check rejects, and a ".JPG" whose
    // content passes the extension check but fails to decode.
    ASSERT_TRUE(MakeImage(4, 4).SaveFile(m_temp.File("photo.jpeg"), wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(WriteTestFile(m_temp.File("broken.JPG"), "this is no picture"));

    wxString message;
    CPicture picture;
    // Unknown extensions and missing files fail without a message.
    wxTEST_DIALOG(EXPECT_EQ(picture.Load(m_temp.File("photo.jpeg")), 0), CExpectMessageBox(&message).Optional());
    // Optional lets the check pass when no box appears; message stays empty in that case.
    wxTEST_DIALOG(EXPECT_EQ(picture.Load(m_temp.File("missing.jpg")), 0), CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(picture.GetImage(), nullptr);

    // A file the decoder refuses: message 444, unless quiet.
    wxTEST_DIALOG(EXPECT_EQ(picture.Load(m_temp.File("broken.JPG")), 0), CExpectMessageBox(&message));
    EXPECT_EQ(message, "This graphic format is not supported.");
    message.clear();
    // A nonzero m_bQuiet suppresses the box for the same decode failure.
    picture.m_bQuiet = 1;
    wxTEST_DIALOG(EXPECT_EQ(picture.Load(m_temp.File("broken.JPG")), 0), CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty());
}

TEST(PictureGeometryTest, FitKeepsProportionsInsideTheTarget)
{
    struct SCase
    {
        int targetWidth, targetHeight, pictureWidth, pictureHeight;
        wxSize fitted;
    };
    // Scaling uses the smaller of the two ratios and drops fractions: 300x100 into 100x100 uses
    // 1/3 and gives 100x33. A small picture is scaled up, so 30x30 fills 90x90.
    const SCase cases[] = {
        {100, 100, 200, 100, wxSize(100, 50)}, {100, 100, 100, 200, wxSize(50, 100)},
        {100, 20, 200, 100, wxSize(40, 20)}, // wide picture, flat target: height limits
        {20, 100, 100, 200, wxSize(20, 40)}, // tall picture, narrow target: width limits
        {100, 100, 300, 100, wxSize(100, 33)}, {90, 90, 30, 30, wxSize(90, 90)},
    };
    for (const SCase& c : cases)
    {
        wxSize fitted = FitPictureSize(c.targetWidth, c.targetHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(fitted, c.fitted) << c.targetWidth << "x" << c.targetHeight << " " << c.pictureWidth << "x"
                                    << c.pictureHeight;
        EXPECT_LE(fitted.x, c.targetWidth);
        EXPECT_LE(fitted.y, c.targetHeight);
    }
}

TEST(PictureGeometryTest, TilesDoNotOverlap)
{
    // Tiles step by the tile size from the start corner, giving columns at 10, 42, 74 and 106. The
    // last column runs past the area's right side (106 + 32 = 138) rather than being shortened.
    std::vector<wxRect> tiles = PatternTiles(10, 20, 110, 60, 32, 32);
    ASSERT_EQ(tiles.size(), 8u); // 4 columns, 2 rows
    EXPECT_EQ(tiles[0], wxRect(10, 20, 32, 32));
    EXPECT_EQ(tiles[1], wxRect(42, 20, 32, 32));
    EXPECT_EQ(tiles[3], wxRect(106, 20, 32, 32));
    EXPECT_EQ(tiles[4], wxRect(10, 52, 32, 32));
    // A zero tile width yields no tiles at all.
    EXPECT_TRUE(PatternTiles(0, 0, 100, 100, 0, 32).empty());
}

TEST(PictureGeometryTest, CutTextToWidth)
{
    auto tenPerCharacter = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };
    // The text fits only within width - 2 in the measure's units. At 101 the room is 99, so "Abbey
    // R..." (100) is too long and "Abbey ..." (90) is kept; at 62, "Abb..." takes exactly 60.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Abbey Road", 29, ""},            // "..." does not fit
        {"Abbey Road", 102, "Abbey Road"}, // fits in width - 2
        {"Abbey Road", 101, "Abbey ..."},
        {"Abbey Road", 62, "Abb..."},
        {"Abbey Road", 31, ""}, // nothing is left before the "..."
    };
    for (const auto& [text, width, result] : cases)
    {
        wxString cut = text;
        EXPECT_EQ(CutTextToWidth(cut, width, tenPerCharacter), result) << width;
    }
}

TEST_F(PictureTest, DrawsStretchedAndFitted)
{
    ASSERT_TRUE(MakeHalvesImage(200, 100).SaveFile(m_temp.File("wide.bmp"), wxBITMAP_TYPE_BMP));
    CPicture picture;
    ASSERT_EQ(picture.Load(m_temp.File("wide.bmp")), 1);

    // The 200x100 picture fitted into 100x100 becomes 100x50 at the top, so row 49 ends blue and
    // row 50 stays white.
    wxImage fitted = Render(100, 100, [&](wxDC& dc) { picture.Draw(dc, 0, 0, 100, 100, CPicture::kKeepAspectRatio); });
    EXPECT_EQ(PixelAt(fitted, 0, 0), kRed);
    EXPECT_EQ(PixelAt(fitted, 99, 49), kBlue);
    EXPECT_EQ(PixelAt(fitted, 0, 50), kWhite);

    // Stretched, the picture fills all 100 rows. The sampled corners lie far from the red-blue
    // boundary, so exact colours hold after scaling.
    wxImage stretched = Render(100, 100, [&](wxDC& dc) { picture.Draw(dc, wxRect(0, 0, 100, 100), 0); });
    EXPECT_EQ(PixelAt(stretched, 0, 99), kRed);
    EXPECT_EQ(PixelAt(stretched, 99, 99), kBlue);
}

TEST_F(PictureTest, PatternTilesAtThePictureSize)
{
    ASSERT_TRUE(MakeImage(32, 32).SaveFile(m_temp.File("tile.bmp"), wxBITMAP_TYPE_BMP));
    // The 32x32 tiles start at x = 0, 32, 64 and 96, and the area is 100x40.
    wxImage drawn =
        Render(120, 60, [&](wxDC& dc) { DrawPatternRectangle(dc, m_temp.File("tile.bmp"), 0, 0, 100, 40); });
    // Each tile's blue edge column stays: the next tile starts right after it.
    for (int x : {31, 63, 95})
        EXPECT_EQ(PixelAt(drawn, x, 10), kBlue) << x;
    // The fourth tile's blue column would be at x = 127, past the cut at 100, so x = 99 stays red.
    // Row 35 lies in the second tile row, which starts at 32 and is cut at 40.
    for (int x : {0, 32, 64, 96, 99})
        EXPECT_EQ(PixelAt(drawn, x, 35), kRed) << x;
    // Cut at the rectangle's edge.
    EXPECT_EQ(PixelAt(drawn, 100, 10), kWhite);
    EXPECT_EQ(PixelAt(drawn, 10, 40), kWhite);

    wxImage nothing =
        Render(20, 20, [&](wxDC& dc) { DrawPatternRectangle(dc, m_temp.File("none.bmp"), 0, 0, 20, 20); });
    // A missing file draws nothing, so the canvas stays white.
    EXPECT_EQ(PixelAt(nothing, 10, 10), kWhite);
}

TEST(DrawingTest, SunkenFrameAndBitmaps)
{
    wxImage frame = Render(20, 20, [](wxDC& dc) { Draw3DSunken(dc, wxRect(2, 2, 10, 10)); });
    // The sunken frame is grey (0x80) on its left and top edges and white on its right and bottom
    // edges. Here the right edge is at x = 2 + 10 = 12.
    EXPECT_EQ(PixelAt(frame, 2, 6), wxColour(0x80, 0x80, 0x80)); // left
    EXPECT_EQ(PixelAt(frame, 6, 2), wxColour(0x80, 0x80, 0x80)); // top
    EXPECT_EQ(PixelAt(frame, 12, 6), kWhite);                    // right
    wxImage background = Render(20, 20,
                                [](wxDC& dc)
                                {
                                    // A black background makes the white bottom edge visible and
                                    // shows that the frame's inside is left unpainted.
                                    dc.SetBackground(*wxBLACK_BRUSH);
                                    dc.Clear();
                                    Draw3DSunken(dc, 2, 2, 10, 10);
                                });
    EXPECT_EQ(PixelAt(background, 6, 12), kWhite); // bottom
    EXPECT_EQ(PixelAt(background, 6, 6), wxColour(0, 0, 0));

    wxBitmap bitmap(MakeImage(4, 4));
    wxImage drawn = Render(20, 20,
                           [&](wxDC& dc)
                           {
                               // The 4x4 picture drawn at (5, 5) covers 5..8, with its blue column
                               // at x = 8 and white at 9. Stretched into (10, 10, 8, 8), it has
                               // red at x = 10 and blue at 17.
                               DrawBitmap(dc, bitmap, 5, 5);
                               DrawStretchBitmap(dc, bitmap, wxRect(10, 10, 8, 8));
                           });
    EXPECT_EQ(PixelAt(drawn, 5, 5), kRed);
    EXPECT_EQ(PixelAt(drawn, 8, 8), kBlue);
    EXPECT_EQ(PixelAt(drawn, 9, 9), kWhite);
    EXPECT_EQ(PixelAt(drawn, 17, 17), kBlue);
    EXPECT_EQ(PixelAt(drawn, 10, 17), kRed);
}

TEST(DrawingTest, ConvertRGBToDevice)
{
    int first = 0, second = 0, third = 0;
    // The first output takes the colour's top byte (blue, by the comment below) and the third
    // takes the low byte (red). Each is scaled as value * max / 255, and the fraction is dropped:
    // green 128 with max 31 gives 15.56, which becomes 15.
    ConvertRGBToDevice(0xFFFFFF, first, 31, second, 63, third, 31);
    EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(31, 63, 31));
    ConvertRGBToDevice(0x0080FF, first, 31, second, 31, third, 31); // red 255, green 128, blue 0
    EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(0, 15, 31));
    ConvertRGBToDevice(0x102030, first, 255, second, 255, third, 255);
    EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(0x10, 0x20, 0x30));
}

TEST(DrawingTest, ResourceBitmapsWithTheirPalette)
{
    wxImage face(2, 2);
    unsigned char reds[] = {0, 255}, greens[] = {0, 0}, blues[] = {0, 0};
    face.SetPalette(wxPalette(2, reds, greens, blues));
    // The loader returns the two-colour palette image only for "385" and an empty image for any
    // other name.
    SetBitmapResourceLoader([&](const wxString& name) { return name == "385" ? face : wxImage(); });

    wxPalette palette;
    wxBitmap bitmap = LoadResourceBitmap("385", &palette);
    EXPECT_TRUE(bitmap.IsOk());
    ASSERT_TRUE(palette.IsOk());
    EXPECT_EQ(palette.GetColoursCount(), 2);
    EXPECT_FALSE(LoadResourceBitmap("RED_LIGHT_ON", &palette).IsOk());

    int colours = -1;
    // An image without a palette gives an invalid palette, and the count is written as 0 over the
    // -1.
    EXPECT_FALSE(CreateDIBPalette(MakeImage(2, 2), &colours).IsOk());
    EXPECT_EQ(colours, 0);
    // The loader is cleared because its lambda holds face by reference, which dies with this test.
    SetBitmapResourceLoader(nullptr);
}

TEST(DrawingTest, CutLengthMeasuresInTheDc)
{
    wxBitmap canvas(10, 10);
    wxMemoryDC dc(canvas);
    wxString text = "Abbey Road";
    int full = dc.GetTextExtent(text).x;
    // cut_length measures in the DC's font and keeps the same width - 2 rule: the full extent plus
    // 2 fits.
    EXPECT_EQ(cut_length(dc, text, full + 2), "Abbey Road");
    EXPECT_EQ(cut_length(dc, text, dc.GetTextExtent("...").x - 1), "");
    // Set again so that the third call starts from the full title.
    text = "Abbey Road";
    wxString cut = cut_length(dc, text, full - 1);
    EXPECT_TRUE(cut.EndsWith("...")) << cut;
    // The cut text ends in "..." and is no wider than the limit.
    EXPECT_LE(dc.GetTextExtent(cut).x, full - 1);
}

}  // namespace MEL_FILE_LOCAL
