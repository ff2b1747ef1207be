#pragma once

// The facade for sound files: opens a file with the first engine that takes
// it (WAV, then MP3, then WMA, whatever the file is named) and forwards every
// playback and tag call to that engine. Never shows a message.

#include "AudioEngine.h"
#include "Mp3Information.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class CAudorin
{
public:
    // File formats as GetFileFormat reports them.
    static constexpr int kFormatClosed = -1;
    static constexpr int kFormatMP3 = 1;
    static constexpr int kFormatWMA = 2;
    static constexpr int kFormatWAV = 3;

    CAudorin();
    virtual ~CAudorin();
    // A copy would share the engine it owns.
    CAudorin(const CAudorin&) = delete;
    CAudorin& operator=(const CAudorin&) = delete;

    virtual bool IsPlayCompleted();
    // Drops an earlier engine first, even when the new file does not open.
    virtual bool Open(const wxString& file);
    // Closes the file; the engine stays, so tags can still be written through it.
    virtual bool Close();
    virtual bool Play(std::uint32_t fromMS, std::uint32_t toMS);
    virtual bool Pause(bool pause);
    virtual bool Stop();
    virtual bool Seek(std::uint32_t ms);
    virtual int GetTotalTime();
    virtual wxString GetArtist();
    virtual wxString GetTitle();
    virtual wxString GetComment();
    virtual std::uint32_t GetPlayPositionMS();
    // For the next Open; an engine already open keeps its device.
    virtual int SetOutputDevice(int device);
    virtual bool IsPlaying();
    virtual bool SetArtist(const wxString& text);
    virtual bool SetTitle(const wxString& text);
    virtual bool SetComment(const wxString& text);

    // 0 without an engine, else kFormatWAV, kFormatMP3, kFormatWMA, or
    // kFormatClosed after Close.
    int GetFileFormat() const;
    void SetVirtualCD(CVirtualCD* cd, CVirtualCDItem* item);

    // Writes every field of info into the MP3 file's tags, the versions the
    // settings ask for. True when the tags were written.
    static bool WriteMP3Information(const wxString& file, const CMp3Information& info);

private:
    int m_FileFormat = kFormatClosed;
    std::unique_ptr<CAudioEngine> m_pEngine;
    int m_OutputDevice = 1;
};
