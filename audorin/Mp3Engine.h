#pragma once

// Plays MPEG audio files (MP3, also wrapped in RIFF). A file is taken when its
// first frame header, behind an optional RIFF wrapper or ID3v2 tag, carries
// the frame sync; its length is first estimated from that header and the
// file size, and corrected once the decoder has measured it. Tags are read at
// Open and rewritten by the setters.

#include "AudioEngine.h"
#include "Mp3Decoder.h"
#include "Mp3Information.h"

#include <cstdint>
#include <memory>

class CMP3Engine;

// The decoder of one engine, created by its first Play. Its notifications
// arrive on the GUI thread.
class CMP3Player : public CMp3Decoder
{
public:
    explicit CMP3Player(CMP3Engine& engine) : m_pEngine(&engine) {}

    // Milliseconds heard, from the last time code.
    std::uint32_t m_Position = 0;
    // A time code has arrived: some of the file was played.
    bool m_bTimecodeArrived = false;
    // The end of the stream was reported; never cleared.
    bool m_bCompleted = false;
    // The decoder's exact duration; 0 until it is reported.
    std::uint32_t m_Duration = 0;

protected:
    void OnNotifyInputTimecode(std::uint32_t ms) override;
    void OnNotifyPlayerState(EState state) override;
    void OnNotifyInputDuration(std::uint32_t ms) override;
    void OnNotifyCommandFailed(ECommand command, int code, const wxString& text) override;

private:
    CMP3Engine* m_pEngine;
};

class CMP3Engine : public CAudioEngine
{
public:
    CMP3Engine();
    ~CMP3Engine() override;

    bool Open(const wxString& file) override;
    bool Close() override;
    // The file always plays to its end: toMS plays no part.
    bool Play(std::uint32_t fromMS, std::uint32_t toMS) override;
    bool Pause(bool pause) override;
    bool Stop() override;
    bool Seek(std::uint32_t ms) override;
    // The decoder's duration once it reported one, else the estimate.
    int GetTotalTime() override;
    wxString GetArtist() override { return m_Information.m_strArtist; }
    wxString GetTitle() override { return m_Information.m_strTitle; }
    wxString GetComment() override { return m_Information.m_strComment; }
    std::uint32_t GetPlayPositionMS() override;
    bool IsPlaying() override;
    bool IsPlayCompleted() override;
    bool SetArtist(const wxString& text) override;
    bool SetTitle(const wxString& text) override;
    bool SetComment(const wxString& text) override;

    const wxString& GetFileName() const { return m_FileName; }
    // The decoder measured the file: the virtual CD playing it learns the length.
    void OnTrueLength(std::uint32_t ms);

    // The first frame header of a file and the length estimated from it; false
    // when the file cannot be read or the header has no frame sync.
    static bool ReadFirstFrameHeader(const wxString& file, std::uint32_t& header, std::uint32_t& estimateMS);
    // Kbit/s of a frame header; 0 for the free format and invalid values.
    static int GetBitrate(std::uint32_t header);
    // Whole seconds of the file at the header's bitrate (128 kbit/s without
    // one), tags included, in milliseconds.
    static std::uint32_t EstimateLengthMS(std::uint64_t fileLength, std::uint32_t header);

private:
    bool WriteTextTags();

    std::unique_ptr<CMP3Player> m_pPlayer;
    wxString m_FileName;
    CMp3Information m_Information;
    std::uint32_t m_LengthEstimateMS = 0;
    std::uint32_t m_FrameHeader = 0;
};
