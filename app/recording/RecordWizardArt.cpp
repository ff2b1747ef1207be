/*
 * Paints the recording wizard's side picture into a 116 by 300 bitmap through a memory DC. It
 * draws a vertical blue gradient, then a disc of three nested circles centred 90 pixels down, then
 * a white wave across the lower part.
 */
#include "RecordWizardArt.h"

#include <wx/dcmemory.h>

#include <cmath>

wxBitmap RecordWizardBitmap()
{
    constexpr int kWidth = 116;
    constexpr int kHeight = 300;
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(20, 40, 110), wxColour(90, 150, 220), wxSOUTH);
    // The disc with its label ring and hole.
    const wxPoint centre(kWidth / 2, 90);
    dc.SetPen(wxPen(wxColour(200, 200, 210), 1));
    dc.SetBrush(wxBrush(wxColour(225, 228, 235)));
    dc.DrawCircle(centre, 46);
    dc.SetBrush(wxBrush(wxColour(170, 190, 230)));
    dc.DrawCircle(centre, 18);
    dc.SetBrush(wxBrush(wxColour(40, 70, 140)));
    dc.DrawCircle(centre, 6);
    // The sound wave the tracks become.
    dc.SetPen(wxPen(*wxWHITE, 2));
    wxPoint last(8, 200);
    for (int x = 8; x < kWidth - 8; x += 2)
    {
        // The product of a fast and a slow sine makes a wave whose swing grows and shrinks along
        // the width. It never strays more than 26 pixels from the line at y 200.
        const double amplitude = 26.0 * std::sin(x / 9.0) * std::sin(x / 37.0);
        const wxPoint next(x, 200 + static_cast<int>(amplitude));
        dc.DrawLine(last, next);
        last = next;
    }
    // Deselecting the bitmap from the DC lets it be returned and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
