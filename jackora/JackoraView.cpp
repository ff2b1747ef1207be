// The layout view: coordinates, painting on the screen and the mouse. The
// popup menus and the column header are in JackoraViewPopups.cpp.

#include "JackoraView.h"

#include "CoverEnterStringDlg.h"
#include "CoverLayout.h"
#include "CoverPainter.h"
#include "JackoraStrings.h"

#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/headerctrl.h>
#include <wx/statusbr.h>

#include <dlfcn.h>
#include <glib-object.h>

namespace
{
// Added to or taken from the layout's zoom by each left or right click, and by each vertical wheel
// notch, in zoom mode. Whether the new zoom is taken is decided by the layout's SetZoom.
constexpr int kZoomStep = 10;
// Pixels a changed box's refresh reaches beyond it (its marks and frame).
constexpr int kBoxRefreshMargin = 15;

// Builds one rectangle from two corners given in any order. For example, (10,40) and (30,5) give
// the top left (10,5) and the bottom right (30,40). Because wxRect counts both corner points as
// inside, the result is 21 by 36.
wxRect Normalized(wxPoint a, wxPoint b)
{
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// The toolkit's overlay scroll bars show only while the pointer is over
// them; the page's scroll bars stay in sight, as the page is larger than the
// window. The toolkit is already loaded by wx: looked up, not compiled
// against.
void KeepScrollbarsShown(void* widget)
{
    using TypeGetter = GType (*)();
    using OverlaySetter = void (*)(void*, gboolean);
    // Looked up at run time in the already loaded libraries. A symbol that is not there gives
    // null, and the function then changes nothing.
    auto type = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    auto set = reinterpret_cast<OverlaySetter>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    // The type check keeps the setter from being called on a handle that is not a scrolled window.
    if (widget && type && set && G_TYPE_CHECK_INSTANCE_TYPE(widget, type()))
        set(widget, FALSE);
}

// Any cursor kind not listed here, including the plain one, becomes the arrow.
wxStockCursor StockCursor(ECoverCursor cursor)
{
    switch (cursor)
    {
    case ECoverCursor::Zoom:
        return wxCURSOR_MAGNIFIER;
    case ECoverCursor::Move:
        return wxCURSOR_SIZING;
    case ECoverCursor::WestEast:
        return wxCURSOR_SIZEWE;
    case ECoverCursor::NorthSouth:
        return wxCURSOR_SIZENS;
    case ECoverCursor::NorthWestSouthEast:
        return wxCURSOR_SIZENWSE;
    case ECoverCursor::NorthEastSouthWest:
        return wxCURSOR_SIZENESW;
    default:
        return wxCURSOR_ARROW;
    }
}
} // namespace

// Builds the view with no layout bound: the zoom is taken as 100 and the origins stay unset until
// the first paint.
CJackoraView::CJackoraView(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE)
{
    // Tells wx that the paint handler draws every pixel itself. The buffered paint DC relies on
    // this, and no separate erase pass runs before the paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    wxScreenDC screen;
    // A display that reports no resolution falls back to 96 pixels per inch, so the transform
    // never divides by zero.
    m_dPPI = screen.GetPPI().x > 0 ? screen.GetPPI().x : 96.0;
    SetScrollRate(10, 10);
    // The scroll range follows the page size at the current zoom; MyInvalidateRect keeps it up to
    // date afterwards.
    SetVirtualSize(GetTransform().GetPageSize());
    KeepScrollbarsShown(GetHandle());

    Bind(wxEVT_PAINT, &CJackoraView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CJackoraView::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CJackoraView::OnLButtonUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CJackoraView::OnLButtonDblClk, this);
    Bind(wxEVT_RIGHT_DOWN, &CJackoraView::OnRButtonDown, this);
    Bind(wxEVT_RIGHT_UP, &CJackoraView::OnRButtonUp, this);
    Bind(wxEVT_MOTION, &CJackoraView::OnMouseMove, this);
    Bind(wxEVT_MOUSEWHEEL, &CJackoraView::OnMouseWheel, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CJackoraView::OnCaptureLost, this);
    // Every kind of scroll passes through OnScroll, which drops the marks and the band before the
    // contents shift under their stored client coordinates.
    for (auto type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CJackoraView::OnScroll, this);
    // Every popup command comes back as a menu event of the view.
    Bind(wxEVT_MENU, &CJackoraView::OnPopupCommand, this, 22780, 22947);
}

// A window must not be destroyed while it still holds the mouse capture.
CJackoraView::~CJackoraView()
{
    if (HasCapture())
        wxScrolledWindow::ReleaseMouse();
}

// Made anew on each call from the resolution, the zoom and the scroll offset. Client coordinates
// stored before a zoom or a scroll therefore no longer match the page.
CCoverViewTransform CJackoraView::GetTransform() const
{
    return CCoverViewTransform(m_dPPI, m_pLayout ? m_pLayout->GetZoom() : 100, CalcUnscrolledPosition(wxPoint(0, 0)));
}

// Before refreshing, keeps the virtual size equal to the page size, so a zoom change also changes
// the scroll range. A null rect refreshes the whole window.
void CJackoraView::MyInvalidateRect(const wxRect* rect, bool erase)
{
    const wxSize size = GetTransform().GetPageSize();
    if (GetVirtualSize() != size)
        SetVirtualSize(size);
    Refresh(erase, rect);
}

// Tells the owner through its callback, if one was set, that the layout was edited.
void CJackoraView::Changed()
{
    if (m_OnChange)
        m_OnChange();
}

// Lets the right button start a new popup again, and reports the popup's edit when it made one.
void CJackoraView::EndPopup(bool changed)
{
    m_bRButtonBusy = false;
    if (changed)
        Changed();
}

// ---- painting ----------------------------------------------------------------

void CJackoraView::OnPaint(wxPaintEvent&)
{
    // Paints into a buffer that reaches the screen in one step, so redrawn marks and bands do not
    // flicker.
    wxAutoBufferedPaintDC dc(this);
    if (m_bFullRecalculation)
    {
        // The flag is cleared before the refresh it asks for; otherwise every paint would
        // invalidate the whole window again.
        m_bFullRecalculation = false;
        MyInvalidateRect(nullptr, true);
    }
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_pLayout)
        return;

