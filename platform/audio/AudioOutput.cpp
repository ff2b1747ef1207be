#include "AudioOutput.h"

#include "SdlAudio.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace audio
{

namespace
{
constexpr int kUnityGain = 65536;            // gains are 16.16 fixed point: exact at 1.0
constexpr std::uint64_t kRingFrames = 65536; // about 1.5 s of mixed sound per stream
constexpr int kDeviceFrames = 4096;          // one device block, about 93 ms: pause acts within it
constexpr std::size_t kConvertChunkFrames = 4096;

std::atomic<int> g_kindGain[2] = {kUnityGain, kUnityGain};

int ToFixedGain(float gain)
{
    return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * kUnityGain + 0.5f);
}

} // namespace

// What the device's callback shares with the producer: a single-producer,
// single-consumer ring of frames in the mix format, and counters.
struct COutputStream::SState
{
    StreamKind kind = StreamKind::Wave;
    std::vector<std::int16_t> ring; // kRingFrames frames of MixFormat()
    std::atomic<std::uint64_t> writeIndex{0};
    std::atomic<std::uint64_t> readIndex{0};
    std::atomic<std::uint64_t> playedMixFrames{0};
    std::atomic<int> gain{kUnityGain};
    SDL_AudioStream* converter = nullptr; // null when the stream already has the mix format
    // Moves whenever the device took frames (and on Abort and Flush): a
    // producer that found the ring full sleeps until it moves.
    std::atomic<std::uint32_t> progress{0};
    // The device takes frames only once a whole device block is queued or the
    // producer finished: a block taken while the first chunks still arrive
    // would be padded with silence.
    std::atomic<bool> flowing{false};
    bool finishing = false; // under the write lock

    void UpdateFlowing(std::uint64_t write)
    {
        if (write - readIndex.load(std::memory_order_acquire) >= static_cast<std::uint64_t>(kDeviceFrames))
            flowing.store(true, std::memory_order_release);
    }

    void WakeProducer()
    {
        progress.fetch_add(1, std::memory_order_release);
        progress.notify_all();
    }

    // Room in the ring behind the write index; at most two copies, as the
    // free space wraps around the ring's end at most once.
    void CopyIn(std::uint64_t write, const std::uint8_t* frames, std::size_t count)
    {
        std::size_t start = static_cast<std::size_t>(write % kRingFrames);
        std::size_t first = std::min(count, static_cast<std::size_t>(kRingFrames) - start);
        if (first > 0)
            std::memcpy(&ring[start * 2], frames, first * 4);
        if (count > first)
            std::memcpy(ring.data(), frames + first * 4, (count - first) * 4);
    }

    // Moves up to count converted frames into the ring; returns the frames moved.
    std::size_t TakeConverted(std::uint64_t write, std::size_t count)
    {
        std::size_t start = static_cast<std::size_t>(write % kRingFrames);
        std::size_t first = std::min(count, static_cast<std::size_t>(kRingFrames) - start);
        int got = std::max(0, SDL_AudioStreamGet(converter, &ring[start * 2], static_cast<int>(first * 4))) / 4;
        if (static_cast<std::size_t>(got) == first && count > first)
            got += std::max(0, SDL_AudioStreamGet(converter, ring.data(), static_cast<int>((count - first) * 4))) / 4;
        return static_cast<std::size_t>(got);
    }
};

// The one output device and the streams it mixes.
class CAudioDevice
{
public:
    static CAudioDevice& Instance()
    {
        // Never destroyed: streams may outlive every other static object.
        static CAudioDevice* device = new CAudioDevice;
        return *device;
    }

    bool Add(COutputStream* stream)
    {
        std::lock_guard lock(m_controlLock);
        if (m_device == 0 && !OpenDevice())
            return false;
        SDL_LockAudioDevice(m_device);
        m_streams.push_back(stream);
        SDL_UnlockAudioDevice(m_device);
        return true;
    }

