/*
 * Draws the pictures at run time with wxGraphicsContext. Each public function hands a lambda to
 * DrawPicture, which creates a 24-bit bitmap, a memory DC and a graphics context, runs the lambda
 * and converts the bitmap into a wxImage. The splash and closing pictures share the dark gradient
 * background, the CD disc and centred text lines. The icon draws the disc on a white square and
 * then masks the white out.
 */
#include "shell/ProductArtwork.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

namespace
{
// A CD seen from above: a silver disc with a shimmer ring and the hole.
void DrawDisc(wxGraphicsContext& gc, double cx, double cy, double radius)
{
    gc.SetPen(wxPen(wxColour(90, 90, 110), 1));
    // The gradient's light focus sits a third of the radius up and to the left of the centre, so
    // the disc looks lit from that side.
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - radius / 3, cy - radius / 3, cx, cy, radius,
                                             wxColour(250, 250, 255), wxColour(150, 160, 185)));
    gc.DrawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
    // Four translucent colours (alpha 110), drawn as concentric rings, make the shimmer.
    const wxColour rings[] = {wxColour(255, 120, 120, 110), wxColour(255, 230, 120, 110),
                              wxColour(120, 230, 140, 110), wxColour(120, 170, 255, 110)};
    double ring = radius * 0.9;
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const wxColour& colour : rings)
    {
        // The pen width grows with the disc but never drops below 1 pixel. Radius 72 gives 72 / 14
        // = 5, while radius 10 gives 0, which is raised to 1.
        gc.SetPen(wxPen(colour, std::max(1, static_cast<int>(radius / 14))));
        gc.DrawEllipse(cx - ring, cy - ring, 2 * ring, 2 * ring);
        // Each ring is a ninth of the radius smaller than the one before. For radius 72 the rings
        // lie at 64.8, 56.8, 48.8 and 40.8, all outside the label at 24.48.
        ring -= radius / 9;
    }
    gc.SetPen(wxPen(wxColour(90, 90, 110), 1));
    gc.SetBrush(wxBrush(wxColour(200, 205, 215)));
    const double label = radius * 0.34;
    gc.DrawEllipse(cx - label, cy - label, 2 * label, 2 * label);
    gc.SetBrush(wxBrush(wxColour(30, 30, 60)));
    const double hole = radius * 0.1;
    gc.DrawEllipse(cx - hole, cy - hole, 2 * hole, 2 * hole);
}

template <typename Draw> wxImage DrawPicture(int width, int height, Draw draw)
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        // Without a graphics context nothing is drawn, and the bitmap is converted as it was
        // created.
        if (gc)
            draw(*gc, width, height);
    }
    return bitmap.ConvertToImage();
}

void DrawBackground(wxGraphicsContext& gc, int width, int height)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, height, wxColour(20, 40, 110), wxColour(5, 5, 25)));
    gc.DrawRectangle(0, 0, width, height);
}

void DrawCentredText(wxGraphicsContext& gc, const wxString& text, double centreX, double y)
{
    double width = 0;
    double height = 0;
    gc.GetTextExtent(text, &width, &height);
    // Only the measured width is used. y is the top of the text and centreX its middle.
    gc.DrawText(text, centreX - width / 2, y);
}
} // namespace

wxImage DrawSplashPicture()
{
    return DrawPicture(400, 247,
                       [](wxGraphicsContext& gc, int width, int height)
                       {
                           DrawBackground(gc, width, height);
                           DrawDisc(gc, 92, 123, 72);
                           gc.SetFont(wxFont(wxFontInfo(30).Family(wxFONTFAMILY_SWISS).Bold()), *wxWHITE);
                           // The text column is centred at x 282, to the right of the disc, which
                           // spans x 20 to 164 (92 ± 72).
                           DrawCentredText(gc, "Melvora", 282, 62);
                           gc.SetFont(wxFont(wxFontInfo(22).Family(wxFONTFAMILY_SWISS).Bold()),
                                      wxColour(255, 210, 80));
                           DrawCentredText(gc, "2001", 282, 108);
                           gc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), wxColour(190, 200, 230));
                           DrawCentredText(gc, "CD-Spieler und CD-Katalog", 282, 152);
                           DrawCentredText(gc, "Korvel Software", 282, 210);
                       });
}

wxImage DrawClosingPicture()
{
    return DrawPicture(384, 247,
                       [](wxGraphicsContext& gc, int width, int height)
                       {
                           DrawBackground(gc, width, height);
                           // The disc is centred horizontally: width 384 puts it at x 192,
                           // spanning 122 to 262.
                           DrawDisc(gc, width / 2.0, 105, 70);
                           gc.SetFont(wxFont(wxFontInfo(16).Family(wxFONTFAMILY_SWISS).Bold()), *wxWHITE);
                           DrawCentredText(gc, "Danke!", width / 2.0, 190);
                       });
}

wxImage DrawProgramIcon(int size)
{
    wxImage icon = DrawPicture(size, size,
                               [](wxGraphicsContext& gc, int width, int)
                               {
                                   gc.SetPen(*wxTRANSPARENT_PEN);
                                   gc.SetBrush(*wxWHITE_BRUSH);
                                   gc.DrawRectangle(0, 0, width, width);
                                   // The radius is one pixel less than half the size, so the
                                   // outline stays inside the square. Size 32 gives radius 15
                                   // centred at 16.
                                   DrawDisc(gc, width / 2.0, width / 2.0, width / 2.0 - 1);
                               });
    // White corners become transparent.
    icon.SetMaskColour(255, 255, 255);
    return icon;
}
