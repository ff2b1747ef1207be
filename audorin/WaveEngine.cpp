/*
 * Plays a sound file through an audio::CAudioPlayer that Open builds around the file's source.
 * Stop stops and frees that player; after that, position and length read as zero, playing reads as
 * false, and Play refuses until the next Open. Millisecond times become frames through the
 * source's format.
 */
#include "WaveEngine.h"

#include "audio/SoundFileSource.h"

CWaveEngine::CWaveEngine() = default;

CWaveEngine::~CWaveEngine() = default;

bool CWaveEngine::Open(const wxString& file)
{
    Close();
    std::unique_ptr<audio::CSoundFileSource> source = audio::CSoundFileSource::Open(file);
    if (!source)
        return false;
    m_pDevice = std::make_unique<audio::CAudioPlayer>();
    m_pDevice->SetSource(std::move(source));
    m_bPaused = false;
    return true;
}

bool CWaveEngine::Close()
{
    return true;
}

// Needs an open player: Play, its caller here, checks m_pDevice first.
std::uint64_t CWaveEngine::FramesFromMS(std::uint32_t ms) const
{
    return m_pDevice->GetSource()->GetFormat().FramesFromMS(ms);
}

bool CWaveEngine::Play(std::uint32_t fromMS, std::uint32_t toMS)
{
    // After Stop the file is closed: nothing would play, so say so.
    if (!m_pDevice)
        return false;
    // A toMS of 0 becomes end 0, which plays to the end of the file. Any other toMS is at least
    // one frame, so a range too short for a whole frame still ends there rather than playing the
    // whole file.
    std::uint64_t end = toMS != 0 ? std::max<std::uint64_t>(FramesFromMS(toMS), 1) : 0;
    // Without a start position playing goes on from where it stands.
    if (fromMS != 0)
        m_pDevice->Play(FramesFromMS(fromMS), end);
    else
        m_pDevice->PlayOn(end);
    return true;
}

bool CWaveEngine::Pause(bool pause)
{
    if (!m_pDevice)
        return true;
    if (pause)
    {
        m_pDevice->Pause(true);
        m_bPaused = true;
    }
    else
    {
        // Resuming plays on to the end of the file, not to an earlier end position.
        m_pDevice->PlayOn(0);
        m_bPaused = false;
    }
    return true;
}

bool CWaveEngine::Stop()
{
    if (m_pDevice)
    {
        m_pDevice->Stop();
        m_pDevice.reset();
    }
    return true;
}

bool CWaveEngine::Seek(std::uint32_t)
{
    return true;
}

int CWaveEngine::GetTotalTime()
{
    if (!m_pDevice)
        return 0;
    audio::IAudioSource* source = m_pDevice->GetSource();
    return static_cast<int>(source->GetFormat().MSFromFrames(source->GetLengthFrames()));
}

std::uint32_t CWaveEngine::GetPlayPositionMS()
{
    return m_pDevice ? static_cast<std::uint32_t>(m_pDevice->GetPositionMS()) : 0;
}

bool CWaveEngine::IsPlaying()
{
    return m_pDevice && m_pDevice->IsPlaying();
}

bool CWaveEngine::IsPlayCompleted()
{
    // Also true after Stop or before Open, when there is no player.
    return !IsPlaying();
}
