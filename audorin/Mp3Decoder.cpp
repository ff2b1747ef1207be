/*
 * Drives MP3 playback: commands from the GUI thread and a watcher thread share all state under one
 * mutex, and every notification is queued with CallAfter. Opening a file builds a libmpg123 source
 * for the audio player and asks the watcher to measure the exact length off the lock. The watcher,
 * started by Create, wakes every interval to post time codes while playing and to report the end
 * of the stream.
 */
#include "Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <chrono>

namespace
{

// How often the watcher looks at the playback: time codes come this often.
constexpr auto kWatchInterval = std::chrono::milliseconds(40);
// Our own code for a sound output that does not open.
constexpr int kNoOutputError = -100;

bool InitLibrary()
{
    // A static local runs mpg123_init once for every caller and keeps its result.
    static const int result = mpg123_init();
    return result == MPG123_OK;
}

struct SHandleDeleter
{
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using HandlePtr = std::unique_ptr<mpg123_handle, SHandleDeleter>;

struct SOpenedInput
{
    HandlePtr handle;
    long rate = 0;
    int channels = 0;
};

// Opens a file for 16-bit output at its own rate and channel count. On
// failure the handle is null and error holds the library's code.
SOpenedInput OpenInput(const wxString& file, int& error)
{
    SOpenedInput input;
    mpg123_handle* raw = mpg123_new(nullptr, &error);
    if (!raw)
        return input;
    HandlePtr handle(raw);
    mpg123_param(raw, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // All formats are cleared, then every supported rate is allowed in mono and stereo with signed
    // 16-bit samples only, so output is always 16-bit at the file's own rate.
    mpg123_format_none(raw);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(raw, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    error = mpg123_open(raw, file.fn_str());
    if (error == MPG123_OK)
        error = mpg123_getformat(raw, &input.rate, &input.channels, &encoding);
    // MPG123_ERR only says an error occurred; the handle holds the specific code.
    if (error == MPG123_ERR)
        error = mpg123_errcode(raw);
    if (error != MPG123_OK)
        return input;
    input.handle = std::move(handle);
    return input;
}

// The decoded input as the player thread reads it.
class CMpg123Source : public audio::IAudioSource
{
public:
    explicit CMpg123Source(SOpenedInput input) : m_handle(std::move(input.handle))
    {
        m_format.sampleRate = static_cast<int>(input.rate);
        m_format.channels = input.channels;
        m_format.sampleType = audio::SampleType::S16;
        off_t length = mpg123_length(m_handle.get());
        // A negative (unknown) length is kept as 0, which FrameOf treats as no length.
        m_frames = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    }

    audio::SAudioFormat GetFormat() const override { return m_format; }
    std::uint64_t GetLengthFrames() const override { return m_frames; }

    long Read(void* buffer, long maxFrames) override
    {
        std::size_t frameBytes = m_format.BytesPerFrame();
        std::size_t done = 0;
        int result = MPG123_NEW_FORMAT;
        // A format notice delivers no data; the output format is fixed anyway.
        for (int attempt = 0; attempt < 4 && done == 0 && result == MPG123_NEW_FORMAT; ++attempt)
            result = mpg123_read(m_handle.get(), buffer, static_cast<std::size_t>(maxFrames) * frameBytes, &done);
        if (done > 0)
            return static_cast<long>(done / frameBytes);
        // With no data, a clean end or OK reads as 0 frames, anything else as -1; e.g. 4096 bytes
        // of stereo 16-bit are 1024 frames.
        return result == MPG123_DONE || result == MPG123_OK ? 0 : -1;
    }

    bool Seek(std::uint64_t frame) override
    {
        return mpg123_seek(m_handle.get(), static_cast<off_t>(frame), SEEK_SET) >= 0;
    }

private:
    HandlePtr m_handle;
    audio::SAudioFormat m_format;
    std::uint64_t m_frames = 0;
};

// The exact length in frames and the rate, by reading every frame header.
bool MeasureLength(const wxString& file, std::uint64_t& frames, long& rate)
{
    int error = MPG123_OK;
    SOpenedInput input = OpenInput(file, error);
    if (!input.handle)
        return false;
    // A length tag of the encoder already gives the exact length; only
    // without one is every frame header read.
    long accurate = 0;
    if ((mpg123_getstate(input.handle.get(), MPG123_ACCURATE, &accurate, nullptr) != MPG123_OK || accurate == 0) &&
        mpg123_scan(input.handle.get()) != MPG123_OK)
        return false;
    off_t length = mpg123_length(input.handle.get());
    // A negative length or a zero rate cannot give a duration; the rate is later a divisor.
    if (length < 0 || input.rate <= 0)
        return false;
    frames = static_cast<std::uint64_t>(length);
    rate = input.rate;
    return true;
}

} // namespace

CMp3Decoder::CMp3Decoder() = default;

CMp3Decoder::~CMp3Decoder()
{
    {
        std::lock_guard lock(m_lock);
        // Set under the lock so the watcher cannot miss it between its check and its wait; the
        // thread is then joined before members are destroyed.
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
    // Notices still queued for this object are dropped with it.
}

bool CMp3Decoder::Create()
{
    std::lock_guard lock(m_lock);
    if (m_created)
        return true;
    if (!InitLibrary())
        return false;
    m_created = true;
    m_watcher = std::thread(&CMp3Decoder::Watch, this);
    return true;
}

bool CMp3Decoder::InputOpen(const wxString& file)
{
    std::lock_guard lock(m_lock);
    m_player.SetSource(nullptr);
    m_inputOpen = false;
    m_state = kStateStopped;
    m_startFrame = 0;
    m_seekPending = false;
    m_lengthFrames = 0;
    // The new input number lets a measurement of the previous file, still running off the lock, be
    // dropped when it returns.
    ++m_input;
    int error = MPG123_OK;
    SOpenedInput input = OpenInput(file, error);
    if (!input.handle)
    {
        Fail(kCommandInputOpen, error, wxString::FromUTF8(mpg123_plain_strerror(error)));
        return false;
    }
    m_player.SetSource(std::make_unique<CMpg123Source>(std::move(input)));
    m_inputOpen = true;
    m_file = file;
    m_measureDue = true;
    // Wakes the watcher so the measurement starts without waiting out the interval.
    m_wake.notify_all();
    return true;
}

bool CMp3Decoder::InputClose()
{
    std::lock_guard lock(m_lock);
    m_player.SetSource(nullptr);
    m_inputOpen = false;
    m_measureDue = false;
    m_state = kStateStopped;
    return true;
}

bool CMp3Decoder::Play()
{
    std::lock_guard lock(m_lock);
    if (!m_inputOpen)
        return false; // the failed open was reported already
    if (m_state == kStatePlaying)
        return true;
    // Only a plain pause resumes in place; a seek made while paused, or a start after stop or end
    // of stream, plays from m_startFrame.
    if (m_state == kStatePaused && !m_seekPending)
    {
        m_player.Pause(false);
    }
    else
    {
        if (!m_player.Play(m_startFrame))
        {
            Fail(kCommandPlay, kNoOutputError, "no sound output");
            return false;
        }
        // Forces a time code at the new start even when it equals the last one posted.
        m_timecodeDue = true;
    }
    m_seekPending = false;
    m_state = kStatePlaying;
    PostState(m_state);
    return true;
}

bool CMp3Decoder::Pause()
{
    std::lock_guard lock(m_lock);
    if (!m_inputOpen)
        return false;
    if (m_state == kStatePlaying)
    {
        m_player.Pause(true);
        m_state = kStatePaused;
        PostState(m_state);
    }
    return true;
}

bool CMp3Decoder::Stop()
{
    std::lock_guard lock(m_lock);
    if (!m_inputOpen)
        return false;
    m_player.Stop();
    m_startFrame = 0;
    m_seekPending = false;
    if (m_state != kStateStopped)
    {
        m_state = kStateStopped;
        PostState(m_state);
    }
    return true;
}

bool CMp3Decoder::Seek(std::uint32_t offset, std::uint32_t range)
{
    std::lock_guard lock(m_lock);
    if (!m_inputOpen)
        return false;
    std::uint64_t frame = FrameOf(offset, range);
    // When not playing, the frame is only remembered; the next Play starts there.
    if (m_state != kStatePlaying)
    {
        m_startFrame = frame;
        m_seekPending = true;
        return true;
    }
    if (!m_player.Play(frame))
    {
        Fail(kCommandSeek, kNoOutputError, "no sound output");
        return false;
    }
    m_timecodeDue = true;
    return true;
}

std::uint64_t CMp3Decoder::FrameOf(std::uint32_t offset, std::uint32_t range) const
{
    audio::IAudioSource* source = m_player.GetSource();
    // The measured length is preferred over the source's estimate. E.g. 441000 frames, offset 250,
    // range 1000 give frame 110250; a result past the end is clamped to the length.
    std::uint64_t length = m_lengthFrames != 0 ? m_lengthFrames : source->GetLengthFrames();
    // Without a range (a file shorter than a second has no estimate) the
    // offset is taken as a time.
    std::uint64_t frame =
        range != 0 && length != 0 ? length * offset / range : source->GetFormat().FramesFromMS(offset);
    return length != 0 ? std::min(frame, length) : frame;
}

void CMp3Decoder::Fail(ECommand command, int code, const wxString& text)
{
    // The lambda runs later from the event queue, not inside the caller, which still holds the
    // lock.
    CallAfter([this, command, code, text] { OnNotifyCommandFailed(command, code, text); });
}

void CMp3Decoder::PostState(EState state)
{
    CallAfter([this, state] { OnNotifyPlayerState(state); });
}

void CMp3Decoder::Watch()
{
    std::unique_lock lock(m_lock);
    while (!m_quit)
    {
        // The timeout gives the periodic check; a notify or quit wakes it early, and m_quit is
        // checked again after every wake.
        m_wake.wait_for(lock, kWatchInterval);
        if (m_quit)
            break;
        if (m_measureDue)
            MeasureDuration(lock);
        if (m_state == kStatePlaying)
            WatchPlayback();
    }
}

void CMp3Decoder::MeasureDuration(std::unique_lock<std::mutex>& lock)
{
    m_measureDue = false;
    wxString file = m_file;
    unsigned input = m_input;
    // Reading every frame header of a long file takes a moment: not under the lock.
    lock.unlock();
    std::uint64_t frames = 0;
    long rate = 0;
    bool measured = MeasureLength(file, frames, rate);
    lock.lock();
    // After relocking, the result is used only if the same input is still open and the decoder is
    // not quitting.
    if (!measured || input != m_input || !m_inputOpen || m_quit)
        return;
    m_lengthFrames = frames;
    // E.g. 441000 frames at 44100 Hz give 10000 ms.
    auto ms = static_cast<std::uint32_t>(frames * 1000 / static_cast<std::uint64_t>(rate));
    CallAfter([this, ms] { OnNotifyInputDuration(ms); });
}

void CMp3Decoder::WatchPlayback()
{
    std::uint64_t heard = m_player.GetPositionMS();
    // A time code is posted only when the heard position moved or a new playback began, not on
    // every wake.
    if (m_timecodeDue || heard != m_lastTimecode)
    {
        m_timecodeDue = false;
        m_lastTimecode = heard;
        auto ms = static_cast<std::uint32_t>(heard);
        CallAfter([this, ms] { OnNotifyInputTimecode(ms); });
    }
    if (m_player.IsFinished())
    {
        // The state leaves playing, so the watcher stops checking and the end is posted once.
        m_state = kStateEndOfStream;
        PostState(m_state);
    }
}
