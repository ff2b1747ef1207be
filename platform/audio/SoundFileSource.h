#pragma once

// A RIFF/WAVE file decoded through libsndfile (PCM and the compressed
// codecs libsndfile knows inside WAV). MPEG audio wrapped in RIFF is refused:
// the MP3 decoder handles those.

#include "AudioSource.h"

#include <wx/string.h>

#include <memory>

struct sf_private_tag; // libsndfile's SNDFILE

namespace audio
{

class CSoundFileSource : public IAudioSource
{
public:
    ~CSoundFileSource() override;

    // Null when the file is not a RIFF/WAVE file libsndfile decodes.
    static std::unique_ptr<CSoundFileSource> Open(const wxString& path);

    SAudioFormat GetFormat() const override { return m_format; }
    std::uint64_t GetLengthFrames() const override { return m_frames; }
    long Read(void* buffer, long maxFrames) override;
    bool Seek(std::uint64_t frame) override;

private:
    CSoundFileSource() = default;

    ::sf_private_tag* m_file = nullptr;
    SAudioFormat m_format;
    std::uint64_t m_frames = 0;
};

// The format tag of a RIFF/WAVE file's "fmt " chunk; -1 when the file is not
// RIFF/WAVE or has no such chunk.
int ReadWaveFormatTag(const wxString& path);

} // namespace audio
