/*
 * Draws the wizard's side picture into a 140 by 280 bitmap: a vertical blue gradient, and on it a
 * white sheet with two columns of lines and a disc drawn partly over the sheet.
 */
#include "exchange/export/ExportWizardPicture.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>

wxBitmap DrawExportWizardPicture()
{
    constexpr int kWidth = 140;
    constexpr int kHeight = 280;
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(24, 52, 120), wxColour(90, 140, 210), wxDOWN);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // Without a graphics context only the gradient is drawn.
    if (gc)
    {
        // The sheet of text, its lines split in columns.
        gc->SetPen(wxPen(wxColour(150, 150, 150)));
        gc->SetBrush(*wxWHITE_BRUSH);
        gc->DrawRectangle(40, 120, 80, 110);
        gc->SetPen(wxPen(wxColour(60, 60, 60), 2));
        // A row every 12 pixels from y 135 up to 219: eight rows, each split into a short and a
        // long line.
        for (int y = 135; y < 220; y += 12)
        {
            gc->StrokeLine(48, y, 72, y);
            gc->StrokeLine(78, y, 112, y);
        }
        // The CD, partly over the sheet.
        gc->SetPen(wxPen(wxColour(120, 120, 140)));
        gc->SetBrush(wxBrush(wxColour(215, 220, 232)));
        // Three circles share the centre (57, 95): the disc, its inner ring, and the hole filled
        // with the gradient's top colour.
        gc->DrawEllipse(12, 50, 90, 90);
        gc->SetBrush(wxBrush(wxColour(180, 200, 235)));
        gc->DrawEllipse(37, 75, 40, 40);
        gc->SetBrush(wxBrush(wxColour(24, 52, 120)));
        gc->DrawEllipse(50, 88, 14, 14);
    }
    // The bitmap is released from the memory DC before it is returned, so it holds the finished
    // drawing.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
