#pragma once

// Reads Windows Media Audio files (the ASF container) through FFmpeg: the
// header's title, author and duration, and, once decoding is prepared, the
// audio as 16-bit PCM (mono, or stereo for two and more channels) for the
// player thread, with sample-exact seeking.

#include "audio/AudioSource.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

class CWmaReader : public audio::IAudioSource
{
public:
    ~CWmaReader() override;
    CWmaReader(const CWmaReader&) = delete;
    CWmaReader& operator=(const CWmaReader&) = delete;

    // Opens the file's container and reads its header; null, with FFmpeg's
    // error code in error, when the file is no ASF file.
    static std::unique_ptr<CWmaReader> Open(const wxString& path, int& error);

    wxString GetTitle() const { return m_title; }
    wxString GetAuthor() const { return m_author; }
    // From the header; 0 when it gives none.
    std::uint32_t GetDurationMS() const { return m_durationMS; }

    // The audio streams of the file (outputs of the reader); pictures and
    // other streams are no outputs.
    int GetOutputCount() const;
    bool IsAudioOutput(int index) const;
    // Opens the decoder of output 0 (the first audio stream) and the conversion to 16-bit PCM; 0 or
    // FFmpeg's error code. Needed before reading.
    int PrepareDecoding();
    bool IsPrepared() const { return m_decoder != nullptr; }

    // Called on the player thread with every block of PCM read.
    void SetSampleHandler(std::function<void(const std::int16_t* samples, std::size_t count)> handler);

    audio::SAudioFormat GetFormat() const override { return m_format; }
    std::uint64_t GetLengthFrames() const override;
    long Read(void* buffer, long maxFrames) override;
    bool Seek(std::uint64_t frame) override;

private:
    CWmaReader() = default;
    long ReadPending(void* buffer, long maxFrames);
    // The container's index of output 0; -1 for a file without audio.
    int Stream() const;
    // Decodes the next frame into m_pending; false at the end or on an error.
    bool DecodeMore();
    bool ReceiveFrame();
    bool AppendConverted();

    AVFormatContext* m_container = nullptr;
    AVCodecContext* m_decoder = nullptr;
    SwrContext* m_converter = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    std::vector<int> m_audioStreams; // container indexes of the outputs
    wxString m_title;
    wxString m_author;
    std::uint32_t m_durationMS = 0;
    audio::SAudioFormat m_format;
    std::vector<std::int16_t> m_pending; // converted samples not read yet
    std::uint64_t m_nextFrame = 0;       // frame number of the first pending sample
    std::uint64_t m_skipTo = 0;          // samples before this frame are dropped (after a seek)
    bool m_drained = false;              // the decoder gave its last frame
    bool m_flushing = false;             // the container is at its end: the decoder is being emptied
    bool m_readAny = false;
    std::function<void(const std::int16_t*, std::size_t)> m_sampleHandler;
};
