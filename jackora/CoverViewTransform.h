#pragma once

// The layout view's coordinates: layout units (0.1 mm, y upwards, origin at
// the page's top-left corner), zoomed layout units (the layout at the zoom)
// and client pixels of the scrolled window. The screen's resolution turns
// zoomed units into pixels; the scroll position is in pixels.

#include "CoverGeometry.h"

#include <wx/gdicmn.h>

class CCoverViewTransform
{
public:
    CCoverViewTransform() = default;
    CCoverViewTransform(double pixelsPerInch, int zoom, wxPoint scroll = wxPoint(0, 0))
        : m_dPPI(pixelsPerInch > 0 ? pixelsPerInch : 96.0), m_nZoom(zoom > 0 ? zoom : 100), m_scroll(scroll)
    {
    }

    // Multiply by 100 / zoom (and zoom / 100): one half added, the fraction
    // dropped toward zero, so -12.7 gives -12.
    int WEtoVP(int value) const;
    int VPtoWE(int value) const;
    wxPoint WEtoVP(wxPoint point) const { return wxPoint(WEtoVP(point.x), WEtoVP(point.y)); }
    wxPoint VPtoWE(wxPoint point) const { return wxPoint(VPtoWE(point.x), VPtoWE(point.y)); }

    // Client pixel to layout unit and back.
    wxPoint PointInVP(wxPoint client) const;
    wxPoint PointInWE(wxPoint layout) const;
    // Both corners converted; a client rectangle's (left, top) becomes the
    // layout's (left, top) with top above bottom.
    SCoverRect RectInVP(const wxRect& client) const;
    wxRect RectInWE(const SCoverRect& layout) const;

    // Device pixels per layout unit at the zoom, and the page's top-left
    // corner in client pixels: what the paint's canvas takes.
    double GetPixelsPerUnit() const { return m_dPPI / 254.0 * m_nZoom / 100.0; }
    wxPoint GetPageOrigin() const { return wxPoint(-m_scroll.x, -m_scroll.y); }

    // The scrollable size of the page at the zoom, in pixels.
    wxSize GetPageSize() const;

    int GetZoom() const { return m_nZoom; }

private:
    int ToPixels(int units) const;
    int ToUnits(int pixels) const;

    double m_dPPI = 96.0;
    int m_nZoom = 100;
    wxPoint m_scroll;
};
