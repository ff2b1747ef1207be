/*
 * Decides whether a file is a RIFF/WAVE file that libsndfile may decode, and reads it as frames of
 * one sample type. Open first walks the file's chunks itself to read the "fmt " tag and refuse the
 * MPEG tags before libsndfile sees the file. It then checks libsndfile's major type and subtype,
 * and keeps the handle, the format and the frame count. Read and Seek only work on a source that
 * Open returned.
 */
#include "SoundFileSource.h"

#include <wx/file.h>

#include <sndfile.h>

#include <cstring>

namespace audio
{

namespace
{
constexpr int kFormatTagMpeg = 0x0050;
constexpr int kFormatTagMpegLayer3 = 0x0055;

// Builds the value low byte first; the top byte is widened before its 24-bit shift so the shift
// cannot overflow int. For example, the bytes 10 00 00 00 (hex) give 16.
std::uint32_t ReadLE32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The sample type to decode into: 16 bit wherever that loses nothing.
SampleType DecodeTypeFor(int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        return SampleType::S32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return SampleType::F32;
    default:
        // This also covers 8-bit PCM and every compressed subtype; an 8-bit mono file opens as
        // S16.
        return SampleType::S16;
    }
}

bool IsMpegSubtype(int format)
{
    int sub = format & SF_FORMAT_SUBMASK;
    return sub == SF_FORMAT_MPEG_LAYER_I || sub == SF_FORMAT_MPEG_LAYER_II || sub == SF_FORMAT_MPEG_LAYER_III;
}
} // namespace

int ReadWaveFormatTag(const wxString& path)
{
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path, wxFile::read))
        return -1;
    unsigned char header[12];
    if (file.Read(header, sizeof header) != sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return -1;
    unsigned char chunk[8];
    // Each chunk starts with a four-byte id and a four-byte little-endian size; the loop ends with
    // -1 at end of file when no "fmt " chunk came.
    while (file.Read(chunk, sizeof chunk) == sizeof chunk)
    {
        std::uint32_t size = ReadLE32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            unsigned char tag[2];
            if (size < 2 || file.Read(tag, 2) != 2)
                return -1;
            return tag[0] | (tag[1] << 8);
        }
        // Chunks are padded to even sizes.
        wxFileOffset next = file.Tell() + static_cast<wxFileOffset>(size) + (size & 1);
        // A size that points past the file ends the walk, so a corrupt size cannot loop or seek
        // beyond the data. A 3-byte chunk skips 4 bytes.
        if (next > file.Length() || file.Seek(next) == wxInvalidOffset)
            return -1;
    }
    return -1;
}

CSoundFileSource::~CSoundFileSource()
{
    if (m_file)
        sf_close(m_file);
}

std::unique_ptr<CSoundFileSource> CSoundFileSource::Open(const wxString& path)
{
    int tag = ReadWaveFormatTag(path);
    if (tag < 0 || tag == kFormatTagMpeg || tag == kFormatTagMpegLayer3)
        return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.utf8_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    int major = info.format & SF_FORMAT_TYPEMASK;
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || IsMpegSubtype(info.format) || info.frames < 0)
    {
        sf_close(file);
        return nullptr;
    }
    std::unique_ptr<CSoundFileSource> source(new CSoundFileSource);
    source->m_file = file;
    source->m_format = SAudioFormat{info.samplerate, info.channels, DecodeTypeFor(info.format)};
    source->m_frames = static_cast<std::uint64_t>(info.frames);
    // The source already owns the handle here, so dropping it closes the file through the
    // destructor.
    if (!source->m_format.IsValid())
        return nullptr;
    return source;
}

long CSoundFileSource::Read(void* buffer, long maxFrames)
{
    sf_count_t got;
    switch (m_format.sampleType)
    {
    case SampleType::S32:
        got = sf_readf_int(m_file, static_cast<int*>(buffer), maxFrames);
        break;
    case SampleType::F32:
        got = sf_readf_float(m_file, static_cast<float*>(buffer), maxFrames);
        break;
    default:
        got = sf_readf_short(m_file, static_cast<short*>(buffer), maxFrames);
        break;
    }
    // libsndfile reports both the end and a failure as 0 frames; only sf_error tells them apart,
    // giving IAudioSource's 0 or -1.
    if (got == 0 && sf_error(m_file) != SF_ERR_NO_ERROR)
        return -1;
    return static_cast<long>(got);
}

bool CSoundFileSource::Seek(std::uint64_t frame)
{
    // Frame == m_frames is allowed; it is the position just past the last frame.
    if (frame > m_frames)
        return false;
    return sf_seek(m_file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

} // namespace audio
