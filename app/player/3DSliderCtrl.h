#pragma once

// The player's volume slider: a sunken groove, tick marks on both sides and
// a thumb, drawn on the panel it sits on. Every move by the mouse is told to
// the parent as a vertical scroll event (wxEVT_SCROLL_THUMBTRACK with the
// control's id and the position); SetPos tells nobody.

#include "player/SliderScale.h"

#include <wx/bitmap.h>
#include <wx/window.h>

class C3DSliderCtrl : public wxWindow
{
public:
    C3DSliderCtrl(wxWindow* parent, wxWindowID id, const wxRect& rect);

    void SetRange(int minimum, int maximum) { m_scale.SetRange(minimum, maximum); }
    void SetTicFreq(int step) { m_scale.SetTicFreq(step); }
    void SetPos(int value);
    int GetPos() const { return m_scale.GetPos(); }
    const CSliderScale& GetScale() const { return m_scale; }

    // What lies under the control: a part of a bitmap (the player panel),
    // from origin on; without one the parent's background colour.
    void SetBackdrop(const wxBitmap& bitmap, const wxPoint& origin);

    // The thumb's picture, 21 x 15.
    static wxBitmap MakeThumbBitmap();

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Repaints what the thumb moved over and tells the parent.
    void ThumbMoved(const wxRect& oldThumb);
    void Notify();

    CSliderScale m_scale;
    wxBitmap m_bmpThumb;
    wxBitmap m_backdrop;
    wxPoint m_backdropOrigin;
};
