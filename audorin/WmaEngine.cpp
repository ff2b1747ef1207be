/*
 * Wraps a CWmaReader in an audio::CAudioPlayer. CWMAAudioPlayer opens the file, keeps its title,
 * author and duration, and starts, pauses, seeks and stops the playback. CWMAEngine gives this the
 * engine interface and remembers whether a playback is under way. Start prepares the reader's
 * decoder once. On output device 1 each decoded block also goes to the visualizers and the
 * playback is heard; on any other device it runs at gain zero. Failures to start show an error
 * box.
 */
#include "WmaEngine.h"

#include "MessageBoxes.h"
#include "SoundVisualizer.h"
#include "WmaProfiles.h"

extern "C"
{
#include <libavutil/error.h>
}

#include <vector>

namespace
{

// The visualizers take unsigned 8-bit samples: the high byte of each 16-bit
// sample with its sign flipped, channels interleaved.
void FeedVisualizer(const std::int16_t* samples, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((static_cast<std::uint16_t>(samples[i]) >> 8) ^ 0x80);
    CSoundVisualizer().AccessWaveData(bytes.data(), static_cast<int>(count));
}

unsigned Code(int error)
{
    // Error codes are shown as unsigned hexadecimal in the boxes, so FFmpeg's negative codes come
    // out in two's complement.
    return static_cast<unsigned>(error);
}

// A box without icon, titled with the program's name.
void PlainBox(const wxString& text)
{
    melmisc_detail::ShowBox(melmisc_detail::MainWindow(), text, melmisc_detail::AppTitle(), wxOK, kMessageBoxTextLimit);
}

} // namespace

CWMAAudioPlayer::CWMAAudioPlayer() = default;

CWMAAudioPlayer::~CWMAAudioPlayer() = default;

int CWMAAudioPlayer::Open(const wxString& path)
{
    Close();
    int error = 0;
    std::unique_ptr<CWmaReader> reader = CWmaReader::Open(path, error);
    if (!reader)
    {
        // Only a failed allocation is reported here; any other error goes back to the caller,
        // which treats a nonzero result as a failed open.
        if (error == AVERROR(ENOMEM))
            ErrorBox("failed to create audio reader (hr=%#X)", Code(error));
        return error;
    }
    m_Title = reader->GetTitle();
    m_Author = reader->GetAuthor();
    m_Duration = reader->GetDurationMS();
    // Taken before the move: from here on the reader is owned by m_Audio, and m_pReader only
    // points at it.
    m_pReader = reader.get();
    m_Audio.SetSource(std::move(reader));
    return 0;
}

void CWMAAudioPlayer::Close()
{
    m_Audio.SetSource(nullptr);
    // The reader was freed with the source, so the pointer must not outlive it.
    m_pReader = nullptr;
    m_bStarted = false;
    m_bPaused = false;
}

bool CWMAAudioPlayer::Start(std::uint32_t fromMS, std::uint32_t toMS)
{
    if (!m_pReader)
    {
        ErrorBox("failed GetOutputCount(), hr=0x%1X", Code(AVERROR(EBADF)));
        return false;
    }
    int outputs = m_pReader->GetOutputCount();
    if (outputs != 1)
    {
        ErrorBox("Not audio only (cOutputs = %d).", outputs);
        return false;
    }
    if (!m_pReader->IsAudioOutput(0))
    {
        ErrorBox("Not audio only (major type mismatch).");
        return false;
    }
    // Sets up the decoder and converter on the first Start only; later calls return 0 at once.
    if (int error = m_pReader->PrepareDecoding(); error < 0)
    {
        ErrorBox("failed GetOutputProps(), hr=0x%1X", Code(error));
        return false;
    }
    bool audible = m_OutputDevice == 1;
    m_pReader->SetSampleHandler(audible ? FeedVisualizer : nullptr);
    const audio::SAudioFormat format = m_pReader->GetFormat();
    // 0 keeps meaning the end. Any other toMS is at least one frame, so a very short range does
    // not turn into the whole file.
    std::uint64_t end = toMS != 0 ? std::max<std::uint64_t>(format.FramesFromMS(toMS), 1) : 0;
    if (!m_Audio.Play(format.FramesFromMS(fromMS), end))
    {
        PlainBox(wxString::Format("failed Start(), hr=0x%lX\n", static_cast<unsigned long>(Code(AVERROR(EIO)))));
        return false;
    }
    m_Audio.SetGain(audible ? 1.0f : 0.0f);
    m_bStarted = true;
    m_bPaused = false;
    return true;
}

