/*
 * Window-free functions behind the layout view's mouse handling. They hit-test the rectangles and
 * boxes stored by the last paint and pick grab zones and the cursor. They also compute a text
 * box's bounds as it is resized or moved inside its area. Box geometry uses layout units with y
 * upwards, where the area spans x 0..areaWidth and y 0 down to a negative areaHeight; hit-tests
 * use client pixels with y downwards. Font conversion for the dialog, status texts, box lines and
 * corner marks are computed here too.
 */
#include "CoverEditRules.h"

#include "CoverFontMatch.h"
#include "CoverLayout.h"
#include "meldb/CD.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

SCoverGrab CheckGrab(wxPoint r, const SCoverRect& box)
{
    const int width = box.right - box.left;
    const int height = box.bottom - box.top; // negative
    SCoverGrab grab;
    grab.right = r.x >= width - kCoverGrabZone;
    grab.left = r.x <= kCoverGrabZone;
    // Inside the box, y runs from 0 down to height. For a 200 by 100 box, (10, -50) grabs only the
    // left edge and (195, -95) grabs the bottom-right corner. A box less than 60 units tall grabs
    // top and bottom at once.
    grab.top = r.y >= -kCoverGrabZone;
    grab.bottom = r.y <= height + kCoverGrabZone;
    grab.bottomRight = grab.bottom && grab.right;
    grab.bottomLeft = grab.bottom && grab.left;
    grab.topRight = grab.top && grab.right;
    grab.topLeft = grab.top && grab.left;
    // Interior means no edge zone at all; the corner flags are only combinations of edge flags.
    grab.interior = !grab.AnyEdge();
    return grab;
}

SCoverRect ResizeBox(const SCoverRect& box, const SCoverRect& atPress, const SCoverGrab& grab, wxPoint d, int areaWidth,
                     int areaHeight)
{
    SCoverRect r = box;
    // The left and top edges add d to the current box, while the right and bottom edges add it to
    // the box as it was at press.
    if (grab.left)
    {
        r.left += d.x;
        // The left edge stays at least 30 units left of the right edge and never goes below 0.
        if (r.left >= r.right - kCoverMinLeftDragWidth)
            r.left = r.right - kCoverMinLeftDragWidth;
        if (r.left < 0)
            r.left = 0;
    }
    if (grab.right)
    {
        r.right = atPress.right + d.x;
        // The right edge stays at least 80 units from the left edge and stops at the area's width.
        if (r.right <= r.left + kCoverMinBoxSize)
            r.right = r.left + kCoverMinBoxSize;
        if (r.right > areaWidth)
            r.right = areaWidth;
    }
    if (grab.top)
    {
        r.top += d.y;
        // Top and bottom work the same way in y: the box stays at least 80 units tall, its top at
        // most 0 and its bottom not below areaHeight. Example: top -100, bottom at press -300, d.y
        // 250. The bottom would be -50 and is pulled down to -180.
        if (r.top <= r.bottom + kCoverMinBoxSize)
            r.top = r.bottom + kCoverMinBoxSize;
        if (r.top > 0)
            r.top = 0;
    }
    if (grab.bottom)
    {
        r.bottom = atPress.bottom + d.y;
        if (r.bottom >= r.top - kCoverMinBoxSize)
            r.bottom = r.top - kCoverMinBoxSize;
        if (r.bottom < areaHeight)
            r.bottom = areaHeight;
    }
    return r;
}

SCoverRect MoveBox(const SCoverRect& box, wxPoint d, int areaWidth, int areaHeight)
{
    // The box is shifted back inside the area, not clipped. Example: in an area 1000 wide, a box
    // at 900..1000 moved by 50 becomes 950..1050 and is shifted back to 900..1000. For a box wider
    // than the area the right-edge shift comes last and wins; the same holds for the bottom.
    SCoverRect r{box.left + d.x, box.top + d.y, box.right + d.x, box.bottom + d.y};
    auto shiftX = [&r](int by)
    {
        r.left += by;
        r.right += by;
    };
    auto shiftY = [&r](int by)
    {
        r.top += by;
        r.bottom += by;
    };
    if (r.left < 0)
        shiftX(-r.left);
    if (r.right > areaWidth)
        shiftX(areaWidth - r.right);
    if (r.top > 0)
        shiftY(-r.top);
    if (r.bottom < areaHeight)
        shiftY(areaHeight - r.bottom);
    return r;
}

