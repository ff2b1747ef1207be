#pragma once

// Disc images for tests: a CUE sheet and its BIN file, made of audio tracks
// (a sine tone each) and data tracks, so that tests build the exact disc
// they need instead of relying on a drive or a downloaded file. Point
// MELVORA_CD_DEVICES at the .cue file and the image counts as a CD drive.

#include <wx/string.h>

#include <vector>

struct SDiscTrack
{
    bool audio = true;
    // Length in sectors (75 per second).
    int frames = 75;
    // Tone of an audio track, in Hz; 0 gives silence.
    double toneHz = 440.0;

    static SDiscTrack Audio(double seconds, double toneHz = 440.0)
    {
        return {true, static_cast<int>(seconds * 75 + 0.5), toneHz};
    }
    static SDiscTrack Data(double seconds) { return {false, static_cast<int>(seconds * 75 + 0.5), 0.0}; }
};

// Writes <folder>/<name>.bin and <folder>/<name>.cue (tracks in order, one
// BIN file, audio as 16-bit stereo 44.1 kHz little-endian, data as MODE1/2352
// sectors). Returns the path of the .cue file, empty on failure.
wxString WriteDiscImage(const wxString& folder, const wxString& name, const std::vector<SDiscTrack>& tracks);

// The 16-bit stereo samples of one audio sector (588 frames) of a track
// written by WriteDiscImage: sector index counts from the track's start.
std::vector<short> DiscToneSector(const SDiscTrack& track, int sectorInTrack);
