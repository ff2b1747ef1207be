#pragma once

// One paint of a cover layout onto a wxDC, shared by the editor's view,
// its print and its print preview: the areas of the view mode, the label
// confined to its ring, the label's outline circles and, on the screen, the
// dotted frames of the text boxes. A screen paint also records what the
// element lookup needs: the areas' client rectangles and origins and the
// client copies of the text boxes.

#include "CoverGeometry.h"

#include <wx/gdicmn.h>
#include <wx/region.h>

class CCoverArea;
class CCoverDCCanvas;
class CCoverLayout;
class CCoverTextBox;
class wxDC;

class CCoverPainter
{
public:
    // pixelsPerUnit and pageOrigin place the layout on the device (see
    // CCoverDCCanvas); printing leaves out everything that is for the screen.
    CCoverPainter(wxDC& dc, CCoverLayout& layout, double pixelsPerUnit, wxPoint pageOrigin, bool printing);

    // Only areas that reach into the region are drawn; none set draws all.
    void SetUpdateRegion(const wxRegion& region) { m_update = region; }

    // Draws the areas; a screen paint then records the lookup data in the
    // layout.
    void Paint();

    // Origins of the three areas (their top-left corners, layout units).
    wxPoint GetFrontOrigin() const { return m_frontOrigin; }
    wxPoint GetBackOrigin() const { return m_backOrigin; }
    wxPoint GetLabelOrigin() const { return m_labelOrigin; }
    // Where the column header goes: the back without its spines, 5 mm
    // narrower on either side (client rectangle).
    wxRect GetHeaderRect() const { return m_headerRect; }

    // The region of the ellipse inscribed in a device rectangle.
    static wxRegion EllipseRegion(const wxRect& rect);

private:
    bool IsVisible(const wxRect& device) const;
    void PaintLabel(CCoverArea& label, CCoverDCCanvas& canvas);
    void WhitenOutsideRing(const wxRect& outer, const wxRect& hole);
    void FrameTextBoxes(CCoverDCCanvas& canvas, const std::vector<CCoverTextBox>& boxes, wxPoint origin,
                        COLORREF background);
    void Record(CCoverDCCanvas& canvas, CCoverArea& front, CCoverArea& back, CCoverArea& label);

    wxDC& m_dc;
    CCoverLayout& m_layout;
    double m_dScale;
    wxPoint m_pageOrigin;
    bool m_bPrinting;
    wxRegion m_update;
    wxPoint m_frontOrigin, m_backOrigin, m_labelOrigin;
    wxRect m_headerRect;
};