wxPoint ClampIntoRect(wxPoint point, const wxRect& rect)
{
    // wxRect's GetRight is the last pixel inside, so the +1 lets the point reach the column just
    // past it: for x 10 and width 20 the range is 10..30.
    return wxPoint(std::clamp(point.x, rect.GetLeft(), rect.GetRight() + 1),
                   std::clamp(point.y, rect.GetTop(), rect.GetBottom() + 1));
}

int CoverAreaOf(ECoverElement areaRect)
{
    switch (areaRect)
    {
    case ECoverElement::Label:
        return CCoverLayout::kAreaLabel;
    case ECoverElement::Front:
        return CCoverLayout::kAreaFront;
    case ECoverElement::Back:
    // Both spines share the back's area code.
    case ECoverElement::LeftSpine:
    case ECoverElement::RightSpine:
        return CCoverLayout::kAreaBack;
    default:
        return CCoverLayout::kAreaNone;
    }
}

namespace
{
// The last box of the list under the point: the one drawn last lies on top.
void FindBox(const std::vector<CCoverTextBox>& onScreen, wxPoint point, ECoverElement area, int code, SCoverHit& hit)
{
    for (size_t i = 0; i < onScreen.size(); ++i)
    {
        const SCoverRect& r = onScreen[i].m_rcBox; // client pixels, y downwards
        // The stored box's right and bottom edges are exclusive.
        if (wxRect(wxPoint(r.left, r.top), wxPoint(r.right - 1, r.bottom - 1)).Contains(point))
        {
            hit.areaRect = area;
            hit.active = ECoverElement::Box;
            hit.box = static_cast<int>(i);
            hit.area = code;
        }
    }
}

void Take(SCoverHit& hit, ECoverElement area, ECoverElement active, int code)
{
    hit.areaRect = area;
    hit.active = active;
    // An area hit carries no box index.
    hit.box = -1;
    hit.area = code;
}
} // namespace

SCoverHit FindCoverElement(const CCoverLayout& layout, wxPoint p, int previousArea)
{
    SCoverHit hit;
    hit.area = previousArea;
    // In zoom mode the hit stays None and keeps the previous area.
    if (layout.m_bZoomMode)
        return hit;
    const int mode = layout.m_nViewMode;
    if (mode == CCoverLayout::kViewBack || mode == CCoverLayout::kViewBoth)
    {
        // Each later test overwrites an earlier hit. So a box beats its area, and the front's
        // artist or title rectangle beats the front. In the both-sides view the front beats the
        // back where they overlap.
        if (layout.m_rcLeftSpine.Contains(p))
            Take(hit, ECoverElement::LeftSpine, ECoverElement::LeftSpine, CCoverLayout::kAreaBack);
        if (layout.m_rcBack.Contains(p))
            Take(hit, ECoverElement::Back, ECoverElement::Back, CCoverLayout::kAreaBack);
        if (layout.m_rcRightSpine.Contains(p))
            Take(hit, ECoverElement::RightSpine, ECoverElement::RightSpine, CCoverLayout::kAreaBack);
        FindBox(layout.m_BackBoxesOnScreen, p, ECoverElement::Back, CCoverLayout::kAreaBack, hit);
    }
    if (mode == CCoverLayout::kViewFront || mode == CCoverLayout::kViewBoth)
    {
        if (layout.m_rcFront.Contains(p))
            Take(hit, ECoverElement::Front, ECoverElement::Front, CCoverLayout::kAreaFront);
        if (layout.m_rcFrontArtist.Contains(p))
            Take(hit, ECoverElement::Front, ECoverElement::FrontArtist, CCoverLayout::kAreaFront);
        if (layout.m_rcFrontTitle.Contains(p))
            Take(hit, ECoverElement::Front, ECoverElement::FrontTitle, CCoverLayout::kAreaFront);
        FindBox(layout.m_FrontBoxesOnScreen, p, ECoverElement::Front, CCoverLayout::kAreaFront, hit);
    }
    if (mode == CCoverLayout::kViewLabel)
    {
        // The label counts only within the ring, so a point in the hole is not on the label.
        if (IsInRing(p, layout.m_rcLabel, layout.m_rcLabelHole))
            Take(hit, ECoverElement::Label, ECoverElement::Label, CCoverLayout::kAreaLabel);
        FindBox(layout.m_LabelBoxesOnScreen, p, ECoverElement::Label, CCoverLayout::kAreaLabel, hit);
    }
    return hit;
}

