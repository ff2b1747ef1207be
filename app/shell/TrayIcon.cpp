/*
 * Keeps the program's icon in the notification area and turns its clicks and its menu into
 * commands for the main frame. ShowState draws the icon for a play state and sets it together with
 * a shortened tip. Left clicks go through CTrayClicks and a one-shot timer that runs for the
 * system's double-click time. When the timer runs out the active player plays or pauses; a double
 * click stops the timer and restores the frame. CreatePopupMenu builds the tray menu and fills its
 * track submenu from the active view's record. Each menu command is passed on to the frame's event
 * handler.
 */
#include "shell/TrayIcon.h"

#include "AppServices.h"
#include "shell/ActiveView.h"
#include "shell/MainMenus.h"
#include "shell/MelvoraView.h"
#include "ui/CommandIds.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <memory>

namespace
{
constexpr size_t kTrackPopupPosition = 7;
constexpr size_t kMaxTipLength = 63;
constexpr int kDefaultDoubleClickMS = 400;

// Menu texts come from the application's services; without them every label is empty.
wxString Text(unsigned id)
{
    IAppServices* services = GetAppServices();
    return services ? services->LoadString(id) : wxString();
}
} // namespace

// All four handlers are bound to this icon, and m_clickTimer is created with this icon as its
// owner, so the timer's event arrives at OnClickTimer.
CTrayIcon::CTrayIcon(wxFrame* frame) : m_pFrame(frame), m_clickTimer(this)
{
    Bind(wxEVT_TASKBAR_LEFT_DOWN, &CTrayIcon::OnLeftDown, this);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, &CTrayIcon::OnDoubleClick, this);
    Bind(wxEVT_TIMER, &CTrayIcon::OnClickTimer, this);
    Bind(wxEVT_MENU, &CTrayIcon::OnMenu, this);
}

CTrayIcon::~CTrayIcon()
{
    // The timer stops first, so a pending click cannot fire while the icon is being removed.
    m_clickTimer.Stop();
    RemoveIcon();
}

wxString CTrayIcon::CutTip(const wxString& tip)
{
    // A tip longer than 63 characters keeps only its first 63.
    return tip.Left(kMaxTipLength);
}

wxIcon CTrayIcon::MakeIcon(int state)
{
    // A disc with the sign of the play state.
    wxBitmap bitmap(32, 32, 32);
    bitmap.UseAlpha();
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxTRANSPARENT_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
        {
            gc->SetPen(wxPen(wxColour(40, 42, 48), 2));
            gc->SetBrush(gc->CreateRadialGradientBrush(12, 12, 16, 16, 18, wxColour(236, 238, 244),
                                                       wxColour(140, 150, 170)));
            gc->DrawEllipse(2, 2, 28, 28);
            gc->SetBrush(wxBrush(wxColour(40, 42, 48)));
            gc->DrawEllipse(13, 13, 6, 6);
            // Green for Playing, amber for Paused, and red for Stopped or any other value.
            const wxColour sign = state == Playing ? wxColour(30, 170, 40)
                                  : state == Paused ? wxColour(230, 160, 0)
                                                    : wxColour(200, 40, 40);
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(sign));
            // Playing draws a triangle pointing right in the lower right quarter, Paused draws two
            // bars, and any other state draws a square.
            if (state == Playing)
            {
                wxGraphicsPath path = gc->CreatePath();
                path.MoveToPoint(18, 16);
                path.AddLineToPoint(31, 24);
                path.AddLineToPoint(18, 31);
                path.CloseSubpath();
                gc->FillPath(path);
            }
            else if (state == Paused)
            {
                gc->DrawRectangle(19, 18, 4, 13);
                gc->DrawRectangle(26, 18, 4, 13);
            }
            else
                gc->DrawRectangle(19, 19, 12, 12);
        }
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

bool CTrayIcon::ShowState(int state, const wxString& tip)
{
    return SetIcon(wxBitmapBundle(MakeIcon(state)), CutTip(tip));
}

wxMenu* CTrayIcon::CreatePopupMenu()
{
    wxMenu* menu = BuildMenu(TrayMenu().children, [](unsigned id) { return Text(id); });
    CMelvoraView* view = GetActiveCDView();
    // The track submenu is the item at position 7, the eighth counted from zero. Without an active
    // view, or without a submenu at that position, the menu is returned without tracks.
    wxMenuItem* popup = view ? menu->FindItemByPosition(kTrackPopupPosition) : nullptr;
    wxMenu* tracks = popup ? popup->GetSubMenu() : nullptr;
    if (!tracks)
        return menu;
    // The entries that BuildMenu put into the submenu are removed, so only the record's tracks
    // remain.
    while (tracks->GetMenuItemCount() > 0)
        tracks->Destroy(tracks->FindItemByPosition(0));
    std::vector<wxString> titles;
    CCD& record = view->GetCurrentCD();
    for (int i = 0; i < record.GetTrackCount(); ++i)
    {
        const CTrack* track = record.GetTrack(i);
        // A missing track gets an empty title and so an entry that shows only its number.
        titles.push_back(track ? track->m_szTitel : wxString());
    }
    for (const STrayTrackEntry& entry : BuildTrayTrackEntries(titles))
    {
        // A new column where the toolkit knows columns (GTK shows one).
        if (entry.newColumn)
            tracks->Break();
        tracks->Append(entry.id, entry.text);
    }
    return menu;
}

void CTrayIcon::OnLeftDown(wxTaskBarIconEvent&)
{
    if (m_clicks.LeftDown() == CTrayClicks::StartClickTimer)
    {
        // GetMetric returns -1 when the value is not known; the wait is then 400 ms.
        const int wait = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        m_clickTimer.StartOnce(wait > 0 ? wait : kDefaultDoubleClickMS);
    }
}

void CTrayIcon::OnDoubleClick(wxTaskBarIconEvent&)
{
    // The timer stops first, so the single click's play or pause never follows a double click.
    m_clickTimer.Stop();
    if (m_clicks.DoubleClick() == CTrayClicks::Restore)
        Restore();
}

void CTrayIcon::OnClickTimer(wxTimerEvent&)
{
    CMelvoraView* view = GetActiveCDView();
    CPlayer* player = view ? view->GetPlayer() : nullptr;
    // The result is 0 when a double click has already taken the click or no player is active, and
    // then nothing is sent.
    const int command =
        m_clicks.ClickTimerExpired(player != nullptr, player && player->m_bPlaying, player && player->m_bPaused);
    if (command != 0 && m_pFrame)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
    }
}

void CTrayIcon::OnMenu(wxCommandEvent& event)
{
    // The tray's commands are the frame's.
    if (m_pFrame)
        m_pFrame->GetEventHandler()->ProcessEvent(event);
}

void CTrayIcon::Restore()
{
    if (!m_pFrame)
        return;
    // The frame restores itself through its own ID_RESTORE command; Raise then brings it to the
    // front.
    wxCommandEvent event(wxEVT_MENU, ID_RESTORE);
    m_pFrame->GetEventHandler()->ProcessEvent(event);
    m_pFrame->Raise();
}
