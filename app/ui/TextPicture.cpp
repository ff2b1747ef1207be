/*
 * Caches one rendered line of text as a bitmap and redraws only when the text, font, colours or
 * height differ from the last call. The reference returned is always to the member bitmap.
 */
#include "ui/TextPicture.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>

#include <algorithm>

const wxBitmap& CTextPicture::Get(const wxString& text, const wxFont& font, const wxColour& fore, const wxColour& back,
                                  int height)
{
    if (m_bitmap.IsOk() && text == m_text && font == m_font && fore == m_fore && back == m_back && height == m_height)
        return m_bitmap;
    // The DC needs a selected bitmap to measure text in the font before the real width is known.
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    const int width = std::max(dc.GetTextExtent(text).x, 1);
    // Width and height are at least 1, so an empty text or a zero height still yields a valid
    // bitmap.
    m_bitmap = wxBitmap(width, std::max(height, 1), 24);
    dc.SelectObject(m_bitmap);
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(fore);
    dc.DrawText(text, 0, 0);
    // The bitmap is deselected so that it can be drawn from elsewhere.
    dc.SelectObject(wxNullBitmap);
    m_text = text;
    m_font = font;
    m_fore = fore;
    m_back = back;
    m_height = height;
    return m_bitmap;
}
