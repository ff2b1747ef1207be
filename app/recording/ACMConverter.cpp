/*
 * Converts a recorded PCM WAV file into the chosen target format in three steps that share one
 * SConversion: ReadWaveInfo opens the source and checks it against the format given to
 * SetSourceFormat, which has to be called before Convert; EncodeData resamples it with
 * libswresample into interleaved 16-bit samples and has libsndfile encode them into a temporary
 * ".part" WAV; WriteDestination builds the destination from the source's "DISP" and "plst" chunks
 * and that file's format record and data, adding a "fact" chunk. The target format lives only as
 * raw record bytes in m_TargetFormat, which the registry, the chooser or SetTargetFormat fill and
 * GetTargetFormat reads back. m_bCancel is polled once per source chunk.
 */
#include "ACMConverter.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "RiffWriter.h"
#include "WaveReader.h"
#include "registry/Registry.h"

#include <wx/choicdlg.h>
#include <wx/filefn.h>

#include <sndfile.h>

extern "C"
{
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>

namespace
{
// The rates offered. Five kinds, four rates and two channel counts give the 40 formats of
// GetTargetFormats.
constexpr int kTargetRates[] = {8000, 11025, 22050, 44100};
// The largest format record of the set (IMA ADPCM: 18 bytes and 2 extra).
constexpr int kLargestFormatSize = 20;

wxString RecordKeyPath()
{
    return wxString(CConfig::kProductKey) + "\\Record";
}

// The block size libsndfile encodes IMA ADPCM with, which the format record
// has to state.
int ImaBlockAlign(int rate, int channels)
{
    // Picks the block size from rate times channels. For example, 8000 mono gives 8000 and 256;
    // 11025 stereo gives 22050 and 512; 22050 stereo gives 44100 and 2048.
    const int product = rate * channels;
    return product < 12000 ? 256 : product < 23000 ? 512 : product < 44000 ? 1024 : 2048;
}

int ImaSamplesPerBlock(int blockAlign, int channels)
{
    // Each block holds 4 header bytes per channel carrying one sample, then 4 bits per sample. For
    // example, 256 mono gives (256 - 4) * 8 / 4 + 1 = 505, and 512 stereo gives (512 - 8) * 8 / 8
    // + 1 = 505.
    return (blockAlign - 4 * channels) * 8 / (4 * channels) + 1;
}

SWaveFormatEx MakeFormat(std::uint16_t tag, int rate, int channels, int bits)
{
    SWaveFormatEx f;
    f.wFormatTag = tag;
    f.nChannels = static_cast<std::uint16_t>(channels);
    f.nSamplesPerSec = static_cast<std::uint32_t>(rate);
    f.wBitsPerSample = static_cast<std::uint16_t>(bits);
    if (tag == SWaveFormatEx::kTagImaAdpcm)
    {
        f.nBlockAlign = static_cast<std::uint16_t>(ImaBlockAlign(rate, channels));
        const int perBlock = ImaSamplesPerBlock(f.nBlockAlign, channels);
        // The rate in bytes is block bytes per sample times the rate, truncated. For example, 8000
        // Hz mono gives 8000 * 256 / 505 = 4055. cbSize 2 counts the samples-per-block field that
        // SetTargetFormat appends.
        f.nAvgBytesPerSec = static_cast<std::uint32_t>(std::int64_t(rate) * f.nBlockAlign / perBlock);
        f.cbSize = 2;
    }
    else
    {
        // The other kinds have whole bytes per sample. For example, 16-bit stereo gives a block of
        // 4 and 44100 * 4 = 176400 bytes a second.
        f.nBlockAlign = static_cast<std::uint16_t>(channels * bits / 8);
        f.nAvgBytesPerSec = static_cast<std::uint32_t>(rate) * f.nBlockAlign;
    }
    return f;
}

// libsndfile's subtype of a target format; 0 when it is none of the set.
int SndFileSubtype(const SWaveFormatEx& f)
{
    // A record with no channels, more than two, or a rate outside 1000..192000 maps to 0. Callers
    // treat 0 as no usable target format.
    if (f.nChannels < 1 || f.nChannels > 2 || f.nSamplesPerSec < 1000 || f.nSamplesPerSec > 192000)
        return 0;
    switch (f.wFormatTag)
    {
    case SWaveFormatEx::kTagPCM:
        // 8-bit PCM is written unsigned. Any PCM size other than 8 or 16 bits is rejected.
        return f.wBitsPerSample == 8 ? SF_FORMAT_PCM_U8 : f.wBitsPerSample == 16 ? SF_FORMAT_PCM_16 : 0;
    case SWaveFormatEx::kTagALaw:
        return SF_FORMAT_ALAW;
    case SWaveFormatEx::kTagMuLaw:
        return SF_FORMAT_ULAW;
    case SWaveFormatEx::kTagImaAdpcm:
        return SF_FORMAT_IMA_ADPCM;
    default:
        return 0;
    }
}

// An empty name marks a tag outside the set. GetFormatDescription then returns nothing.
wxString TagName(std::uint16_t tag)
{
    switch (tag)
    {
    case SWaveFormatEx::kTagPCM:
        return "PCM";
    case SWaveFormatEx::kTagALaw:
        return "CCITT A-Law";
    case SWaveFormatEx::kTagMuLaw:
        return "CCITT u-Law";
    case SWaveFormatEx::kTagImaAdpcm:
        return "IMA ADPCM";
    default:
        return wxString();
    }
}

wxString FormatDetails(const SWaveFormatEx& f)
{
    // The rate is shown with a comma before the last three digits. For example, 22050 gives
    // "22,050 kHz" and 8000 gives "8,000 kHz".
    return wxString::Format("%d,%03d kHz, %d Bit, %s", f.nSamplesPerSec / 1000, f.nSamplesPerSec % 1000,
                            f.wBitsPerSample, f.nChannels == 1 ? "Mono" : "Stereo");
}

// The deleters let the unique_ptrs in EncodeData close the file and free the resampler on every
// return.
struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

struct SwrFree
{
    // swr_free takes the pointer's address, so it is given the address of the parameter copy.
    void operator()(SwrContext* swr) const { swr_free(&swr); }
};

void SetLayout(AVChannelLayout& layout, int channels)
{
    av_channel_layout_default(&layout, channels);
}
} // namespace

// What one conversion knows of its source and what it produced.
struct CACMConverter::SConversion
{
    // source stays open until WriteDestination, which copies chunks from it. framesWritten becomes
    // the "fact" count. cancelled tells a cancel apart from a failure.
    CWaveReader source;
    SWaveFormatEx sourceFormat;
    SWaveFormatEx target;
    std::uint64_t framesWritten = 0;
    bool cancelled = false;
};

// The buffer always has the size of the largest record and starts zeroed. GetTargetFormat reads a
// record with no channels until a format is loaded or set.
CACMConverter::CACMConverter() : m_cbFormat(kLargestFormatSize), m_TargetFormat(kLargestFormatSize, 0)
{
}

void CACMConverter::SetSourceFormat(int samplesPerSec, int monoStereo, int bits)
{
    m_nSamplesPerSec = samplesPerSec;
    m_nMonoStereo = monoStereo;
    m_nBits = bits;
}

void CACMConverter::SetProgressHandler(std::function<void(int, const wxString&)> handler)
{
    m_Progress = std::move(handler);
}

void CACMConverter::LoadTargetFormat(const wxString& valueName)
{
    // The buffer is cleared first, so a missing or oversized value leaves no stale format. A
    // shorter value fills the front and the rest stays zero.
    std::fill(m_TargetFormat.begin(), m_TargetFormat.end(), 0);
    reg::CRegistryKey key;
    if (!key.Create(RecordKeyPath()))
        return;
    const auto value = key.QueryBinary(valueName);
    if (!value || value->size() > m_TargetFormat.size())
        return;
    std::copy(value->begin(), value->end(), m_TargetFormat.begin());
}

void CACMConverter::SaveTargetFormat(const wxString& valueName) const
{
    reg::CRegistryKey key;
    // The whole buffer is stored, so the saved value is always kLargestFormatSize bytes whatever
    // the format's length.
    if (key.Create(RecordKeyPath()))
        key.SetBinary(valueName, m_TargetFormat.data(), m_TargetFormat.size());
}

std::vector<SWaveFormatEx> CACMConverter::GetTargetFormats()
{
    std::vector<SWaveFormatEx> formats;
    const struct
    {
        std::uint16_t tag;
        int bits;
    } kinds[] = {{SWaveFormatEx::kTagPCM, 8},
                 {SWaveFormatEx::kTagPCM, 16},
                 {SWaveFormatEx::kTagALaw, 8},
                 {SWaveFormatEx::kTagMuLaw, 8},
                 {SWaveFormatEx::kTagImaAdpcm, 4}};
    // The order is kind, then rate, then channels. Entry 0 is 8-bit PCM at 8000 Hz mono and entry
    // 1 is the same in stereo. ChooseFormat depends on this list order matching its names.
    for (const auto& kind : kinds)
        for (int rate : kTargetRates)
            for (int channels = 1; channels <= 2; ++channels)
                formats.push_back(MakeFormat(kind.tag, rate, channels, kind.bits));
    return formats;
}

void CACMConverter::SetTargetFormat(const SWaveFormatEx& format)
{
    std::fill(m_TargetFormat.begin(), m_TargetFormat.end(), 0);
    std::vector<std::uint8_t> bytes = format.ToBytes();
    // IMA ADPCM gets its samples per block as a little-endian 16-bit value after the base record.
    // For example, 505 gives the bytes 0xF9 and 0x01.
    if (format.wFormatTag == SWaveFormatEx::kTagImaAdpcm)
    {
        const int perBlock = ImaSamplesPerBlock(format.nBlockAlign, format.nChannels);
        bytes.push_back(static_cast<std::uint8_t>(perBlock));
        bytes.push_back(static_cast<std::uint8_t>(perBlock >> 8));
    }
    // Bytes beyond the buffer are dropped; bytes the record does not fill stay zero.
    std::copy_n(bytes.begin(), std::min(bytes.size(), m_TargetFormat.size()), m_TargetFormat.begin());
}

bool CACMConverter::ChooseFormat(wxWindow* parent)
{
    const std::vector<SWaveFormatEx> formats = GetTargetFormats();
    wxArrayString names;
    int current = 0;
    const SWaveFormatEx chosen = GetTargetFormat();
    for (std::size_t i = 0; i < formats.size(); ++i)
    {
        names.Add(TagName(formats[i].wFormatTag) + ", " + FormatDetails(formats[i]));
        // A stored record with no channels preselects nothing, and the first entry stays selected.
        // Only tag, rate, channels and bits are compared.
        if (chosen.nChannels != 0 && formats[i].wFormatTag == chosen.wFormatTag &&
            formats[i].nSamplesPerSec == chosen.nSamplesPerSec && formats[i].nChannels == chosen.nChannels &&
            formats[i].wBitsPerSample == chosen.wBitsPerSample)
            current = static_cast<int>(i);
    }
    wxSingleChoiceDialog dialog(parent, "Format:", "Klangauswahl", names);
    dialog.SetSelection(current);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The selection indexes formats directly because the names were added in the same order.
    SetTargetFormat(formats[static_cast<std::size_t>(dialog.GetSelection())]);
    return true;
}

wxString CACMConverter::GetFormatDescription() const
{
    const SWaveFormatEx f = GetTargetFormat();
    const wxString name = TagName(f.wFormatTag);
    if (name.empty())
        return wxString();
    // A known tag whose record lies outside the supported set shows only its name, without
    // details.
    if (SndFileSubtype(f) == 0)
        return name;
    return name + "\r\n" + FormatDetails(f);
}

void CACMConverter::ReportProgress(int percent)
{
    if (!m_Progress)
        return;
    // -1 ends the progress with an empty text. Otherwise the text is string 482 followed by, for
    // example, " (42%)...".
    if (percent < 0)
        m_Progress(-1, wxString());
    else
        m_Progress(percent, get_string(482) + wxString::Format(" (%d%%)...", percent));
}

bool CACMConverter::Convert(const wxString& source, const wxString& destination)
{
    try
    {
        return ConvertFile(source, destination);
    }
    catch (const std::bad_alloc&)
    {
        // Only allocation failures are caught here. The progress is closed before the message; any
        // other exception reaches the caller.
        ReportProgress(-1);
        NoMemoryMessage();
        return false;
    }
}

bool CACMConverter::ConvertFile(const wxString& source, const wxString& destination)
{
    // Cleared at each start, so a Cancel that comes before Convert begins is lost.
    m_bCancel = false;
    SConversion c;
    if (!ReadWaveInfo(c, source))
        return false;
    c.target = GetTargetFormat();
    if (SndFileSubtype(c.target) == 0)
    {
        ErrorBox("No target format is chosen for the conversion.");
        return false;
    }
    // The encoded file lies beside the destination. Every path that gets past ReadWaveInfo and the
    // format check removes it below, whether the conversion worked or not.
    const wxString encoded = destination + ".part";
    const bool encodedAll = EncodeData(c, encoded);
    // Also after a cancel the destination gets what was converted so far.
    const bool written = wxFileExists(encoded) && WriteDestination(c, encoded, destination);
    if (wxFileExists(encoded))
        wxRemoveFile(encoded);
    ReportProgress(-1);
    // All three are needed. A cancel has already made encodedAll false, and it is checked again
    // here.
    return encodedAll && written && !c.cancelled;
}

bool CACMConverter::ReadWaveInfo(SConversion& c, const wxString& source)
{
    // Asked by the reader when a chunk runs past the RIFF size. Yes goes on loading, no fails the
    // open.
    auto askOverlong = [](const CWaveReader::SChunk& chunk, std::uint32_t riffSize)
    {
        const wxString text = wxString::Format(
            "This wave file might be corrupt. The RIFF chunk.ckid '%.08lX' (data offset at %lu) specifies a cksize "
            "of %lu that extends beyond what the RIFF header cksize of %lu allows. Attempt to load?",
            static_cast<unsigned long>(chunk.id), static_cast<unsigned long>(chunk.offset),
            static_cast<unsigned long>(chunk.size), static_cast<unsigned long>(riffSize));
        return melmisc_detail::ShowBox(melmisc_detail::MainWindow(), text, "wioFileOpen", wxYES_NO | wxICON_WARNING,
                                       kMessageBoxTextLimit) == wxID_YES;
    };
    if (c.source.Open(source, askOverlong) != 1)
        return false;
    c.sourceFormat = SWaveFormatEx::FromBytes(c.source.GetFormat());
    // The file must hold what the recording says it holds.
    const int channels = m_nMonoStereo + 1;
    const int bits = m_nBits * 8 + 8;
    // Any mismatch of kind, channels, bits or rate stops the conversion before anything is
    // written. For example, m_nBits 1 with m_nMonoStereo 1 requires 16-bit stereo.
    if (!c.sourceFormat.IsPCM8Or16() || c.sourceFormat.nChannels != channels || c.sourceFormat.wBitsPerSample != bits ||
        static_cast<int>(c.sourceFormat.nSamplesPerSec) != m_nSamplesPerSec)
    {
        ErrorBox("The file '%s' is not a PCM recording of %d Hz, %d bits, %d channel(s); it was not converted.", source,
                 m_nSamplesPerSec, bits, channels);
        return false;
    }
    return true;
}

bool CACMConverter::EncodeData(SConversion& c, const wxString& encoded)
{
    const SWaveFormatEx& in = c.sourceFormat;
    const SWaveFormatEx& out = c.target;

    SF_INFO info{};
    info.samplerate = static_cast<int>(out.nSamplesPerSec);
    info.channels = out.nChannels;
    info.format = SF_FORMAT_WAV | SndFileSubtype(out);
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(encoded.fn_str(), SFM_WRITE, &info));
    if (!file)
    {
        ErrorBox("Cannot create file '%s'", encoded);
        return false;
    }

    AVChannelLayout inLayout{};
    AVChannelLayout outLayout{};
    // Layouts come from the channel counts, so the resampler also mixes mono to stereo and back
    // along with the rate change.
    SetLayout(inLayout, in.nChannels);
    SetLayout(outLayout, out.nChannels);
    SwrContext* raw = nullptr;
    // The input is unsigned 8 bits or signed 16 bits. The output is always signed 16-bit
    // interleaved, which sf_writef_short takes and libsndfile then encodes into the subtype.
    const AVSampleFormat inFormat = in.wBitsPerSample == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
    if (swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16, static_cast<int>(out.nSamplesPerSec), &inLayout,
                            inFormat, static_cast<int>(in.nSamplesPerSec), 0, nullptr) < 0 ||
        swr_init(raw) < 0)
    {
        // The context may already be allocated when only swr_init fails, so it is freed on both
        // paths.
        swr_free(&raw);
        ErrorBox("The conversion to the target format cannot be prepared.");
        return false;
    }
    std::unique_ptr<SwrContext, SwrFree> swr(raw);

    // The chunk is cut down to whole frames, so no frame is split between two reads.
    const std::size_t chunkBytes = kSourceChunkSize - kSourceChunkSize % in.nBlockAlign;
    std::vector<std::uint8_t> input(chunkBytes);
    std::vector<std::int16_t> output;
    auto convertAndWrite = [&](const std::uint8_t* data, int frames)
    {
        // swr_get_out_samples bounds the output for these frames plus what the resampler holds.
        // The buffer gets one frame more than that, times the channel count.
        const int capacity = swr_get_out_samples(swr.get(), frames);
        if (capacity < 0)
            return false;
        output.resize(static_cast<std::size_t>(capacity + 1) * out.nChannels);
        std::uint8_t* outPlanes[] = {reinterpret_cast<std::uint8_t*>(output.data())};
        const std::uint8_t* inPlanes[] = {data};
        // One plane suffices because both sides are interleaved. A null data pointer passes no
        // input, which drains the resampler.
        const int produced = swr_convert(swr.get(), outPlanes, capacity + 1, data ? inPlanes : nullptr, frames);
        if (produced < 0)
            return false;
        // sf_writef_short counts frames; writing fewer than produced counts as a write failure.
        if (produced > 0 && sf_writef_short(file.get(), output.data(), produced) != produced)
            return false;
        c.framesWritten += static_cast<std::uint64_t>(produced);
        return true;
    };

    // A trailing partial frame is ignored. For example, 1001 data bytes with a block of 4 give
    // 1000. An empty total skips the loop and only the flush runs.
    const std::uint64_t total = c.source.GetDataSize() - c.source.GetDataSize() % in.nBlockAlign;
    std::uint64_t done = 0;
    int lastPercent = -1;
    while (done < total)
    {
        // The percentage comes from source bytes read. It is reported only when it changes, so
        // there are at most 100 reports. The cancel is checked before each chunk.
        const int percent = static_cast<int>(done * 100 / total);
        if (percent != lastPercent)
            ReportProgress(lastPercent = percent);
        if (m_bCancel)
        {
            c.cancelled = true;
            return false;
        }
        // Only the last chunk may be shorter than chunkBytes.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunkBytes, total - done));
        if (c.source.Read(done, n, input.data()) != 1)
        {
            ErrorBox("Cannot read the file being converted.");
            return false;
        }
        if (!convertAndWrite(input.data(), static_cast<int>(n / in.nBlockAlign)))
        {
            ErrorBox("The conversion failed: the converted data cannot be written.");
            return false;
        }
        done += n;
    }
    // What the resampler still holds.
    if (!convertAndWrite(nullptr, 0))
    {
        ErrorBox("The conversion failed: the converted data cannot be written.");
        return false;
    }
    return true;
}

