/*
 * Serves BladeEnc-style encoder calls with a LAME library opened at run time. Load opens the
 * shared object and resolves sixteen entry points, and m_api is set only when all of them are
 * found. After that, beInitStream creates a LAME context wrapped in a heap SStream and hands it
 * out as an opaque handle. beEncodeChunk and beDeinitStream write into buffers the caller
 * provides, and beCloseStream closes the context and frees the handle. The intended order is init,
 * encode chunks, deinit (flush), then close. Every call fails with -1 while no complete library is
 * loaded.
 */
#include "Mp3EncoderLibrary.h"

#include <wx/log.h>

#include <vector>

namespace
{
// The LAME entry points used, declared as the library exports them.
using lame_t = void*;
using FnInit = lame_t (*)();
using FnSetInt = int (*)(lame_t, int);
using FnInitParams = int (*)(lame_t);
using FnGetInt = int (*)(lame_t);
using FnEncode = int (*)(lame_t, short int*, int, unsigned char*, int);
using FnFlush = int (*)(lame_t, unsigned char*, int);
using FnClose = int (*)(lame_t);
using FnVersion = const char* (*)();

constexpr int kLameStereo = 0;
constexpr int kLameMono = 3;

// One encoding stream: LAME's state and the room its output may take.
struct SStream
{
    lame_t lame = nullptr;
    int channels = 2;
    // The byte capacity passed to LAME on every encode and flush; it equals the bufferSize
    // reported by beInitStream, so caller buffers must hold that many bytes.
    int outputSize = 0;
};
} // namespace

struct CMp3EncoderLibrary::SEntryPoints
{
    FnInit init = nullptr;
    FnSetInt setInSampleRate = nullptr;
    FnSetInt setNumChannels = nullptr;
    FnSetInt setMode = nullptr;
    FnSetInt setBitrate = nullptr;
    FnSetInt setErrorProtection = nullptr;
    FnSetInt setCopyright = nullptr;
    FnSetInt setOriginal = nullptr;
    FnSetInt setExtension = nullptr;
    FnSetInt setWriteVbrTag = nullptr;
    FnInitParams initParams = nullptr;
    FnGetInt getFrameSize = nullptr;
    FnEncode encodeInterleaved = nullptr;
    FnFlush flush = nullptr;
    FnClose close = nullptr;
    FnVersion version = nullptr;
};

CMp3EncoderLibrary::CMp3EncoderLibrary() = default;
CMp3EncoderLibrary::~CMp3EncoderLibrary() = default;

wxString CMp3EncoderLibrary::LibraryNameForType(int compressionType)
{
    return compressionType == 1425 ? "libmp3lame.so.0" : "libbladeenc.so.0";
}

CMp3EncoderLibrary::ELoad CMp3EncoderLibrary::Load(const wxString& name)
{
    // The old entry points are dropped before unloading, so a failed load leaves no pointers into
    // a library that is gone.
    m_api.reset();
    m_library.Unload();
    {
        wxLogNull quiet; // a missing library is reported by the caller
        // wxDL_VERBATIM uses the name exactly as given, with no platform prefix or suffix added;
        // wxDL_NOW resolves all symbols at once.
        if (!m_library.Load(name, wxDL_NOW | wxDL_VERBATIM))
            return ELoad::NotFound;
    }
    auto api = std::make_unique<SEntryPoints>();
    bool complete = true;
    // Each symbol is stored even when it is missing; complete records any gap. If one is missing
    // the library stays loaded but m_api stays empty.
    auto bind = [&](auto& fn, const char* symbol)
    {
        wxLogNull quiet;
        void* address = m_library.GetSymbol(symbol);
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(address);
        complete = complete && address != nullptr;
    };
    bind(api->init, "lame_init");
    bind(api->setInSampleRate, "lame_set_in_samplerate");
    bind(api->setNumChannels, "lame_set_num_channels");
    bind(api->setMode, "lame_set_mode");
    bind(api->setBitrate, "lame_set_brate");
    bind(api->setErrorProtection, "lame_set_error_protection");
    bind(api->setCopyright, "lame_set_copyright");
    bind(api->setOriginal, "lame_set_original");
    bind(api->setExtension, "lame_set_extension");
    bind(api->setWriteVbrTag, "lame_set_bWriteVbrTag");
    bind(api->initParams, "lame_init_params");
    bind(api->getFrameSize, "lame_get_framesize");
    bind(api->encodeInterleaved, "lame_encode_buffer_interleaved");
    bind(api->flush, "lame_encode_flush");
    bind(api->close, "lame_close");
    bind(api->version, "get_lame_version");
    if (!complete)
        return ELoad::MissingEntryPoints;
    m_api = std::move(api);
    return ELoad::Loaded;
}