    const CCoverViewTransform transform = GetTransform();
    CCoverPainter painter(dc, *m_pLayout, transform.GetPixelsPerUnit(), transform.GetPageOrigin(), false);
    // Restricts drawing to the invalidated parts, so a mark or band refresh does not repaint the
    // whole page.
    painter.SetUpdateRegion(GetUpdateRegion());
    painter.Paint();
    // The area origins are only known after a paint. AreaOrigin and all box-relative coordinates
    // use these stored values.
    m_FrontOrigin = painter.GetFrontOrigin();
    m_BackOrigin = painter.GetBackOrigin();
    m_LabelOrigin = painter.GetLabelOrigin();

    // Marks are hidden while a box is being moved or resized.
    if (m_pLayout->m_pActiveRect && !m_bMoving && !m_bResizing)
        DrawMarks(dc);
    DrawBand(dc);

    // Windows are not made or moved inside a paint: after it.
    const wxRect headerRect = painter.GetHeaderRect();
    const bool backShown =
        m_pLayout->m_nViewMode == CCoverLayout::kViewBack || m_pLayout->m_nViewMode == CCoverLayout::kViewBoth;
    // A rebuild destroys the column header and makes it again only when the back cover is shown.
    // It runs after the paint because windows must not be made or moved inside one.
    if (m_bRebuildHeader)
    {
        m_bRebuildHeader = false;
        CallAfter(
            [this, headerRect, backShown]
            {
                if (m_pHeader)
                {
                    m_pHeader->Destroy();
                    m_pHeader = nullptr;
                }
                if (backShown)
                    BuildHeader(headerRect);
            });
    }
    else if (m_pHeader && wxRect(headerRect.x, headerRect.y - 21, headerRect.width, 20) != m_HeaderRect)
    {
        CallAfter(
            [this, headerRect]
            {
                // A rebuild queued earlier may already have destroyed the header.
                if (!m_pHeader)
                    return;
                m_HeaderRect = wxRect(headerRect.x, headerRect.y - 21, headerRect.width, 20);
                m_pHeader->SetSize(m_HeaderRect);
            });
    }
}