wxRect* ClientRectOf(CCoverLayout& layout, ECoverElement element)
{
    switch (element)
    {
    // The pointer points into the layout and lives as long as the layout does.
    case ECoverElement::LeftSpine:
        return &layout.m_rcLeftSpine;
    case ECoverElement::RightSpine:
        return &layout.m_rcRightSpine;
    case ECoverElement::Back:
        return &layout.m_rcBack;
    case ECoverElement::Front:
        return &layout.m_rcFront;
    case ECoverElement::FrontArtist:
        return &layout.m_rcFrontArtist;
    case ECoverElement::FrontTitle:
        return &layout.m_rcFrontTitle;
    case ECoverElement::Label:
        return &layout.m_rcLabel;
    default:
        return nullptr;
    }
}

ECoverElement ElementOfClientRect(const CCoverLayout& layout, const wxRect* rect)
{
    // Rectangles are matched by address, not by contents; any other non-null pointer is taken to
    // be a box.
    if (!rect)
        return ECoverElement::None;
    for (ECoverElement element :
         {ECoverElement::LeftSpine, ECoverElement::RightSpine, ECoverElement::Back, ECoverElement::Front,
          ECoverElement::FrontArtist, ECoverElement::FrontTitle, ECoverElement::Label})
        if (ClientRectOf(const_cast<CCoverLayout&>(layout), element) == rect)
            return element;
    return ECoverElement::Box;
}

bool IsInEllipse(wxPoint point, const wxRect& rect)
{
    // A rectangle that is empty or has negative size contains no point.
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    const double rx = rect.width / 2.0;
    const double ry = rect.height / 2.0;
    // Pixel centres, as a region of the ellipse covers them.
    const double dx = (point.x + 0.5 - rect.x - rx) / rx;
    const double dy = (point.y + 0.5 - rect.y - ry) / ry;
    // Example with rect (0, 0, 10, 10): point (9, 5) gives 0.9² + 0.1² = 0.82, so it is inside;
    // point (0, 0) gives 1.62, outside the corner.
    return dx * dx + dy * dy <= 1.0;
}

bool IsInRing(wxPoint point, const wxRect& outer, const wxRect& hole)
{
    return IsInEllipse(point, outer) && !IsInEllipse(point, hole);
}

ECoverCursor ChooseCoverCursor(bool zoomMode, const SCoverGrab& grab)
{
    // Later tests overwrite earlier ones: a corner beats an edge, an edge beats the interior, and
    // zoom shows only when the pointer is on no part of the box.
    ECoverCursor cursor = ECoverCursor::Arrow;
    if (zoomMode)
        cursor = ECoverCursor::Zoom;
    if (grab.interior)
        cursor = ECoverCursor::Move;
    if (grab.left || grab.right)
        cursor = ECoverCursor::WestEast;
    if (grab.top || grab.bottom)
        cursor = ECoverCursor::NorthSouth;
    if (grab.topLeft || grab.bottomRight)
        cursor = ECoverCursor::NorthWestSouthEast;
    if (grab.topRight || grab.bottomLeft)
        cursor = ECoverCursor::NorthEastSouthWest;
    return cursor;
}

wxString CoverPointerStatus(wxPoint layout)
{
    // abs and integer division give whole millimetres from the page's edges. The layout point
    // (1234, -567) shows "X =  123 mm , Y =  56 mm".
    return wxString::Format("X =  %d mm", std::abs(layout.x) / 10) + " , " +
           wxString::Format("Y =  %d mm", std::abs(layout.y) / 10);
}

wxString CoverZoomStatus(int zoom)
{
    // The zoom gets three digits with leading zeros: 75 shows as "Zoom: 075".
    return "Zoom:" + wxString::Format(" %03d", zoom);
}

