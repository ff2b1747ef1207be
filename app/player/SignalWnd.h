#pragma once

// "Equalizer": the level meter's small floating window, a painted dB scale
// panel with the two bars.

#include "player/SignalCanvas.h"

#include <wx/minifram.h>

#include <functional>

class CCDSignal;

// The scale panel: background, "L" and "R" in boxes, the dB marks.
class CControlFieldSignalPage : public CSignalCanvas
{
public:
    static constexpr int kWidth = 75;
    static constexpr int kHeight = 115;

    explicit CControlFieldSignalPage(wxWindow* parent);

    static void PaintScale(wxDC& dc, const wxSize& size);
};

class CSignalWnd : public wxMiniFrame
{
public:
    // The bars' x and base line in the panel.
    static constexpr int kLeftBarX = 6;
    static constexpr int kRightBarX = 46;
    static constexpr int kBaseY = 97;

    // closed runs when the window goes away (however it is closed).
    CSignalWnd(CCDSignal* meter, std::function<void()> closed);
    ~CSignalWnd() override;

    // Creates the window with caption 400, a client area of 75 by 115, starts
    // the meter and moves to the saved place.
    bool Create(wxWindow* parent);
    bool Destroy() override;

    CControlFieldSignalPage* GetPanel() const { return m_pPanel; }
    // The meter goes away before its window.
    void DetachMeter() { m_pMeter = nullptr; }

private:
    void Closing();

    CCDSignal* m_pMeter;
    std::function<void()> m_closed;
    CControlFieldSignalPage* m_pPanel = nullptr;
    bool m_bClosed = false;
};
