#pragma once

// A picture file (BMP or DIB, JPEG, PCX, Targa, TIFF) loaded and drawn
// stretched into a rectangle. Decoding is wxImage's.

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxDC;

class CPicture
{
public:
    enum EFormat
    {
        kNone = 0,
        kBmp = 1,
        kJpeg = 2,
        kPcx = 3,
        kTarga = 4,
        kTiff = 5,
    };
    // Bit 0 of Draw's flags: keep the picture's proportions.
    static constexpr unsigned long kKeepAspectRatio = 1;

    // Set directly before Load: a failed load then shows no message.
    int m_bQuiet = 0;

    // The format of a file name's extension (".BMP", ".DIB", ".JPG", ".PCX",
    // ".TGA", ".TIF", any case); 0 for any other.
    static int GetPictureFormat(const wxString& path);

    // Non-zero on success. A file of an unknown extension, or missing, fails
    // without a message; a file the decoder refuses shows message 444 unless
    // quiet.
    int Load(const wxString& path);

    // Draws the whole picture stretched into the rectangle from (x, y); with
    // kKeepAspectRatio it fits the rectangle with its proportions, from the
    // top-left corner. Requires a loaded picture; returns 1.
    int Draw(wxDC& dc, int x, int y, int width, int height, unsigned long flags);
    int Draw(wxDC& dc, const wxRect& rect, unsigned long flags);

    unsigned long GetWidth() const;
    unsigned long GetHeight() const;
    // The loaded picture, or null when none is loaded.
    const wxImage* GetImage() const;

private:
    const wxBitmap& BitmapOfSize(int width, int height);

    wxImage m_image;
    int m_nFormat = kNone;
    // The picture as a bitmap at the size last drawn, so that tiling does not
    // convert it once per tile.
    wxBitmap m_bitmap;
};
