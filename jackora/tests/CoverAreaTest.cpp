/*
 * Tests how CCoverArea lays out and draws a CD cover's front and label onto a CRecordingCanvas,
 * which keeps the texts, shapes and pictures it is given so the tests can check them. SFront binds
 * a layout to an in-memory CD and draws through a fresh area each time. Every call to LayoutFront
 * or LayoutLabel comes before the matching Draw call. The expected numbers are canvas units, with
 * y growing downwards as the values become more negative.
 */
#include "CoverArea.h"
#include "CoverPicture.h"
#include "CoverTestCD.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <wx/image.h>

namespace MEL_FILE_LOCAL {

namespace
{
// A layout bound to an in-memory CD: front artist and title texts as the
// binding sets them.
struct SFront
{
    // The layout points at the cd member below, so an SFront must not be copied or moved while its
    // layout is in use.
    CCoverLayout layout;
    CCD cd;
    CRecordingCanvas canvas;

    SFront(const wxString& artist, const wxString& title)
    {
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        layout.m_pCD = &cd;
        layout.m_FrontArtistStyle.m_strText = artist;
        layout.m_FrontTitleStyle.m_strText = title;
    }

    CCoverArea Draw()
    {
        // The area is anchored at the front origin and gets the printer offsets, so the expected
        // rectangles are the layout coordinates shifted by (360, -1280).
        CCoverArea area(canvas, layout.m_nFrontX, layout.m_nFrontY, layout.m_nPrinterOffsetX, layout.m_nPrinterOffsetY);
        area.LayoutFront(layout);
        area.DrawFront(layout);
        return area;
    }
};

// Writes an 8x8 bitmap into the temporary directory and returns its path, so the file lasts only
// as long as dir.
wxString MakePicture(const CTempDir& dir)
{
    wxImage image(8, 8);
    wxString path = dir.File("cover.bmp");
    image.SaveFile(path, wxBITMAP_TYPE_BMP);
    return path;
}
} // namespace

TEST(CoverFront, ArtistOnTopAndTitleAtTheBottomOfTheTextSquare)
{
    SFront front("ABC", "Best Of");
    CCoverArea area = front.Draw();
    // The front is a 1200 square, and the text square inside it is inset by 50, which gives the
    // artist's position (410, -1330).
    EXPECT_EQ(area.GetFirstRect(), (SCoverRect{360, -1280, 1560, -2480}));
    const CCoverTextStyle* artist = front.canvas.Find("ABC");
    ASSERT_NE(artist, nullptr);
    EXPECT_EQ(wxPoint(artist->m_nX, artist->m_nY), wxPoint(410, -1330));
    const CCoverTextStyle* title = front.canvas.Find("Best Of");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(wxPoint(title->m_nX, title->m_nY), wxPoint(410, -2310)); // 1100 - 120 below the square's top
    // "Best Of" is 7 characters of 60, so the title's rectangle is 420 wide and one 120-high line
    // tall.
    EXPECT_EQ(area.GetThirdRect(), (SCoverRect{410, -2310, 830, -2430}));
    // Drawing writes the computed positions back into the layout's fields.
    EXPECT_EQ(front.layout.m_nTitleY, 98);
    EXPECT_EQ(front.layout.m_nArtistY, 0);
    ASSERT_EQ(front.canvas.m_Shapes.size(), 1u);
    EXPECT_EQ(front.canvas.m_Shapes[0].rect, area.GetFirstRect());
}

TEST(CoverFront, LongTextsAreCutAndHopelessOnesLeftOut)
{
    SFront front(wxString(30, 'A'), "T");
    front.Draw();
    // 60 units a character: 15 characters and "..." fill 1080 of 1100.
    EXPECT_NE(front.canvas.Find(wxString(15, 'A') + "..."), nullptr);

    SFront huge("Giant", "T");
    huge.layout.m_FrontArtistStyle.m_Font.lfHeight = 600; // "G..." alone is 1200 wide
    huge.Draw();
    EXPECT_EQ(huge.canvas.Find("Giant"), nullptr);
    // The only text left is the title, because not even the cut form of the artist fits.
    EXPECT_EQ(huge.canvas.m_Texts.size(), 1u);
}

TEST(CoverFront, FreePositionIsKeptInsideAndWrittenBack)
{
    SFront front("ABCDE", "T"); // 300 units wide
    front.layout.m_FrontArtistStyle.m_nHAlign = kAlignFree;
    front.layout.m_FrontArtistStyle.m_nVAlign = kAlignFree;
    front.layout.m_nArtistX = 100;
    front.layout.m_nArtistY = 20;
    front.Draw();
    // The free X of 100 is expected to be pulled back to 80 so the 300-wide text stays inside,
    // while Y is kept as given.
    EXPECT_EQ(front.layout.m_nArtistX, 80);
    EXPECT_EQ(front.layout.m_nArtistY, 20);
    const CCoverTextStyle* artist = front.canvas.Find("ABCDE");
    ASSERT_NE(artist, nullptr);
    EXPECT_EQ(wxPoint(artist->m_nX, artist->m_nY), wxPoint(360 + 800 + 50, -1280 - 200 - 50));
}

TEST(CoverFront, PictureWithoutTextsKeepsTheTextRectangles)
{
    CTempDir dir;
    CCoverPicture holder;
    SFront front("Artist", "Title");
    front.layout.m_pFrontPicture = &holder;
    front.layout.SetFrontPicture(MakePicture(dir));
    front.layout.m_bFrontTextAndPicture = 0;
    CCoverTextBox box(SCoverRect{100, -100, 500, -300});
    box.m_bTransparent = 0;
    box.m_crBoxBackground = 0x0000FF;
    box.m_Lines = {"box text"};
    front.layout.m_FrontTextBoxes.push_back(box);
    CCoverArea area = front.Draw();
    EXPECT_TRUE(front.canvas.m_Texts.empty());
    EXPECT_NE(area.GetSecondRect(), SCoverRect{});
    EXPECT_NE(area.GetThirdRect(), SCoverRect{});
    ASSERT_EQ(front.canvas.m_Pictures.size(), 1u);
    // The picture's rectangle is expected to be one unit larger than the first rectangle in each
    // direction.
    EXPECT_EQ(front.canvas.m_Pictures[0], (SCoverRect{360, -1280, 1561, -2481}));
    // The box keeps its frame and background.
    ASSERT_EQ(front.canvas.m_Shapes.size(), 2u);
    // The box's own coordinates are shifted by the front origin: 100 + 360 = 460 and -100 - 1280 =
    // -1380.
    EXPECT_EQ(front.canvas.m_Shapes[1].rect, (SCoverRect{460, -1380, 860, -1580}));
    EXPECT_EQ(front.canvas.m_Shapes[1].fill, 0x0000FFu);

    // Without a picture the front texts come back, the box texts do not.
    front.layout.RemoveFrontPicture();
    front.layout.m_bFrontTextAndPicture = 0;
    // Texts are cleared so that Find sees only the second draw, while the recorded shapes keep
    // both draws.
    front.canvas.m_Texts.clear();
    front.Draw();
    EXPECT_NE(front.canvas.Find("Artist"), nullptr);
    EXPECT_EQ(front.canvas.Find("box text"), nullptr);
}

TEST(CoverFront, BordersOffDrawOutlinesInTheFillColour)
{
    SFront front("A", "B");
    front.layout.m_crFrontBackground = 0x00FF00;
    front.layout.ToggleBorders();
    front.Draw();
    ASSERT_EQ(front.canvas.m_Shapes.size(), 1u);
    // With borders toggled off, the outline takes the front's background colour.
    EXPECT_EQ(front.canvas.m_Shapes[0].frame, 0x00FF00u);
}

TEST(CoverFront, PrintingTakesThePrintersMarginsOff)
{
    SFront front("A", "B");
    front.layout.m_nPrinterOffsetX = 50;
    front.layout.m_nPrinterOffsetY = 30;
    front.canvas.m_bPrinting = true;
    CCoverArea area = front.Draw();
    // When printing, the offsets are taken off: 360 - 50 = 310, and -1280 + 30 = -1250.
    EXPECT_EQ(area.GetFirstRect(), (SCoverRect{310, -1250, 1510, -2450}));
}

TEST(CoverTextBoxes, LinesThatFitAlignedInTheBox)
{
    SFront front("A", "B");
    CCoverTextBox box(SCoverRect{100, -100, 900, -200}); // 100 high
    box.m_Style.m_Font.lfHeight = 40;
    box.m_Style.m_nVAlign = kAlignBottom;
    box.m_Style.m_nHAlign = kAlignRight;
    box.m_Lines = {"one", "two", "three"};
    front.layout.m_FrontTextBoxes.push_back(box);
    front.Draw();
    const CCoverTextStyle* one = front.canvas.Find("one");
    const CCoverTextStyle* two = front.canvas.Find("two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(front.canvas.Find("three"), nullptr);
    // Two 40-high lines fill 80 of the box's 100, so "three" would need 120 and is left out.
    // Aligning to the bottom leaves 20 units above the lines.
    EXPECT_EQ(one->m_nY, -100 - 1280 - 20); // 20 units free above
    EXPECT_EQ(two->m_nY, -100 - 1280 - 20 - 40);
    EXPECT_EQ(one->m_nX, 360 + 100 + 800 - 60); // right-aligned: 3 characters of 20
}

TEST(CoverTextBoxes, CDBoxesFollowTheBoundCD)
{
    SFront front("First Artist", "Title");
    CCoverTextBox box(SCoverRect{0, 0, 1000, -100});
    // A kCDArtist box takes its text from the bound CD each time it is drawn, not from m_Lines.
    box.m_nKind = CCoverTextBox::kCDArtist;
    front.layout.m_FrontTextBoxes.push_back(box);
    front.Draw();
    EXPECT_NE(front.canvas.Find("First Artist"), nullptr);
    front.cd.GetArtist()->m_szArtistName = "Second";
    front.canvas.m_Texts.clear();
    front.Draw();
    EXPECT_NE(front.canvas.Find("Second"), nullptr);
}

TEST(CoverLabel, CircleHoleAndCentredBoxes)
{
    SFront front("Various", "Hits");
    CCoverArea area(front.canvas, front.layout.m_nLabelX, front.layout.m_nLabelY, 0, 0);
    area.LayoutLabel(front.layout);
    area.DrawLabel(front.layout);
    ASSERT_EQ(front.canvas.m_Shapes.size(), 2u);
    EXPECT_TRUE(front.canvas.m_Shapes[0].ellipse);
    // The label circle is 1180 across. The hole, 410 across, shares its centre at x = 1050.
    EXPECT_EQ(front.canvas.m_Shapes[0].rect, (SCoverRect{460, -100, 1640, -1280}));
    EXPECT_EQ(front.canvas.m_Shapes[1].rect, (SCoverRect{845, -485, 1255, -895}));
    const CCoverTextStyle* artist = front.canvas.Find("Various");
    ASSERT_NE(artist, nullptr);
    // 7 characters of 40 centred in 900; one line of 80 centred in 100.
    EXPECT_EQ(wxPoint(artist->m_nX, artist->m_nY), wxPoint(460 + 150 + 310, -250 - 100 - 10));
    EXPECT_NE(front.canvas.Find("Hits"), nullptr);
}

}  // namespace MEL_FILE_LOCAL