// Converts the active rect to layout coordinates to get its corner strokes, then converts each
// stroke's three points back to window pixels.
void CJackoraView::DrawMarks(wxDC& dc)
{
    const CCoverViewTransform transform = GetTransform();
    dc.SetPen(wxPen(wxColour(128, 0, 0), 1));
    for (const auto& stroke : CoverCornerMarks(transform.RectInVP(*m_pLayout->m_pActiveRect)))
    {
        wxPoint points[3];
        for (int i = 0; i < 3; ++i)
            points[i] = transform.PointInWE(stroke[i]);
        dc.DrawLines(3, points);
    }
    dc.SetPen(wxNullPen);
}

void CJackoraView::DrawBand(wxDC& dc)
{
    // Nothing is drawn before the first pull, so a plain press shows no empty band. What is drawn
    // is the band last computed by PullBand.
    if (!m_bBandStarted || m_bFirstBandDraw)
        return;
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(m_PrevBand);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

wxRect CJackoraView::GetBandRect() const
{
    return Normalized(m_BandStart, m_BandEnd);
}

// ---- the element under the pointer ---------------------------------------------

wxPoint CJackoraView::AreaOrigin(int area) const
{
    // Any area other than front or back is treated as the label.
    if (area == CCoverLayout::kAreaFront)
        return m_FrontOrigin;
    if (area == CCoverLayout::kAreaBack)
        return m_BackOrigin;
    return m_LabelOrigin;
}

// Works in two phases. When new marks are pending, this call only refreshes them and returns, and
// hit-testing waits for the next call. Otherwise it clears the active, area and box pointers and
// finds the element under the point, passing the previous area along to FindCoverElement.
void CJackoraView::UpdateActiveRect(wxPoint client)
{
    if (!m_pLayout)
        return;
    CCoverLayout& layout = *m_pLayout;
    if (m_bMarkRefreshPending)
    {
        // The new element's marks reach the screen one move later.
        RefreshSelector(layout.m_pActiveRect, false);
        m_bMarkRefreshPending = false;
        return;
    }
    const int previousArea = CoverAreaOf(ElementOfClientRect(layout, layout.m_pActiveAreaRect));
    layout.m_pActiveAreaRect = nullptr;
    layout.m_pActiveRect = nullptr;
    layout.m_pSelectedTextBox = nullptr;

    const SCoverHit hit = FindCoverElement(layout, client, previousArea);
    layout.m_nActiveArea = hit.area;
    layout.m_pActiveAreaRect = ClientRectOf(layout, hit.areaRect);
    // A box becomes active only when its index lies within the area's boxes. Its screen rect is
    // copied into the view, and the layout points at that copy.
    if (hit.active == ECoverElement::Box)
    {
        std::vector<CCoverTextBox>& boxes = hit.area == CCoverLayout::kAreaFront  ? layout.m_FrontTextBoxes
                                            : hit.area == CCoverLayout::kAreaBack ? layout.m_BackTextBoxes
                                                                                  : layout.m_LabelTextBoxes;
        const std::vector<CCoverTextBox>& onScreen = hit.area == CCoverLayout::kAreaFront ? layout.m_FrontBoxesOnScreen
                                                     : hit.area == CCoverLayout::kAreaBack
                                                         ? layout.m_BackBoxesOnScreen
                                                         : layout.m_LabelBoxesOnScreen;
        if (hit.box < static_cast<int>(boxes.size()))
        {
            const SCoverRect& r = onScreen[hit.box].m_rcBox;
            m_ActiveBoxRect = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
            layout.m_pActiveRect = &m_ActiveBoxRect;
            layout.m_pSelectedTextBox = &boxes[hit.box];
            layout.m_nSelectedTextBox = hit.box;
        }
    }
    else
        layout.m_pActiveRect = ClientRectOf(layout, hit.active);

    // The marks move only when the active rect really changed. The old marks are erased, and the
    // rect is copied so the layout's marked pointer does not follow later hits.
    if (layout.m_pActiveRect && (!layout.m_pMarkedRect || *layout.m_pActiveRect != *layout.m_pMarkedRect))
    {
        RefreshSelector(layout.m_pMarkedRect, true);
        m_MarkedRect = *layout.m_pActiveRect;
        layout.m_pMarkedRect = &m_MarkedRect;
        m_bMarkRefreshPending = true;
    }
}

// Invalidates only the small squares of the corner marks, not the whole rect.
void CJackoraView::RefreshSelector(const wxRect* client, bool erase)
{
    if (!client)
        return;
    for (const wxRect& square : CoverCornerMarkSquares(*client, GetTransform()))
        MyInvalidateRect(&square, erase);
}

// The grab is not re-evaluated during a drag, so the edge or interior chosen at the press stays in
// force.
void CJackoraView::CheckTBState(wxPoint client)
{
    if (m_bMoving || m_bResizing || !m_pLayout || !m_pLayout->m_pSelectedTextBox)
        return;
    m_Grab = CheckGrab(PtRelToTB(PointInVP(client)), m_pLayout->m_pSelectedTextBox->m_rcBox);
}

// Converts a layout point to one relative to the selected box. For example, point (300,120), area
// origin (100,50) and box top left (40,20) give (160,50).
wxPoint CJackoraView::PtRelToTB(wxPoint layout) const
{
    const SCoverRect& box = m_pLayout->m_pSelectedTextBox->m_rcBox;
    return layout - AreaOrigin(m_pLayout->m_nActiveArea) - wxPoint(box.left, box.top);
}

// Refreshes both the old and the new place of a box, in window pixels, widened by the margin so
// its marks and frame are cleared too.
void CJackoraView::RefreshTextBox(const SCoverRect& oldRect, const SCoverRect& newRect)
{
    const wxPoint origin = AreaOrigin(m_pLayout->m_nActiveArea);
    auto client = [&](const SCoverRect& r)
    {
        return RectInWE(SCoverRect{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y})
            .Inflate(kBoxRefreshMargin);
    };
    const wxRect area = client(oldRect).Union(client(newRect));
    MyInvalidateRect(&area, false);
}

void CJackoraView::UpdateZoomStatusLine()
{
    if (m_pStatusBar && m_pLayout)
        m_pStatusBar->SetStatusText(CoverZoomStatus(m_pLayout->GetZoom()), 0);
}

// The header is rebuilt because its size follows the zoom. The status line is updated even when
// SetZoom refused the step.
void CJackoraView::ZoomBy(int step)
{
    if (m_pLayout->SetZoom(m_pLayout->GetZoom() + step))
    {
        m_bRebuildHeader = true;
        MyInvalidateRect(nullptr, true);
    }
    UpdateZoomStatusLine();
}

// The cursor is set only when its kind changed; m_nCursor remembers the last kind set.
void CJackoraView::ApplyCursor()
{
    const ECoverCursor cursor = ChooseCoverCursor(m_pLayout && m_pLayout->m_bZoomMode, m_Grab);
    if (static_cast<int>(cursor) == m_nCursor)
        return;
    m_nCursor = static_cast<int>(cursor);
    SetCursor(wxCursor(StockCursor(cursor)));
}

// Works without a layout too, passing no CD to the line builder.
void CJackoraView::GetMultiLines(CCoverTextBox* box)
{
    box->m_Lines = CoverBoxLines(*box, m_pLayout ? m_pLayout->m_pCD : nullptr);
}

// ---- the mouse -----------------------------------------------------------------

void CJackoraView::ReleaseMouse()
{
    // Guarded because releasing a capture the window does not hold is an error in wx.
    if (HasCapture())
        wxScrolledWindow::ReleaseMouse();
}

void CJackoraView::OnLButtonDown(wxMouseEvent& event)
{
    // Skipped first so that default handling such as focus still runs after the early returns.
    event.Skip();
    if (!m_pLayout)
        return;
    SetFocus();
    const wxPoint point = event.GetPosition();
    m_bMarkRefreshPending = false;
    UpdateActiveRect(point);
    // A press while the button is already busy only updates the hit.
    if (m_bLButtonBusy)
        return;
    m_bLButtonBusy = true;
    RefreshSelector(m_pLayout->m_pMarkedRect, true);
    if (m_pLayout->m_bZoomMode)
    {
        ZoomBy(kZoomStep);
        return;
    }
    // Held until the button is released (or the capture is taken away), so
    // that a drag ends even outside the window.
    if (!HasCapture())
        CaptureMouse();
    CheckTBState(point);
    // With a box selected, a drag begins. The grab point is stored relative to the box, an edge
    // grab means resize and an interior grab means move, and the box's rect at the press is kept
    // for ResizeBox.
    if (CCoverTextBox* box = m_pLayout->m_pSelectedTextBox)
    {
        m_GrabPoint = PtRelToTB(PointInVP(point));
        m_bResizing = m_Grab.AnyEdge();
        m_bMoving = m_Grab.interior;
        m_BoxAtPress = box->m_rcBox;
        return;
    }
    const ECoverElement active = ElementOfClientRect(*m_pLayout, m_pLayout->m_pActiveRect);
    // A band can start on any element except the spines and the front artist and title.
    if (m_pLayout->m_pActiveRect && active != ECoverElement::LeftSpine && active != ECoverElement::RightSpine &&
        active != ECoverElement::FrontArtist && active != ECoverElement::FrontTitle)
    {
        m_BandStart = m_BandEnd = point;
        m_bFirstBandDraw = true;
        m_bBandStarted = true;
    }
}

void CJackoraView::OnMouseMove(wxMouseEvent& event)
{
    if (!m_pLayout)
        return;
    const wxPoint point = event.GetPosition();
    // Shows the pointer's layout coordinates, except in zoom mode, where the line shows the zoom.
    if (!m_pLayout->m_bZoomMode && m_pStatusBar)
        m_pStatusBar->SetStatusText(CoverPointerStatus(PointInVP(point)), 0);
    CCoverTextBox* box = m_pLayout->m_pSelectedTextBox;
    // With no box selected, the grab is cleared, so the cursor falls back to the arrow or zoom
    // kind.
    if (!box)
        m_Grab = SCoverGrab{};
    // Order of precedence: resize, then move, then band, then plain hovering.
    if (m_bResizing && box)
    {
        Resize(point);
        return;
    }
    if (m_bMoving && box)
    {
        Move(point);
        return;
    }
    if (!m_bMoving && m_bLButtonBusy)
    {
        PullBand(point);
        return;
    }
    UpdateActiveRect(point);
    CheckTBState(point);
    ApplyCursor();
    if (m_pLayout->m_bZoomMode)
        UpdateZoomStatusLine();
    event.Skip();
}

void CJackoraView::Resize(wxPoint client)
{
    CCoverTextBox* box = m_pLayout->m_pSelectedTextBox;
    if (!m_pLayout->m_pActiveAreaRect)
        return;
    // The offset of the pointer from the grab point, measured against the box's current rect. The
    // area's width and height bound the result of ResizeBox.
    const wxPoint d = PtRelToTB(PointInVP(client)) - m_GrabPoint;
    const SCoverRect area = RectInVP(*m_pLayout->m_pActiveAreaRect);
    const SCoverRect old = box->m_rcBox;
    box->m_rcBox = ResizeBox(old, m_BoxAtPress, m_Grab, d, area.right - area.left, area.bottom - area.top);
    // Nothing is refreshed or reported when the rect did not change.
    if (box->m_rcBox == old)
        return;
    RefreshTextBox(old, box->m_rcBox);
    Changed();
}

void CJackoraView::Move(wxPoint client)
{
    CCoverTextBox* box = m_pLayout->m_pSelectedTextBox;
    if (!m_pLayout->m_pActiveAreaRect)
        return;
    // Measured against the box's current position, so the offset is the step since the last move.
    // For example, grab (5,5) and pointer now at (13,5) relative to the box give a step of (8,0).
    const wxPoint d = PtRelToTB(PointInVP(client)) - m_GrabPoint;
    const SCoverRect area = RectInVP(*m_pLayout->m_pActiveAreaRect);
    const SCoverRect old = box->m_rcBox;
    box->m_rcBox = MoveBox(old, d, area.right - area.left, area.bottom - area.top);
    if (box->m_rcBox == old)
        return;
    RefreshTextBox(old, box->m_rcBox);
    Changed();
}

void CJackoraView::PullBand(wxPoint client)
{
    if (!m_bBandStarted)
        return;
    const wxRect* active = m_pLayout->m_pActiveRect;
    const ECoverElement element = ElementOfClientRect(*m_pLayout, active);
    if (!active || element == ECoverElement::FrontArtist || element == ECoverElement::FrontTitle)
        return;
    // The band's end is held inside the element where it began.
    m_BandEnd = ClampIntoRect(client, *active);
    const wxRect band = GetBandRect();
    // The band is drawn by the paint: the old and the new one are redrawn.
    wxRect dirty = m_bFirstBandDraw ? band : band.Union(m_PrevBand);
    dirty.Inflate(2);
    m_bFirstBandDraw = false;
    m_PrevBand = band;
    Refresh(false, &dirty);
}

void CJackoraView::OnLButtonUp(wxMouseEvent& event)
{
    event.Skip();
    ReleaseMouse();
    if (!m_pLayout)
        return;
    // The marks go with the element; the next move brings them back.
    RefreshSelector(m_pLayout->m_pMarkedRect, true);
    m_pLayout->m_pActiveRect = nullptr;
    m_pLayout->m_pMarkedRect = nullptr;
    m_bMarkRefreshPending = true;
    m_bMoving = m_bResizing = false;
    m_Grab = SCoverGrab{};
    // A band counts only when it has both width and height. A start at (10,10) and an end at
    // (10,50) opens no menu.
    const bool band = m_bLButtonBusy && m_bBandStarted && m_BandStart.x != m_BandEnd.x && m_BandStart.y != m_BandEnd.y;
    // Copied before the band state is reset below.
    const wxRect shown = m_PrevBand;
    m_bBandStarted = false;
    m_BandStart = m_BandEnd = wxPoint();
    m_bFirstBandDraw = true;
    m_bLButtonBusy = false;
    if (band)
    {
        // The band in layout coordinates, kept for the new-box popup.
        m_NewBoxRect = RectInVP(shown);
        wxRect dirty = shown;
        Refresh(false, &dirty.Inflate(2));
        ShowPopup(kNewBoxPopup);
        // Afterwards the whole area is redrawn, covering whatever the popup changed.
        if (wxRect* area = ActiveAreaRect(m_pLayout->m_nActiveArea))
            MyInvalidateRect(area, true);
    }
}

// Resets the same state as a release, but shows no popup.
void CJackoraView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends as with a release; a band is dropped without its menu.
    if (!m_pLayout)
        return;
    if (m_bBandStarted)
    {
        wxRect dirty = m_PrevBand;
        Refresh(false, &dirty.Inflate(2));
    }
    m_pLayout->m_pActiveRect = nullptr;
    m_pLayout->m_pMarkedRect = nullptr;
    m_bMarkRefreshPending = true;
    m_bMoving = m_bResizing = false;
    m_Grab = SCoverGrab{};
    m_bBandStarted = false;
    m_BandStart = m_BandEnd = wxPoint();
    m_bFirstBandDraw = true;
    m_bLButtonBusy = false;
}

