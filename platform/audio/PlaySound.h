#pragma once

// The program's short notification sounds: one wave file at a time, played
// on its own output stream beside whatever else plays.

#include <wx/string.h>

namespace audio
{

// Plays a RIFF/WAVE file. While an earlier sound still plays nothing happens
// (it is not interrupted) and the result is false; a missing or unreadable
// file plays nothing (no default sound) and gives false. With wait the call
// returns when the sound has ended, else at once.
bool PlaySoundFile(const wxString& path, bool wait);
// Whether a sound of PlaySoundFile is still playing.
bool IsSoundFilePlaying();
// Stops the sound of PlaySoundFile, if any.
void StopSoundFile();

} // namespace audio
