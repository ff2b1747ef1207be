#include "DiscToc.h"

#include <cddb/cddb.h>

#include <memory>

namespace
{
std::uint32_t MSToFrames(std::uint64_t ms)
{
    // Rounded: a time that was truncated from frames comes back to the same frame.
    return static_cast<std::uint32_t>((ms * 75 + 500) / 1000);
}
} // namespace

bool SDiscToc::IsValid() const
{
    if (trackFrames.empty() || trackFrames.size() > 99)
        return false;
    for (size_t i = 1; i < trackFrames.size(); ++i)
        if (trackFrames[i] <= trackFrames[i - 1])
            return false;
    return leadoutFrames > trackFrames.back();
}

SDiscToc TocFromTrackTimes(const std::vector<std::uint32_t>& startsMS, const std::vector<std::uint32_t>& lengthsMS)
{
    SDiscToc toc;
    if (startsMS.empty() || startsMS.size() != lengthsMS.size())
        return toc;
    std::uint32_t shift = MSToFrames(startsMS.front()) < kLeadInFrames ? kLeadInFrames : 0;
    for (std::uint32_t start : startsMS)
        toc.trackFrames.push_back(MSToFrames(start) + shift);
    // Each time is converted on its own: a sum of times that were each cut
    // from whole frames may have lost more than half a frame.
    toc.leadoutFrames = MSToFrames(startsMS.back()) + MSToFrames(lengthsMS.back()) + shift;
    return toc;
}

SDiscToc TocFromTrackLengths(const std::vector<std::uint32_t>& lengthsMS)
{
    SDiscToc toc;
    std::uint32_t frame = kLeadInFrames;
    for (std::uint32_t length : lengthsMS)
    {
        toc.trackFrames.push_back(frame);
        frame += MSToFrames(length);
    }
    toc.leadoutFrames = lengthsMS.empty() ? 0 : frame;
    return toc;
}

CddbDiscPtr CddbDiscFromToc(const SDiscToc& toc)
{
    CddbDiscPtr disc(cddb_disc_new(), cddb_disc_destroy);
    if (!disc)
        return disc;
    cddb_disc_set_length(disc.get(), toc.LengthSeconds());
    for (std::uint32_t frame : toc.trackFrames)
    {
        cddb_track_t* track = cddb_track_new();
        cddb_track_set_frame_offset(track, static_cast<int>(frame));
        cddb_disc_add_track(disc.get(), track);
    }
    cddb_disc_calc_discid(disc.get());
    return disc;
}

std::uint32_t CddbDiscId(const SDiscToc& toc)
{
    if (!toc.IsValid())
        return 0;
    CddbDiscPtr disc = CddbDiscFromToc(toc);
    return disc ? cddb_disc_get_discid(disc.get()) : 0;
}
