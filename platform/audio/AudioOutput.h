#pragma once

// Sound output of the whole program. There is one output device (SDL); every
// playback (CD, sound file, sound event) owns a stream that the device mixes
// in, so several sound at once. Each stream has its own format, gain, pause
// state and a count of the frames that actually reached the device, so a
// position is what was heard, not what was decoded.
//
// Threads: one producer (a player thread) writes a stream; any thread may
// control it. The device's callback only reads ring buffers and atomics, and
// never waits for anyone.

#include "AudioFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace audio
{

// Streams of one kind share a volume of their own (the program's "CD audio"
// and "wave output" volume sources), on top of each stream's gain.
enum class StreamKind
{
    Wave,
    CdAudio,
};

class COutputStream;

// Opens a stream on the shared output device, opening the device when it is
// the first stream. Null when the format is invalid or no device can be
// opened. The device closes again when its last stream is gone.
std::shared_ptr<COutputStream> OpenOutputStream(const SAudioFormat& format, StreamKind kind = StreamKind::Wave);

class COutputStream
{
public:
    ~COutputStream();
    COutputStream(const COutputStream&) = delete;
    COutputStream& operator=(const COutputStream&) = delete;

    const SAudioFormat& GetFormat() const { return m_format; }

    // Queues whole frames of the stream's format. Blocks while the queue is
    // full (also while paused) until the device makes room; returns the
    // frames taken, fewer only when Abort() was called.
    std::size_t Write(const void* frames, std::size_t frameCount);
    // Queues what fits without waiting; returns the frames taken.
    std::size_t TryWrite(const void* frames, std::size_t frameCount);
    // Call after the last Write of a run of data: the converter hands over
    // what it still holds, so all of it is heard.
    void Finish();
    // Ends a blocking Write early (for example when a player stops); cleared by Flush.
    void Abort();

    // Drops everything queued and not yet heard. The played count stays.
    void Flush();
    void Pause(bool pause);
    bool IsPaused() const { return m_paused.load(); }
    // 0.0 silent, 1.0 as decoded.
    void SetGain(float gain);
    float GetGain() const;

    // Frames of this stream's format that reached the device since the stream
    // was opened.
    std::uint64_t GetPlayedFrames() const;
    // Frames written and not yet heard.
    std::uint64_t GetQueuedFrames() const;

    // For a producer that waits on the device without polling: a count that
    // moves when the device freed half of the queue or played all of it (and
    // on Abort, Flush and Pause). Read it, check what you wait for, then wait
    // for it to move.
    std::uint32_t GetDeviceProgress() const;
    void WaitForDevice(std::uint32_t progressSeen) const;

private:
    friend class CAudioDevice;
    friend std::shared_ptr<COutputStream> OpenOutputStream(const SAudioFormat& format, StreamKind kind);
    struct SState;
    COutputStream(const SAudioFormat& format, StreamKind kind);
    std::size_t Put(const void* frames, std::size_t frameCount, bool wait);

    SAudioFormat m_format;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_abort{false};
    mutable std::mutex m_writeLock; // producer side: the converter and the ring's write end
    std::unique_ptr<SState> m_state;
};

// Volume of every stream of a kind, 0.0 to 1.0 (default 1.0).
void SetKindGain(StreamKind kind, float gain);
float GetKindGain(StreamKind kind);

// Whether the output device is open (tests wait for it to close before they
// read back what was played).
bool IsOutputDeviceOpen();

} // namespace audio
