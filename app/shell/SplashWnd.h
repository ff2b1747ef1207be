#pragma once

// The splash screen: the product's picture centred on the screen, above all
// other windows, for three seconds while start-up goes on. It takes no
// clicks or keys and goes away by itself.

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashScreenWnd : public wxFrame
{
public:
    static constexpr int kShowMilliseconds = 3000;

    static void EnableSplashWindow(bool enable);
    // Shows the splash when enabled and none is shown.
    static void ShowSplashWindow(wxWindow* parent);
    // The splash shown, or null.
    static CSplashScreenWnd* GetSplashWindow() { return c_pSplashWnd; }

    ~CSplashScreenWnd() override;

private:
    CSplashScreenWnd(wxWindow* parent, const wxBitmap& bitmap);
    void PaintAtOnce();
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxBitmap m_bitmap;
    wxTimer m_timer;
    bool m_bPainted = false;
    // At most half a second of waiting for the first paint.
    static constexpr int kPaintAttempts = 50;

    static CSplashScreenWnd* c_pSplashWnd;
    static bool c_bShowSplashWnd;
};