// Ends a band or a move and releases the capture. The resize flag is left to the callers.
void CJackoraView::EndDrag()
{
    m_BandStart = m_BandEnd = wxPoint();
    m_bBandStarted = false;
    m_bMoving = false;
    m_bLButtonBusy = false;
    ReleaseMouse();
}

void CJackoraView::OnRButtonDown(wxMouseEvent& event)
{
    if (!m_pLayout)
        return;
    const wxPoint point = event.GetPosition();
    m_bMarkRefreshPending = false;
    UpdateActiveRect(point);
    if (m_bRButtonBusy)
        return;
    m_bRButtonBusy = true;
    RefreshSelector(m_pLayout->m_pMarkedRect, true);
    // A right press during a drag ends it.
    if (m_bMoving || m_bResizing)
    {
        // The box keeps where the drag has brought it.
        EndDrag();
        MyInvalidateRect(nullptr, false);
        return;
    }
    if (m_pLayout->m_bZoomMode)
    {
        ZoomBy(-kZoomStep);
        event.Skip();
        return;
    }
    // Otherwise the right button opens the work for the element under the pointer.
    switch (ElementOfClientRect(*m_pLayout, m_pLayout->m_pActiveRect))
    {
    case ECoverElement::Label:
        WorkOnLabel();
        break;
    case ECoverElement::LeftSpine:
    case ECoverElement::RightSpine:
        WorkOnBorder();
        break;
    case ECoverElement::Back:
        WorkOnBack();
        break;
    case ECoverElement::Front:
        WorkOnFront();
        break;
    case ECoverElement::FrontArtist:
    case ECoverElement::FrontTitle:
        WorkOnArtistTitle();
        break;
    default:
        if (m_pLayout->m_pSelectedTextBox)
            WorkOnTextBox();
        break;
    }
    // Both buttons are free again once the element's handler returns.
    m_bRButtonBusy = false;
    m_bLButtonBusy = false;
    event.Skip();
}