bool CACMConverter::WriteDestination(SConversion& c, const wxString& encoded, const wxString& destination)
{
    // The encoded file is read back to get the format record libsndfile really wrote.
    CWaveReader converted;
    if (converted.Open(encoded) != 1)
        return false;
    CRiffWriter out;
    if (!out.Create(destination))
    {
        ErrorBox("Cannot create file '%s'", destination);
        return false;
    }
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    // "DISP" and "plst" chunks are copied in source order, ahead of "fmt ". Once ok is false the
    // && chain skips all later reads and writes.
    for (const CWaveReader::SChunk& chunk : c.source.GetChunks())
    {
        if (chunk.id != CWaveReader::MakeId("DISP") && chunk.id != CWaveReader::MakeId("plst"))
            continue;
        ok = ok && c.source.ReadChunk(chunk, bytes) &&
             out.WriteChunk(chunk.id, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    // The format the data was really encoded in: PCM without its cbSize field.
    bytes = converted.GetFormat();
    const SWaveFormatEx written = SWaveFormatEx::FromBytes(bytes);
    // A PCM record is cut to kPCMChunkSize. Other kinds keep kBaseSize plus their cbSize extra
    // bytes, for example 2 more for IMA ADPCM.
    bytes.resize(written.wFormatTag == SWaveFormatEx::kTagPCM ? SWaveFormatEx::kPCMChunkSize
                                                              : SWaveFormatEx::kBaseSize + written.cbSize);
    ok = ok && out.WriteChunk(CWaveReader::MakeId("fmt "), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // The frame count is stored little-endian and truncated to 32 bits. For example, 44100
    // (0xAC44) gives 0x44, 0xAC, 0, 0.
    const std::uint32_t frames = static_cast<std::uint32_t>(c.framesWritten);
    const std::uint8_t fact[4] = {std::uint8_t(frames), std::uint8_t(frames >> 8), std::uint8_t(frames >> 16),
                                  std::uint8_t(frames >> 24)};
    ok = ok && out.WriteChunk(CWaveReader::MakeId("fact"), fact, 4);
    ok = ok && out.BeginChunk(CWaveReader::MakeId("data"));
    std::vector<std::uint8_t> buffer(kSourceChunkSize);
    // The data is copied in kSourceChunkSize pieces; the loop stops at the first failed read or
    // write.
    for (std::uint64_t at = 0; ok && at < converted.GetDataSize(); at += buffer.size())
    {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), converted.GetDataSize() - at));
        ok = converted.Read(at, n, buffer.data()) == 1 && out.Write(buffer.data(), n);
    }
    // Close runs even after a failure, and its result joins ok.
    ok = out.Close() && ok;
    if (!ok)
        ErrorBox("Cannot write file '%s'", destination);
    return ok;
}
