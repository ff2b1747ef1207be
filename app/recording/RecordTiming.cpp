/*
 * Pure time calculations in milliseconds and seconds, free of any window, for both ways of
 * recording.
 */
#include "RecordTiming.h"

#include <algorithm>

namespace record_timing
{

long DirectPartStartMS(long trackLengthMS, int recordStart, int recordLength)
{
    if (recordStart >= 0)
        return recordStart * 1000L;
    // A part longer than the track starts with the track.
    return std::max(0L, (trackLengthMS - recordLength * 1000L) / 2);
}

SPlayRange SoundCardRange(long trackStartMS, long trackLengthMS, long nextStartMS, long totalMS, int recordStart,
                          int recordLength)
{
    const long length = recordLength * 1000L;
    // With recordLength -1, length is -1000, but start and end are both reset below, so the whole
    // track plays up to 1 ms before the next start.
    long start = recordStart != -1 ? trackStartMS + recordStart * 1000L : trackStartMS + trackLengthMS / 2 - length / 2;
    if (start < trackStartMS || recordLength == -1)
        start = trackStartMS;
    long end = start + length;
    // A part that would end less than a second before the next track runs on to just before that
    // track.
    if (recordLength == -1 || nextStartMS < start + length + 1000)
        end = nextStartMS - 1;
    if (end > totalMS)
        end = totalMS - 1;
    return {start, end};
}

SRemaining DirectRemaining(long copyLengthMS, int permille, const std::vector<long>& laterLengthsMS,
                           int recordLength)
{
    SRemaining remaining;
    // For example, 200000 ms copied to 250 permille leaves 150000 ms, and each later track then
    // adds recordLength seconds, or its whole length when recordLength is not positive.
    remaining.trackMS = copyLengthMS - copyLengthMS * permille / 1000;
    remaining.totalSeconds = remaining.trackMS / 1000;
    for (long length : laterLengthsMS)
        remaining.totalSeconds += recordLength > 0 ? recordLength : length / 1000;
    return remaining;
}

} // namespace record_timing
