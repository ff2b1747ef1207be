/*
 * Works out what the LED display shows from an SLedInput snapshot and a play position.
 * ComputeLedValues clamps the position, then gets the disc time through DiscTime, the current
 * track, the track time and number, the following tracks, and which lap and remaining indicators
 * are lit. Play list entries are 1-based track numbers, while track indexes into trackStarts and
 * trackLengths are 0-based. At returns 0 for any index outside a vector. The formatting helpers
 * turn these values into display text.
 */
#include "player/LedDisplay.h"

#include <wx/filename.h>

#include <algorithm>

namespace
{
long At(const std::vector<long>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

// Length of the track of a 1-based list entry.
long EntryLength(const SLedInput& input, int trackNumber)
{
    return At(input.trackLengths, trackNumber - 1);
}

// When stopped, this returns 0 without a disc, the total length in disc order, or the sum of the
// listed tracks in list order. When playing, it returns the remaining or the elapsed time, and it
// sets cdTimeMS only in the disc-order cases.
long DiscTime(const SLedInput& input, long p, SLedValues& out)
{
    const std::vector<int>& list = input.playList;
    const int count = static_cast<int>(list.size());
    const int pos = input.playListPos;
    if (!input.playing)
    {
        if (!input.present)
            return 0;
        if (!input.ListOrder())
            return input.totalLength;
        long sum = 0;
        for (int track : list)
            sum += EntryLength(input, track);
        return sum;
    }
    const long firstStart = At(input.trackStarts, 0);
    // A 0-based track index, or -1 when the list position is outside the list; At then reads 0 for
    // it.
    const int current = pos >= 0 && pos < count ? list[static_cast<size_t>(pos)] - 1 : -1;
    if (input.remainingTimes)
    {
        if (!input.ListOrder())
        {
            out.cdTimeMS = input.totalLength - (p - firstStart);
            return *out.cdTimeMS;
        }
        long sum = 0;
        for (int i = pos + 1; i < count; ++i)
            sum += EntryLength(input, list[static_cast<size_t>(i)]);
        // Example with list {3, 1, 5} at position 0: track 3 starts at 400000 and lasts 200000, p
        // is 450000, and tracks 1 and 5 last 180000 and 220000. The result is 400000 + 600000 -
        // 450000 = 550000.
        return sum + At(input.trackStarts, current) + At(input.trackLengths, current) - p;
    }
    long elapsed = 0;
    if (!input.ListOrder())
    {
        out.cdTimeMS = p - firstStart;
        elapsed = *out.cdTimeMS;
    }
    else
    {
        // Adds the lengths of the entries before the current one, then the time into the current
        // track.
        for (int i = 0; i < std::min(pos, count); ++i)
            elapsed += EntryLength(input, list[static_cast<size_t>(i)]);
        elapsed += p - At(input.trackStarts, current);
    }
    if (input.lapView)
        elapsed = input.lapSeconds * 1000L - 1000;
    return elapsed;
}

// Returns a 0-based index that is never negative: 0 when stopped, the current list entry in list
// order, otherwise the track whose start the position has reached.
int CurrentTrack(const SLedInput& input, long p)
{
    if (!input.playing)
        return 0;
    int track = 0;
    if (input.ListOrder())
    {
        const int pos = input.playListPos;
        track = pos >= 0 && pos < static_cast<int>(input.playList.size())
                    ? input.playList[static_cast<size_t>(pos)] - 1
                    : 0;
    }
    else
        track = TrackFromPosition(input.trackStarts, p);
    return std::max(track, 0);
}

int NextTrack(const SLedInput& input, int currentTrack, int i)
{
    // When playing, the following tracks start after the current one; when stopped, they start
    // with the current entry itself.
    const int step = i + (input.playing ? 1 : 0);
    if (input.ListOrder())
    {
        const int index = input.playListPos + step;
        return index >= 0 && index < static_cast<int>(input.playList.size())
                   ? input.playList[static_cast<size_t>(index)]
                   : 0;
    }
    // Turns the 0-based index into a 1-based number: current index 2 with i = 0 while playing
    // gives track 4. Numbers beyond the track count, or any number without a disc, give 0.
    const int number = currentTrack + step + 1;
    const int trackCount = static_cast<int>(input.trackStarts.size());
    return input.present && number <= trackCount ? number : 0;
}
} // namespace

int TrackFromPosition(const std::vector<long>& trackStarts, long ms)
{
    int track = 0;
    // Scans every start and keeps the last index whose start is at or before ms; it returns 0 when
    // the vector is empty or no start qualifies.
    for (size_t i = 0; i < trackStarts.size(); ++i)
    {
        if (trackStarts[i] <= ms)
            track = static_cast<int>(i);
    }
    return track;
}

SLedValues ComputeLedValues(const SLedInput& input, long position)
{
    SLedValues out;
    const long p = std::max(position, 0L);
    out.discTimeMS = DiscTime(input, p, out);
    out.currentTrack = CurrentTrack(input, p);

    if (input.playing)
    {
        const long start = At(input.trackStarts, out.currentTrack);
        // The track time is either what remains of the current track or how far into it play has
        // got, and it is never below 0.
        const long d = input.remainingTimes ? At(input.trackLengths, out.currentTrack) + start - p : p - start;
        out.trackTimeMS = std::max(d, 0L);
        out.trackNumber = out.currentTrack + 1;
    }
    else
        out.trackNumber = input.present && !input.program ? static_cast<int>(input.trackStarts.size()) : 0;

    for (int i = 0; i < kNextTracksShown; ++i)
        out.nextTracks[static_cast<size_t>(i)] = NextTrack(input, out.currentTrack, i);

    if (input.remainingTimes)
    {
        out.trackRem = true;
        out.discRem = true;
    }
    else
    {
        out.trackLap = true;
        // A stopped display shows the total length as what remains.
        out.discLap = input.playing;
        out.discRem = !input.playing;
    }
    return out;
}

wxString FormatPlayTime(long ms)
{
    ms = std::max(ms, 0L);
    const long minutes = ms / 60000;
    const long seconds = ms / 1000 % 60;
    // From 100 minutes on, only the last two digits are shown, with a ">" in front: 6125000 ms is
    // 102 min 5 s and shows as ">02:05".
    return wxString::Format(minutes >= 100 ? ">%02ld:%02ld" : "%02ld:%02ld", minutes % 100, seconds);
}

wxString FormatTrackNumber(int number)
{
    // Taking the number modulo 1000 keeps it to three digits.
    return wxString::Format("%03d", number % 1000);
}

wxString FormatNextTrack(int number)
{
    return number == 0 ? wxString("  -   ") : FormatTrackNumber(number);
}

wxString FormatTensBlink(int count, bool dashOn)
{
    // The count followed by a dash or a space, so (3, true) gives "3-".
    return wxString::Format("%d%c", count, dashOn ? '-' : ' ');
}

unsigned VolumeSourceStringId(int volumeDevice)
{
    // Device codes without an entry here map to 0.
    switch (volumeDevice)
    {
    case 1:
        return 578;
    case 2:
        return 579;
    case 10:
        return 503;
    case 11:
        return 577;
    default:
        return 0;
    }
}

wxString ShortDriveName(const wxString& device, int width, const std::function<int(const wxString&)>& textWidth)
{
    const wxFileName file(device);
    // A device node has no extension; a disc image's (".cue") says nothing.
    wxString name = file.GetName().empty() ? file.GetFullName() : file.GetName();
    if (textWidth(name) <= width)
        return name;
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    // Characters are dropped from the front until the ellipsis and the rest fit the width. If
    // nothing fits, an empty name is returned.
    while (!name.empty() && textWidth(ellipsis + name) > width)
        name.Remove(0, 1);
    return name.empty() ? name : ellipsis + name;
}
