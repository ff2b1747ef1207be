/*
 * Plays a range of frames from a drive or image on a background thread. Play reads the table of
 * contents, clips the range to one run of audio tracks, and starts Run. Run reads chunks of
 * sectors through CCdAudioReader and writes them to a reused ICdAudioOutput. While playing, the
 * position is what the output reports as heard; otherwise it is the stored m_position. Every entry
 * point stops the thread (abort, then join) before ending the pending request. The notify callback
 * is taken out under the mutex, so a stored one runs only once.
 */
#include "cdrom/CdPlayer.h"

#include <algorithm>
#include <vector>

namespace cdrom
{

namespace
{
// Sectors read at a time (about 0.13 s). The output's own queue bounds how
// far the reading runs ahead: a write into a full output sleeps until the
// device has played half of it, so the thread wakes a few times a second.
constexpr int kChunkSectors = 10;
} // namespace

CCdPlayer::CCdPlayer(wxString device) : m_drive(std::move(device))
{
}

CCdPlayer::~CCdPlayer()
{
    // The thread is joined first, so its own finish can no longer race with the Aborted notice.
    StopThread();
    EndRequest(ECdNotify::Aborted);
}

void CCdPlayer::Play(int32_t from, int32_t to, NotifyFn notify)
{
    // Tested before the callback can be moved away.
    const bool withNotify = static_cast<bool>(notify);
    StopThread();
    // A replaced request hears Superseded only when the new one has a callback; otherwise it hears
    // Aborted.
    EndRequest(withNotify ? ECdNotify::Superseded : ECdNotify::Aborted);
    m_paused = false;

    auto fail = [&](ECdNotify how)
    {
        if (notify)
            notify(how);
    };
    SCdToc toc;
    if (!m_drive.ReadToc(toc))
        return fail(ECdNotify::Failure);
    // A from of zero or less resumes at the current position.
    int32_t start = from > 0 ? from : Position();
    // Keep to audio: from the first audio sector at or after the start to the
    // end of the audio tracks that follow it without a data track between.
    auto track = std::find_if(toc.tracks.begin(), toc.tracks.end(),
                              [&](const SCdTrack& t) { return t.audio && t.EndFrame() > start; });
    if (track == toc.tracks.end())
        return fail(ECdNotify::Failure);
    // With audio tracks [150,20000) and [20000,30000) followed by data, a start of 100 picks track
    // 1, moves up to 150, and the run ends at 30000.
    start = std::max(start, track->startFrame);
    int32_t runEnd = track->EndFrame();
    for (auto next = track + 1; next != toc.tracks.end() && next->audio; ++next)
        runEnd = next->EndFrame();
    // A to of zero or less plays to the end of the run; a larger to is clipped to it.
    const int32_t end = to > 0 ? std::min(to, runEnd) : runEnd;
    // An empty range stores the position and reports success without starting a thread.
    if (start >= end)
    {
        std::lock_guard lock(m_mutex);
        m_position = std::min(start, runEnd);
        m_positionKnown = true;
        if (notify)
            notify(ECdNotify::Successful);
        return;
    }
    // The output is made once and kept across plays.
    if (!m_output)
        m_output = CreateCdAudioOutput();
    if (!m_output)
        return fail(ECdNotify::Failure);

    // The lock is held while the thread starts, so Run's finish cannot read the segment fields
    // before they are set.
    std::lock_guard lock(m_mutex);
    m_playing = true;
    m_positionKnown = true;
    m_position = start;
    m_segmentStart = start;
    m_segmentEnd = end;
    m_notify = std::move(notify);
    m_thread = std::thread(&CCdPlayer::Run, this, start, end);
}

void CCdPlayer::Pause()
{
    const bool wasPlaying = IsPlaying();
    StopThread();
    EndRequest(ECdNotify::Aborted);
    // Pausing while already stopped keeps an earlier pause.
    m_paused = wasPlaying || m_paused;
}

void CCdPlayer::Stop()
{
    StopThread();
    EndRequest(ECdNotify::Aborted);
    m_paused = false;
}

void CCdPlayer::Rewind()
{
    Stop();
    std::lock_guard lock(m_mutex);
    // Forgetting the position sends the next Position or Play back to the first audio track.
    m_positionKnown = false;
}

bool CCdPlayer::IsPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_playing;
}

