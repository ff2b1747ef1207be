/*
 * Recolours an image of lit segments for the current screen. SetColors turns the stored wxImage
 * into raw pixels in the screen's format (ToPixels) and sorts each pixel into lit, black or other.
 * It then writes the on, background or off colour in its place (RecolorPixels) and converts the
 * result back into the bitmap m_Copy (ToImage). Load stores a new image and clears the remembered
 * colours, so the next SetColors builds again, while a call with unchanged colours builds nothing.
 * On 8-bit palette screens, or without a valid image, no recoloured copy is made.
 */
#include "ui/ColorBitmap.h"

#include "Drawing.h"

#include <wx/gdicmn.h>

#include <optional>

namespace
{
// When set, ScreenFormat returns this instead of asking the display; SetScreenFormatForTesting and
// ResetScreenFormat set and clear it.
std::optional<CColorBitmap::EPixelFormat> g_screenFormatForTesting;

enum class EPixelKind
{
    Lit,
    Black,
    Other,
};

// The maxima are those of the pixel format, e.g. blue 31 and green 63 for 5-6-5. Only exact zero
// in all channels is black, so a dark grey counts as other.
EPixelKind Classify(int blue, int green, int red, int blueMax, int greenMax)
{
    // Lit segments are cyan; white counts as lit as well, whatever its red.
    if (blue == blueMax && green == greenMax)
        return EPixelKind::Lit;
    if (blue == 0 && green == 0 && red == 0)
        return EPixelKind::Black;
    return EPixelKind::Other;
}

// Other, and any value outside the switch, falls through to the off colour.
CColorBitmap::Colour ColourOf(EPixelKind kind, CColorBitmap::Colour on, CColorBitmap::Colour off,
                              CColorBitmap::Colour background)
{
    switch (kind)
    {
    case EPixelKind::Lit:
        return on;
    case EPixelKind::Black:
        return background;
    case EPixelKind::Other:
        break;
    }
    return off;
}

// Integer division truncates, so a round trip loses precision: 128 becomes 128*31/255 = 15, and 15
// comes back as 15*255/31 = 123. The ends stay exact, 0 and 255.
int Scale(int value, int fromMax, int toMax)
{
    return value * toMax / fromMax;
}

// Little-endian: the low byte comes first in the buffer.
std::uint16_t Read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Write16(std::uint8_t* p, unsigned value)
{
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Green's maximum in a 16-bit format.
int GreenMax(CColorBitmap::EPixelFormat format)
{
    // 5-6-5 gives green six bits (0-63); 5-5-5 gives it five (0-31).
    return format == CColorBitmap::EPixelFormat::Rgb565 ? 63 : 31;
}

int GreenShift()
{
    // Green starts at bit 5 in both 16-bit formats, above blue's bits 0 to 4.
    return 5;
}

int RedShift(CColorBitmap::EPixelFormat format)
{
    // Red sits above green: from bit 11 in 5-6-5, from bit 10 in 5-5-5.
    return format == CColorBitmap::EPixelFormat::Rgb565 ? 11 : 10;
}

void Recolor16(std::uint8_t* p, CColorBitmap::EPixelFormat format, CColorBitmap::Colour on, CColorBitmap::Colour off,
               CColorBitmap::Colour background)
{
    const int greenMax = GreenMax(format);
    const unsigned pixel = Read16(p);
    const int blue = pixel & 31;
    const int green = (pixel >> GreenShift()) & greenMax;
    const int red = (pixel >> RedShift(format)) & 31;
    int b = 0, g = 0, r = 0;
    // The chosen colour goes to ConvertRGBToDevice with each channel's maximum for this format,
    // and the resulting values are packed back into the same two bytes.
    ConvertRGBToDevice(ColourOf(Classify(blue, green, red, 31, greenMax), on, off, background), b, 31, g, greenMax, r,
                       31);
    // 5-5-5 leaves bit 15 clear.
    Write16(p, static_cast<unsigned>(b | (g << GreenShift()) | (r << RedShift(format))));
}

void RecolorTrue(std::uint8_t* p, bool fourBytes, CColorBitmap::Colour on, CColorBitmap::Colour off,
                 CColorBitmap::Colour background)
{
    int b = 0, g = 0, r = 0;
    // True-colour pixels are stored blue, green, red, so p[0] is blue.
    ConvertRGBToDevice(ColourOf(Classify(p[0], p[1], p[2], 255, 255), on, off, background), b, 255, g, 255, r, 255);
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
    // The fourth byte of a 32-bit pixel is set to zero.
    if (fourBytes)
        p[3] = 0;
}
} // namespace

int CColorBitmap::SPixels::BytesPerPixel() const
{
    switch (format)
    {
    case EPixelFormat::Palette8:
        return 1;
    case EPixelFormat::Rgb555:
    case EPixelFormat::Rgb565:
        return 2;
    case EPixelFormat::Rgb24:
        return 3;
    case EPixelFormat::Rgb32:
        return 4;
    }
    return 1;
}

int CColorBitmap::SPixels::Stride() const
{
    const int bytes = width * BytesPerPixel();
    // Rows are padded to an even byte count: width 5 at 3 bytes is 15 bytes, stored as 16. Two-
    // and four-byte rows are always even.
    return bytes + (bytes & 1);
}

void CColorBitmap::Load(const wxImage& image)
{
    m_Image = image;
    m_Bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    m_Copy = wxBitmap();
    m_Color1 = m_Color2 = m_Color3 = 0;
    // Clearing m_bBuilt makes the next SetColors build even when its colours equal the old ones.
    m_bBuilt = false;
}

void CColorBitmap::SetColors(Colour on, Colour off, Colour background)
{
    // The same colours as the last build keep the existing copy.
    if (m_bBuilt && on == m_Color1 && off == m_Color2 && background == m_Color3)
        return;
    const EPixelFormat format = ScreenFormat();
    // These cases return before m_bBuilt is set, so each later call tries again.
    if (format == EPixelFormat::Palette8 || !m_Image.IsOk())
        return;
    SPixels pixels = ToPixels(m_Image, format);
    RecolorPixels(pixels, on, off, background);
    m_Copy = wxBitmap(ToImage(pixels));
    m_Color1 = on;
    m_Color2 = off;
    m_Color3 = background;
    m_bBuilt = true;
}

CColorBitmap::EPixelFormat CColorBitmap::ScreenFormat()
{
    if (g_screenFormatForTesting)
        return *g_screenFormatForTesting;
    // Any depth up to 16 is taken as 5-6-5, and any depth above 16 other than 24 as 32-bit.
    const int depth = wxDisplayDepth();
    if (depth <= 8)
        return EPixelFormat::Palette8;
    if (depth <= 16)
        return EPixelFormat::Rgb565;
    return depth == 24 ? EPixelFormat::Rgb24 : EPixelFormat::Rgb32;
}

void CColorBitmap::SetScreenFormatForTesting(EPixelFormat format)
{
    g_screenFormatForTesting = format;
}

void CColorBitmap::ResetScreenFormat()
{
    g_screenFormatForTesting.reset();
}

CColorBitmap::EPixelFormat CColorBitmap::Format16FromWhiteProbe(std::uint16_t whitePixel)
{
    // White in 5-6-5 sets the top five bits (red); in 5-5-5 bit 15 stays clear, e.g. 0x7FFF &
    // 0xF800 gives 0x7800.
    return (whitePixel & 0xF800) == 0xF800 ? EPixelFormat::Rgb565 : EPixelFormat::Rgb555;
}

CColorBitmap::SPixels CColorBitmap::ToPixels(const wxImage& image, EPixelFormat format)
{
    SPixels pixels;
    pixels.format = format;
    pixels.width = image.GetWidth();
    pixels.height = image.GetHeight();
    // The zero fill leaves row padding and the fourth byte of 32-bit pixels at zero.
    pixels.bytes.assign(static_cast<size_t>(pixels.Stride()) * static_cast<size_t>(pixels.height), 0);
    const int greenMax = GreenMax(format);
    for (int y = 0; y < pixels.height; ++y)
    {
        std::uint8_t* row = pixels.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.Stride());
        for (int x = 0; x < pixels.width; ++x)
        {
            const int red = image.GetRed(x, y);
            const int green = image.GetGreen(x, y);
            const int blue = image.GetBlue(x, y);
            std::uint8_t* p = row + x * pixels.BytesPerPixel();
            switch (format)
            {
            case EPixelFormat::Palette8:
                // A palette screen gets the plain average of the three channels as a grey level.
                p[0] = static_cast<std::uint8_t>((red + green + blue) / 3);
                break;
            case EPixelFormat::Rgb555:
            case EPixelFormat::Rgb565:
                Write16(p, static_cast<unsigned>(Scale(blue, 255, 31) | (Scale(green, 255, greenMax) << GreenShift()) |
                                                 (Scale(red, 255, 31) << RedShift(format))));
                break;
            case EPixelFormat::Rgb24:
            case EPixelFormat::Rgb32:
                p[0] = static_cast<std::uint8_t>(blue);
                p[1] = static_cast<std::uint8_t>(green);
                p[2] = static_cast<std::uint8_t>(red);
                break;
            }
        }
    }
    return pixels;
}

