#pragma once

// Turns a PCM WAV file into a Windows Media Audio file (ASF container, WMA
// version 2) with one of the fixed profiles, and sets the file's attributes
// (author, title, album, track, genre) from the catalog. Writing is slow disc
// work: the caller runs it off the GUI thread.

#include "WaveReader.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class CCD;
struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVAudioFifo;
struct AVFrame;
struct AVPacket;

class CWmaWriter
{
public:
    // Results: 0 success, negative failure.
    static constexpr int kFail = -1;
    static constexpr int kInvalidArg = -2;
    // Attribute value types.
    static constexpr int kTypeNumber = 0;
    static constexpr int kTypeString = 1;
    // Bytes of PCM read and written in one step.
    static constexpr std::uint32_t kPieceSize = 16384;
    // Longest attribute name and value taken; longer ones are cut.
    static constexpr std::size_t kMaxAttributeLength = 299;

    // One step of Write: bytes, and the presentation time in 100 ns units.
    struct SPiece
    {
        std::uint32_t size = 0;
        std::int64_t time = 0;
    };
    // The steps a WAV of total bytes at avgBytesPerSec is written in.
    static std::vector<SPiece> PlanPieces(std::uint32_t total, std::uint32_t avgBytesPerSec);

    CWmaWriter() = default;
    ~CWmaWriter() { Close(); }
    CWmaWriter(const CWmaWriter&) = delete;
    CWmaWriter& operator=(const CWmaWriter&) = delete;

    // Prepares writing wav as a WMA file to output with a profile of the
    // fixed table; every failure has shown its error box.
    int Open(const wxString& wav, const wxString& output, int profileIndex);
    // Author, title, album, track and genre; false after the first failure
    // (its box shown).
    bool SetAttributes(const CCD* cd, int trackIndex);
    int SetAttribute(const wxString& name, const wxString& value, int type);
    // Writes the whole file; progress shows the progress text.
    int Write(const std::function<void(const wxString&)>& progress = {});
    // While set, Write stops (with kFail) before its next step.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_pCancel = cancel; }
    int Close();

private:
    int EncodeFifo(bool flush);
    int SendFrame(AVFrame* frame);

    CWaveReader m_Reader;
    wxString m_Output;
    AVFormatContext* m_pContainer = nullptr;
    AVCodecContext* m_pEncoder = nullptr;
    SwrContext* m_pResampler = nullptr;
    AVAudioFifo* m_pFifo = nullptr;
    AVPacket* m_pPacket = nullptr;
    std::int64_t m_nextPts = 0;
    const std::atomic<bool>* m_pCancel = nullptr;
};