    void Remove(COutputStream* stream)
    {
        std::lock_guard lock(m_controlLock);
        if (m_device == 0)
            return;
        SDL_LockAudioDevice(m_device);
        bool last = std::erase(m_streams, stream) > 0 && m_streams.empty();
        SDL_UnlockAudioDevice(m_device);
        if (last)
            CloseDevice();
    }

    // Runs a change of stream state while the callback is not running.
    template <typename F> void Locked(F&& change)
    {
        std::lock_guard lock(m_controlLock);
        if (m_device != 0)
            SDL_LockAudioDevice(m_device);
        change();
        if (m_device != 0)
            SDL_UnlockAudioDevice(m_device);
    }

    bool IsOpen()
    {
        std::lock_guard lock(m_controlLock);
        return m_device != 0;
    }

private:
    bool OpenDevice()
    {
        if (!StartSDLAudio())
        {
            wxLogDebug("SDL audio: %s", SDL_GetError());
            return false;
        }
        SAudioFormat mix = MixFormat();
        SDL_AudioSpec want{};
        want.freq = mix.sampleRate;
        want.format = ToSDLFormat(mix.sampleType);
        want.channels = static_cast<Uint8>(mix.channels);
        want.samples = kDeviceFrames;
        want.callback = &CAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No format changes allowed: SDL converts to what the hardware wants.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0)
        {
            wxLogDebug("SDL audio output: %s", SDL_GetError());
            StopSDLAudio();
            return false;
        }
        m_mix.assign(static_cast<std::size_t>(have.samples) * 2, 0);
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void CloseDevice()
    {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        StopSDLAudio();
    }

    static void SDLCALL Callback(void* user, Uint8* data, int length)
    {
        static_cast<CAudioDevice*>(user)->Mix(reinterpret_cast<std::int16_t*>(data),
                                              static_cast<std::size_t>(length) / sizeof(std::int16_t) / 2);
    }

    // Sums every playing stream into the device block; no locks, no waiting.
    void Mix(std::int16_t* out, std::size_t frames)
    {
        // The usual case, one stream at full volume: its frames are the block as they are.
        if (m_streams.size() == 1 && IsAudible(*m_streams.front()) &&
            StreamGain(*m_streams.front()->m_state) == kUnityGain)
        {
            std::size_t count = TakeFrames(*m_streams.front()->m_state, frames,
                                           [out](const std::int16_t* from, std::size_t at, std::size_t samples)
                                           { std::memcpy(out + at, from, samples * sizeof(std::int16_t)); });
            std::fill(out + count * 2, out + frames * 2, std::int16_t{0});
            return;
        }
        if (m_mix.size() < frames * 2)
            m_mix.resize(frames * 2); // only if SDL hands a larger block than it promised
        std::fill(m_mix.begin(), m_mix.begin() + static_cast<std::ptrdiff_t>(frames * 2), 0);
        for (COutputStream* stream : m_streams)
        {
            if (!IsAudible(*stream))
                continue;
            std::int64_t gain = StreamGain(*stream->m_state);
            TakeFrames(*stream->m_state, frames, [this, gain](const std::int16_t* from, std::size_t at, std::size_t samples)
                       { AddSamples(from, m_mix.data() + at, samples, gain); });
        }
        for (std::size_t i = 0; i < frames * 2; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(m_mix[i], -32768, 32767));
    }

    static bool IsAudible(const COutputStream& stream)
    {
        return !stream.m_paused.load(std::memory_order_relaxed) &&
               stream.m_state->flowing.load(std::memory_order_acquire);
    }

    static std::int64_t StreamGain(const COutputStream::SState& state)
    {
        return static_cast<std::int64_t>(state.gain.load(std::memory_order_relaxed)) *
               g_kindGain[static_cast<int>(state.kind)].load(std::memory_order_relaxed) / kUnityGain;
    }

