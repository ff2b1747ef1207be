#pragma once

// A disc's table of contents as the CDDB protocol wants it, and the CDDB disc
// id computed from it.

#include <cddb/cddb.h>

#include <cstdint>
#include <memory>
#include <vector>

// Frames are 1/75 s on the disc's time line, counted from the very start
// (the first track of a normal disc starts at frame 150, after the 2 s lead-in).
struct SDiscToc
{
    std::vector<std::uint32_t> trackFrames; // start of each track
    std::uint32_t leadoutFrames = 0;        // end of the last track

    bool IsValid() const;
    // The disc's length in whole seconds, as the protocol sends it.
    std::uint32_t LengthSeconds() const { return leadoutFrames / 75; }
};

inline constexpr std::uint32_t kLeadInFrames = 150;

// The table of contents of tracks given by start and length in milliseconds.
// Starts below the 2 s lead-in are counted from the start of the first track
// and moved behind the lead-in; the lead-out is the end of the last track.
SDiscToc TocFromTrackTimes(const std::vector<std::uint32_t>& startsMS, const std::vector<std::uint32_t>& lengthsMS);
// The table of contents of tracks that follow each other from the lead-in,
// given by their lengths in milliseconds: each length becomes frames before
// they are added up.
SDiscToc TocFromTrackLengths(const std::vector<std::uint32_t>& lengthsMS);

// The CDDB disc id: digit sums of the track starts in seconds (mod 255) in the
// top byte, the playing time in seconds in the middle 16 bits, the track count
// in the low byte.
std::uint32_t CddbDiscId(const SDiscToc& toc);

// A libcddb disc with the track offsets and length of a table of contents and
// its disc id computed; null when libcddb has no memory.
using CddbDiscPtr = std::unique_ptr<cddb_disc_t, decltype(&cddb_disc_destroy)>;
CddbDiscPtr CddbDiscFromToc(const SDiscToc& toc);
