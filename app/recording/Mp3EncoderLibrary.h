#pragma once

// The MP3 encoder library behind the BladeEnc-style entry points the
// compression step calls (beInitStream, beEncodeChunk, beDeinitStream,
// beCloseStream, beVersion). The library is libmp3lame, opened at run time;
// any shared object that exports the same LAME entry points can stand in.

#include <wx/dynlib.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

// The stream configuration record, MP3 variant, as the encoder interface
// fixes it: packed, without alignment gaps.
#pragma pack(push, 1)
struct SEncoderStreamConfig
{
    std::uint32_t dwConfig = 0; // 0: MP3
    std::uint32_t dwSampleRate = 44100;
    std::uint8_t byMode = 0;      // 0 stereo, 3 mono
    std::uint16_t wBitrate = 128; // kbit/s
    std::int32_t bPrivate = 0;
    std::int32_t bCRC = 0;
    std::int32_t bCopyright = 0;
    std::int32_t bOriginal = 0;
};
#pragma pack(pop)
static_assert(sizeof(SEncoderStreamConfig) == 27);

struct SEncoderVersion
{
    int major = 0;
    int minor = 0;
    wxString text;
};

class CMp3EncoderLibrary
{
public:
    using Stream = void*;
    static constexpr std::uint8_t kModeStereo = 0;
    static constexpr std::uint8_t kModeMono = 3;

    enum class ELoad
    {
        Loaded,
        NotFound,          // the library cannot be opened
        MissingEntryPoints // it lacks an entry point
    };

    CMp3EncoderLibrary();
    ~CMp3EncoderLibrary();
    CMp3EncoderLibrary(const CMp3EncoderLibrary&) = delete;
    CMp3EncoderLibrary& operator=(const CMp3EncoderLibrary&) = delete;

    // The library's file name for an "ExternalCompressionType": 1425 names
    // libmp3lame, any other value the BladeEnc library.
    static wxString LibraryNameForType(int compressionType);

    // Opens a library by file name or path; it stays loaded with this object.
    ELoad Load(const wxString& name);

    // 0 on success. samples: 16-bit values per chunk (all channels);
    // bufferSize: bytes an output buffer needs for one chunk.
    int beInitStream(const SEncoderStreamConfig& config, unsigned long* samples, unsigned long* bufferSize,
                     Stream* stream);
    // count: 16-bit values in input; written: bytes put into output.
    int beEncodeChunk(Stream stream, unsigned long count, const std::int16_t* input, std::uint8_t* output,
                      unsigned long* written);
    int beDeinitStream(Stream stream, std::uint8_t* output, unsigned long* written);
    int beCloseStream(Stream stream);
    void beVersion(SEncoderVersion& version);

private:
    struct SEntryPoints;
    wxDynamicLibrary m_library;
    std::unique_ptr<SEntryPoints> m_api;
};
