/*
 * Paints one cover layout onto a wxDC. Paint builds the front, back and label areas on a
 * CCoverDCCanvas, draws the ones the view mode shows and the update region reaches, then outlines
 * the label area's ellipses. On screen the label is kept inside its ring by a clipping region;
 * when printing, white is painted over everything outside the ring instead. A screen paint ends by
 * writing device rectangles and device copies of the text boxes into the layout, so that data is
 * only as current as the last screen paint.
 */
#include "CoverPainter.h"

#include "CoverArea.h"
#include "CoverDCCanvas.h"
#include "CoverLayout.h"

#include <wx/dc.h>

#include <cmath>
#include <vector>

namespace
{
// Points around an ellipse; enough that a printed label of 12 cm at 600 dpi
// stays within a tenth of a pixel of the true curve.
constexpr int kEllipsePoints = 360;

// Angle 0 is the rectangle's right middle, and the sine is subtracted because device y grows
// downward. For rect (0,0,100,50): angle 0 gives (100,25), and pi/2 gives (50,0), the top middle.
wxPoint OnEllipse(const wxRect& rect, double angle)
{
    const double rx = rect.width / 2.0;
    const double ry = rect.height / 2.0;
    return wxPoint(static_cast<int>(std::lround(rect.x + rx + rx * std::cos(angle))),
                   static_cast<int>(std::lround(rect.y + ry - ry * std::sin(angle))));
}

// Turns an area-relative rectangle into page units by adding the origin to both corners.
SCoverRect Moved(const SCoverRect& r, wxPoint origin)
{
    return SCoverRect{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
}

wxPoint TopLeft(const SCoverRect& r)
{
    return wxPoint(r.left, r.top);
}
} // namespace

CCoverPainter::CCoverPainter(wxDC& dc, CCoverLayout& layout, double pixelsPerUnit, wxPoint pageOrigin, bool printing)
    : m_dc(dc), m_layout(layout), m_dScale(pixelsPerUnit), m_pageOrigin(pageOrigin), m_bPrinting(printing)
{
}

wxRegion CCoverPainter::EllipseRegion(const wxRect& rect)
{
    // A degenerate rectangle yields an empty region rather than a polygon of coincident points.
    if (rect.width <= 0 || rect.height <= 0)
        return wxRegion();
    std::vector<wxPoint> points;
    points.reserve(kEllipsePoints);
    for (int i = 0; i < kEllipsePoints; ++i)
        points.push_back(OnEllipse(rect, 2 * M_PI * i / kEllipsePoints));
    return wxRegion(points.size(), points.data(), wxWINDING_RULE);
}

bool CCoverPainter::IsVisible(const wxRect& device) const
{
    // With no update region, everything counts as visible; otherwise any overlap, partial or
    // whole, is enough.
    return m_update.IsEmpty() || m_update.Contains(device) != wxOutRegion;
}

void CCoverPainter::Paint()
{
    CCoverDCCanvas canvas(m_dc, m_dScale, m_pageOrigin, m_bPrinting);
    const int offsetX = m_layout.m_nPrinterOffsetX;
    const int offsetY = m_layout.m_nPrinterOffsetY;
    CCoverArea front(canvas, m_layout.m_nFrontX, m_layout.m_nFrontY, offsetX, offsetY);
    CCoverArea back(canvas, m_layout.m_nBackX, m_layout.m_nBackY, offsetX, offsetY);
    CCoverArea label(canvas, m_layout.m_nLabelX, m_layout.m_nLabelY, offsetX, offsetY);
    front.LayoutFront(m_layout);
    back.LayoutBack(m_layout);
    label.LayoutLabel(m_layout);
    // The origins are taken before anything is drawn, because FrameTextBoxes and Record both need
    // them even for areas that are not painted. The back's origin is its third rectangle, which
    // Record stores as the back panel, so back text boxes sit relative to the panel rather than
    // the left spine.
    m_frontOrigin = TopLeft(front.GetFirstRect());
    m_backOrigin = TopLeft(back.GetThirdRect());
    m_labelOrigin = TopLeft(label.GetFirstRect());

    const int mode = m_layout.m_nViewMode;
    if ((mode == CCoverLayout::kViewFront || mode == CCoverLayout::kViewBoth) &&
        IsVisible(canvas.ToDevice(front.GetFirstRect())))
    {
        front.DrawFront(m_layout);
        if (!m_bPrinting)
            FrameTextBoxes(canvas, m_layout.m_FrontTextBoxes, m_frontOrigin, m_layout.m_crFrontBackground);
    }
    // The back is redrawn if any of its three parts reaches the region.
    if ((mode == CCoverLayout::kViewBack || mode == CCoverLayout::kViewBoth) &&
        (IsVisible(canvas.ToDevice(back.GetFirstRect())) || IsVisible(canvas.ToDevice(back.GetSecondRect())) ||
         IsVisible(canvas.ToDevice(back.GetThirdRect()))))
    {
        back.DrawBack(m_layout);
        if (!m_bPrinting)
            FrameTextBoxes(canvas, m_layout.m_BackTextBoxes, m_backOrigin, m_layout.m_crBackBackground);
    }
    // The label appears only in label mode, never in kViewBoth.
    if (mode == CCoverLayout::kViewLabel && IsVisible(canvas.ToDevice(label.GetFirstRect())))
        PaintLabel(label, canvas);

    // The outlines after the clip is gone, so the ring does not cut them.
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const CCoverShape& shape : label.GetEllipses())
    {
        m_dc.SetPen(wxPen(CoverColour(m_layout.m_bBorders ? shape.m_crFrame : shape.m_crFill), 1));
        m_dc.DrawEllipse(canvas.ToDevice(shape.m_rect));
    }
    m_dc.SetPen(wxNullPen);
    m_dc.SetBrush(wxNullBrush);

