/*
 * Answers questions about a table of contents already read: whether any track is audio or data,
 * which track holds a given absolute frame, and the disc's identity number, built only from the
 * track starts and the lead-out.
 */
#include "cdrom/CdToc.h"

#include <algorithm>

namespace cdrom
{

bool SCdToc::HasAudio() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const SCdTrack& t) { return t.audio; });
}

bool SCdToc::HasData() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const SCdTrack& t) { return !t.audio; });
}

// Linear scan over half-open ranges [startFrame, EndFrame()); a frame in a gap between tracks,
// before the first track or at or past the last end gives null.
const SCdTrack* SCdToc::TrackAt(int32_t frame) const
{
    for (const SCdTrack& track : tracks)
    {
        if (frame >= track.startFrame && frame < track.EndFrame())
            return &track;
    }
    return nullptr;
}

wxString DiscIdentity(const SCdToc& toc)
{
    uint32_t sum = 0;
    for (const SCdTrack& track : toc.tracks)
    {
        // Splits the absolute start into minutes, seconds and frames; 4653 gives 4653 / 4500 = 1
        // minute, 4653 / 75 % 60 = 2 seconds, 4653 % 75 = 3 frames, so 0x10203.
        const uint32_t minutes = static_cast<uint32_t>(track.startFrame) / (kFramesPerSecond * 60);
        const uint32_t seconds = static_cast<uint32_t>(track.startFrame) / kFramesPerSecond % 60;
        const uint32_t frames = static_cast<uint32_t>(track.startFrame) % kFramesPerSecond;
        sum += (minutes << 16) + (seconds << 8) + frames;
    }
    // An empty table skips this step, since it has no first track, and its identity is "0".
    if (!toc.tracks.empty() && toc.tracks.size() < 3)
        sum += static_cast<uint32_t>(toc.leadoutFrame - toc.tracks.front().startFrame);
    return wxString::Format("%u", sum);
}

} // namespace cdrom