std::vector<wxString> CoverBoxLines(const CCoverTextBox& box, const CCD* cd)
{
    std::vector<wxString> lines;
    if (box.m_nKind == CCoverTextBox::kCDTitle)
        lines.push_back(cd ? cd->m_szTitel : wxString());
    else if (box.m_nKind == CCoverTextBox::kCDArtist)
        lines.push_back(cd ? cd->GetArtist()->m_szArtistName : wxString());
    else
    {
        // Empty pieces go, so a blank line between two paragraphs (also one
        // ended by carriage return and line feed) leaves no line of its own.
        wxStringTokenizer tokens(box.m_Style.m_strText, "\n", wxTOKEN_STRTOK);
        while (tokens.HasMoreTokens())
        {
            wxString piece = tokens.GetNextToken();
            // Removing carriage returns can leave a piece empty, and such a piece is kept only as
            // the first line. For example, "A\r\n\r\nB" gives "A" and "B".
            piece.Replace("\r", "");
            if (!piece.empty() || lines.empty())
                lines.push_back(piece);
        }
        if (lines.empty())
            lines.push_back(wxString());
    }
    return lines;
}

std::array<std::array<wxPoint, 3>, 4> CoverCornerMarks(const SCoverRect& r)
{
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // With y upwards, T + 10 lies above the top edge. Each mark runs along the outside of one
    // edge, from 10 units inside the corner to the point diagonally outside it, then 20 units
    // along the other edge.
    return {{{wxPoint(L + 10, T + 10), wxPoint(L - 10, T + 10), wxPoint(L - 10, T - 10)},
             {wxPoint(R - 10, T + 10), wxPoint(R + 10, T + 10), wxPoint(R + 10, T - 10)},
             {wxPoint(R - 10, B - 10), wxPoint(R + 10, B - 10), wxPoint(R + 10, B + 10)},
             {wxPoint(L + 10, B - 10), wxPoint(L - 10, B - 10), wxPoint(L - 10, B + 10)}}};
}

std::array<wxRect, 4> CoverCornerMarkSquares(const wxRect& client, const CCoverViewTransform& transform)
{
    // The client rectangle is taken into layout units so that the squares are built in the same
    // units as the marks.
    const SCoverRect r = transform.RectInVP(client);
    const wxPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    std::array<wxRect, 4> squares;
    for (int i = 0; i < 4; ++i)
        squares[i] =
            transform.RectInWE(SCoverRect{corners[i].x - 15, corners[i].y + 15, corners[i].x + 15, corners[i].y - 15})
                .Inflate(1);
    return squares;
}

wxFont CoverFontToWx(const SCoverLogFont& font)
{
    // A height of 0 is shown as 32 units. Tenths of a millimetre become points by 72/254, so 32
    // units give about 9.1 points.
    const int units = font.lfHeight == 0 ? 32 : std::abs(font.lfHeight);
    wxFontInfo info(units * 72.0 / 254.0);
    info.FaceName(MatchCoverFontFace(font.lfFaceName))
        .Italic(font.lfItalic != 0)
        .Underlined(font.lfUnderline != 0)
        .Strikethrough(font.lfStrikeOut != 0);
    wxFont result(info);
    result.SetNumericWeight(std::clamp(font.lfWeight == 0 ? 400 : font.lfWeight, 1, 1000));
    return result;
}

void CoverFontFromWx(const wxFont& chosen, SCoverLogFont& font)
{
    // An invalid font leaves the stored font unchanged.
    if (!chosen.IsOk())
        return;
    // Points go back to 0.1 mm, rounded and at least 1: 12 points give 42 units.
    const int units = std::max(1, static_cast<int>(std::lround(chosen.GetFractionalPointSize() * 254.0 / 72.0)));
    // The sign tells cell or character height; it stays what it was.
    font.lfHeight = font.lfHeight > 0 ? units : -units;
    font.lfWeight = chosen.GetNumericWeight();
    // Any slanted style, oblique included, counts as italic.
    font.lfItalic = chosen.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    font.lfUnderline = chosen.GetUnderlined() ? 1 : 0;
    font.lfStrikeOut = chosen.GetStrikethrough() ? 1 : 0;
    // The face name is cut to kMaxFaceName characters.
    font.lfFaceName = chosen.GetFaceName().Left(SCoverLogFont::kMaxFaceName);
}
