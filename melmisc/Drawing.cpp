/*
 * Draws bitmaps on a wxDC by blitting through a temporary wxMemoryDC, whole, stretched or with a
 * palette selected during the copy. Named bitmaps come from one loader function installed by
 * SetBitmapResourceLoader; LoadResourceBitmap copies it under a mutex and calls it outside the
 * lock, and DrawPaletteBitmapResource loads a bitmap with its palette and draws it. The rest tiles
 * a picture file over a clipped rectangle, draws sunken borders, scales colour channels and cuts
 * text to a width.
 */
#include "Drawing.h"

#include "Picture.h"
#include "PictureGeometry.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <mutex>

namespace
{
std::mutex g_loaderMutex;
// Empty until a loader is installed; LoadResourceBitmap then returns an invalid bitmap.
BitmapResourceLoader g_loader;

// A memory DC holding bitmap, with dc's mapping so that sizes are logical.
void BlitWhole(wxDC& dc, const wxBitmap& bitmap, int x, int y)
{
    wxMemoryDC memory(&dc);
    memory.SelectObjectAsSource(bitmap);
    memory.SetMapMode(dc.GetMapMode());
    double scaleX = 1, scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    memory.SetUserScale(scaleX, scaleY);
    // Device pixels are converted to logical units so the whole bitmap is copied under dc's scale;
    // with user scale 2, a 100-pixel bitmap spans 50 logical units.
    wxCoord width = dc.DeviceToLogicalXRel(bitmap.GetWidth());
    wxCoord height = dc.DeviceToLogicalYRel(bitmap.GetHeight());
    dc.Blit(x, y, width, height, &memory, 0, 0, wxCOPY);
}
} // namespace

void DrawBitmap(wxDC& dc, const wxBitmap& bitmap, int x, int y)
{
    if (bitmap.IsOk())
        BlitWhole(dc, bitmap, x, y);
}

void DrawStretchBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& rect)
{
    // An empty or negative rectangle draws nothing.
    if (!bitmap.IsOk() || rect.width <= 0 || rect.height <= 0)
        return;
    wxMemoryDC memory(&dc);
    memory.SelectObjectAsSource(bitmap);
    dc.StretchBlit(rect.x, rect.y, rect.width, rect.height, &memory, 0, 0, bitmap.GetWidth(), bitmap.GetHeight(),
                   wxCOPY);
}

void DrawPaletteBitmap(wxDC& dc, const wxBitmap& bitmap, const wxPalette& palette, int x, int y)
{
    if (!bitmap.IsOk())
        return;
    if (palette.IsOk())
        dc.SetPalette(palette);
    wxMemoryDC memory(&dc);
    memory.SelectObjectAsSource(bitmap);
    dc.Blit(x, y, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0, wxCOPY);
    // The palette is selected only for the blit and then cleared again.
    if (palette.IsOk())
        dc.SetPalette(wxNullPalette);
}

void SetBitmapResourceLoader(BitmapResourceLoader loader)
{
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    g_loader = std::move(loader);
}

wxBitmap LoadResourceBitmap(const wxString& name, wxPalette* palette)
{
    BitmapResourceLoader loader;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // Copied under the lock and called outside it, so a slow loader does not block
        // SetBitmapResourceLoader.
        loader = g_loader;
    }
    wxImage image = loader ? loader(name) : wxImage();
    if (!image.IsOk())
        return wxBitmap();
    if (palette)
    {
        int colours = 0;
        *palette = CreateDIBPalette(image, &colours);
    }
    return wxBitmap(image);
}

wxPalette CreateDIBPalette(const wxImage& image, int* colours)
{
    int count = 0;
#if wxUSE_PALETTE
    if (image.IsOk() && image.HasPalette())
        count = image.GetPalette().GetColoursCount();
#endif
    if (colours)
        *colours = count;
    if (count == 0)
        return wxPalette();
    return image.GetPalette();
}

void DrawPaletteBitmapResource(wxDC& dc, const wxString& name, int x, int y)
{
    wxPalette palette;
    wxBitmap bitmap = LoadResourceBitmap(name, &palette);
    DrawPaletteBitmap(dc, bitmap, palette, x, y);
}

void DrawPatternRectangle(wxDC& dc, const wxString& file, int left, int top, int right, int bottom)
{
    CPicture picture;
    picture.m_bQuiet = 1;
    if (!picture.Load(file))
        return;
    std::vector<wxRect> tiles = PatternTiles(left, top, right, bottom, static_cast<int>(picture.GetWidth()),
                                             static_cast<int>(picture.GetHeight()));
    // The clip keeps any part of a tile outside the rectangle from being drawn.
    dc.SetClippingRegion(left, top, right - left, bottom - top);
    for (const wxRect& tile : tiles)
        picture.Draw(dc, tile, 0);
    dc.DestroyClippingRegion();
}

void Draw3DSunken(wxDC& dc, int x, int y, int width, int height)
{
    wxPen previous = dc.GetPen();
    // Grey left and top edges and white right and bottom edges give the sunken look; the caller's
    // pen is restored afterwards.
    dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
    dc.DrawLine(x, y + height, x, y);
    dc.DrawLine(x, y, x + width, y);
    dc.SetPen(wxPen(*wxWHITE));
    dc.DrawLine(x + width, y, x + width, y + height);
    dc.DrawLine(x + width, y + height, x, y + height);
    dc.SetPen(previous);
}

void Draw3DSunken(wxDC& dc, const wxRect& rect)
{
    Draw3DSunken(dc, rect.x, rect.y, rect.width, rect.height);
}

void ConvertRGBToDevice(unsigned long colour, int& first, int firstMax, int& second, int secondMax, int& third,
                        int thirdMax)
{
    // Each channel is scaled from 0 to 255 onto 0 to its maximum, rounding down; for 0x00FF8000
    // with every maximum 100 the results are 100, 50 and 0.
    first = static_cast<int>((colour >> 16) & 0xFF) * firstMax / 255;
    second = static_cast<int>((colour >> 8) & 0xFF) * secondMax / 255;
    third = static_cast<int>(colour & 0xFF) * thirdMax / 255;
}

wxString& cut_length(wxDC& dc, wxString& text, int width)
{
    return CutTextToWidth(text, width, [&dc](const wxString& part) { return dc.GetTextExtent(part).x; });
}
