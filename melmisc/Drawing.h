#pragma once

// Drawing helpers of the player, the displays and the about box: bitmaps with
// and without a palette, bitmap resources, tiled pictures, a sunken frame,
// colour channels scaled to a pixel format, and texts cut to a width.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/palette.h>
#include <wx/string.h>

#include <functional>

class wxDC;

// Draws the whole bitmap at x, y (logical units of dc).
void DrawBitmap(wxDC& dc, const wxBitmap& bitmap, int x, int y);
// Stretches the whole bitmap into rect.
void DrawStretchBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& rect);
// Draws the bitmap at its size with palette selected into dc; dc's palette is
// restored afterwards.
void DrawPaletteBitmap(wxDC& dc, const wxBitmap& bitmap, const wxPalette& palette, int x, int y);

// The program's bitmap resources by name ("RED_LIGHT_ON", "242"): the program
// installs the function that finds them; it gives an invalid image for a name
// it does not have.
using BitmapResourceLoader = std::function<wxImage(const wxString& name)>;
void SetBitmapResourceLoader(BitmapResourceLoader loader);

// The bitmap resource name, and in *palette (when given) the palette of its
// colour table; an invalid bitmap when the resource is missing.
wxBitmap LoadResourceBitmap(const wxString& name, wxPalette* palette);
// The palette of an image's colour table: *colours is the number of entries
// of a picture of 8 bits per pixel or less, else 0, and then the palette is
// invalid.
wxPalette CreateDIBPalette(const wxImage& image, int* colours);
// Draws a bitmap resource with its palette at x, y.
void DrawPaletteBitmapResource(wxDC& dc, const wxString& name, int x, int y);

// Tiles the picture file over (left, top)-(right, bottom), each tile at the
// picture's size; nothing when the file cannot be loaded.
void DrawPatternRectangle(wxDC& dc, const wxString& file, int left, int top, int right, int bottom);

// Sunken frame: grey left and top lines, white right and bottom lines.
void Draw3DSunken(wxDC& dc, int x, int y, int width, int height);
void Draw3DSunken(wxDC& dc, const wxRect& rect);

// Scales the channels of a colour 0x00BBGGRR to the ranges of a pixel format:
// first from blue, second from green, third from red, each channel x max / 255.
void ConvertRGBToDevice(unsigned long colour, int& first, int firstMax, int& second, int secondMax, int& third,
                        int thirdMax);

// Shortens text to fit width pixels in dc's font, ended with "..." when cut.
wxString& cut_length(wxDC& dc, wxString& text, int width);
