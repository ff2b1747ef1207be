#pragma once

// The oscilloscope: the left channel of each captured window drawn as a
// trace, as connected lines or single points. Unlike the other displays it
// opens its own window and keeps its open flag, which the application's
// command and the main frame read.

#include "player/SignalReference.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <array>
#include <vector>

class CEqualizerWnd;
class CSignalProcessor;
class wxDC;

class CEqualizer
{
public:
    explicit CEqualizer(CSignalProcessor* processor);
    ~CEqualizer(); // stops
    CEqualizer(const CEqualizer&) = delete;
    CEqualizer& operator=(const CEqualizer&) = delete;

    // Opens the window and takes a capture reference; false when the window
    // was open already or the capture did not start (the window then stays
    // open, empty).
    bool OpenWindow();
    // Destroys the window (the command's close); Stop follows from it.
    void CloseWindow();
    // Clears the open flag and gives back the capture reference, if one was
    // taken; the window's destruction calls it.
    bool Stop();
    // One captured window, drawn into the window's drawing area.
    void Draw(const unsigned char* window, int length);

    bool IsOpen() const { return m_bOpen; }
    CEqualizerWnd* GetWindow() const { return m_pWindow; }

    // The trace's y for a sample in an area whose bottom row is b: silence in
    // the middle, 255 at 3, 0 at b - 2.
    static int TraceY(unsigned char sample, int b);
    // The y of columns 0, 1, ... of an area of that size (x = 2 + column),
    // with the column after the last one drawn at the end.
    static std::vector<int> TraceColumns(const unsigned char* window, int length, const wxSize& area);
    // Draws the trace into dc (an area of that size), erasing the previous
    // one unless it is the first draw.
    void DrawTrace(wxDC& dc, const wxSize& area, bool lines, const unsigned char* window, int length);
    const std::array<int, 500>& GetPreviousY() const { return m_previousY; }

private:
    bool m_bFirstDraw = false;
    CEqualizerWnd* m_pWindow = nullptr;
    bool m_bOpen = false;
    wxPen m_erasePen;
    CSignalReference m_Reference;
    std::array<int, 500> m_previousY{};
};
