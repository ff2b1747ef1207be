/*
 * Runs the ACM converter end to end on PCM WAV files built by the fixtures in a temporary folder.
 * Each target format's output is checked through the written header, the chunk order and a
 * libsndfile decode. Further tests cover keeping leading chunks such as DISP, storing the target
 * format in the registry, refusing a source of another format, cancelling from the progress
 * handler, and the format chooser. Message boxes and the chooser are answered through
 * wxTEST_DIALOG expectations.
 */
#include "../ACMConverter.h"
#include "Config.h"
#include "ExpectMessageBox.h"
#include "RecordingFixtures.h"
#include "TempDir.h"
#include "registry/Registry.h"

#include <wx/choicdlg.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <sndfile.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Frames libsndfile decodes from a file, with its rate and channels; -1 when
// it cannot read it.
struct SDecoded
{
    // Stays -1 when sf_open fails, so an unreadable file differs from an empty one, which gives 0.
    sf_count_t frames = -1;
    int rate = 0;
    int channels = 0;
    // Largest absolute sample over all channels, in libsndfile's float scale.
    double peak = 0;
};

SDecoded Decode(const wxString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.fn_str(), SFM_READ, &info);
    SDecoded decoded;
    if (!file)
        return decoded;
    decoded.rate = info.samplerate;
    decoded.channels = info.channels;
    // Room for 4096 frames of interleaved samples, so the length grows with the channel count.
    std::vector<float> buffer(4096 * static_cast<std::size_t>(info.channels));
    decoded.frames = 0;
    // Reads until sf_readf_float returns 0; each n counts frames, so n * channels samples are
    // scanned for the peak.
    for (sf_count_t n; (n = sf_readf_float(file, buffer.data(), 4096)) > 0;)
    {
        decoded.frames += n;
        for (sf_count_t i = 0; i < n * info.channels; ++i)
            decoded.peak = std::max(decoded.peak, double(std::abs(buffer[static_cast<std::size_t>(i)])));
    }
    sf_close(file);
    return decoded;
}

// Gives each test the same source format before a target is set; it returns the converter so the
// calls can be chained.
CACMConverter& StereoSource(CACMConverter& converter)
{
    converter.SetSourceFormat(44100, 1, 1);
    return converter;
}
} // namespace

TEST(AcmConverter, ConvertsToEveryTargetKind)
{
    CTempDir dir;
    const wxString source = dir.File("source.wav");
    // One second of sound: 44100 frames at 44.1 kHz, 2 channels, 16 bits.
    ASSERT_TRUE(WritePcmWav(source, Wav(44100, 2, 16, 44100)));
    // Snapshot that proves at the end that no conversion changed the source.
    const std::string before = ReadTestFile(source);

    for (const SWaveFormatEx& target : CACMConverter::GetTargetFormats())
    {
        const wxString what = wxString::Format("tag %d %u Hz %d ch %d bits", target.wFormatTag, target.nSamplesPerSec,
                                               target.nChannels, target.wBitsPerSample);
        CACMConverter converter;
        StereoSource(converter).SetTargetFormat(target);
        // The same destination serves every target; each Convert writes it anew.
        const wxString destination = dir.File("out.wav");
        ASSERT_TRUE(converter.Convert(source, destination)) << what;

        CWaveReader reader;
        ASSERT_EQ(reader.Open(destination), 1) << what;
        const SWaveFormatEx written = SWaveFormatEx::FromBytes(reader.GetFormat());
        EXPECT_EQ(written.wFormatTag, target.wFormatTag) << what;
        EXPECT_EQ(written.nChannels, target.nChannels) << what;
        EXPECT_EQ(written.nSamplesPerSec, target.nSamplesPerSec) << what;
        EXPECT_EQ(written.wBitsPerSample, target.wBitsPerSample) << what;
        EXPECT_EQ(written.nBlockAlign, target.nBlockAlign) << what;
        // "fmt " of 16 bytes for PCM, else 18 + the extra bytes.
        const auto& chunks = reader.GetChunks();
        // Only fmt, fact and data, in that order, are expected.
        ASSERT_EQ(chunks.size(), 3u) << what;
        EXPECT_EQ(chunks[0].id, FourCC("fmt "));
        EXPECT_EQ(chunks[0].size, target.wFormatTag == SWaveFormatEx::kTagPCM ? 16u : 18u + written.cbSize) << what;
        EXPECT_EQ(chunks[1].id, FourCC("fact"));
        EXPECT_EQ(chunks[2].id, FourCC("data"));
        reader.Close();

        const SDecoded decoded = Decode(destination);
        EXPECT_EQ(decoded.rate, int(target.nSamplesPerSec)) << what;
        EXPECT_EQ(decoded.channels, target.nChannels) << what;
        // Allows 3% of one second at the target rate; for 8000 Hz that is 7760 to 8240 frames.
        EXPECT_NEAR(double(decoded.frames), double(target.nSamplesPerSec), target.nSamplesPerSec * 0.03) << what;
        EXPECT_NEAR(decoded.peak, 0.5, 0.1) << what; // the tone survived
    }
    EXPECT_EQ(ReadTestFile(source), before);
}

