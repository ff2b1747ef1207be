#pragma once

// The times of a recording run, apart from its windows: where a partial
// recording starts, what range of the CD a sound-card recording plays, and
// the progress and remaining times both progress windows show.

#include <vector>

namespace record_timing
{

// Digital extraction: the start of a part in ms from the track's start;
// recordStart < 0 centres the part on the track's middle (never before its
// start).
long DirectPartStartMS(long trackLengthMS, int recordStart, int recordLength);

// Sound card: the range of the CD that is played for one track.
struct SPlayRange
{
    long fromMS = 0;
    long toMS = 0;
};
// trackStart S and length L of the track, nextStart N of the next one (the
// disc's end after the last), totalMS of the disc; recordStart and
// recordLength in seconds, -1 as in the settings.
SPlayRange SoundCardRange(long trackStartMS, long trackLengthMS, long nextStartMS, long totalMS, int recordStart,
                          int recordLength);

// Digital extraction: seconds left of the running copy and of the whole run.
struct SRemaining
{
    long trackMS = 0;
    long totalSeconds = 0;
};
// laterLengthsMS: the lengths of the tracks after the running one.
SRemaining DirectRemaining(long copyLengthMS, int permille, const std::vector<long>& laterLengthsMS,
                           int recordLength);

} // namespace record_timing
