#pragma once

// Plays the audio of one device entry on a thread of its own: sectors are
// read from the disc and written to a sound output stream. The position is
// the sector that was heard last, not the one read last.

#include "cdrom/CdAudioOutput.h"
#include "cdrom/CdAudioReader.h"
#include "cdrom/CdDrive.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace cdrom
{

// How a play request ended; the values are those the program's windows
// expect in their play notification.
enum class ECdNotify
{
    Successful = 1, // the range was heard to its end
    Superseded = 2, // a new play request with a notification replaced it
    Aborted = 4,    // stopped, paused, or replaced by a request without one
    Failure = 8,    // the disc could not be read or no sound output exists
};

class CCdPlayer
{
public:
    using NotifyFn = std::function<void(ECdNotify)>;

    explicit CCdPlayer(wxString device);
    ~CCdPlayer();
    CCdPlayer(const CCdPlayer&) = delete;
    CCdPlayer& operator=(const CCdPlayer&) = delete;

    const CCdDrive& Drive() const { return m_drive; }

    // Plays absolute frames [from, to). from <= 0 starts at the current
    // position, to <= 0 ends at the end of the disc. The range keeps to audio:
    // a start in a data track or a gap moves to the next audio track, and the
    // end stops before the next data track. notify (may be empty) hears how
    // the request ended; it may be called on the player thread.
    void Play(int32_t from, int32_t to, NotifyFn notify);
    // Stops where the sound is; Play(0, 0) goes on from there.
    void Pause();
    void Stop();
    // Back to the start of the disc.
    void Rewind();

    bool IsPlaying() const;
    bool IsPaused() const;
    // Absolute frame heard last; the first audio track's start before any
    // play, 0 without a disc.
    int32_t Position();

private:
    void StopThread();
    void EndRequest(ECdNotify how);
    void Run(int32_t from, int32_t to);
    int32_t HeardPosition() const;

    CCdDrive m_drive;
    std::unique_ptr<ICdAudioOutput> m_output;
    CCdAudioReader m_reader;
    std::thread m_thread;
    std::atomic<bool> m_stopRequested{false};

    mutable std::mutex m_mutex;
    bool m_playing = false;
    bool m_paused = false;
    bool m_positionKnown = false;
    int32_t m_position = 0;
    int32_t m_segmentStart = 0;
    int32_t m_segmentEnd = 0;
    NotifyFn m_notify;
};

} // namespace cdrom
