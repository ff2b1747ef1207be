#include "ui/TextPicture.h"

#include <wx/image.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Whether any pixel of the picture has the colour.
bool Shows(const wxBitmap& bitmap, const wxColour& colour)
{
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == colour)
                return true;
        }
    }
    return false;
}
} // namespace

TEST(TextPicture, IsDrawnAgainOnlyWhenTextFontOrColoursChange)
{
    CTextPicture picture;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxBitmap first = picture.Get("Load a CD in the drive ", font, *wxCYAN, *wxBLUE, 13);
    EXPECT_EQ(first.GetHeight(), 13);
    EXPECT_TRUE(Shows(first, *wxBLUE));
    EXPECT_TRUE(Shows(first, *wxCYAN));
    // The same line is the same picture.
    EXPECT_TRUE(picture.Get("Load a CD in the drive ", font, *wxCYAN, *wxBLUE, 13).IsSameAs(first));

    // Each change shows: a longer text is wider, a bold one too, the
    // colours are the new ones.
    const wxBitmap longer = picture.Get("Load a CD in the drive, please ", font, *wxCYAN, *wxBLUE, 13);
    EXPECT_GT(longer.GetWidth(), first.GetWidth());
    font.SetWeight(wxFONTWEIGHT_BOLD);
    EXPECT_GT(picture.Get("Load a CD in the drive ", font, *wxCYAN, *wxBLUE, 13).GetWidth(), first.GetWidth());
    const wxBitmap recoloured = picture.Get("Load a CD in the drive ", font, *wxYELLOW, *wxBLACK, 13);
    EXPECT_TRUE(Shows(recoloured, *wxBLACK));
    EXPECT_FALSE(Shows(recoloured, *wxBLUE));
    EXPECT_EQ(picture.Get("Load a CD in the drive ", font, *wxYELLOW, *wxBLACK, 20).GetHeight(), 20);
}

}  // namespace MEL_FILE_LOCAL
