#pragma once

// Where a playing CD's samples go: one stream of the program's sound output
// (44.1 kHz, 16-bit stereo). The stream counts what was heard, and that count
// is the player's position.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace cdrom
{

class ICdAudioOutput
{
public:
    virtual ~ICdAudioOutput() = default;
    // Queues interleaved stereo samples. While the output is full it blocks
    // until the device has made room (the device wakes it; nothing polls).
    // False when the output is gone or Abort ended the wait.
    virtual bool Write(const int16_t* samples, size_t frames) = 0;
    // Blocks until everything written was heard; false when Abort ended the wait.
    virtual bool Drain() = 0;
    // Ends a blocked Write or Drain at once, and every later one, until Flush.
    virtual void Abort() = 0;
    // Sample frames heard since the last Flush.
    virtual uint64_t PlayedFrames() const = 0;
    // Drops what was not heard yet and restarts both counts at 0.
    virtual void Flush() = 0;
};

using CdAudioOutputFactory = std::function<std::unique_ptr<ICdAudioOutput>()>;

// Replaces how players make their output (tests); an empty factory restores
// the program's sound output.
void SetCdAudioOutputFactory(CdAudioOutputFactory factory);
std::unique_ptr<ICdAudioOutput> CreateCdAudioOutput();

} // namespace cdrom
