/*
 * Maps slider values to pixel heights over the travel and back, and keeps the thumb in pixels.
 * Every placement goes through SetThumbPixels, which turns the pixels into a value, clamps it and
 * stores that value's pixels. As a result the thumb always rests on the place of some value.
 */
#include "player/SliderScale.h"

#include <algorithm>

int CSliderScale::ToPixels(int value) const
{
    // A maximum of 0 or no travel has no scale: everything sits at the bottom.
    if (m_nMax <= 0 || GetTravel() <= 0)
        return 0;
    // The scale uses m_nMax alone, not the range. With a maximum of 100 and a client height of 100
    // the travel is 74, so the value 50 gives 37 pixels.
    return static_cast<int>(static_cast<double>(value) / m_nMax * GetTravel());
}

int CSliderScale::ToValue(int pixels) const
{
    if (GetTravel() <= 0)
        return m_nMin;
    return static_cast<int>(static_cast<double>(pixels) / GetTravel() * m_nMax);
}

void CSliderScale::SetThumbPixels(int pixels)
{
    // std::max keeps the upper bound of the clamp no lower than the lower bound.
    const int value = std::clamp(ToValue(pixels), m_nMin, std::max(m_nMin, m_nMax));
    m_nThumb = ToPixels(value);
}

void CSliderScale::SetPos(int value)
{
    SetThumbPixels(ToPixels(value));
}

wxRect CSliderScale::GetThumbRect() const
{
    const int x = m_size.x / 2;
    return wxRect(wxPoint(x - 10, m_size.y - m_nThumb - 20), wxPoint(x + 10, m_size.y - m_nThumb - 6));
}

std::vector<int> CSliderScale::GetTickOffsets() const
{
    std::vector<int> offsets;
    const int h = m_size.y - 10;
    const int range = m_nMax - m_nMin;
    if (m_nTicFreq <= 0 || range <= 0 || m_nTicFreq > range || h <= 0)
        return offsets;
    // A height of 110 gives h = 100. A range of 100 with a tick step of 10 gives a step of 10, so
    // marks go at 92, 82, down to 2: ten offsets.
    const int step = h / (range / m_nTicFreq);
    if (step <= 0)
        return offsets;
    for (int n = h - 8; n >= 0; n -= step)
        offsets.push_back(n);
    return offsets;
}

void CSliderScale::ClickAt(int y)
{
    const wxRect thumb = GetThumbRect();
    // A greater y is lower on screen. A click below the thumb moves it down 15 pixels, and a click
    // above moves it up.
    if (y > thumb.GetBottom())
        SetThumbPixels(m_nThumb - kClickStep);
    else if (y < thumb.GetTop())
        SetThumbPixels(m_nThumb + kClickStep);
}

void CSliderScale::BeginDrag(int y)
{
    m_bDragging = true;
    m_nDragY = y;
    m_nDragThumb = m_nThumb;
}

void CSliderScale::DragTo(int y)
{
    // Moving the mouse up lowers y and raises the thumb by as many pixels, measured from where the
    // drag began.
    if (m_bDragging)
        SetThumbPixels(m_nDragThumb + m_nDragY - y);
}
