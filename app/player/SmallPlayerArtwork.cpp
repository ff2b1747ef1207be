/*
 * Draws the mini player's bitmaps once, into a single shared instance built on the first call to
 * Get. The face is painted with a graphics context: a gradient body, the display's outline, and
 * every button of BuildSmallPlayerButtons with its caption, so the face matches the layout the
 * window hit-tests. The lamps are plain framed 4 x 5 bitmaps.
 */
#include "player/SmallPlayerArtwork.h"

#include "player/SmallPlayerLayout.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>

namespace
{
wxBitmap Lamp(const wxColour& fill, const wxColour& edge)
{
    // The bitmap is filled with fill, then given a one-pixel frame in edge around all 20 pixels.
    wxBitmap bitmap(4, 5, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(fill));
    dc.Clear();
    dc.SetPen(wxPen(edge));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 4, 5);
    return bitmap;
}

// What each button shows: a symbol for the transport, letters for the modes.
wxString Caption(unsigned id)
{
    switch (id)
    {
    case 1307: return wxString::FromUTF8("\u25C0\u25C0");
    case 1308: return wxString::FromUTF8("\u25B6\u25B6");
    case 32780: return wxString::FromUTF8("\u25AE\u25C0");
    case 32779: return wxString::FromUTF8("\u25B6\u25AE");
    case 1309: return wxString::FromUTF8("\u23CF");
    case 32778: return wxString::FromUTF8("\u25CF");
    case 1300: return wxString::FromUTF8("\u25B6");
    case 1302: return wxString::FromUTF8("\u25A0");
    case 1313: return "RP";
    case 1314: return "IN";
    case 1311: return "L/R";
    case 1312: return "SH";
    case 1316: return "PR";
    case 1315: return "AB";
    // Ids without a case, such as 1301, get no caption, so their button is drawn bare.
    default: return wxString();
    }
}

// Mode buttons carry a lamp at their right edge: their caption stays left of it.
bool HasLamp(unsigned id)
{
    return id == 1313 || id == 1314 || id == 1312 || id == 1316 || id == 1315;
}
} // namespace

const CSmallPlayerArtwork& CSmallPlayerArtwork::Get()
{
    // A function-local static is built on the first call, and C++ makes that first build happen
    // once, even across threads.
    static const CSmallPlayerArtwork artwork;
    return artwork;
}

CSmallPlayerArtwork::CSmallPlayerArtwork()
{
    m_LampOn = Lamp(wxColour(80, 255, 80), wxColour(30, 140, 30));
    m_LampOne = Lamp(wxColour(255, 180, 0), wxColour(160, 100, 0));
    m_LampOff = Lamp(wxColour(40, 56, 40), wxColour(24, 30, 24));

    m_Face = wxBitmap(small_player::kWidth, small_player::kHeight, 24);
    wxMemoryDC dc(m_Face);
    dc.SetBackground(wxBrush(wxColour(52, 55, 61)));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // Without a graphics context, the face stays the plain cleared background; the lamps are
    // already made.
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Body with a light top edge.
    gc->SetPen(wxPen(wxColour(20, 21, 24)));
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, small_player::kHeight, wxColour(92, 97, 106),
                                               wxColour(46, 49, 55)));
    gc->DrawRectangle(0, 0, small_player::kWidth - 1, small_player::kHeight - 1);
    // The display's recess around (3, 3)-(195, 55).
    gc->SetPen(wxPen(wxColour(150, 155, 164)));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->DrawRectangle(1.5, 1.5, 195, 55);

    const wxFont font(wxFontInfo(6).Family(wxFONTFAMILY_SWISS).Bold());
    for (const CCDPlayerButton& button : BuildSmallPlayerButtons())
    {
        const wxRect& r = button.m_rect;
        gc->SetPen(wxPen(wxColour(20, 21, 24)));
        gc->SetBrush(gc->CreateLinearGradientBrush(r.x, r.y, r.x, r.GetBottom(), wxColour(118, 123, 132),
                                                   wxColour(64, 68, 75)));
        // Drawing one pixel less in each direction keeps the outline inside the button's
        // rectangle.
        gc->DrawRoundedRectangle(r.x, r.y, r.width - 1, r.height - 1, 2);
        const wxString caption = Caption(button.m_nID);
        if (caption.empty())
            continue;
        gc->SetFont(font, wxColour(222, 226, 232));
        double width = 0, height = 0;
        gc->GetTextExtent(caption, &width, &height);
        // Lamp buttons centre the caption in all but the right 6 pixels: in a 20-wide button it
        // centres in 14.
        const double room = HasLamp(button.m_nID) ? r.width - 6 : r.width;
        gc->DrawText(caption, r.x + (room - width) / 2, r.y + (r.height - height) / 2);
    }
    // The context draws through the DC, so it is destroyed before the bitmap leaves the DC.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
}
