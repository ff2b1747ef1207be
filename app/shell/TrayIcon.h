#pragma once

// The program's icon in the desktop's notification area: a click plays or
// pauses the active player, a double click restores the window, the right
// button opens the tray menu with the player's and the tracks' commands. The
// commands go to the main frame, which hands them to the active main view.

#include "shell/TrayMenuModel.h"

#include <wx/taskbar.h>
#include <wx/timer.h>

class wxFrame;

class CTrayIcon : public wxTaskBarIcon
{
public:
    // Play states of the icon.
    enum EState
    {
        Stopped = 0,
        Playing = 1,
        Paused = 2,
    };

    explicit CTrayIcon(wxFrame* frame);
    ~CTrayIcon() override;

    // Shows the icon of a play state with a tip (at most 63 characters).
    bool ShowState(int state, const wxString& tip);
    // The tray menu: its track list from the active view's record.
    wxMenu* CreatePopupMenu() override;

    // A single click waits for the double-click time to pass.
    bool IsClickPending() const { return m_clickTimer.IsRunning(); }

    static wxIcon MakeIcon(int state);
    // The tip as the notification area takes it.
    static wxString CutTip(const wxString& tip);

private:
    void OnLeftDown(wxTaskBarIconEvent& event);
    void OnDoubleClick(wxTaskBarIconEvent& event);
    void OnClickTimer(wxTimerEvent& event);
    void OnMenu(wxCommandEvent& event);
    void Restore();

    wxFrame* m_pFrame;
    CTrayClicks m_clicks;
    wxTimer m_clickTimer;
};
