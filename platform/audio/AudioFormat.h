#pragma once

// The shape of PCM data as it travels between decoders, the mixer and the
// capture device: native byte order, channels interleaved.

#include <cstddef>
#include <cstdint>

namespace audio
{

enum class SampleType
{
    U8,  // unsigned 8 bit, 128 is silence
    S16, // signed 16 bit
    S32, // signed 32 bit
    F32, // float, -1.0 to 1.0
};

struct SAudioFormat
{
    int sampleRate = 44100;
    int channels = 2;
    SampleType sampleType = SampleType::S16;

    // Bytes of one sample of one channel.
    std::size_t BytesPerSample() const;
    // Bytes of one frame (one sample of every channel).
    std::size_t BytesPerFrame() const { return BytesPerSample() * static_cast<std::size_t>(channels); }
    bool IsValid() const;

    // Milliseconds <-> frames at this format's rate, rounding down.
    std::uint64_t FramesFromMS(std::uint64_t ms) const;
    std::uint64_t MSFromFrames(std::uint64_t frames) const;

    bool operator==(const SAudioFormat&) const = default;
};

// The format the shared output device mixes in: CD quality.
SAudioFormat MixFormat();

} // namespace audio
