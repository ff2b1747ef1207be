#pragma once

// What the mini player's display shows, from the same play state as the big
// display: the current track, the track time and the two-digit track field.

#include "player/LedDisplay.h"

#include <wx/string.h>

struct SSmallDisplayValues
{
    int currentTrack = 0; // 0-based
    long trackTimeMS = 0;
    wxString trackText;   // the two-digit field, ">04" beyond 99
};

// The values for the play position p (already resolved: the position while
// playing, else 0) and the pending +10 count.
SSmallDisplayValues ComputeSmallDisplay(const SLedInput& input, long position, int trackTens);

// The track field for a number: "%02d", or ">" and the last two digits.
wxString FormatSmallTrackNumber(int number);
