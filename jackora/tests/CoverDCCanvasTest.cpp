#include "CoverDCCanvas.h"
#include "CoverArea.h"
#include "CoverFontMatch.h"
#include "CoverTestCD.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The page at 0.3 pixels per 0.1 mm (76 dpi): 630 x 891 pixels.
constexpr double kScale = 0.3;

wxColour PixelAt(const wxImage& image, wxPoint at)
{
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// Whether any pixel of the rectangle is darker than mid-grey.
bool HasInk(const wxImage& image, const wxRect& rect)
{
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                return true;
    return false;
}
} // namespace

TEST(CoverFontMatch, WindowsFacesMapToInstalledFonts)
{
    wxString face = MatchCoverFontFace("Times New Roman");
    EXPECT_FALSE(face.empty());
    EXPECT_EQ(MatchCoverFontFace("Times New Roman"), face);
    EXPECT_EQ(MatchCoverFontFace(""), "");
}

TEST_F(CCoverCatalogTest, FrontAndBackDrawOntoAMemoryBitmap)
{
    auto cd = StoreCD("Various Artists", "Summer Hits", true,
                      {{"Nena", "99 Luftballons", 200000}, {"Falco", "Jeanny", 356000}, {"Trio", "Da Da Da", 180000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    CCoverTextBox box(SCoverRect{100, -900, 600, -1000});
    box.m_bTransparent = 0;
    box.m_crBoxBackground = 0x0000FF; // red
    box.m_crBoxFrame = 0x000000;
    box.m_Lines = {"Boxed"};
    layout.m_FrontTextBoxes.push_back(box);

    wxBitmap bitmap(630, 891, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CCoverDCCanvas canvas(dc, kScale);
        CCoverArea front(canvas, layout.m_nFrontX, layout.m_nFrontY, 0, 0);
        front.LayoutFront(layout);
        front.DrawFront(layout);
        CCoverArea back(canvas, layout.m_nBackX, layout.m_nBackY, 0, 0);
        back.LayoutBack(layout);
        back.DrawBack(layout);

        // The artist's rectangle on the device holds its text.
        wxRect artist = canvas.ToDevice(front.GetSecondRect());
        EXPECT_GT(artist.width, 20);
        EXPECT_GT(artist.height, 5);
        dc.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        if (const char* snapshot = getenv("MEL_COVER_SNAPSHOT"))
            image.SaveFile(wxString::FromUTF8(snapshot), wxBITMAP_TYPE_PNG);

        EXPECT_TRUE(HasInk(image, artist));
        // Outlines in black, insides white, the box red.
        EXPECT_EQ(PixelAt(image, canvas.ToDevice(360, -1280 - 600)), *wxBLACK);     // front's left edge
        EXPECT_EQ(PixelAt(image, canvas.ToDevice(400, -1280 - 600)), *wxWHITE);     // inside the front
        EXPECT_EQ(PixelAt(image, canvas.ToDevice(425, -100 - 1000)), *wxBLACK);     // spine's inner edge
        EXPECT_EQ(PixelAt(image, canvas.ToDevice(360 + 150, -1280 - 950)), *wxRED); // inside the box
        // The first row of the track list and the left spine carry text.
        EXPECT_TRUE(HasInk(image, wxRect(canvas.ToDevice(475, -150), canvas.ToDevice(1755, -200))));
        EXPECT_TRUE(HasInk(image, wxRect(canvas.ToDevice(372, -200), canvas.ToDevice(412, -1230))));
        // Nothing beyond the back's right edge.
        EXPECT_FALSE(HasInk(image, wxRect(canvas.ToDevice(1875, -100), canvas.ToDevice(2000, -1280))));
    }
}

}  // namespace MEL_FILE_LOCAL
