/*
 * Gives CD players the output their samples go to: an installed factory's product, or by default a
 * stream of the program's sound output opened as 16-bit stereo at kSampleRate. CStreamOutput
 * passes writes, drains, aborts and flushes on to that stream. It keeps its own abort flag, which
 * Flush clears, and the stream's played count at the last Flush, so that positions restart at
 * zero. The factory is process-wide state behind a mutex.
 */
#include "cdrom/CdAudioOutput.h"

#include "audio/AudioOutput.h"
#include "cdrom/CdToc.h"

#include <atomic>
#include <mutex>

namespace cdrom
{

namespace
{
std::mutex g_factoryMutex;
CdAudioOutputFactory g_factory;

// A CD stream of the program's mixed sound output.
class CStreamOutput : public ICdAudioOutput
{
public:
    explicit CStreamOutput(std::shared_ptr<audio::COutputStream> stream) : m_stream(std::move(stream)) {}
    bool Write(const int16_t* samples, size_t frames) override
    {
        // Any short write counts as a failure; Finish is called on the stream whether or not every
        // frame went in.
        const bool written = m_stream->Write(samples, frames) == frames;
        m_stream->Finish();
        return written;
    }
    bool Drain() override
    {
        for (;;)
        {
            // Read before looking, so that a step of the device or an Abort
            // in between ends the wait below.
            const std::uint32_t seen = m_stream->GetDeviceProgress();
            if (m_aborted)
                return false;
            // Success only once the stream has no frames left queued.
            if (m_stream->GetQueuedFrames() == 0)
                return true;
            m_stream->WaitForDevice(seen);
        }
    }
    void Abort() override
    {
        m_aborted = true;
        m_stream->Abort();
    }
    // The stream's count runs on across flushes, so the count at the last Flush is subtracted. For
    // example, 100000 at Flush and 100588 now gives 588.
    uint64_t PlayedFrames() const override { return m_stream->GetPlayedFrames() - m_playedAtFlush; }
    void Flush() override
    {
        // Clearing the flag first lets Write and Drain work again after an Abort.
        m_aborted = false;
        m_stream->Flush();
        // The count is taken after the stream's Flush.
        m_playedAtFlush = m_stream->GetPlayedFrames();
    }

private:
    std::shared_ptr<audio::COutputStream> m_stream;
    std::atomic<uint64_t> m_playedAtFlush{0};
    std::atomic<bool> m_aborted{false};
};

std::unique_ptr<ICdAudioOutput> CreateSoundOutput()
{
    audio::SAudioFormat format;
    format.sampleRate = kSampleRate;
    format.channels = 2;
    format.sampleType = audio::SampleType::S16;
    auto stream = audio::OpenOutputStream(format, audio::StreamKind::CdAudio);
    // A stream that cannot be opened gives a null output, which callers treat as failure.
    if (!stream)
        return nullptr;
    return std::make_unique<CStreamOutput>(std::move(stream));
}
} // namespace

void SetCdAudioOutputFactory(CdAudioOutputFactory factory)
{
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<ICdAudioOutput> CreateCdAudioOutput()
{
    std::lock_guard lock(g_factoryMutex);
    // The factory runs while the mutex is held, so it must not call SetCdAudioOutputFactory or
    // CreateCdAudioOutput, since the mutex is not recursive.
    return g_factory ? g_factory() : CreateSoundOutput();
}

} // namespace cdrom
