/*
 * Shows a borderless, always-on-top frame with the drawn splash picture, once
 * EnableSplashWindow(true) has been called, and keeps at most one through the static c_pSplashWnd.
 * ShowSplashWindow forces a first paint while start-up has no event loop. A one-shot timer then
 * destroys the frame and repaints the application's top window.
 */
#include "shell/SplashWnd.h"

#include "shell/ProductArtwork.h"

#include "PaintNow.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

CSplashScreenWnd* CSplashScreenWnd::c_pSplashWnd = nullptr;
bool CSplashScreenWnd::c_bShowSplashWnd = false;

void CSplashScreenWnd::EnableSplashWindow(bool enable)
{
    c_bShowSplashWnd = enable;
}

void CSplashScreenWnd::ShowSplashWindow(wxWindow* parent)
{
    // It returns when the splash is disabled or already up, so repeated calls show it once.
    if (!c_bShowSplashWnd || c_pSplashWnd)
        return;
    const wxBitmap bitmap(DrawSplashPicture());
    if (!bitmap.IsOk())
        return;
    c_pSplashWnd = new CSplashScreenWnd(parent, bitmap);
    c_pSplashWnd->Show();
    c_pSplashWnd->PaintAtOnce();
}

// Start-up goes on without an event loop for a while: let the window come up
// and paint itself now rather than stay an empty rectangle.
void CSplashScreenWnd::PaintAtOnce()
{
    // UI events are yielded until OnPaint has run, at most kPaintAttempts times, with a 10 ms
    // pause between tries.
    for (int i = 0; i < kPaintAttempts && !m_bPainted; ++i)
    {
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
        if (!m_bPainted)
            wxMilliSleep(10);
    }
}

CSplashScreenWnd::CSplashScreenWnd(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, bitmap.GetSize(),
              wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW),
      m_bitmap(bitmap), m_timer(this)
{
    CentreOnScreen();
    // With wxBG_STYLE_PAINT the background is not erased before OnPaint draws the bitmap.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashScreenWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashScreenWnd::OnTimer, this);
    m_timer.StartOnce(kShowMilliseconds);
}

CSplashScreenWnd::~CSplashScreenWnd()
{
    // The static is cleared only if it still points here, since OnTimer has usually cleared it
    // before Destroy.
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
}

void CSplashScreenWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
    m_bPainted = true;
}

void CSplashScreenWnd::OnTimer(wxTimerEvent&)
{
    // The static is cleared at once, because Destroy only deletes the frame later and
    // ShowSplashWindow must not see it as still shown.
    c_pSplashWnd = nullptr;
    Destroy();
    // The splash itself may be the top window. Otherwise the main window is repainted at once
    // instead of waiting for its next paint.
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr; main && main != this)
    {
        main->Refresh();
        PaintNow(main);
    }
}
