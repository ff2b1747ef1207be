#include "shell/SplashWnd.h"

#include "shell/ProductArtwork.h"

#include <wx/app.h>
#include <wx/dcclient.h>

CSplashScreenWnd* CSplashScreenWnd::c_pSplashWnd = nullptr;
bool CSplashScreenWnd::c_bShowSplashWnd = false;

void CSplashScreenWnd::EnableSplashWindow(bool enable)
{
    c_bShowSplashWnd = enable;
}

void CSplashScreenWnd::ShowSplashWindow(wxWindow* parent)
{
    if (!c_bShowSplashWnd || c_pSplashWnd)
        return;
    const wxBitmap bitmap(DrawSplashPicture());
    if (!bitmap.IsOk())
        return;
    c_pSplashWnd = new CSplashScreenWnd(parent, bitmap);
    c_pSplashWnd->Show();
    c_pSplashWnd->Update();
}

CSplashScreenWnd::CSplashScreenWnd(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, bitmap.GetSize(),
              wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW),
      m_bitmap(bitmap), m_timer(this)
{
    SetClientSize(bitmap.GetSize());
    CentreOnScreen();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashScreenWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashScreenWnd::OnTimer, this);
    m_timer.StartOnce(kShowMilliseconds);
}

CSplashScreenWnd::~CSplashScreenWnd()
{
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
}

void CSplashScreenWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
}

void CSplashScreenWnd::OnTimer(wxTimerEvent&)
{
    c_pSplashWnd = nullptr;
    Destroy();
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr; main && main != this)
    {
        main->Refresh();
        main->Update();
    }
}
