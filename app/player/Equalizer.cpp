/*
 * Draws the oscilloscope trace into the canvas of its own floating window and holds a capture
 * reference on the signal processor while that window is open. OpenWindow creates the window and
 * takes the reference. The window's closing leads to Stop, which clears the open flag and the
 * window pointer and releases the reference. Draw maps byte 2 + 6c of a captured window to the y
 * of column c. It redraws column by column, erasing the previous trace kept in m_previousY before
 * drawing the new one.
 */
#include "player/Equalizer.h"

#include "AppServices.h"
#include "player/EqualizerWnd.h"
#include "player/SignalCanvas.h"
#include "player/SignalProcessor.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

CEqualizer::CEqualizer(CSignalProcessor* processor) : m_Reference(processor)
{
}

CEqualizer::~CEqualizer()
{
    // The window is detached first so that its later closing no longer calls back into this
    // object; Stop then releases the reference here.
    if (m_pWindow)
        m_pWindow->DetachOscilloscope();
    Stop();
}

bool CEqualizer::OpenWindow()
{
    if (m_bOpen)
        return false;
    // The first trace skips erasing, since m_previousY holds nothing drawn in this window yet.
    m_bFirstDraw = true;
    m_bOpen = true;
    IAppServices* app = GetAppServices();
    m_pWindow = new CEqualizerWnd(this);
    // On failure the window is detached before Destroy so that its closing work does not reach
    // back into this object, and the open flag is reset here instead.
    if (!m_pWindow->Create(app ? app->GetMainWindow() : nullptr))
    {
        m_pWindow->DetachOscilloscope();
        m_pWindow->Destroy();
        m_pWindow = nullptr;
        m_bOpen = false;
        return false;
    }
    // If Take fails, the window stays open and the flag stays set, so CloseWindow is still needed.
    return m_Reference.Take();
}

void CEqualizer::CloseWindow()
{
    if (m_pWindow)
        m_pWindow->Destroy();
}

bool CEqualizer::Stop()
{
    if (!m_bOpen)
        return true;
    m_bOpen = false;
    m_pWindow = nullptr;
    m_Reference.Release();
    return true;
}

int CEqualizer::TraceY(unsigned char sample, int b)
{
    // With b = 127: sample 0 gives 125 (b - 2), sample 255 gives 3, and sample 128 gives 127 - 61
    // - 2 = 64.
    return b - sample * (b - 5) / 255 - 2;
}

std::vector<int> CEqualizer::TraceColumns(const unsigned char* window, int length, const wxSize& area)
{
    const int b = area.y - 1;
    const int limit = area.x - 3;
    std::vector<int> ys;
    int c = 0;
    // Columns go on while x stays left of area.x - 3 and the sample index stays below length - 2.
    // With length 20, columns 0 to 2 read bytes 2, 8 and 14; byte 20 is not below 20, so the end
    // entry repeats the last y.
    for (; 2 + c < limit && 2 + 6 * c < length - 2; ++c)
        ys.push_back(TraceY(window[2 + 6 * c], b));
    // The end of the last segment: the next column's sample where the window
    // still has one.
    if (!ys.empty())
        ys.push_back(2 + 6 * c < length ? TraceY(window[2 + 6 * c], b) : ys.back());
    return ys;
}

void CEqualizer::DrawTrace(wxDC& dc, const wxSize& area, bool lines, const unsigned char* window, int length)
{
    const std::vector<int> ys = TraceColumns(window, length, area);
    if (ys.empty())
        return;
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    // The erase pen is rebuilt only when the system menu colour has changed.
    if (!m_erasePen.IsOk() || m_erasePen.GetColour() != menu)
        m_erasePen = wxPen(menu, 1);
    const int columns = static_cast<int>(ys.size()) - 1;
    // Columns beyond lastX stop the loop, so x + 1 always stays inside the 500-entry array.
    const int lastX = static_cast<int>(m_previousY.size()) - 2;
    for (int c = 1; c < columns; ++c)
    {
        const int x = 2 + c;
        if (x > lastX)
            break;
        if (!m_bFirstDraw)
        {
            // The old segment or point at this x is painted over in the menu background colour
            // before the new one is drawn.
            if (lines)
            {
                dc.SetPen(m_erasePen);
                dc.DrawLine(x, m_previousY[x], x + 1, m_previousY[x + 1]);
            }
            else
            {
                dc.SetPen(wxPen(menu));
                dc.DrawPoint(x, m_previousY[x]);
            }
        }
        dc.SetPen(*wxBLACK_PEN);
        if (lines)
            dc.DrawLine(x, ys[c], x + 1, ys[c + 1]);
        else
            dc.DrawPoint(x, ys[c]);
        m_previousY[x] = ys[c];
    }
    // Keeps the end y of the last segment so that the next draw can erase that line too.
    if (2 + columns <= lastX + 1)
        m_previousY[2 + columns] = ys[columns];
    dc.SetPen(wxNullPen);
    m_bFirstDraw = false;
}

void CEqualizer::Draw(const unsigned char* window, int length)
{
    CSignalCanvas* area = m_pWindow ? m_pWindow->GetDrawingArea() : nullptr;
    if (!area)
        return;
    {
        wxMemoryDC dc(area->GetPicture());
        DrawTrace(dc, area->GetClientSize(), m_pWindow->ShowsLines(), window, length);
    }
    area->ShowPicture();
}
