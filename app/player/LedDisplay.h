#pragma once

// What the big player's LED display shows, computed from plain values of the
// play state, so that the drawing only paints and the rules test headless.

#include <wx/string.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The play state the display reads.
struct SLedInput
{
    bool present = false; // a disc (or the virtual CD) is loaded and recognised
    bool playing = false; // playback started (also while paused)
    bool program = false; // a stored play order is active
    bool shuffle = false; // a shuffle order is active
    std::vector<int> playList;     // 1-based track numbers of program or shuffle order
    int playListPos = 0;            // index of the current entry
    std::vector<long> trackStarts;  // per track, ms on the disc's time line
    std::vector<long> trackLengths; // per track, ms
    long totalLength = 0;           // ms
    bool remainingTimes = false;    // setting ShowRemainTime
    bool lapView = false;           // setting LAPView is 1
    int lapSeconds = 0;             // seconds played since the start of playback

    // Program or shuffle: the display follows the play list.
    bool ListOrder() const { return program || shuffle; }
};

inline constexpr int kNextTracksShown = 14;

struct SLedValues
{
    long discTimeMS = 0;
    // The disc time in plain order, which the view keeps for the title text;
    // not given in list order.
    std::optional<long> cdTimeMS;
    int currentTrack = 0; // 0-based
    long trackTimeMS = 0;
    int trackNumber = 0; // the 3-digit number shown
    std::array<int, kNextTracksShown> nextTracks{}; // 0 for none
    // Time marks: lit LAP and REM marks of the track and the disc time.
    bool trackLap = false;
    bool trackRem = false;
    bool discLap = false;
    bool discRem = false;
};

// The display's values for the play position p (already resolved: the
// position while playing, else 0).
SLedValues ComputeLedValues(const SLedInput& input, long position);

// 0-based track whose span holds ms (0 before the first one).
int TrackFromPosition(const std::vector<long>& trackStarts, long ms);

// "mm:ss"; from 100 minutes on ">mm:ss" with the minutes modulo 100, so that
// the digit drawing lights its ">" lamp. A negative time counts as 0.
wxString FormatPlayTime(long ms);
// "%03d" of the number modulo 1000.
wxString FormatTrackNumber(int number);
// A next-track number, or "  -   " for none.
wxString FormatNextTrack(int number);
// The pending +10 count with its blinking dash.
wxString FormatTensBlink(int count, bool dashOn);
// String id of the volume source's name (setting VolumeDevice), 0 for none.
unsigned VolumeSourceStringId(int volumeDevice);

// The drive's name as the display shows it: the device's or disc image's
// name without folder (an image without its extension either), and where
// that is wider than width, its end behind an ellipsis, because drives that
// share a prefix ("sr0", "sr1"; "disc1.cue", "disc2.cue") differ at the end.
wxString ShortDriveName(const wxString& device, int width, const std::function<int(const wxString&)>& textWidth);
