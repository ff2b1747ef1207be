#pragma once

// The track length as the Tracks page of the CD data editor takes it: minutes
// and seconds ("3:25") or seconds alone ("205"). Checked before it is stored,
// so that a typo never becomes a length nobody typed.

#include <wx/string.h>

// True and the length in milliseconds for "m:ss" (seconds below 60) or plain
// seconds, blanks around ignored; the empty text is 0. False for anything
// else and for lengths beyond what a 32-bit millisecond count holds.
bool ParseTrackLength(const wxString& text, long& ms);
