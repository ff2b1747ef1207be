/*
 * Plays one sound file through a single CAudorin, created on first use and held in a file-level
 * pointer, or hands the file to the desktop. Stopping discards the player, and whether it plays is
 * read from its play position.
 */
#include "ui/SoundFile.h"

#include "Audorin.h"

#include <wx/utils.h>

#include <memory>

namespace
{
// GUI thread only, like every caller.
std::unique_ptr<CAudorin> g_soundFilePlayer;
} // namespace

bool PlaySoundFile(const wxString& path, bool useShell)
{
    wxBusyCursor wait;
    if (useShell)
    {
        wxLaunchDefaultApplication(path);
        return true;
    }
    if (!g_soundFilePlayer)
        g_soundFilePlayer = std::make_unique<CAudorin>();
    if (!g_soundFilePlayer->Open(path))
    {
        g_soundFilePlayer.reset();
        return false;
    }
    return g_soundFilePlayer->Play(0, 0);
}

void StopSoundFile()
{
    if (!g_soundFilePlayer)
        return;
    g_soundFilePlayer->Stop();
    g_soundFilePlayer->Close();
    g_soundFilePlayer.reset();
}

bool IsSoundFilePlaying()
{
    // A player whose position reads 0 counts as not playing.
    return g_soundFilePlayer && g_soundFilePlayer->GetPlayPositionMS() != 0;
}