    // Hands up to frames queued frames to use(samples, offset in samples,
    // sample count), in at most two runs of the ring: up to its end, then
    // from its start. Returns the frames taken.
    template <typename Use> static std::size_t TakeFrames(COutputStream::SState& state, std::size_t frames, Use&& use)
    {
        std::uint64_t read = state.readIndex.load(std::memory_order_relaxed);
        std::uint64_t available = state.writeIndex.load(std::memory_order_acquire) - read;
        std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(available, frames));
        std::size_t start = static_cast<std::size_t>(read % kRingFrames);
        std::size_t first = std::min(count, static_cast<std::size_t>(kRingFrames) - start);
        use(&state.ring[start * 2], 0, first * 2);
        use(state.ring.data(), first * 2, (count - first) * 2);
        state.readIndex.store(read + count, std::memory_order_release);
        state.playedMixFrames.fetch_add(count, std::memory_order_relaxed);
        // A waiting producer is woken when half the ring is free (so it writes
        // in large steps) and when the ring ran dry (all was heard).
        std::uint64_t left = available - count;
        if (count > 0 && (left == 0 || (available > kRingFrames / 2 && left <= kRingFrames / 2)))
            state.WakeProducer();
        return count;
    }

    static void AddSamples(const std::int16_t* from, int* to, std::size_t samples, std::int64_t gain)
    {
        if (gain == kUnityGain)
        {
            for (std::size_t i = 0; i < samples; ++i)
                to[i] += from[i];
            return;
        }
        for (std::size_t i = 0; i < samples; ++i)
            to[i] += static_cast<int>(from[i] * gain / kUnityGain);
    }

    std::mutex m_controlLock;
    SDL_AudioDeviceID m_device = 0;
    std::vector<COutputStream*> m_streams; // read by the callback; changed only while it is locked out
    std::vector<int> m_mix;
};

COutputStream::COutputStream(const SAudioFormat& format, StreamKind kind)
    : m_format(format), m_state(std::make_unique<SState>())
{
    m_state->kind = kind;
    m_state->ring.assign(kRingFrames * 2, 0);
    SAudioFormat mix = MixFormat();
    if (!(format == mix))
        m_state->converter =
            SDL_NewAudioStream(ToSDLFormat(format.sampleType), static_cast<Uint8>(format.channels), format.sampleRate,
                               ToSDLFormat(mix.sampleType), static_cast<Uint8>(mix.channels), mix.sampleRate);
}

COutputStream::~COutputStream()
{
    CAudioDevice::Instance().Remove(this);
    if (m_state->converter)
        SDL_FreeAudioStream(m_state->converter);
}

std::size_t COutputStream::Write(const void* frames, std::size_t frameCount)
{
    return Put(frames, frameCount, true);
}

std::size_t COutputStream::TryWrite(const void* frames, std::size_t frameCount)
{
    return Put(frames, frameCount, false);
}

std::size_t COutputStream::Put(const void* frames, std::size_t frameCount, bool wait)
{
    const auto* bytes = static_cast<const std::uint8_t*>(frames);
    const std::size_t frameBytes = m_format.BytesPerFrame();
    SState& state = *m_state;
    std::size_t taken = 0;
    for (;;)
    {
        // Read before the abort flag and the room: a device step or an Abort
        // after this wakes the wait below.
        std::uint32_t progressSeen = state.progress.load(std::memory_order_acquire);
        if (m_abort.load())
            return taken;
        bool progress = false;
        {
            std::lock_guard lock(m_writeLock);
            std::uint64_t write = state.writeIndex.load(std::memory_order_relaxed);
            std::uint64_t room = kRingFrames - (write - state.readIndex.load(std::memory_order_acquire));
            if (state.converter)
            {
                // Converted frames waiting from an earlier call go first.
                int pending = SDL_AudioStreamAvailable(state.converter) / 4;
                if (pending > 0 && room > 0)
                {
                    std::size_t got = state.TakeConverted(
                        write, static_cast<std::size_t>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(pending))));
                    write += got;
                    room -= got;
                    state.writeIndex.store(write, std::memory_order_release);
                    state.UpdateFlowing(write);
                    progress = got > 0;
                }
                if (taken < frameCount && SDL_AudioStreamAvailable(state.converter) == 0 && room > 0)
                {
                    std::size_t n = std::min(frameCount - taken, kConvertChunkFrames);
                    if (SDL_AudioStreamPut(state.converter, bytes + taken * frameBytes,
                                           static_cast<int>(n * frameBytes)) != 0)
                        return taken;
                    taken += n;
                    progress = true;
                }
                if (taken == frameCount && SDL_AudioStreamAvailable(state.converter) == 0)
                {
                    if (state.finishing)
                        state.flowing.store(true, std::memory_order_release);
                    return taken;
                }
            }
            else
            {
                std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(room, frameCount - taken));
                state.CopyIn(write, bytes + taken * frameBytes, n);
                state.writeIndex.store(write + n, std::memory_order_release);
                state.UpdateFlowing(write + n);
                taken += n;
                progress = n > 0;
                if (taken == frameCount)
                    return taken;
            }
        }
        if (!progress)
        {
            if (!wait)
                return taken;
            state.progress.wait(progressSeen, std::memory_order_acquire);
        }
    }
}

