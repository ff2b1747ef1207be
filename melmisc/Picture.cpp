/*
 * Loads a picture file through wxImage, picking the decoder from the file's extension, and draws
 * it scaled onto a device context. Load first clears any earlier picture and its cached bitmap, so
 * a failed load leaves nothing to draw. Draw may fit the size to the picture's proportions. It
 * then asks BitmapOfSize, which converts the image to a bitmap only when the size differs from the
 * cached one.
 */
#include "Picture.h"

#include "FileNames.h"
#include "MessageBoxes.h"
#include "PictureGeometry.h"

#include <wx/dc.h>
#include <wx/file.h>
#include <wx/imagjpeg.h>
#include <wx/imagpcx.h>
#include <wx/imagtga.h>
#include <wx/imagtiff.h>
#include <wx/log.h>

namespace
{
constexpr int kUnsupportedFormatStringId = 444;

// Maps the class's format numbers to wx bitmap types; kNone and unknown values give
// wxBITMAP_TYPE_INVALID.
wxBitmapType BitmapTypeOf(int format)
{
    switch (format)
    {
    case CPicture::kBmp:
        return wxBITMAP_TYPE_BMP;
    case CPicture::kJpeg:
        return wxBITMAP_TYPE_JPEG;
    case CPicture::kPcx:
        return wxBITMAP_TYPE_PCX;
    case CPicture::kTarga:
        return wxBITMAP_TYPE_TGA;
    case CPicture::kTiff:
        return wxBITMAP_TYPE_TIFF;
    default:
        return wxBITMAP_TYPE_INVALID;
    }
}

// The program may not have added every decoder; add the ones pictures need.
void EnsureHandler(wxBitmapType type)
{
    // A handler already registered, by the program or an earlier call, is not added again.
    if (wxImage::FindHandler(type))
        return;
    switch (type)
    {
    case wxBITMAP_TYPE_JPEG:
        wxImage::AddHandler(new wxJPEGHandler);
        break;
    case wxBITMAP_TYPE_PCX:
        wxImage::AddHandler(new wxPCXHandler);
        break;
    case wxBITMAP_TYPE_TGA:
        wxImage::AddHandler(new wxTGAHandler);
        break;
    case wxBITMAP_TYPE_TIFF:
        wxImage::AddHandler(new wxTIFFHandler);
        break;
    default:
        break; // BMP is always there
    }
}
} // namespace

int CPicture::GetPictureFormat(const wxString& path)
{
    wxString extension = GetFileNameExtension(path).Upper();
    if (extension == ".BMP" || extension == ".DIB")
        return kBmp;
    if (extension == ".JPG")
        return kJpeg;
    if (extension == ".PCX")
        return kPcx;
    if (extension == ".TGA")
        return kTarga;
    if (extension == ".TIF")
        return kTiff;
    return kNone;
}

int CPicture::Load(const wxString& path)
{
    m_image.Destroy();
    m_bitmap = wxBitmap();
    m_nFormat = GetPictureFormat(path);
    if (m_nFormat == kNone)
        return 0;
    // Missing or unreadable files fail here without a message, before any decoder runs.
    if (!wxFileExists(path) || !wxFile::Access(path, wxFile::read))
        return 0;
    wxBitmapType type = BitmapTypeOf(m_nFormat);
    EnsureHandler(type);
    bool loaded = false;
    {
        // Only our own message may reach the user, not the decoder's.
        wxLogNull quiet;
        loaded = m_image.LoadFile(path, type) && m_image.IsOk();
    }
    // Whatever the failed decode left is dropped, so GetImage returns null and Draw draws nothing.
    if (!loaded)
        m_image.Destroy();
    // Success gives 1; a quiet failure gives 0 without a message.
    if (loaded || m_bQuiet)
        return loaded ? 1 : 0;
    ErrorBox(get_string(kUnsupportedFormatStringId));
    return 0;
}

int CPicture::Draw(wxDC& dc, int x, int y, int width, int height, unsigned long flags)
{
    if (!m_image.IsOk())
        return 1;
    if (flags & kKeepAspectRatio)
    {
        // Example: a 400x300 picture in a 200x200 rectangle becomes 200x150, drawn from (x, y).
        wxSize fitted = FitPictureSize(width, height, m_image.GetWidth(), m_image.GetHeight());
        width = fitted.x;
        height = fitted.y;
    }
    // A rectangle or fit of zero or negative size draws nothing, so Scale is never asked for an
    // empty image.
    if (width <= 0 || height <= 0)
        return 1;
    const wxBitmap& bitmap = BitmapOfSize(width, height);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, x, y, false);
    return 1;
}

int CPicture::Draw(wxDC& dc, const wxRect& rect, unsigned long flags)
{
    return Draw(dc, rect.x, rect.y, rect.width, rect.height, flags);
}

unsigned long CPicture::GetWidth() const
{
    return m_image.IsOk() ? static_cast<unsigned long>(m_image.GetWidth()) : 0;
}

unsigned long CPicture::GetHeight() const
{
    return m_image.IsOk() ? static_cast<unsigned long>(m_image.GetHeight()) : 0;
}

const wxImage* CPicture::GetImage() const
{
    return m_image.IsOk() ? &m_image : nullptr;
}

const wxBitmap& CPicture::BitmapOfSize(int width, int height)
{
    // Rebuilt only when the requested size differs from the cached bitmap's, so tiles at one size
    // share one conversion.
    if (!m_bitmap.IsOk() || m_bitmap.GetWidth() != width || m_bitmap.GetHeight() != height)
    {
        bool natural = width == m_image.GetWidth() && height == m_image.GetHeight();
        // Nearest-neighbour stretching, colour on colour.
        m_bitmap = wxBitmap(natural ? m_image : m_image.Scale(width, height, wxIMAGE_QUALITY_NORMAL));
    }
    return m_bitmap;
}