wxImage CColorBitmap::ToImage(const SPixels& pixels)
{
    // The image is created without clearing, which is fine because the loop sets every pixel.
    wxImage image(pixels.width, pixels.height, false);
    const int greenMax = GreenMax(pixels.format);
    for (int y = 0; y < pixels.height; ++y)
    {
        const std::uint8_t* row = pixels.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.Stride());
        for (int x = 0; x < pixels.width; ++x)
        {
            const std::uint8_t* p = row + x * pixels.BytesPerPixel();
            switch (pixels.format)
            {
            case EPixelFormat::Palette8:
                image.SetRGB(x, y, p[0], p[0], p[0]);
                break;
            case EPixelFormat::Rgb555:
            case EPixelFormat::Rgb565:
            {
                const unsigned pixel = Read16(p);
                // Each channel is scaled from its field's maximum back to 0-255.
                image.SetRGB(x, y, static_cast<unsigned char>(Scale((pixel >> RedShift(pixels.format)) & 31, 31, 255)),
                             static_cast<unsigned char>(Scale((pixel >> GreenShift()) & greenMax, greenMax, 255)),
                             static_cast<unsigned char>(Scale(pixel & 31, 31, 255)));
                break;
            }
            case EPixelFormat::Rgb24:
            case EPixelFormat::Rgb32:
                image.SetRGB(x, y, p[2], p[1], p[0]);
                break;
            }
        }
    }
    return image;
}

void CColorBitmap::RecolorPixels(SPixels& pixels, Colour on, Colour off, Colour background)
{
    // Palette pixels are left as they are.
    if (pixels.format == EPixelFormat::Palette8)
        return;
    const int bytesPerPixel = pixels.BytesPerPixel();
    for (int y = 0; y < pixels.height; ++y)
    {
        std::uint8_t* row = pixels.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.Stride());
        for (int x = 0; x < pixels.width; ++x)
        {
            std::uint8_t* p = row + x * bytesPerPixel;
            // Two bytes per pixel means a 16-bit format; three and four bytes take the true-colour
            // path.
            if (bytesPerPixel == 2)
                Recolor16(p, pixels.format, on, off, background);
            else
                RecolorTrue(p, bytesPerPixel == 4, on, off, background);
        }
    }
}
