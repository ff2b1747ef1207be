#pragma once

// Plays RIFF/WAVE files (PCM and the codecs libsndfile decodes inside WAV)
// through the audio layer. Tags cannot be read or written.

#include "AudioEngine.h"

#include "audio/AudioPlayer.h"

#include <memory>

class CWaveEngine : public CAudioEngine
{
public:
    CWaveEngine();
    ~CWaveEngine() override;

    bool Open(const wxString& file) override;
    bool Close() override;
    bool Play(std::uint32_t fromMS, std::uint32_t toMS) override;
    bool Pause(bool pause) override;
    bool Stop() override;
    bool Seek(std::uint32_t ms) override;
    int GetTotalTime() override;
    wxString GetArtist() override { return wxString(); }
    wxString GetTitle() override { return wxString(); }
    wxString GetComment() override { return wxString(); }
    std::uint32_t GetPlayPositionMS() override;
    bool IsPlaying() override;
    bool IsPlayCompleted() override;
    bool SetArtist(const wxString&) override { return false; }
    bool SetTitle(const wxString&) override { return false; }
    bool SetComment(const wxString&) override { return false; }

private:
    std::uint64_t FramesFromMS(std::uint32_t ms) const;

    // The open file and its playback; null before Open and after Stop.
    std::unique_ptr<audio::CAudioPlayer> m_pDevice;
    bool m_bPaused = false;
};
