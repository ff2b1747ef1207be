#pragma once

// The cover canvas on a wxDC (window, memory bitmap, printer): the layout's
// 0.1 mm units with y upwards become device pixels by a scale and the device
// position of the page's top-left corner. Text is measured by the DC itself.

#include "CoverCanvas.h"

#include <wx/font.h>

#include <map>
#include <tuple>

class wxDC;

class CCoverDCCanvas : public ICoverCanvas
{
public:
    // pixelsPerUnit: device pixels per 0.1 mm (for example dpi / 254 x zoom).
    CCoverDCCanvas(wxDC& dc, double pixelsPerUnit, wxPoint pageOrigin = wxPoint(0, 0), bool printing = false);

    bool IsPrinting() const override { return m_bPrinting; }
    wxSize GetTextExtent(const SCoverLogFont& font, const wxString& text) override;
    int GetLineHeight(const SCoverLogFont& font) override;
    void DrawText(const CCoverTextStyle& style) override;
    void DrawRectangle(const SCoverRect& rect, COLORREF frame, COLORREF fill) override;
    void DrawEllipse(const SCoverRect& rect, COLORREF frame, COLORREF fill) override;
    void DrawPicture(CCoverPicture& picture, const SCoverRect& rect) override;

    wxPoint ToDevice(int x, int y) const;
    wxRect ToDevice(const SCoverRect& rect) const;

private:
    const wxFont& FontOf(const SCoverLogFont& font);
    void SetShapeTools(COLORREF frame, COLORREF fill);

    wxDC& m_dc;
    double m_dScale;
    wxPoint m_origin;
    bool m_bPrinting;
    std::map<std::tuple<int, int, bool, bool, bool, wxString>, wxFont> m_fonts;
};
