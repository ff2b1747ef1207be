/*
 * Sizes and checks PCM formats and converts between milliseconds and frames at a format's rate.
 */
#include "AudioFormat.h"

namespace audio
{

std::size_t SAudioFormat::BytesPerSample() const
{
    switch (sampleType)
    {
    case SampleType::U8:
        return 1;
    case SampleType::S16:
        return 2;
    case SampleType::S32:
    case SampleType::F32:
        return 4;
    }
    // Reached only for a value outside the enum.
    return 0;
}

bool SAudioFormat::IsValid() const
{
    return sampleRate >= 1000 && sampleRate <= 384000 && channels >= 1 && channels <= 8;
}

std::uint64_t SAudioFormat::FramesFromMS(std::uint64_t ms) const
{
    // Example: 1500 ms at 44100 Hz gives 1500 × 44100 / 1000 = 66150 frames, because multiplying
    // first keeps the fraction until the final division.
    return ms * static_cast<std::uint64_t>(sampleRate) / 1000;
}

std::uint64_t SAudioFormat::MSFromFrames(std::uint64_t frames) const
{
    // A zero or negative rate gives 0 instead of dividing by it.
    return sampleRate > 0 ? frames * 1000 / static_cast<std::uint64_t>(sampleRate) : 0;
}

SAudioFormat MixFormat()
{
    return SAudioFormat{44100, 2, SampleType::S16};
}

} // namespace audio
