/*
 * Turns the shared play state into the mini display's values: the current track, its elapsed or
 * remaining time, and the track field. The track comes from the play list in list order, else from
 * the track starts with a half-second lead.
 */
#include "player/SmallDisplay.h"

#include <algorithm>

namespace
{
// The track changes half a second before its start.
constexpr long kTrackLead = 500;

long At(const std::vector<long>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

int CurrentTrack(const SLedInput& input, long p)
{
    if (!input.playing)
        return 0;
    const int count = static_cast<int>(input.trackStarts.size());
    if (input.ListOrder())
    {
        const int pos = input.playListPos;
        const int track = pos >= 0 && pos < static_cast<int>(input.playList.size())
                              ? input.playList[static_cast<size_t>(pos)] - 1
                              : 0;
        // Play-list entries are 1-based, so entries below 1 give track 0.
        return std::max(track, 0);
    }
    // The disc's end counts as one more start, so a position in the last
    // half second still finds a track; the end itself is no track.
    int track = 0;
    for (int i = 0; i <= count; ++i)
    {
        const long start = i < count ? input.trackStarts[static_cast<size_t>(i)] : input.totalLength;
        if (start - kTrackLead <= p)
            track = i;
    }
    // Example: starts 0, 60000, 120000 and end 180000. With p = 59600, track 1's 59500 is passed,
    // so the track is 1. With p = 179700, the end's 179500 is passed, giving 3, which is clamped
    // to 2.
    return std::clamp(track, 0, std::max(count - 1, 0));
}
} // namespace

wxString FormatSmallTrackNumber(int number)
{
    const wxString text = wxString::Format("%02d", number);
    return text.length() > 2 ? ">" + text.Right(2) : text;
}

SSmallDisplayValues ComputeSmallDisplay(const SLedInput& input, long p, int trackTens)
{
    SSmallDisplayValues out;
    out.currentTrack = CurrentTrack(input, p);
    if (input.playing)
    {
        const long start = At(input.trackStarts, out.currentTrack);
        const long time = input.remainingTimes ? start + At(input.trackLengths, out.currentTrack) - p : p - start;
        // Inside the lead before a start, the elapsed time is negative and shows as 0.
        out.trackTimeMS = std::max(time, 0L);
    }
    if (trackTens != 0)
    {
        const wxString text = wxString::Format("%d ", trackTens);
        out.trackText = text.length() > 2 ? ">" + text.Right(2) : text;
    }
    else if (input.playing)
        out.trackText = FormatSmallTrackNumber(out.currentTrack + 1);
    else
        out.trackText = FormatSmallTrackNumber(input.program ? 0 : static_cast<int>(input.trackStarts.size()));
    return out;
}
