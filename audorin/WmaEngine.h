#pragma once

// Plays Windows Media Audio files. The reader decodes on the playback's own
// thread, the audio layer plays, and every block is also handed to the
// visualizer plug-ins. Title, author and duration come from the file's
// header; tags cannot be written.

#include "AudioEngine.h"
#include "WmaReader.h"

#include "audio/AudioPlayer.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <memory>

// The reader of one engine and the playback of its samples.
class CWMAAudioPlayer
{
public:
    CWMAAudioPlayer();
    ~CWMAAudioPlayer();
    CWMAAudioPlayer(const CWMAAudioPlayer&) = delete;
    CWMAAudioPlayer& operator=(const CWMAAudioPlayer&) = delete;

    // Opens the file and reads its header; 0, or FFmpeg's error code when the
    // file is no Windows Media file.
    int Open(const wxString& path);
    void Close();
    // Starts playing from fromMS to toMS (0: the end). False when it cannot
    // start; the reason was shown.
    bool Start(std::uint32_t fromMS, std::uint32_t toMS);
    void Stop();
    void Pause(bool pause);
    // Goes on at ms to the end of the file, while a playback runs.
    void Seek(std::uint32_t ms);
    // Milliseconds of the file heard.
    std::uint32_t GetPosition() const;
    // 1 plays through the sound output; any other device plays silently.
    void SetOutputDevice(int device) { m_OutputDevice = device; }
    // The playback started last has played to its end.
    bool IsFinished() const { return m_Audio.IsFinished(); }

    wxString m_Title;
    wxString m_Author;
    std::uint32_t m_Duration = 0;

private:
    audio::CAudioPlayer m_Audio;
    CWmaReader* m_pReader = nullptr; // the playback's source, owned by m_Audio
    int m_OutputDevice = 1;
    bool m_bStarted = false;
    bool m_bPaused = false;
};

class CWMAEngine : public CAudioEngine
{
public:
    CWMAEngine();
    ~CWMAEngine() override;

    // An engine that has opened the file, or null.
    static std::unique_ptr<CWMAEngine> CreateFromFile(const wxString& file);
    // Appends the names of the profiles WMA files can be written with.
    static void GetAvailableFormatList(wxArrayString& list);

    bool Open(const wxString& file) override;
    // Until the next Open, Play starts nothing.
    bool Close() override;
    // Ends an earlier playback first; true when the new one started.
    bool Play(std::uint32_t fromMS, std::uint32_t toMS) override;
    bool Pause(bool pause) override;
    bool Stop() override;
    bool Seek(std::uint32_t ms) override;
    int GetTotalTime() override;
    wxString GetArtist() override;
    wxString GetTitle() override;
    wxString GetComment() override { return wxString(); }
    std::uint32_t GetPlayPositionMS() override;
    bool IsPlaying() override;
    bool IsPlayCompleted() override;
    bool SetArtist(const wxString&) override { return false; }
    bool SetTitle(const wxString&) override { return false; }
    bool SetComment(const wxString&) override { return false; }

private:
    wxString m_FileName;
    std::unique_ptr<CWMAAudioPlayer> m_pPlayer;
    bool m_bCompleted = true;
    std::uint32_t m_StartPosition = 0;
    std::uint32_t m_EndPosition = 0;
};
