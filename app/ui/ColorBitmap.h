#pragma once

// A display bitmap (LED digits, signs, labels) stored in three fixed colours:
// lit segments cyan or white, unlit segments grey, background black. It keeps
// a copy recoloured into the display colours last asked for, so that drawing
// a digit several times a second only compares three colours.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

class CColorBitmap
{
public:
    // A colour as 0x00BBGGRR, as the settings keep it.
    using Colour = std::uint32_t;

    // How the screen stores a pixel. The recolouring writes the display
    // colours in this format, so they look as the screen can show them; on a
    // palette screen nothing is recoloured.
    enum class EPixelFormat
    {
        Palette8,
        Rgb555,
        Rgb565,
        Rgb24,
        Rgb32,
    };

    // Pixel rows as the screen stores them: 16-bit pixels little-endian,
    // 24 and 32 bits as blue, green, red (and a fourth byte); rows aligned to
    // 16 bits, so a 24-bit row of odd width ends in a padding byte.
    struct SPixels
    {
        EPixelFormat format = EPixelFormat::Rgb24;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> bytes;

        int BytesPerPixel() const;
        int Stride() const;
    };

    CColorBitmap() = default;
    explicit CColorBitmap(const wxImage& image) { Load(image); }

    // Takes the bitmap in its stored colours; an earlier copy is dropped.
    void Load(const wxImage& image);
    bool IsOk() const { return m_Image.IsOk(); }

    // Makes sure the copy exists for these colours (on: lit pixels, off:
    // other pixels, background: black pixels); rebuilt only when they change.
    void SetColors(Colour on, Colour off, Colour background);
    // The recoloured copy when built, else the bitmap as loaded.
    const wxBitmap& GetBitmap() const { return m_bBuilt ? m_Copy : m_Bitmap; }
    bool IsBuilt() const { return m_bBuilt; }
    wxSize GetSize() const { return m_Image.IsOk() ? m_Image.GetSize() : wxSize(); }

    // The format of this screen (from its colour depth; a 16-bit screen is
    // taken as 5-6-5, the common X11 layout). Tests set their own.
    static EPixelFormat ScreenFormat();
    static void SetScreenFormatForTesting(EPixelFormat format);
    static void ResetScreenFormat();
    // A white pixel read back from a 16-bit screen tells its layout: 5-6-5
    // when the top five bits are set, else 5-5-5.
    static EPixelFormat Format16FromWhiteProbe(std::uint16_t whitePixel);

    // The image in the screen's pixel format, and back.
    static SPixels ToPixels(const wxImage& image, EPixelFormat format);
    static wxImage ToImage(const SPixels& pixels);
    // The recolouring rule on pixel data: lit when blue and green are at
    // their maximum, black when all three are zero, other otherwise; pixels
    // of a palette format and row padding stay as they are.
    static void RecolorPixels(SPixels& pixels, Colour on, Colour off, Colour background);

private:
    wxImage m_Image;
    wxBitmap m_Bitmap;
    wxBitmap m_Copy;
    Colour m_Color1 = 0;
    Colour m_Color2 = 0;
    Colour m_Color3 = 0;
    bool m_bBuilt = false;
};
