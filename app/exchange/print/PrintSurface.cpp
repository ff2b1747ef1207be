/*
 * Two layout helpers for print surfaces: text that is split into tab-separated cells and drawn
 * cell by cell, and conversion from points to device units.
 */
#include "exchange/print/PrintSurface.h"

#include <wx/tokenzr.h>

#include <cstdlib>

void DrawTabbedText(IPrintSurface& surface, int x, int y, const wxString& text, const std::vector<int>& tabStops,
                    int origin)
{
    // wxTOKEN_RET_EMPTY_ALL keeps empty cells, so in "a\t\tb" the text "b" still moves past two
    // tab stops.
    wxStringTokenizer cells(text, "\t", wxTOKEN_RET_EMPTY_ALL);
    int position = x;
    bool first = true;
    while (cells.HasMoreTokens())
    {
        const wxString cell = cells.GetNextToken();
        if (!first)
        {
            for (int stop : tabStops)
            {
                // For example, with origin 100, stops {50, 200} and text ending at 180: stop 150
                // lies behind, so the cell starts at 300.
                if (origin + stop > position)
                {
                    position = origin + stop;
                    break;
                }
            }
        }
        first = false;
        if (!cell.empty())
        {
            surface.DrawText(position, y, cell);
            position += surface.GetTextWidth(cell);
        }
    }
}

int PointsToDevice(int points, int pixelsPerInch)
{
    // MulDiv rounds half away from zero.
    const long long product = static_cast<long long>(points) * pixelsPerInch;
    // Adding half of 72 with the product's sign rounds half away from zero: 10 points at 300 ppi
    // give (3000 + 36) / 72 = 42.
    const long long half = product >= 0 ? 36 : -36;
    return static_cast<int>((product + half) / 72);
}