    // Only a screen paint records, since printer device coordinates would not match the client
    // coordinates used by the lookup.
    if (!m_bPrinting)
        Record(canvas, front, back, label);
}

void CCoverPainter::PaintLabel(CCoverArea& label, CCoverDCCanvas& canvas)
{
    const wxRect outer = canvas.ToDevice(label.GetFirstRect());
    const wxRect hole = canvas.ToDevice(label.GetSecondRect());
    if (!m_bPrinting)
    {
        // The ring is the outer ellipse minus the hole's ellipse, both in device pixels.
        wxRegion ring = EllipseRegion(outer);
        ring.Subtract(EllipseRegion(hole));
        m_dc.SetDeviceClippingRegion(ring);
    }
    label.DrawLabel(m_layout);
    if (m_bPrinting)
        WhitenOutsideRing(outer, hole); // a printer's device may not clip to a region
    else
        FrameTextBoxes(canvas, m_layout.m_LabelTextBoxes, m_labelOrigin, m_layout.m_crLabelBackground);
    m_dc.DestroyClippingRegion();
}

// Runs after the label has been drawn unclipped, and covers the hole plus the four pieces between
// the outer ellipse and its bounding square.
void CCoverPainter::WhitenOutsideRing(const wxRect& outer, const wxRect& hole)
{
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(*wxWHITE_BRUSH);
    m_dc.DrawEllipse(hole);
    // Each corner of the label's square outside the disc: the corner and the
    // quarter arc facing it.
    const wxPoint corners[4] = {outer.GetTopRight() + wxPoint(1, 0), outer.GetTopLeft(),
                                outer.GetBottomLeft() + wxPoint(0, 1), outer.GetBottomRight() + wxPoint(1, 1)};
    // Quarter q runs from q·pi/2 to (q+1)·pi/2 counterclockwise from the right middle, so quarters
    // 0 to 3 pair with the top-right, top-left, bottom-left and bottom-right corners. The +1
    // shifts move past GetRight and GetBottom, which are the last pixels inside. Each arc has 91
    // points, ends included.
    constexpr int kArcPoints = kEllipsePoints / 4;
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        std::vector<wxPoint> points{corners[quarter]};
        for (int i = 0; i <= kArcPoints; ++i)
            points.push_back(OnEllipse(outer, M_PI / 2 * (quarter + static_cast<double>(i) / kArcPoints)));
        m_dc.DrawPolygon(static_cast<int>(points.size()), points.data());
    }
    m_dc.SetPen(wxNullPen);
    m_dc.SetBrush(wxNullBrush);
}

