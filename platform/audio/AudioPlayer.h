#pragma once

// One playback: a thread that reads a source and writes an output stream. The
// source decodes, the output plays; the position is what was heard.
//
// All members are called from one controlling thread (normally the GUI
// thread); the player's own thread only touches the source and the stream.

#include "AudioOutput.h"
#include "AudioSource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace audio
{

class CAudioPlayer
{
public:
    explicit CAudioPlayer(StreamKind kind = StreamKind::Wave);
    ~CAudioPlayer(); // stops
    CAudioPlayer(const CAudioPlayer&) = delete;
    CAudioPlayer& operator=(const CAudioPlayer&) = delete;

    // Takes the source to play; stops and drops an earlier one. The position
    // starts at 0. No output is opened before Play.
    void SetSource(std::unique_ptr<IAudioSource> source);
    bool HasSource() const { return m_source != nullptr; }
    IAudioSource* GetSource() const { return m_source.get(); }

    // Plays from a frame up to (not including) endFrame, 0 meaning the end of
    // the source. Drops what was queued. False without a source, when the
    // source cannot seek there, or when no output device opens.
    bool Play(std::uint64_t fromFrame, std::uint64_t endFrame = 0);
    // Plays on from where decoding stands (after a pause or after an earlier
    // end) up to a new end frame, 0 meaning the end of the source, without
    // dropping what is queued. Resumes a paused output.
    bool PlayOn(std::uint64_t endFrame = 0);
    void Pause(bool pause);
    // Ends the playback and drops what was queued; the position stays where
    // the sound stopped.
    void Stop();

    bool IsPaused() const;
    // Started, not paused, not stopped, and not all heard yet.
    bool IsPlaying() const;
    // The playback reached its end frame (or the source's end) and all of it
    // was heard.
    bool IsFinished() const;
    // Frame of the source last heard.
    std::uint64_t GetPositionFrames() const;
    std::uint64_t GetPositionMS() const;

    void SetGain(float gain);

    // Called on the GUI thread (posted through the wx application) after a
    // playback finished by itself; not after Stop, and never after the
    // player is gone.
    void SetFinishedHandler(std::function<void()> handler);

private:
    struct SShared;
    bool EnsureStream();
    void StartThread();
    void StopThread();
    void Run();
    bool FinishRun(std::uint64_t endSeen);

    StreamKind m_kind;
    std::unique_ptr<IAudioSource> m_source;
    std::shared_ptr<COutputStream> m_stream;
    std::shared_ptr<SShared> m_shared;
    std::thread m_thread;
    std::atomic<bool> m_stopThread{false};
    std::atomic<std::uint64_t> m_endFrame{0};     // 0: end of the source
    std::atomic<std::uint64_t> m_decodedFrame{0}; // next frame the thread reads
    std::uint64_t m_baseFrame = 0;                // source frame at m_basePlayed
    std::uint64_t m_basePlayed = 0;               // stream's played count at the last Play
    std::mutex m_endLock;                         // between PlayOn and the thread deciding that it is done
    bool m_threadDone = true;                     // guarded by m_endLock
    std::atomic<bool> m_sourceEnded{false};
    bool m_paused = false;
    bool m_started = false;
    bool m_stopped = false;
    std::function<void()> m_finishedHandler;
};

} // namespace audio