void CJackoraView::OnRButtonUp(wxMouseEvent& event)
{
    m_bRButtonBusy = false;
    if (m_bMoving || m_bResizing)
    {
        EndDrag();
        m_bResizing = false;
        MyInvalidateRect(nullptr, false);
        return;
    }
    event.Skip();
}

// After a scroll the stored client coordinates are stale, so the marks, the active rect and any
// band are dropped.
void CJackoraView::ClearForScroll()
{
    if (!m_pLayout)
        return;
    RefreshSelector(m_pLayout->m_pMarkedRect, true);
    m_pLayout->m_pActiveRect = nullptr;
    m_pLayout->m_pMarkedRect = nullptr;
    m_bMarkRefreshPending = true;
    m_bLButtonBusy = m_bRButtonBusy = false;
    if (m_bBandStarted)
    {
        wxRect dirty = m_PrevBand;
        Refresh(false, &dirty.Inflate(2));
    }
    m_bBandStarted = false;
    m_BandStart = m_BandEnd = wxPoint();
    m_bFirstBandDraw = false;
}

void CJackoraView::OnScroll(wxScrollWinEvent& event)
{
    ClearForScroll();
    event.Skip();
}

void CJackoraView::OnMouseWheel(wxMouseEvent& event)
{
    ClearForScroll();
    // A sideways wheel or swipe scrolls, also in zoom mode.
    if (m_pLayout && m_pLayout->m_bZoomMode && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
    {
        ZoomBy(event.GetWheelRotation() > 0 ? kZoomStep : -kZoomStep);
        return;
    }
    event.Skip();
}

void CJackoraView::OnLButtonDblClk(wxMouseEvent& event)
{
    event.Skip();
    if (!m_pLayout || m_pLayout->m_bZoomMode)
        return;
    m_bMarkRefreshPending = false;
    UpdateActiveRect(event.GetPosition());
    CCoverTextBox* box = m_pLayout->m_pSelectedTextBox;
    // Only free-text boxes open the text dialog on a double click.
    if (!box || box->m_nKind != CCoverTextBox::kFreeText)
        return;
    // The press before the double click may have begun a drag: no dialog
    // runs with the mouse held.
    EndDrag();
    m_bResizing = false;
    m_Grab = SCoverGrab{};
    // The dialog edits the box's text in place.
    CCoverEnterMultiStringDlg dialog(&box->m_Style.m_strText, this);
    if (dialog.ShowModal() == wxID_OK)
    {
        // The lines are rebuilt, the box redrawn and the change reported only when the dialog
        // ended with OK.
        GetMultiLines(box);
        RefreshTextBox(box->m_rcBox, box->m_rcBox);
        Changed();
    }
}
