#pragma once

// The MP3 decoder as the MP3 engine drives it: commands (open and close the
// input, play, pause, stop, seek) answered at once with "accepted" or not, and
// notifications that arrive later on the GUI thread: time codes while sound
// plays, the player's state, the input's exact duration, failed commands.
// Decoding is libmpg123's; the sound goes through the audio layer. A thread
// of the decoder watches the playback and posts the notifications to this
// object, so they are handled on the thread that processes wx events (the GUI
// thread) and are dropped when the decoder is destroyed.
//
// Commands are called from the GUI thread.

#include "audio/AudioPlayer.h"

#include <wx/event.h>
#include <wx/string.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CMp3Decoder : public wxEvtHandler
{
public:
    // Command numbers as failure notices report them.
    enum ECommand
    {
        kCommandInputOpen = 1,
        kCommandInputClose = 2,
        kCommandPlay = 3,
        kCommandPause = 4,
        kCommandStop = 5,
        kCommandSeek = 6,
    };

    enum EState
    {
        kStateStopped = 0,
        kStatePlaying = 1,
        kStatePaused = 2,
        kStateEndOfStream = 3,
    };

    CMp3Decoder();
    ~CMp3Decoder() override;
    CMp3Decoder(const CMp3Decoder&) = delete;
    CMp3Decoder& operator=(const CMp3Decoder&) = delete;

    // Makes the decoder ready; false when the decoder library cannot start.
    bool Create();

    // Opens a file as the input; a file that is no MPEG audio fails. Once it
    // is open, the decoder measures its exact duration and reports it.
    bool InputOpen(const wxString& file);
    bool InputClose();
    // Starts or resumes playing the input to its end; false without an input.
    bool Play();
    bool Pause();
    // Stops; a later Play starts again from the start or the last seek.
    bool Stop();
    // Moves to offset / range of the stream (range 0: to offset milliseconds).
    bool Seek(std::uint32_t offset, std::uint32_t range);

protected:
    // Notifications, called on the GUI thread; they do nothing here.
    // Milliseconds of the input heard so far.
    virtual void OnNotifyInputTimecode(std::uint32_t) {}
    virtual void OnNotifyPlayerState(EState) {}
    // The input's exact duration in milliseconds.
    virtual void OnNotifyInputDuration(std::uint32_t) {}
    // A command failed: its number, the decoder's error code and text.
    virtual void OnNotifyCommandFailed(ECommand, int, const wxString&) {}

private:
    void Watch();
    void WatchPlayback();
    void MeasureDuration(std::unique_lock<std::mutex>& lock);
    void Fail(ECommand command, int code, const wxString& text);
    std::uint64_t FrameOf(std::uint32_t offset, std::uint32_t range) const;
    void PostState(EState state);

    std::mutex m_lock; // everything below, between the GUI thread and the watcher
    std::condition_variable m_wake;
    audio::CAudioPlayer m_player;
    bool m_created = false;
    bool m_inputOpen = false;
    wxString m_file;
    unsigned m_input = 0; // counts inputs, so a late duration of an earlier one is dropped
    bool m_measureDue = false;
    std::uint64_t m_lengthFrames = 0; // measured; 0 until then
    EState m_state = kStateStopped;
    std::uint64_t m_startFrame = 0; // where the next start begins
    bool m_seekPending = false;     // a seek while not playing waits for the next Play
    bool m_timecodeDue = false;     // the first time code of a playback is posted even at 0
    std::uint64_t m_lastTimecode = 0;
    bool m_quit = false;
    std::thread m_watcher;
};
