/*
 * Captures sound from SDL's default recording device into a frame ring that the owner empties.
 * Open starts the SDL audio subsystem, sizes the ring and opens the device. From then on, the
 * device's thread runs Callback for each block: it stores frames and then calls the data handler,
 * while Read copies frames out on the owner's side. The two sides share only the ring's two frame
 * counters, and each side advances just its own. Close releases the device before the subsystem,
 * and Open and the destructor both call it.
 */
#include "AudioCapture.h"

#include "SdlAudio.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace audio
{

// Single producer (the device's thread), single consumer (the owner).
struct CAudioCapture::SRing
{
    std::vector<std::uint8_t> bytes;
    std::size_t frameBytes = 1;
    // Running totals of frames written and read, never wrapped: their difference is the fill
    // level, and a total modulo Frames() gives a slot.
    std::atomic<std::uint64_t> writeFrame{0};
    std::atomic<std::uint64_t> readFrame{0};

    std::size_t Frames() const { return bytes.size() / frameBytes; }
};

CAudioCapture::CAudioCapture() = default;

CAudioCapture::~CAudioCapture()
{
    Close();
}

bool CAudioCapture::HasCaptureDevice()
{
    // The audio subsystem runs only for the length of this query.
    if (!StartSDLAudio())
        return false;
    // Drivers that cannot list their devices (the disk driver among them)
    // answer -1 and still open a default one.
    bool any = SDL_GetNumAudioDevices(1) != 0;
    StopSDLAudio();
    return any;
}

bool CAudioCapture::Open(const SAudioFormat& format, int blockFrames, std::function<void()> dataHandler)
{
    // Reopening first releases any earlier device and subsystem start.
    Close();
    if (!format.IsValid() || blockFrames <= 0 || !StartSDLAudio())
        return false;
    // Set right after a successful start, so that Close stops the subsystem once, even when a
    // later step fails.
    m_subsystem = true;
    m_format = format;
    m_dataHandler = std::move(dataHandler);
    // The ring exists before the device opens, because Callback uses m_ring without a check as
    // soon as the device runs.
    m_ring = std::make_unique<SRing>();
    m_ring->frameBytes = format.BytesPerFrame();
    // Room for a second of input, at least 16 blocks, in case the owner is slow.
    std::size_t frames =
        std::max<std::size_t>(static_cast<std::size_t>(format.sampleRate), static_cast<std::size_t>(blockFrames) * 16);
    // Example: 44100 Hz stereo S16 with 1024-frame blocks gives max(44100, 16384) = 44100 frames
    // of 4 bytes, so 176400 bytes.
    m_ring->bytes.assign(frames * m_ring->frameBytes, 0);

    SDL_AudioSpec want{};
    want.freq = format.sampleRate;
    want.format = ToSDLFormat(format.sampleType);
    want.channels = static_cast<Uint8>(format.channels);
    // SDL's block size is 16 bits wide, so larger block counts are capped at 32768 frames.
    want.samples = static_cast<Uint16>(std::min(blockFrames, 32768));
    want.callback = &CAudioCapture::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no format changes allowed, SDL converts to the wanted spec, so Callback's frame size
    // matches format.BytesPerFrame().
    m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (m_device == 0)
    {
        Close();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CAudioCapture::Close()
{
    if (m_device != 0)
    {
        // No callback runs after the device is closed, so clearing the handler below cannot
        // overlap one.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystem)
    {
        StopSDLAudio();
        m_subsystem = false;
    }
    m_dataHandler = nullptr;
}

const char* CAudioCapture::GetLastError() const
{
    return SDL_GetError();
}

void SDLCALL CAudioCapture::Callback(void* user, Uint8* data, int length)
{
    auto* self = static_cast<CAudioCapture*>(user);
    SRing& ring = *self->m_ring;
    // A trailing partial frame in the block is ignored.
    std::size_t frames = static_cast<std::size_t>(length) / ring.frameBytes;
    std::uint64_t write = ring.writeFrame.load(std::memory_order_relaxed);
    // The acquire load pairs with Read's release, so slots the owner is still copying are not
    // overwritten.
    std::uint64_t used = write - ring.readFrame.load(std::memory_order_acquire);
    std::size_t room = ring.Frames() - static_cast<std::size_t>(used);
    frames = std::min(frames, room); // what does not fit is dropped: the device must not wait
    for (std::size_t f = 0; f < frames; ++f)
    {
        // Example: with a 44100-frame ring and write at 44099, frame f = 1 lands in slot 0.
        std::size_t slot = static_cast<std::size_t>((write + f) % ring.Frames());
        std::copy_n(data + f * ring.frameBytes, ring.frameBytes, ring.bytes.begin() + slot * ring.frameBytes);
    }
    // The release store publishes the copied bytes before Read can see the new count.
    ring.writeFrame.store(write + frames, std::memory_order_release);
    // Runs even when every frame of the block was dropped.
    if (self->m_dataHandler)
        self->m_dataHandler();
}

std::size_t CAudioCapture::Read(void* frames, std::size_t maxFrames)
{
    if (!m_ring)
        return 0;
    SRing& ring = *m_ring;
    std::uint64_t read = ring.readFrame.load(std::memory_order_relaxed);
    // The acquire load pairs with Callback's release, so every counted frame is already copied in.
    std::uint64_t available = ring.writeFrame.load(std::memory_order_acquire) - read;
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(available, maxFrames));
    // The caller's buffer must hold count frames of the opened format.
    auto* out = static_cast<std::uint8_t*>(frames);
    for (std::size_t f = 0; f < count; ++f)
    {
        std::size_t slot = static_cast<std::size_t>((read + f) % ring.Frames());
        std::copy_n(ring.bytes.begin() + slot * ring.frameBytes, ring.frameBytes, out + f * ring.frameBytes);
    }
    ring.readFrame.store(read + count, std::memory_order_release);
    return count;
}

std::size_t CAudioCapture::GetAvailableFrames() const
{
    if (!m_ring)
        return 0;
    // The two counters are loaded separately, so the result may already be stale when it is used.
    return static_cast<std::size_t>(m_ring->writeFrame.load() - m_ring->readFrame.load());
}

} // namespace audio
