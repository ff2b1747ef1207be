/*
 * Draws the two level bars into a canvas bitmap. Start sets where to draw and takes a capture
 * reference; then each captured window goes to Feed, which finds the peak per channel, maps it to
 * a log level, and limits the fall against the previous block. DrawChannel either paints the
 * taller bar in its colour zones or blanks the part that sank, then updates the stored height.
 * Stop drops the canvas and the reference and may be called repeatedly.
 */
#include "player/CDSignal.h"

#include "player/SignalCanvas.h"
#include "player/SignalProcessor.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kFallPerBlock = 10;
constexpr int kMinBarHeight = 3;

void FillRect(wxDC& dc, const wxBrush& brush, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    dc.SetBrush(brush);
    dc.DrawRectangle(left, top, right - left, bottom - top);
}
} // namespace

CCDSignal::CCDSignal(CSignalProcessor* processor) : m_Reference(processor)
{
}

CCDSignal::~CCDSignal()
{
    Stop();
}

bool CCDSignal::Start(CSignalCanvas* window, int leftX, int rightX, int baseY)
{
    // The pattern brushes are made once, on the first Start, and kept across later starts.
    if (!m_greenBrush.IsOk())
    {
        m_greenBrush = wxBrush(PeakPatternBitmap(EPeakPattern::Green));
        m_yellowBrush = wxBrush(PeakPatternBitmap(EPeakPattern::Yellow));
        m_redBrush = wxBrush(PeakPatternBitmap(EPeakPattern::Red));
    }
    m_pWindow = window;
    m_nLeftX = leftX;
    m_nRightX = rightX;
    m_nBaseY = baseY;
    // The bars restart at 0, but m_previousLevels is kept, so the fall limit carries over from the
    // last run.
    m_barHeights = {0, 0};
    m_bActive = true;
    return m_Reference.Take();
}

bool CCDSignal::Stop()
{
    if (!m_bActive)
        return true;
    m_bActive = false;
    m_pWindow = nullptr;
    m_Reference.Release();
    return true;
}

int CCDSignal::PeakOfSample(unsigned char sample)
{
    // Samples are 8-bit with silence at 128, so 0 lies 128 away while 255 would lie only 127 away;
    // the special case gives 128 to both ends. For example, 200 gives 72.
    return sample == 255 ? 128 : std::abs(static_cast<int>(sample) - 128);
}

std::array<int, 2> CCDSignal::Peaks(const unsigned char* window, int length)
{
    std::array<int, 2> peaks{0, 0};
    // The loop reads bytes 6k+2 and 6k+3 while 6k+2 < length-2. For length 14 it reads bytes 2, 3,
    // 8 and 9. Any length of 4 or less gives peaks of 0.
    for (int k = 0; 6 * k + 2 < length - 2; ++k)
    {
        peaks[0] = std::max(peaks[0], PeakOfSample(window[6 * k + 2]));
        peaks[1] = std::max(peaks[1], PeakOfSample(window[6 * k + 3]));
    }
    return peaks;
}

int CCDSignal::LevelOfPeak(int peak)
{
    if (peak <= 0)
        return 0;
    const int t = static_cast<int>(45.0 * std::log(static_cast<double>(peak)));
    // Above 130 a linear term is added. For peak 128, 45·ln 128 is about 218, plus (128-18)/3 =
    // 36, giving 254. Peak 1 gives 0.
    return t > 130 ? t + (peak - 18) / 3 : t;
}

int CCDSignal::BarHeight(int level, int baseY)
{
    level = std::clamp(level, 1, 255);
    // Level 0 is raised to 1, so even silence gives the minimum bar. For example, with baseY 90,
    // level 254 gives 89 pixels and level 10 gives 3.
    return std::max(level * baseY / 255, kMinBarHeight);
}

void CCDSignal::Feed(const unsigned char* window, int length)
{
    const std::array<int, 2> peaks = Peaks(window, length);
    std::array<int, 2> levels{};
    for (int channel = 0; channel < 2; ++channel)
        levels[channel] = std::max(LevelOfPeak(peaks[channel]), m_previousLevels[channel] - kFallPerBlock);

    if (m_pWindow)
    {
        wxMemoryDC dc(m_pWindow->GetPicture());
        DrawChannel(&dc, m_nLeftX, levels[0], m_barHeights[0]);
        DrawChannel(&dc, m_nRightX, levels[1], m_barHeights[1]);
        // The bitmap is deselected before ShowPicture uses it.
        dc.SelectObject(wxNullBitmap);
        m_pWindow->ShowPicture();
    }
    else
    {
        // Without a canvas the heights are still tracked, so they stay right for the next drawing.
        DrawChannel(nullptr, m_nLeftX, levels[0], m_barHeights[0]);
        DrawChannel(nullptr, m_nRightX, levels[1], m_barHeights[1]);
    }
    m_previousLevels = levels;
}

void CCDSignal::DrawChannel(wxDC* dc, int x, int level, int& height)
{
    const int h = BarHeight(level, m_nBaseY);
    if (dc)
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        const int b = m_nBaseY;
        const int right = x + 2 * kBarHalfWidth;
        // A rising bar is repainted from the base up to its new top, zone by zone. A falling one
        // only has the strip between the old and the new top blanked in the menu colour.
        if (h > height)
        {
            // Two rectangles side by side per zone, as the pattern lines up.
            for (int left : {x, x + kBarHalfWidth})
            {
                const int end = left + kBarHalfWidth;
                FillRect(*dc, m_greenBrush, left, b - std::min(h, kGreenTop), end, b);
                if (h > kGreenTop)
                    FillRect(*dc, m_yellowBrush, left, b - std::min(h, kYellowTop), end, b - kGreenTop);
                if (h > kYellowTop)
                    FillRect(*dc, m_redBrush, left, b - h, end, b - kYellowTop);
            }
        }
        else
        {
            FillRect(*dc, wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)), x, b - height - 1, right, b - h);
        }
        // The pen and brush are deselected so the DC holds none of them after drawing.
        dc->SetBrush(wxNullBrush);
        dc->SetPen(wxNullPen);
    }
    height = h;
}