void CCoverPainter::FrameTextBoxes(CCoverDCCanvas& canvas, const std::vector<CCoverTextBox>& boxes, wxPoint origin,
                                   COLORREF background)
{
    // Dotted in the inverse of the area's colour, so that transparent boxes
    // show too; never printed.
    m_dc.SetPen(wxPen(CoverColour(background ^ 0xFFFFFF), 1, wxPENSTYLE_DOT));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The XOR with 0xFFFFFF flips each colour channel: white gives black, but 0x808080 gives
    // 0x7F7F7F, which is nearly the same grey.
    for (const CCoverTextBox& box : boxes)
    {
        // Deflate(1) keeps the dots inside the box's edge and takes 2 pixels off each dimension,
        // so a box 2 pixels wide is skipped.
        wxRect frame = canvas.ToDevice(Moved(box.m_rcBox, origin)).Deflate(1);
        if (frame.width > 0 && frame.height > 0)
            m_dc.DrawRectangle(frame);
    }
    m_dc.SetPen(wxNullPen);
    m_dc.SetBrush(wxNullBrush);
}

void CCoverPainter::Record(CCoverDCCanvas& canvas, CCoverArea& front, CCoverArea& back, CCoverArea& label)
{
    CCoverLayout& l = m_layout;
    l.m_rcLeftSpine = canvas.ToDevice(back.GetFirstRect());
    l.m_rcRightSpine = canvas.ToDevice(back.GetSecondRect());
    l.m_rcBack = canvas.ToDevice(back.GetThirdRect());
    l.m_rcFront = canvas.ToDevice(front.GetFirstRect());
    l.m_rcFrontArtist = canvas.ToDevice(front.GetSecondRect());
    l.m_rcFrontTitle = canvas.ToDevice(front.GetThirdRect());
    l.m_rcLabel = canvas.ToDevice(label.GetFirstRect());
    l.m_rcLabelHole = canvas.ToDevice(label.GetSecondRect());

    // The 50 layout units on each side are the 5 mm stated for the header.
    SCoverRect header = back.GetThirdRect();
    header.left += 50;
    header.right -= 50;
    m_headerRect = canvas.ToDevice(header);

    auto rebuild =
        [&canvas](std::vector<CCoverTextBox>& onScreen, const std::vector<CCoverTextBox>& boxes, wxPoint origin)
    {
        onScreen.clear();
        for (const CCoverTextBox& box : boxes)
        {
            CCoverTextBox copy(box);
            // Every field is copied except the rectangle, which becomes device coordinates with an
            // exclusive right and bottom. For example, (10,20) with size 30×40 becomes left 10,
            // top 20, right 40, bottom 60.
            wxRect r = canvas.ToDevice(Moved(box.m_rcBox, origin));
            copy.m_rcBox = SCoverRect{r.x, r.y, r.x + r.width, r.y + r.height};
            onScreen.push_back(copy);
        }
    };
    rebuild(l.m_LabelBoxesOnScreen, l.m_LabelTextBoxes, m_labelOrigin);
    rebuild(l.m_FrontBoxesOnScreen, l.m_FrontTextBoxes, m_frontOrigin);
    rebuild(l.m_BackBoxesOnScreen, l.m_BackTextBoxes, m_backOrigin);
}
