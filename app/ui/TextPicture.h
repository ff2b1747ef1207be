#pragma once

// A line of text drawn once into a bitmap: a line that scrolls copies the
// picture on each step instead of laying the text out again.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class CTextPicture
{
public:
    // The text in the font and colour on the background colour, as high as
    // asked and as wide as the text; drawn anew only when one of them changed.
    const wxBitmap& Get(const wxString& text, const wxFont& font, const wxColour& fore, const wxColour& back,
                        int height);

private:
    wxBitmap m_bitmap;
    wxString m_text;
    wxFont m_font;
    wxColour m_fore;
    wxColour m_back;
    int m_height = 0;
};
