#pragma once

// The level meter: the peak of the left and the right channel of each
// captured window as two bars on a dB scale, green, yellow and red towards
// the top, rising at once and falling by at most 10 levels a block.

#include "player/SignalReference.h"

#include <wx/brush.h>

#include <array>

class CSignalCanvas;
class CSignalProcessor;
class wxDC;

class CCDSignal
{
public:
    explicit CCDSignal(CSignalProcessor* processor);
    ~CCDSignal(); // stops
    CCDSignal(const CCDSignal&) = delete;
    CCDSignal& operator=(const CCDSignal&) = delete;

    // Remembers where to draw, starts the bars from 0, marks the meter active
    // and takes a capture reference; the capture's result.
    bool Start(CSignalCanvas* window, int leftX, int rightX, int baseY);
    // Marks the meter inactive and gives back its reference, if it took one.
    bool Stop();
    // One captured window: levels, fall limit, bars.
    void Feed(const unsigned char* window, int length);
    bool IsActive() const { return m_bActive; }

    // The displayed level (0 to 255) and the bar height of channel 0 (left)
    // or 1 (right).
    int GetLevel(int channel) const { return m_previousLevels[channel]; }
    int GetBarHeight(int channel) const { return m_barHeights[channel]; }

    // The distance of a sample from silence; the full-scale sample 255 counts
    // as far as 0, so both ends reach the highest level.
    static int PeakOfSample(unsigned char sample);
    // The largest distances of the left and the right samples of every third
    // frame, from frame 1 on.
    static std::array<int, 2> Peaks(const unsigned char* window, int length);
    // 0 for silence, 254 at full scale.
    static int LevelOfPeak(int peak);
    // The bar height in pixels for a level, at least 3.
    static int BarHeight(int level, int baseY);

    // Bar zones: green up to this height, yellow up to the next, red above.
    static constexpr int kGreenTop = 67;
    static constexpr int kYellowTop = 79;
    static constexpr int kBarHalfWidth = 11;

private:
    void DrawChannel(wxDC* dc, int x, int level, int& height);

    wxBrush m_greenBrush;
    wxBrush m_yellowBrush;
    wxBrush m_redBrush;
    std::array<int, 2> m_barHeights{0, 0};
    CSignalCanvas* m_pWindow = nullptr;
    int m_nLeftX = 0;
    int m_nRightX = 0;
    int m_nBaseY = 0;
    bool m_bActive = false;
    // Whether Start took a capture reference that Stop gives back.
    CSignalReference m_Reference;
    // Live as long as the capture object, across openings of the window.
    std::array<int, 2> m_previousLevels{0, 0};
};
