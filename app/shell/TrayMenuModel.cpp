/*
 * Builds the tray menu's track entries and decides what clicks on the tray icon mean, with no
 * window involved. CTrayClicks keeps one flag: a left press sets it, and a double click or the end
 * of the timer clears it.
 */
#include "shell/TrayMenuModel.h"

#include "ui/CommandIds.h"

#include <algorithm>

std::vector<STrayTrackEntry> BuildTrayTrackEntries(const std::vector<wxString>& titles)
{
    std::vector<STrayTrackEntry> entries;
    const int count = std::min(static_cast<int>(titles.size()), kMaxMenuTracks);
    for (int n = 1; n <= count; ++n)
    {
        wxString title = titles[static_cast<size_t>(n - 1)];
        // A "&" in a title is doubled so that it shows as a character rather than marking a
        // mnemonic: track 3 "Rock & Roll" becomes "&3. Rock && Roll".
        title.Replace("&", "&&");
        STrayTrackEntry entry;
        entry.id = ID_TRACK_BASE + n;
        entry.text = title.empty() ? wxString::Format("%d", n) : wxString::Format("&%d. %s", n, title);
        // Track 11 gives (11 - 1) % 10 == 0 and starts a new column; track 1 never does.
        entry.newColumn = n > 1 && (n - 1) % 10 == 0;
        entries.push_back(entry);
    }
    return entries;
}

CTrayClicks::EAction CTrayClicks::LeftDown()
{
    m_bPending = true;
    return StartClickTimer;
}

CTrayClicks::EAction CTrayClicks::DoubleClick()
{
    m_bPending = false;
    return Restore;
}

int CTrayClicks::ClickTimerExpired(bool havePlayer, bool playing, bool paused)
{
    if (!m_bPending)
        return 0;
    m_bPending = false;
    if (!havePlayer)
        return 0;
    // Stopped or paused gives ID_PLAY; playing gives ID_PAUSE.
    return !playing || paused ? ID_PLAY : ID_PAUSE;
}
