#pragma once

// What the tray icon does without a tray: the track entries of its menu and
// the meaning of its clicks. A single click waits out the double-click time,
// so that a double click only restores the window.

#include <wx/string.h>

#include <vector>

struct STrayTrackEntry
{
    int id = 0;             // the track command
    wxString text;          // "&n. title", or "n" without a title
    bool newColumn = false; // tracks 11, 21, ... start a column
};

// The track list of the tray menu from the titles of the current record's
// tracks: one entry per track, at most as many as the track commands reach.
std::vector<STrayTrackEntry> BuildTrayTrackEntries(const std::vector<wxString>& titles);

class CTrayClicks
{
public:
    // What a click on the icon asks for.
    enum EAction
    {
        None,
        StartClickTimer, // a single click, unless a double click follows
        Restore,         // the double click: the window back, nothing played
    };

    EAction LeftDown();
    EAction DoubleClick();
    // The click timer ran out: the command of the single click for the
    // active player (play while stopped or paused, else pause), 0 for none.
    int ClickTimerExpired(bool havePlayer, bool playing, bool paused);
    bool IsClickPending() const { return m_bPending; }

private:
    bool m_bPending = false;
};