void CWMAAudioPlayer::Stop()
{
    m_Audio.Stop();
    m_bStarted = false;
    m_bPaused = false;
}

void CWMAAudioPlayer::Pause(bool pause)
{
    m_Audio.Pause(pause);
    m_bPaused = pause;
}

void CWMAAudioPlayer::Seek(std::uint32_t ms)
{
    if (!m_bStarted || !m_pReader)
        return;
    // Like a new start: a paused playback goes on playing.
    m_Audio.Play(m_pReader->GetFormat().FramesFromMS(ms), 0);
    m_bPaused = false;
}

std::uint32_t CWMAAudioPlayer::GetPosition() const
{
    return static_cast<std::uint32_t>(m_Audio.GetPositionMS());
}

CWMAEngine::CWMAEngine() : m_pPlayer(std::make_unique<CWMAAudioPlayer>())
{
}

CWMAEngine::~CWMAEngine() = default;

std::unique_ptr<CWMAEngine> CWMAEngine::CreateFromFile(const wxString& file)
{
    auto engine = std::make_unique<CWMAEngine>();
    if (!engine->Open(file))
        return nullptr;
    return engine;
}

void CWMAEngine::GetAvailableFormatList(wxArrayString& list)
{
    for (const SWmaProfile& profile : GetWmaProfiles())
        list.Add(profile.name);
}

bool CWMAEngine::Open(const wxString& file)
{
    m_pPlayer->Close();
    // No playback runs now, so the next Play has nothing to stop.
    m_bCompleted = true;
    if (m_pPlayer->Open(file) != 0)
        return false;
    m_FileName = file;
    return true;
}

bool CWMAEngine::Close()
{
    m_pPlayer->Close();
    m_bCompleted = true;
    return true;
}

bool CWMAEngine::Play(std::uint32_t fromMS, std::uint32_t toMS)
{
    if (!m_bCompleted)
        m_pPlayer->Stop();
    m_pPlayer->SetOutputDevice(m_OutputDevice);
    m_StartPosition = fromMS;
    m_EndPosition = toMS;
    bool started = m_pPlayer->Start(m_StartPosition, m_EndPosition);
    // A failed start leaves no playback for Stop or IsPlayCompleted to wait on.
    m_bCompleted = !started;
    return started;
}

bool CWMAEngine::Pause(bool pause)
{
    m_pPlayer->Pause(pause);
    return true;
}

bool CWMAEngine::Stop()
{
    m_pPlayer->Stop();
    m_bCompleted = true;
    return true;
}

bool CWMAEngine::Seek(std::uint32_t ms)
{
    m_pPlayer->Seek(ms);
    return true;
}

int CWMAEngine::GetTotalTime()
{
    return static_cast<int>(m_pPlayer->m_Duration);
}

wxString CWMAEngine::GetArtist()
{
    return m_pPlayer->m_Author;
}

wxString CWMAEngine::GetTitle()
{
    return m_pPlayer->m_Title;
}

std::uint32_t CWMAEngine::GetPlayPositionMS()
{
    return m_pPlayer->GetPosition();
}

bool CWMAEngine::IsPlaying()
{
    return !IsPlayCompleted();
}

bool CWMAEngine::IsPlayCompleted()
{
    // Latches: once the player has finished, the engine stays completed until the next successful
    // Play. IsPlaying is just the negation of this.
    if (!m_bCompleted && m_pPlayer->IsFinished())
        m_bCompleted = true;
    return m_bCompleted;
}
