/*
 * Draws a 72x96 miniature page for a print type on a white bitmap: a black border, a title stroke,
 * then grey strokes laid out by type. PrintLongCDList gets three blocks, each with a rule and four
 * two-column rows. PrintCDSheets gets a tinted cover box beside five lines, a rule and ten table
 * rows. Every other type gets a header rule with seventeen three-column rows.
 */
#include "exchange/print/PrintTypePicture.h"

#include "exchange/print/CatalogPrinter.h"

#include <wx/dcmemory.h>

wxBitmap MakePrintTypePicture(int printType)
{
    wxBitmap bitmap(72, 96);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 72, 96);
    dc.SetPen(wxPen(wxColour(90, 90, 90)));
    dc.DrawLine(18, 8, 54, 8); // the title
    switch (printType)
    {
    case PrintLongCDList:
        // Blocks lie 25 pixels apart: the last block starts at 68 and its last row is at 84,
        // inside the 96-pixel frame.
        for (int block = 0; block < 3; ++block)
        {
            const int top = 18 + block * 25;
            dc.DrawLine(6, top, 66, top);
            for (int line = 1; line < 5; ++line)
            {
                dc.DrawLine(8, top + line * 4, 24, top + line * 4);
                dc.DrawLine(30, top + line * 4, 60, top + line * 4);
            }
        }
        break;
    case PrintCDSheets:
        dc.SetBrush(wxBrush(wxColour(200, 200, 230)));
        dc.DrawRectangle(6, 16, 26, 22);
        for (int line = 0; line < 5; ++line)
            dc.DrawLine(36, 18 + line * 4, 66, 18 + line * 4);
        dc.DrawLine(6, 44, 66, 44);
        for (int line = 0; line < 10; ++line)
            dc.DrawLine(8, 50 + line * 4, 64, 50 + line * 4);
        break;
    default:
        dc.DrawLine(6, 16, 66, 16);
        for (int line = 0; line < 17; ++line)
        {
            dc.DrawLine(6, 20 + line * 4, 26, 20 + line * 4);
            dc.DrawLine(30, 20 + line * 4, 52, 20 + line * 4);
            dc.DrawLine(56, 20 + line * 4, 66, 20 + line * 4);
        }
        break;
    }
    // The bitmap is deselected from the memory DC before it is returned, so it can be used
    // elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
