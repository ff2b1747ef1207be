/*
 * Converts between client pixels and layout units in two steps. Pixels and zoomed units are
 * converted through the resolution at 254 tenths of a millimetre per inch, rounded to nearest.
 * Zoomed and layout units are converted through the zoom with ScaleHalfUp. The scroll offset is
 * added on the pixel side and y is negated there, since layout y runs upwards.
 */
#include "CoverViewTransform.h"

#include "CoverLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
int ScaleHalfUp(int value, double factor)
{
    return static_cast<int>(value * factor + 0.5);
}
} // namespace

int CCoverViewTransform::WEtoVP(int value) const
{
    return ScaleHalfUp(value, 100.0 / m_nZoom);
}

int CCoverViewTransform::VPtoWE(int value) const
{
    return ScaleHalfUp(value, m_nZoom / 100.0);
}

int CCoverViewTransform::ToPixels(int units) const
{
    // Example: at 96 pixels per inch, 254 units are 96 pixels and 100 units are 37.8, rounded to
    // 38.
    return static_cast<int>(std::lround(units * m_dPPI / 254.0));
}

int CCoverViewTransform::ToUnits(int pixels) const
{
    return static_cast<int>(std::lround(pixels * 254.0 / m_dPPI));
}

wxPoint CCoverViewTransform::PointInVP(wxPoint client) const
{
    // Example at 96 pixels per inch and zoom 200, no scroll: client (96, 48) is zoomed (254,
    // -127), then halved to (127, -63).
    wxPoint zoomed(ToUnits(client.x + m_scroll.x), -ToUnits(client.y + m_scroll.y));
    return WEtoVP(zoomed);
}

wxPoint CCoverViewTransform::PointInWE(wxPoint layout) const
{
    wxPoint zoomed = VPtoWE(layout);
    return wxPoint(ToPixels(zoomed.x) - m_scroll.x, ToPixels(-zoomed.y) - m_scroll.y);
}

SCoverRect CCoverViewTransform::RectInVP(const wxRect& client) const
{
    wxPoint a = PointInVP(client.GetTopLeft());
    // The bottom-right corner is taken one past the last pixel, so the result covers the client
    // rectangle's pixels fully.
    wxPoint b = PointInVP(wxPoint(client.GetRight() + 1, client.GetBottom() + 1));
    return SCoverRect{a.x, a.y, b.x, b.y};
}

wxRect CCoverViewTransform::RectInWE(const SCoverRect& layout) const
{
    wxPoint a = PointInWE(wxPoint(layout.left, layout.top));
    wxPoint b = PointInWE(wxPoint(layout.right, layout.bottom));
    // Because y flips, the corners are sorted again to give a wxRect with a positive size.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

wxSize CCoverViewTransform::GetPageSize() const
{
    return wxSize(ToPixels(ScaleHalfUp(CCoverLayout::kPageWidth, m_nZoom / 100.0)),
                  ToPixels(ScaleHalfUp(CCoverLayout::kPageHeight, m_nZoom / 100.0)));
}
