#include "AudioPlayer.h"

#include <wx/app.h>

#include <vector>

namespace audio
{

namespace
{
constexpr long kChunkFrames = 2048;
} // namespace

// What the posted finished notice needs to find out whether it still counts.
struct CAudioPlayer::SShared
{
    CAudioPlayer* owner = nullptr;
    std::atomic<unsigned> generation{0};
    std::atomic<bool> finished{false};
};

CAudioPlayer::CAudioPlayer(StreamKind kind) : m_kind(kind), m_shared(std::make_shared<SShared>())
{
    m_shared->owner = this;
}

CAudioPlayer::~CAudioPlayer()
{
    Stop();
    m_shared->owner = nullptr;
}

void CAudioPlayer::SetSource(std::unique_ptr<IAudioSource> source)
{
    Stop();
    m_source = std::move(source);
    m_baseFrame = 0;
    m_decodedFrame = 0;
    m_started = false;
    m_stopped = false;
    m_paused = false;
    m_shared->finished = false;
}

bool CAudioPlayer::EnsureStream()
{
    if (!m_stream)
        m_stream = OpenOutputStream(m_source->GetFormat(), m_kind);
    return m_stream != nullptr;
}

bool CAudioPlayer::Play(std::uint64_t fromFrame, std::uint64_t endFrame)
{
    if (!m_source)
        return false;
    StopThread();
    if (!m_source->Seek(fromFrame) || !EnsureStream())
        return false;
    m_stream->Flush();
    m_stream->Pause(false);
    m_paused = false;
    m_baseFrame = fromFrame;
    m_basePlayed = m_stream->GetPlayedFrames();
    m_decodedFrame = fromFrame;
    m_endFrame = endFrame;
    m_sourceEnded = false;
    m_started = true;
    m_stopped = false;
    m_shared->finished = false;
    StartThread();
    return true;
}

bool CAudioPlayer::PlayOn(std::uint64_t endFrame)
{
    if (!m_source)
        return false;
    if (!m_started)
        return Play(m_decodedFrame, endFrame);
    if (!m_stream)
    {
        // Stopped before: open a new output and go on from the frame last heard.
        return Play(GetPositionFrames(), endFrame);
    }
    bool restart;
    {
        std::lock_guard lock(m_endLock);
        m_endFrame = endFrame;
        restart = m_threadDone;
    }
    m_stream->Pause(false);
    m_paused = false;
    m_stopped = false;
    if (restart)
    {
        StopThread();
        m_shared->finished = false;
        StartThread();
    }
    return true;
}

void CAudioPlayer::Pause(bool pause)
{
    m_paused = pause;
    if (m_stream)
        m_stream->Pause(pause);
}

void CAudioPlayer::Stop()
{
    if (!m_stream)
    {
        StopThread();
        return;
    }
    std::uint64_t heard = GetPositionFrames();
    StopThread();
    m_stream.reset(); // drops what was queued; the device closes with its last stream
    m_baseFrame = heard;
    m_basePlayed = 0;
    m_stopped = true;
}

void CAudioPlayer::StartThread()
{
    m_stopThread = false;
    {
        std::lock_guard lock(m_endLock);
        m_threadDone = false;
    }
    ++m_shared->generation;
    m_thread = std::thread(&CAudioPlayer::Run, this);
}

void CAudioPlayer::StopThread()
{
    if (!m_thread.joinable())
        return;
    ++m_shared->generation; // a finished notice already posted no longer counts
    m_stopThread = true;
    if (m_stream)
        m_stream->Abort();
    m_thread.join();
    if (m_stream)
        m_stream->Flush();
}

bool CAudioPlayer::IsPaused() const
{
    return m_paused;
}

bool CAudioPlayer::IsPlaying() const
{
    return m_stream && m_started && !m_stopped && !m_paused && !m_shared->finished;
}

bool CAudioPlayer::IsFinished() const
{
    return m_shared->finished;
}

std::uint64_t CAudioPlayer::GetPositionFrames() const
{
    if (!m_stream)
        return m_baseFrame;
    return m_baseFrame + (m_stream->GetPlayedFrames() - m_basePlayed);
}

std::uint64_t CAudioPlayer::GetPositionMS() const
{
    return m_source ? m_source->GetFormat().MSFromFrames(GetPositionFrames()) : 0;
}

void CAudioPlayer::SetGain(float gain)
{
    if (m_stream)
        m_stream->SetGain(gain);
}

void CAudioPlayer::SetFinishedHandler(std::function<void()> handler)
{
    m_finishedHandler = std::move(handler);
}

void CAudioPlayer::Run()
{
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kChunkFrames) * m_source->GetFormat().BytesPerFrame());
    bool handedOver = false; // the converter's rest was pushed after the last frame
    while (!m_stopThread)
    {
        std::uint64_t end = m_endFrame;
        std::uint64_t decoded = m_decodedFrame;
        bool atLimit = m_sourceEnded || (end != 0 && decoded >= end);
        if (!atLimit)
        {
            long want = kChunkFrames;
            if (end != 0)
                want = static_cast<long>(std::min<std::uint64_t>(want, end - decoded));
            long got = m_source->Read(buffer.data(), want);
            if (got <= 0)
            {
                m_sourceEnded = true; // an error ends the playback like the end of the file
                continue;
            }
            handedOver = false;
            std::size_t written = m_stream->Write(buffer.data(), static_cast<std::size_t>(got));
            m_decodedFrame = decoded + written;
            continue;
        }
        if (!handedOver)
        {
            m_stream->Finish();
            m_stream->Write(nullptr, 0);
            handedOver = true;
        }
        std::uint32_t progress = m_stream->GetDeviceProgress();
        // Read after the count: a Stop or PlayOn after this wakes the wait below.
        if (m_stopThread)
            break;
        if (m_endFrame != end)
            continue;
        if (m_stream->GetQueuedFrames() == 0)
        {
            if (FinishRun(end))
                return;
            continue; // PlayOn moved the end meanwhile
        }
        // The device wakes this thread when all was heard; so do Abort (stop)
        // and Pause (PlayOn resumes the stream after moving the end).
        m_stream->WaitForDevice(progress);
    }
}

// The end was reached and heard: done, unless PlayOn moved the end meanwhile.
bool CAudioPlayer::FinishRun(std::uint64_t endSeen)
{
    {
        std::lock_guard lock(m_endLock);
        if (m_endFrame != endSeen && !m_sourceEnded)
            return false;
        m_threadDone = true;
    }
    m_shared->finished = true;
    unsigned generation = m_shared->generation;
    std::weak_ptr<SShared> weak = m_shared;
    if (wxTheApp)
    {
        wxTheApp->CallAfter(
            [weak, generation]
            {
                std::shared_ptr<SShared> shared = weak.lock();
                if (shared && shared->owner && shared->generation == generation && shared->owner->m_finishedHandler)
                    shared->owner->m_finishedHandler();
            });
    }
    return true;
}

} // namespace audio
