#pragma once

// A decoder as the player thread sees it: PCM frames of one format, read in
// order, with seeking by frame.

#include "AudioFormat.h"

#include <cstdint>

namespace audio
{

class IAudioSource
{
public:
    virtual ~IAudioSource() = default;

    virtual SAudioFormat GetFormat() const = 0;
    // Total length in frames; 0 when unknown.
    virtual std::uint64_t GetLengthFrames() const = 0;
    // Decodes up to maxFrames frames into buffer (maxFrames * BytesPerFrame()
    // bytes). Returns the frames decoded; 0 at the end, -1 on an error.
    virtual long Read(void* buffer, long maxFrames) = 0;
    // Moves to a frame; false when the source cannot go there.
    virtual bool Seek(std::uint64_t frame) = 0;
};

} // namespace audio