bool CCdPlayer::IsPaused() const
{
    return m_paused;
}

int32_t CCdPlayer::Position()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_playing)
            return HeardPosition();
        if (m_positionKnown)
            return m_position;
    }
    SCdToc toc;
    if (!m_drive.ReadToc(toc))
        return 0;
    auto audio = std::find_if(toc.tracks.begin(), toc.tracks.end(), [](const SCdTrack& t) { return t.audio; });
    // ReadToc succeeds only with at least one track, so front() exists when no track is audio.
    return audio != toc.tracks.end() ? audio->startFrame : toc.tracks.front().startFrame;
}

int32_t CCdPlayer::HeardPosition() const
{
    if (!m_output)
        return m_segmentStart;
    // Heard frames are turned into sectors of kSamplesPerSector and clamped to the segment. With a
    // start of 150, 1176 heard frames give 152.
    const uint64_t sectors = m_output->PlayedFrames() / kSamplesPerSector;
    return m_segmentStart + static_cast<int32_t>(std::min<uint64_t>(sectors, m_segmentEnd - m_segmentStart));
}

void CCdPlayer::StopThread()
{
    if (m_thread.joinable())
    {
        m_stopRequested = true;
        // The output exists here, because Play creates it before starting a thread.
        m_output->Abort(); // wakes the thread where it waits for the device
        m_thread.join();
        m_stopRequested = false;
    }
    std::lock_guard lock(m_mutex);
    if (m_playing)
    {
        // The heard position must be saved before Flush, which restarts the played count at 0.
        m_position = HeardPosition();
        m_playing = false;
    }
    if (m_output)
        m_output->Flush();
}

void CCdPlayer::EndRequest(ECdNotify how)
{
    NotifyFn notify;
    {
        std::lock_guard lock(m_mutex);
        // The callback is called outside the lock, so it may call IsPlaying or Position.
        notify = std::exchange(m_notify, {});
    }
    if (notify)
        notify(how);
}

void CCdPlayer::Run(int32_t from, int32_t to)
{
    auto finish = [&](ECdNotify how)
    {
        m_reader.Close();
        {
            std::lock_guard lock(m_mutex);
            // Success lands exactly on to; any other ending keeps what was heard.
            m_position = how == ECdNotify::Successful ? to : HeardPosition();
            m_playing = false;
        }
        // After success Drain has already emptied the output; otherwise unheard samples are
        // dropped.
        if (how != ECdNotify::Successful)
            m_output->Flush();
        EndRequest(how);
    };
    if (!m_reader.Open(m_drive.Device()))
        return finish(ECdNotify::Failure);

    std::vector<int16_t> samples(static_cast<size_t>(kChunkSectors) * kSamplesPerSector * 2);
    // The stop flag is checked once per chunk, and Abort frees a Write blocked in between.
    for (int32_t frame = from; frame < to && !m_stopRequested;)
    {
        // The last chunk is shorter when fewer than kChunkSectors remain.
        const int sectors = std::min(kChunkSectors, to - frame);
        if (!m_reader.Read(frame, sectors, samples.data()))
            return finish(ECdNotify::Failure);
        if (!m_output->Write(samples.data(), static_cast<size_t>(sectors) * kSamplesPerSector))
        {
            if (m_stopRequested)
                break; // Abort ended the wait: not a fault
            return finish(ECdNotify::Failure);
        }
        frame += sectors;
    }
    m_reader.Close();
    // Success is reported only once everything is heard. After a stop, neither success nor finish
    // happens here; the stopper ends the request instead.
    if (!m_stopRequested && m_output->Drain())
        finish(ECdNotify::Successful);
}

} // namespace cdrom
