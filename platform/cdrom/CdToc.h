#pragma once

// A disc's table of contents as the CD layer reads it, the time units of
// Red Book audio and the disc identity derived from the table.

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace cdrom
{

inline constexpr int kFramesPerSecond = 75;
// Absolute disc time (minutes/seconds/frames) starts 2 s before sector 0.
inline constexpr int kPregapFrames = 150;
inline constexpr int kSectorBytes = 2352;
// Stereo sample frames in one audio sector (44100 / 75).
inline constexpr int kSamplesPerSector = 588;
inline constexpr int kSampleRate = 44100;

struct SCdTrack
{
    int number = 0;
    // First sector in absolute frames (sector address + 150).
    int32_t startFrame = 0;
    int32_t lengthFrames = 0;
    bool audio = true;

    int32_t EndFrame() const { return startFrame + lengthFrames; }
};

struct SCdToc
{
    std::vector<SCdTrack> tracks;
    // Lead-out in absolute frames: the end of the last track.
    int32_t leadoutFrame = 0;

    bool HasAudio() const;
    bool HasData() const;
    // The track holding an absolute frame; null when none does.
    const SCdTrack* TrackAt(int32_t frame) const;
};

// Milliseconds of an absolute frame count (rounded down) and back (rounded
// to nearest, so that a frame survives the round trip).
inline int64_t FramesToMs(int64_t frames)
{
    return frames * 1000 / kFramesPerSecond;
}
inline int64_t MsToFrames(int64_t ms)
{
    return (ms * kFramesPerSecond + 500) / 1000;
}

// The identity text of a disc, computed from its table of contents alone:
//   sum := for every track, the start address in absolute disc time as
//          (minutes << 16) + (seconds << 8) + frames, all added up in 32 bits;
//   when the disc has fewer than three tracks, sum += lead-out frame minus
//          the first track's start frame (the playing time in frames),
//          since two short discs would otherwise collide too easily;
//   the text is sum in decimal without leading zeros.
// This is the media identity the classic CD audio driver reports; the
// Windows CD player names its ini sections with the same number in hex.
wxString DiscIdentity(const SCdToc& toc);

} // namespace cdrom
