#pragma once

// The arithmetic of the volume slider, without a window: value range, tick
// marks, the thumb's place in pixels over the travel of the client height,
// clicks beside the thumb and dragging. The control only paints and sends.

#include <wx/gdicmn.h>

#include <vector>

class CSliderScale
{
public:
    // Pixels between the ends of the client area and the thumb's travel.
    static constexpr int kTravelMargin = 26;
    // A click beside the thumb moves it this far.
    static constexpr int kClickStep = 15;

    void SetRange(int minimum, int maximum)
    {
        m_nMin = minimum;
        m_nMax = maximum;
    }
    void SetTicFreq(int step) { m_nTicFreq = step; }
    // The client size the thumb moves in.
    void SetClientSize(const wxSize& size) { m_size = size; }

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetTravel() const { return m_size.y - kTravelMargin; }

    // Pixels over the lowest thumb place for a value and back (truncated).
    int ToPixels(int value) const;
    int ToValue(int pixels) const;

    // The thumb at a value, clamped to the range.
    void SetPos(int value);
    int GetPos() const { return ToValue(m_nThumb); }
    int GetThumbPixels() const { return m_nThumb; }
    // Puts the thumb at a pixel place and clamps it through the value range.
    void SetThumbPixels(int pixels);

    wxRect GetThumbRect() const;
    // Offsets below the groove's top of the tick marks; none for a tick step
    // or range the marks cannot be drawn for.
    std::vector<int> GetTickOffsets() const;

    // A left click at y outside the thumb: the thumb moves a step towards it.
    void ClickAt(int y);
    // Dragging: from a press on the thumb, the thumb follows the mouse's y.
    bool IsOnThumb(const wxPoint& point) const { return GetThumbRect().Contains(point); }
    void BeginDrag(int y);
    void DragTo(int y);
    void EndDrag() { m_bDragging = false; }
    bool IsDragging() const { return m_bDragging; }

private:
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nTicFreq = 10;
    int m_nThumb = 0;
    wxSize m_size;
    bool m_bDragging = false;
    int m_nDragY = 0;
    int m_nDragThumb = 0;
};