TEST(AcmConverter, KeepsDisplayChunksAndCountsSamples)
{
    CTempDir dir;
    const wxString source = dir.File("source.wav");
    // 441000 frames at 44.1 kHz are ten seconds.
    SWavShape shape = Wav(44100, 2, 16, 441000);
    // The DISP payload has embedded NUL bytes, so its 9-byte length is given explicitly; after
    // conversion only four chunks are expected, DISP first and fmt second.
    shape.leadingChunks = {{"DISP", std::string("\x01\0\0\0Title", 9)}, {"LIST", "skip"}};
    ASSERT_TRUE(WritePcmWav(source, shape));

    CACMConverter converter;
    StereoSource(converter).SetTargetFormat(CACMConverter::GetTargetFormats()[1]); // PCM 8 bits 8000 Hz stereo
    SWaveFormatEx same;
    // Searches for the IMA ADPCM entry at 44.1 kHz stereo; if none matches, same keeps its default
    // value.
    for (const SWaveFormatEx& f : CACMConverter::GetTargetFormats())
        if (f.wFormatTag == SWaveFormatEx::kTagImaAdpcm && f.nSamplesPerSec == 44100 && f.nChannels == 2)
            same = f;
    converter.SetTargetFormat(same);
    const wxString destination = dir.File("out.wav");
    ASSERT_TRUE(converter.Convert(source, destination));

    CWaveReader reader;
    ASSERT_EQ(reader.Open(destination), 1);
    ASSERT_EQ(reader.GetChunks().size(), 4u);
    EXPECT_EQ(reader.GetChunks()[0].id, FourCC("DISP"));
    std::vector<std::uint8_t> disp;
    ASSERT_TRUE(reader.ReadChunk(reader.GetChunks()[0], disp));
    EXPECT_EQ(std::string(disp.begin(), disp.end()), std::string("\x01\0\0\0Title", 9));
    // 12 bytes of RIFF header plus DISP's 8-byte id and size: the offset is where its payload
    // starts.
    EXPECT_EQ(reader.GetChunks()[0].offset, 20u); // right after the RIFF header
    EXPECT_EQ(reader.GetChunks()[1].id, FourCC("fmt "));
    // The source's 441000 frames are still counted, even though the data is IMA ADPCM.
    EXPECT_EQ(reader.GetSampleCount(), 441000u);
}

TEST(AcmConverter, TargetFormatInTheSettings)
{
    CACMConverter converter;
    EXPECT_EQ(converter.GetFormatDescription(), ""); // never chosen
    const SWaveFormatEx ima = CACMConverter::GetTargetFormats().back();
    converter.SetTargetFormat(ima);
    EXPECT_EQ(converter.GetFormatDescription(), "IMA ADPCM\r\n44,100 kHz, 4 Bit, Stereo");
    converter.SaveTargetFormat("ACMTargetFormat");

    CACMConverter loaded;
    loaded.LoadTargetFormat("ACMTargetFormat");
    EXPECT_EQ(loaded.GetTargetFormat().ToBytes(), ima.ToBytes());

    // A stored format larger than the buffer is not taken.
    reg::CRegistryKey key;
    ASSERT_TRUE(key.Create(wxString(CConfig::kProductKey) + "\\Record"));
    // A blob one byte larger than the format buffer, filled with 7s; loading it must leave an
    // empty format, tag 0, with no description.
    ASSERT_TRUE(key.SetBinary("ACMTargetFormat", std::vector<std::uint8_t>(loaded.GetFormatBufferSize() + 1, 7)));
    loaded.LoadTargetFormat("ACMTargetFormat");
    EXPECT_EQ(loaded.GetTargetFormat().wFormatTag, 0);
    EXPECT_EQ(loaded.GetFormatDescription(), "");
}