int CMp3EncoderLibrary::beInitStream(const SEncoderStreamConfig& config, unsigned long* samples,
                                     unsigned long* bufferSize, Stream* stream)
{
    // Only the MP3 configuration (dwConfig 0) is accepted.
    if (!m_api || config.dwConfig != 0)
        return -1;
    lame_t lame = m_api->init();
    if (!lame)
        return -1;
    // Any byMode other than kModeMono is encoded as stereo.
    const int channels = config.byMode == kModeMono ? 1 : 2;
    m_api->setInSampleRate(lame, static_cast<int>(config.dwSampleRate));
    m_api->setNumChannels(lame, channels);
    m_api->setMode(lame, channels == 1 ? kLameMono : kLameStereo);
    m_api->setBitrate(lame, config.wBitrate);
    m_api->setErrorProtection(lame, config.bCRC ? 1 : 0);
    m_api->setCopyright(lame, config.bCopyright ? 1 : 0);
    m_api->setOriginal(lame, config.bOriginal ? 1 : 0);
    m_api->setExtension(lame, config.bPrivate ? 1 : 0);
    // Our output is a plain stream: no VBR header frame to fill in afterwards.
    m_api->setWriteVbrTag(lame, 0);
    // On failure the fresh context is closed here, since no stream owns it yet.
    if (m_api->initParams(lame) < 0)
    {
        m_api->close(lame);
        return -1;
    }
    auto* s = new SStream;
    s->lame = lame;
    s->channels = channels;
    // 1152 is used when LAME reports no frame size. Stereo example: samples = 1152 x 2 = 2304;
    // outputSize = 1152 x 5 / 4 + 7200 = 8640.
    const int frame = m_api->getFrameSize(lame) > 0 ? m_api->getFrameSize(lame) : 1152;
    *samples = static_cast<unsigned long>(frame * channels);
    // LAME's rule for the worst case of one call: 1.25 x samples + 7200.
    s->outputSize = frame * 5 / 4 + 7200;
    *bufferSize = static_cast<unsigned long>(s->outputSize);
    *stream = s;
    return 0;
}

int CMp3EncoderLibrary::beEncodeChunk(Stream stream, unsigned long count, const std::int16_t* input,
                                      std::uint8_t* output, unsigned long* written)
{
    auto* s = static_cast<SStream*>(stream);
    if (!m_api || !s)
        return -1;
    // count holds the values of all channels; LAME wants samples per channel, so 2304 values in
    // stereo give 1152. An odd leftover value is dropped by the division.
    const int frames = static_cast<int>(count / static_cast<unsigned long>(s->channels));
    // The const_cast only matches LAME's non-const prototype.
    const int bytes = m_api->encodeInterleaved(s->lame, const_cast<short int*>(input), frames, output, s->outputSize);
    if (bytes < 0)
        return -1;
    *written = static_cast<unsigned long>(bytes);
    return 0;
}

int CMp3EncoderLibrary::beDeinitStream(Stream stream, std::uint8_t* output, unsigned long* written)
{
    auto* s = static_cast<SStream*>(stream);
    if (!m_api || !s)
        return -1;
    // Flushing writes the frames LAME still holds into output, which must have room for outputSize
    // bytes.
    const int bytes = m_api->flush(s->lame, output, s->outputSize);
    if (bytes < 0)
        return -1;
    *written = static_cast<unsigned long>(bytes);
    return 0;
}

int CMp3EncoderLibrary::beCloseStream(Stream stream)
{
    auto* s = static_cast<SStream*>(stream);
    if (!s)
        return -1;
    // After the library is unloaded, only the wrapper is freed, because no close entry point is
    // left to call.
    if (m_api)
        m_api->close(s->lame);
    delete s;
    return 0;
}

void CMp3EncoderLibrary::beVersion(SEncoderVersion& version)
{
    // Resetting first leaves zero numbers and empty text when there is no library or the text does
    // not parse.
    version = SEncoderVersion();
    if (!m_api)
        return;
    version.text = wxString::FromUTF8(m_api->version());
    long major = 0;
    long minor = 0;
    wxString rest;
    // Example: "3.100" gives major 3 and minor 100; "3.99.5" gives 3 and 99. If either part is not
    // a number, both numbers stay 0.
    if (version.text.BeforeFirst('.', &rest).ToLong(&major) && rest.BeforeFirst('.').ToLong(&minor))
    {
        version.major = static_cast<int>(major);
        version.minor = static_cast<int>(minor);
    }
}
