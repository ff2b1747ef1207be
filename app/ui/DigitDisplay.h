#pragma once

// Drawing the LCD-style time display from the display bitmaps, in the display
// colours of the settings.

#include <wx/string.h>

#include <vector>

class CColorBitmap;
class wxDC;

// One bitmap of a display text and where it goes.
struct SDigitPlacement
{
    wxString name; // artwork name, "ZAHL1" or "ZAHLDOPPEL"
    int x = 0;
    int y = 0;
};

// Where DrawDigitString puts the bitmaps of text: the ">" lamp (lit when the
// text starts with ">") 5 pixels left of x, digits 17 pixels apart, colon,
// minus and blank 8 pixels; other characters draw nothing. Empty for "".
std::vector<SDigitPlacement> LayoutDigitString(int x, int y, const wxString& text);

// Draws one display bitmap recoloured into the display colours at x, y (taken
// as 16-bit signed values, as stored positions are).
void DrawDigitBitmap(wxDC* dc, CColorBitmap* bitmap, int x, int y);
// Draws a display text ("12:34", ">1:05", "-3") from the application's
// display bitmaps.
void DrawDigitString(wxDC* dc, int x, int y, const wxString& text);
