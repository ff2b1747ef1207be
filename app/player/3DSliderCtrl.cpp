/*
 * A vertical slider drawn by hand: a shaded groove, pairs of tick marks and a bitmap thumb, all
 * over a slice of a backdrop bitmap or a plain background. The m_scale member holds the value, the
 * geometry and the drag state, and its client size follows the window's. The mouse handlers pass
 * clicks and drags to it, repaint the thumb's old and new rectangles and send a thumb-track scroll
 * event after each move.
 */
#include "player/3DSliderCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>

namespace
{
const wxColour kGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
} // namespace

C3DSliderCtrl::C3DSliderCtrl(wxWindow* parent, wxWindowID id, const wxRect& rect)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_bmpThumb(MakeThumbBitmap())
{
    // The paint background style is needed for wxAutoBufferedPaintDC, since OnPaint covers the
    // whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_scale.SetClientSize(GetClientSize());
    Bind(wxEVT_PAINT, &C3DSliderCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &C3DSliderCtrl::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &C3DSliderCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &C3DSliderCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &C3DSliderCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &C3DSliderCtrl::OnCaptureLost, this);
}

// A 21 by 15 thumb with a vertical gradient; when no graphics context can be made, only the flat
// fill and the grip line are drawn.
wxBitmap C3DSliderCtrl::MakeThumbBitmap()
{
    wxBitmap bitmap(21, 15, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(96, 100, 108)));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc)
    {
        gc->SetPen(wxPen(wxColour(20, 21, 24)));
        gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, 14, wxColour(200, 204, 210), wxColour(90, 94, 102)));
        gc->DrawRectangle(0, 0, 20, 14);
    }
    // The grip line across the middle.
    dc.SetPen(wxPen(wxColour(30, 31, 34)));
    dc.DrawLine(2, 7, 19, 7);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(2, 8, 19, 8);
    // The bitmap is deselected from the DC before it is returned, as wxWidgets needs before a
    // bitmap is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void C3DSliderCtrl::SetBackdrop(const wxBitmap& bitmap, const wxPoint& origin)
{
    m_backdrop = bitmap;
    m_backdropOrigin = origin;
    Refresh(false);
}

void C3DSliderCtrl::SetPos(int value)
{
    // Both the old and the new thumb rectangles are repainted, so no trace of the thumb stays
    // behind.
    const wxRect old = m_scale.GetThumbRect();
    m_scale.SetPos(value);
    RefreshRect(old, false);
    RefreshRect(m_scale.GetThumbRect(), false);
}

void C3DSliderCtrl::OnSize(wxSizeEvent& event)
{
    // The value is kept across the resize, because new geometry changes where that value lies in
    // pixels.
    const int value = m_scale.GetPos();
    m_scale.SetClientSize(GetClientSize());
    m_scale.SetPos(value);
    event.Skip();
}

void C3DSliderCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxRect backdrop(m_backdropOrigin, size);
    // The backdrop is used only if it covers the whole client area: a 100x200 backdrop with origin
    // (40,10) fits a 20x190 control, since its bottom edge lands exactly at 200.
    if (m_backdrop.IsOk() && wxRect(m_backdrop.GetSize()).Contains(backdrop))
        dc.DrawBitmap(m_backdrop.GetSubBitmap(backdrop), 0, 0);
    else
    {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }

    const int x = size.x / 2;
    // A 5 pixel margin is left above and below the groove, so h is the groove's height.
    const int h = size.y - 10;
    // The groove; lines leave out their end points.
    const int gx = x - 2;
    auto line = [&](const wxColour& colour, std::initializer_list<wxPoint> points)
    {
        dc.SetPen(wxPen(colour));
        const wxPoint* previous = nullptr;
        for (const wxPoint& point : points)
        {
            if (previous)
                dc.DrawLine(*previous, point);
            previous = &point;
        }
    };
    line(kGrey, {{gx + 2, 5}, {gx, 5}, {gx, 5 + h}});
    line(*wxBLACK, {{gx + 1, 6}, {gx + 1, 4 + h}});
    line(kLightGrey, {{gx + 2, 6}, {gx + 2, 4 + h}, {gx, 4 + h}});
    line(*wxWHITE, {{gx + 3, 5}, {gx + 3, 5 + h}, {gx - 1, 5 + h}});

    // Tick offsets count from the groove's top at y 5; each tick gets a black line with a white
    // one below it, on both sides.
    for (int n : m_scale.GetTickOffsets())
    {
        line(*wxBLACK, {{x - 10, 5 + n}, {x - 5, 5 + n}});
        line(*wxWHITE, {{x - 9, 6 + n}, {x - 4, 6 + n}});
        line(*wxBLACK, {{x + 5, 5 + n}, {x + 10, 5 + n}});
        line(*wxWHITE, {{x + 6, 6 + n}, {x + 11, 6 + n}});
    }
    // The thumb rises with its pixel offset: with a height of 200 and 50 thumb pixels, its top
    // lands at y 130.
    dc.DrawBitmap(m_bmpThumb, x - 10, size.y - m_scale.GetThumbPixels() - 20);
}

void C3DSliderCtrl::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // A press on the thumb starts a drag; a press anywhere else lets m_scale move the thumb toward
    // the click at once.
    if (m_scale.IsOnThumb(point))
    {
        m_scale.BeginDrag(point.y);
        // The mouse is captured so the drag still gets motion and the release once the pointer
        // leaves the control.
        if (!HasCapture())
            CaptureMouse();
    }
    else
    {
        const wxRect old = m_scale.GetThumbRect();
        m_scale.ClickAt(point.y);
        ThumbMoved(old);
    }
    event.Skip();
}

void C3DSliderCtrl::OnMotion(wxMouseEvent& event)
{
    if (m_scale.IsDragging())
    {
        const wxRect old = m_scale.GetThumbRect();
        m_scale.DragTo(event.GetPosition().y);
        ThumbMoved(old);
    }
    event.Skip();
}

void C3DSliderCtrl::OnLeftUp(wxMouseEvent& event)
{
    if (m_scale.IsDragging())
    {
        m_scale.EndDrag();
        if (HasCapture())
            ReleaseMouse();
    }
    event.Skip();
}

void C3DSliderCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Ending the drag here keeps later motion from moving the thumb once another window has taken
    // the mouse.
    m_scale.EndDrag();
}

void C3DSliderCtrl::ThumbMoved(const wxRect& oldThumb)
{
    RefreshRect(oldThumb, false);
    RefreshRect(m_scale.GetThumbRect(), false);
    // Painting at once keeps the thumb level with the pointer during a fast drag.
    Update();
    // Every move is told, even one that left the value as it was.
    Notify();
}

void C3DSliderCtrl::Notify()
{
    // Only the low 16 bits of the position go into the scroll event.
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, GetId(), GetPos() & 0xFFFF, wxVERTICAL);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}
