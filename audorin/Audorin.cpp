/*
 * Keeps one format engine and forwards the playback and tag calls to it. Open tries each engine
 * choice in order and keeps the first engine that opens the file. Without an engine, the calls
 * answer false, 0 or an empty string. m_OutputDevice is handed to each newly opened engine.
 */
#include "Audorin.h"

#include "EngineChoices.h"

CAudorin::CAudorin() = default;

CAudorin::~CAudorin()
{
    Close();
}

bool CAudorin::Open(const wxString& file)
{
    if (m_pEngine)
    {
        m_pEngine->Close();
        m_pEngine.reset();
    }
    m_FileFormat = kFormatClosed;
    for (const SEngineChoice& choice : GetEngineChoices())
    {
        // A choice that fails leaves m_pEngine null, so when no choice opens the file the facade
        // holds no engine.
        m_pEngine = choice.open(file);
        if (m_pEngine)
        {
            // The device is copied only here, so a later SetOutputDevice does not reach this
            // engine.
            m_pEngine->SetOutputDevice(m_OutputDevice);
            m_FileFormat = choice.fileFormat;
            return true;
        }
    }
    return false;
}

bool CAudorin::Close()
{
    if (!m_pEngine)
        return true;
    bool result = m_pEngine->Close();
    // The engine is kept, so GetFileFormat reports kFormatClosed, not 0, after Close.
    m_FileFormat = kFormatClosed;
    return result;
}

bool CAudorin::IsPlayCompleted()
{
    return m_pEngine && m_pEngine->IsPlayCompleted();
}

bool CAudorin::Play(std::uint32_t fromMS, std::uint32_t toMS)
{
    return m_pEngine && m_pEngine->Play(fromMS, toMS);
}

bool CAudorin::Pause(bool pause)
{
    return m_pEngine && m_pEngine->Pause(pause);
}

bool CAudorin::Stop()
{
    return m_pEngine && m_pEngine->Stop();
}

bool CAudorin::Seek(std::uint32_t ms)
{
    return m_pEngine && m_pEngine->Seek(ms);
}

int CAudorin::GetTotalTime()
{
    return m_pEngine ? m_pEngine->GetTotalTime() : 0;
}

wxString CAudorin::GetArtist()
{
    return m_pEngine ? m_pEngine->GetArtist() : wxString();
}

wxString CAudorin::GetTitle()
{
    return m_pEngine ? m_pEngine->GetTitle() : wxString();
}

wxString CAudorin::GetComment()
{
    return m_pEngine ? m_pEngine->GetComment() : wxString();
}

std::uint32_t CAudorin::GetPlayPositionMS()
{
    return m_pEngine ? m_pEngine->GetPlayPositionMS() : 0;
}

int CAudorin::SetOutputDevice(int device)
{
    m_OutputDevice = device;
    return device;
}

bool CAudorin::IsPlaying()
{
    return m_pEngine && m_pEngine->IsPlaying();
}

bool CAudorin::SetArtist(const wxString& text)
{
    return m_pEngine && m_pEngine->SetArtist(text);
}

bool CAudorin::SetTitle(const wxString& text)
{
    return m_pEngine && m_pEngine->SetTitle(text);
}

bool CAudorin::SetComment(const wxString& text)
{
    return m_pEngine && m_pEngine->SetComment(text);
}

int CAudorin::GetFileFormat() const
{
    // After a failed Open it returns 0. After Open then Close it returns -1, because the engine
    // remains but m_FileFormat was reset.
    return m_pEngine ? m_FileFormat : 0;
}

void CAudorin::SetVirtualCD(CVirtualCD* cd, CVirtualCDItem* item)
{
    if (m_pEngine)
        m_pEngine->SetVirtualCD(cd, item);
}

bool CAudorin::WriteMP3Information(const wxString& file, const CMp3Information& info)
{
    // A version 1 tag holds Latin-1 only: a recorded file always gets a
    // version 2 tag too, so that every title survives.
    const int version = ConfiguredID3Version();
    return WriteMp3AllTags(file, info, version == kID3Version1 ? kID3VersionBoth : version);
}
