/*
 * Checks CWmaWriter in four ways. The first is its plan of 16384-byte pieces. The second is a full
 * encode of a two-second WAV with CD attributes, checked by decoding it with CWmaReader and
 * reading its tags back through libavformat. The third writes every profile from two PCM inputs,
 * each expected to decode to half a second. The last covers inputs that Open refuses, each with
 * its message box, no output file, and a Write that fails afterwards.
 */
#include "../WmaWriter.h"
#include "ExpectMessageBox.h"
#include "RecordingFixtures.h"
#include "TempDir.h"
#include "WmaProfiles.h"
#include "WmaReader.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavformat/avformat.h>
}

namespace MEL_FILE_LOCAL {

namespace
{
// The file's metadata under any of the given keys (case ignored); empty when none.
wxString ReadTag(const wxString& path, std::initializer_list<const char*> keys)
{
    // A file libavformat cannot open answers "<unreadable>", so it matches neither an expected tag
    // nor an empty one.
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.utf8_str(), nullptr, nullptr) < 0)
        return "<unreadable>";
    avformat_find_stream_info(context, nullptr);
    wxString value;
    // Keys are tried in the given order, and the first one found sets the value; later matches are
    // ignored.
    for (const char* key : keys)
    {
        if (const AVDictionaryEntry* entry = av_dict_get(context->metadata, key, nullptr, 0); entry && value.empty())
            value = wxString::FromUTF8(entry->value);
    }
    avformat_close_input(&context);
    return value;
}

// Seconds of sound a WMA file decodes to.
double DecodedSeconds(const wxString& path)
{
    // Answers -1 when the file cannot be opened or prepared.
    int error = 0;
    auto reader = CWmaReader::Open(path, error);
    if (!reader || reader->PrepareDecoding() != 0)
        return -1;
    // Room for 4096 frames of two 16-bit samples. Read is asked for 4096 and answers how many it
    // gave, or zero or less at the end.
    std::vector<std::int16_t> buffer(4096 * 2);
    std::uint64_t frames = 0;
    for (long n; (n = reader->Read(buffer.data(), 4096)) > 0;)
        frames += static_cast<std::uint64_t>(n);
    // 88200 frames at 44100 Hz give 2.0 seconds.
    return double(frames) / reader->GetFormat().sampleRate;
}
} // namespace

// 40000 bytes split into 16384 + 16384 + 7232. One piece is 16384 / 176400 s, about 92.9 ms. The
// expected times 930000 and 1860000 equal 93 and 186 whole milliseconds times 10000.
TEST(WmaWriter, PiecesOf16384BytesWithTheirTimes)
{
    const auto pieces = CWmaWriter::PlanPieces(40000, 176400);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size, 16384u);
    EXPECT_EQ(pieces[1].size, 16384u);
    EXPECT_EQ(pieces[2].size, 7232u);
    EXPECT_EQ(pieces[0].time, 0);
    EXPECT_EQ(pieces[1].time, 930000);
    EXPECT_EQ(pieces[2].time, 1860000);
}

TEST(WmaWriter, WritesADecodableFileWithItsAttributes)
{
    CRecordingTestApp app;
    CTempDir dir;
    const wxString wav = dir.File("song.wav");
    ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 88200)));
    // Index 4 is the fifth track, so the tags read back as "Track 5" and "Artist 5".
    CCD cd = MakeCD(6, true);

    CWmaWriter writer;
    // Open and Write answer 0 on success and less than 0 on failure.
    ASSERT_EQ(writer.Open(wav, dir.File("song.wma"), 4), 0);
    ASSERT_TRUE(writer.SetAttributes(&cd, 4));
    wxString lastProgress;
    ASSERT_EQ(writer.Write([&](const wxString& text) { lastProgress = text; }), 0);
    writer.Close();

    EXPECT_TRUE(lastProgress.StartsWith("Compressing Wave-file (")) << lastProgress;
    EXPECT_NEAR(DecodedSeconds(dir.File("song.wma")), 2.0, 0.1);
    EXPECT_EQ(ReadTag(dir.File("song.wma"), {"author", "artist"}), "Artist 5"); // the sampler's track artist
    EXPECT_EQ(ReadTag(dir.File("song.wma"), {"title"}), "Track 5");
    EXPECT_EQ(ReadTag(dir.File("song.wma"), {"WM/AlbumTitle", "album"}), "Album");
    EXPECT_EQ(ReadTag(dir.File("song.wma"), {"WM/Track", "track"}), "5");
    EXPECT_EQ(ReadTag(dir.File("song.wma"), {"WM/Genre", "genre"}), "Rock");
}

TEST(WmaWriter, EveryProfileWritesFromEveryPcmInput)
{
    CTempDir dir;
    // 22050 frames at 44100 Hz and 11025 frames at 22050 Hz both last 0.5 seconds.
    const SWavShape inputs[] = {Wav(44100, 2, 16, 22050), Wav(22050, 1, 8, 11025)};
    for (const SWavShape& input : inputs)
    {
        const wxString wav = dir.File("in.wav");
        ASSERT_TRUE(WritePcmWav(wav, input));
        for (std::size_t profile = 0; profile < GetWmaProfiles().size(); ++profile)
        {
            const wxString wma = dir.File(wxString::Format("out%zu.wma", profile));
            CWmaWriter writer;
            ASSERT_EQ(writer.Open(wav, wma, static_cast<int>(profile)), 0) << profile;
            EXPECT_EQ(writer.Write(), 0) << profile;
            writer.Close();
            EXPECT_NEAR(DecodedSeconds(wma), 0.5, 0.1) << profile << " from " << input.rate;
        }
    }
}

// The third case pairs the 24-bit WAV with profile 99 and expects the profile message, so the
// profile is checked before the input's sample format.
TEST(WmaWriter, RefusesWhatItCannotWrite)
{
    CTempDir dir;
    // A WAV that is not 8- or 16-bit PCM (24 bits here).
    const wxString wide = dir.File("wide.wav");
    {
        CRiffWriter out;
        ASSERT_TRUE(out.Create(wide));
        auto format = PcmFormat(44100, 2, 24).ToBytes();
        out.WriteChunk(FourCC("fmt "), format.data(), 16);
        out.WriteChunk(FourCC("data"), std::string(600, '\0').data(), 600);
        ASSERT_TRUE(out.Close());
    }
    const struct
    {
        wxString wav;
        int profile;
        const char* message;
    } cases[] = {
        {dir.File("missing.wav"), 0, "Cannot open input file"},
        {wide, 0, "is not PCM sound of 8 or 16 bits"},
        {wide, 99, "Could not load profile"},
    };
    for (const auto& c : cases)
    {
        CWmaWriter writer;
        wxString message;
        int result = 0;
        // wxTEST_DIALOG answers the message box Open shows and keeps its text for the check below.
        wxTEST_DIALOG(result = writer.Open(c.wav, dir.File("out.wma"), c.profile), CExpectMessageBox(&message));
        EXPECT_LT(result, 0) << c.message;
        EXPECT_TRUE(message.Contains(c.message)) << message;
        EXPECT_LT(writer.Write(), 0);
        EXPECT_FALSE(wxFileExists(dir.File("out.wma")));
    }
}

}  // namespace MEL_FILE_LOCAL