void COutputStream::Finish()
{
    std::lock_guard lock(m_writeLock);
    m_state->finishing = true;
    if (m_state->converter)
        SDL_AudioStreamFlush(m_state->converter);
    else
        m_state->flowing.store(true);
    // The converter's remainder is moved into the ring by the next Put (or
    // counted as queued until then); a player calls Write with no frames to push it.
}

void COutputStream::Abort()
{
    m_abort.store(true);
    m_state->WakeProducer();
}

void COutputStream::Flush()
{
    std::lock_guard lock(m_writeLock);
    if (m_state->converter)
        SDL_AudioStreamClear(m_state->converter);
    CAudioDevice::Instance().Locked(
        [this]
        {
            m_state->readIndex.store(m_state->writeIndex.load());
            m_state->flowing.store(false);
        });
    m_state->finishing = false;
    m_abort.store(false);
    m_state->WakeProducer();
}

void COutputStream::Pause(bool pause)
{
    m_paused.store(pause);
    m_state->WakeProducer(); // a player waiting at its end looks again (PlayOn resumes this way)
}

void COutputStream::SetGain(float gain)
{
    m_state->gain.store(ToFixedGain(gain));
}

float COutputStream::GetGain() const
{
    return static_cast<float>(m_state->gain.load()) / kUnityGain;
}

std::uint64_t COutputStream::GetPlayedFrames() const
{
    std::uint64_t mixFrames = m_state->playedMixFrames.load();
    return mixFrames * static_cast<std::uint64_t>(m_format.sampleRate) /
           static_cast<std::uint64_t>(MixFormat().sampleRate);
}

std::uint64_t COutputStream::GetQueuedFrames() const
{
    std::lock_guard lock(m_writeLock);
    std::uint64_t mixFrames = m_state->writeIndex.load() - m_state->readIndex.load();
    if (m_state->converter)
        mixFrames += static_cast<std::uint64_t>(SDL_AudioStreamAvailable(m_state->converter) / 4);
    return mixFrames * static_cast<std::uint64_t>(m_format.sampleRate) /
           static_cast<std::uint64_t>(MixFormat().sampleRate);
}

std::uint32_t COutputStream::GetDeviceProgress() const
{
    return m_state->progress.load(std::memory_order_acquire);
}

void COutputStream::WaitForDevice(std::uint32_t progressSeen) const
{
    m_state->progress.wait(progressSeen, std::memory_order_acquire);
}

std::shared_ptr<COutputStream> OpenOutputStream(const SAudioFormat& format, StreamKind kind)
{
    if (!format.IsValid())
        return nullptr;
    std::shared_ptr<COutputStream> stream(new COutputStream(format, kind));
    if (!(format == MixFormat()) && !stream->m_state->converter)
        return nullptr;
    if (!CAudioDevice::Instance().Add(stream.get()))
        return nullptr;
    return stream;
}

void SetKindGain(StreamKind kind, float gain)
{
    g_kindGain[static_cast<int>(kind)].store(ToFixedGain(gain));
}

float GetKindGain(StreamKind kind)
{
    return static_cast<float>(g_kindGain[static_cast<int>(kind)].load()) / kUnityGain;
}

bool IsOutputDeviceOpen()
{
    return CAudioDevice::Instance().IsOpen();
}

} // namespace audio
