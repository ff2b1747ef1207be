#pragma once

// One sound file played outside the player (sound-event test, a recorded
// track, the catalog's sound files), independent of the main views' CDs.

#include <wx/string.h>

// Plays the file; true when it was started. With useShell the desktop's
// default application opens it (always true). A file that does not open
// leaves no player behind; one that opens but does not play keeps it.
bool PlaySoundFile(const wxString& path, bool useShell);
// Stops and discards the player; harmless without one.
void StopSoundFile();
// True while the player exists and its play position is not 0.
bool IsSoundFilePlaying();