TEST(AcmConverter, RefusesASourceOfAnotherFormatOrNoTarget)
{
    CRecordingTestApp app;
    CTempDir dir;
    const wxString source = dir.File("mono.wav");
    // 22050 Hz mono 8-bit with 2205 frames (a tenth of a second), unlike the 44100 Hz 16-bit
    // stereo the refusal message names.
    ASSERT_TRUE(WritePcmWav(source, Wav(22050, 1, 8, 2205)));

    CACMConverter converter;
    StereoSource(converter).SetTargetFormat(CACMConverter::GetTargetFormats()[0]);
    wxString message;
    bool converted = true;
    wxTEST_DIALOG(converted = converter.Convert(source, dir.File("out.wav")), CExpectMessageBox(&message));
    EXPECT_FALSE(converted);
    EXPECT_TRUE(message.Contains("is not a PCM recording of 44100 Hz, 16 bits, 2 channel(s)")) << message;

    CACMConverter noTarget;
    // Zeros for the source and no target format set: Convert must fail without creating the
    // output.
    noTarget.SetSourceFormat(22050, 0, 0);
    wxTEST_DIALOG(converted = noTarget.Convert(source, dir.File("out.wav")), CExpectMessageBox(&message));
    EXPECT_FALSE(converted);
    EXPECT_FALSE(wxFileExists(dir.File("out.wav")));
}

TEST(AcmConverter, CancelKeepsWhatWasConverted)
{
    CRecordingTestApp app;
    CTempDir dir;
    const wxString source = dir.File("source.wav");
    // Ten seconds of sound, so progress has many steps before it reaches 50%.
    ASSERT_TRUE(WritePcmWav(source, Wav(44100, 2, 16, 441000)));
    CACMConverter converter;
    StereoSource(converter).SetTargetFormat(CACMConverter::GetTargetFormats()[2]); // PCM 8 bits 11025 Hz mono
    std::vector<int> percents;
    // Records each percent; every non-negative one must come with the matching text, and -1 is the
    // last report after the cancel.
    converter.SetProgressHandler(
        [&](int percent, const wxString& text)
        {
            percents.push_back(percent);
            if (percent >= 0)
            {
                EXPECT_EQ(text, wxString::Format("Compressing Wave-file (%d%%)...", percent));
            }
            // Cancelling from inside the callback makes Convert return false.
            if (percent >= 50)
                converter.Cancel();
        });
    EXPECT_FALSE(converter.Convert(source, dir.File("out.wav")));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), -1);
    CWaveReader reader;
    ASSERT_EQ(reader.Open(dir.File("out.wav")), 1);
    EXPECT_GT(reader.GetDataSize(), 0u);
    // A whole conversion at 11025 Hz, 8 bits, mono takes one byte per frame, so 110250 bytes for
    // ten seconds; a cancelled one stays below that, under the final name and with no .part file
    // left.
    EXPECT_LT(reader.GetDataSize(), 110250u);
    EXPECT_FALSE(wxFileExists(dir.File("out.wav.part")));
}

namespace
{
// Picks an entry of the format chooser and presses OK, or cancels.
class CPickFormat : public wxExpectModalBase<wxSingleChoiceDialog, CPickFormat>
{
public:
    // A negative pick presses Cancel; shown receives the selection the dialog opened with.
    CPickFormat(int pick, int* shown) : m_pick(pick), m_shown(shown) {}

protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        *m_shown = dialog->GetSelection();
        if (m_pick < 0)
            return wxID_CANCEL;
        dialog->SetSelection(m_pick);
        return wxID_OK;
    }

private:
    int m_pick;
    int* m_shown;
};
} // namespace

TEST(AcmConverter, ChooserSetsTheTargetFormat)
{
    CACMConverter converter;
    const auto formats = CACMConverter::GetTargetFormats();
    int shown = -1;
    bool chosen = false;
    // With no format chosen before, the chooser opens on entry 0; OK on entry 5 must make that
    // entry the target, byte for byte.
    wxTEST_DIALOG(chosen = converter.ChooseFormat(nullptr), CPickFormat(5, &shown));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(converter.GetTargetFormat().ToBytes(), formats[5].ToBytes());

    // The chooser opens on the format chosen before; Cancel keeps it.
    wxTEST_DIALOG(chosen = converter.ChooseFormat(nullptr), CPickFormat(-1, &shown));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(converter.GetTargetFormat().ToBytes(), formats[5].ToBytes());
}

}  // namespace MEL_FILE_LOCAL
