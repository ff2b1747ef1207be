/*
 * Tests MP3 handling. It covers the first-frame header estimate on crafted files, and playback
 * through CAudorin and CVirtualCD into a disk output whose sound is counted in frames. Before
 * decoding, the length is an estimate from file size and bitrate in whole seconds. Once playback
 * runs, the decoder's measured length replaces that estimate, and the virtual CD shifts later
 * tracks' start times to match.
 */
#include "Mp3Engine.h"
#include "Audorin.h"
#include "Mp3Fixture.h"
#include "VirtualCD.h"

#include "Config.h"
#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace MEL_FILE_LOCAL {

using namespace audio::test;

namespace
{

std::string BigEndianBytes(std::uint32_t value)
{
    // Most significant byte first, so 0x11223344 is written as 11 22 33 44.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// An ID3v2 tag header announcing size bytes b6..b9, padded to its full length.
std::string Id3Prefix(unsigned char b6, unsigned char b7, unsigned char b8, unsigned char b9)
{
    std::string tag = "ID3";
    tag += std::string{3, 0, 0};
    tag += std::string{static_cast<char>(b6), static_cast<char>(b7), static_cast<char>(b8), static_cast<char>(b9)};
    // Each size byte carries seven bits, so (0, 0, 16, 0) means 16 × 128 = 2048 zero bytes after
    // the 10-byte header.
    std::size_t size = ((std::size_t{b6} * 128 + b7) * 128 + b8) * 128 + b9;
    return tag + std::string(size, '\0');
}

// A RIFF header whose format chunk is formatSize bytes, followed by a fact
// chunk and the data chunk's header.
std::string RiffPrefix(std::uint32_t formatSize)
{
    // The size fields stay zero and the data chunk header comes last, so bytes appended to this
    // prefix follow it directly.
    std::string riff = "RIFF";
    AppendLE(riff, 0, 4);
    riff += "WAVEfmt ";
    AppendLE(riff, formatSize, 4);
    riff += std::string(formatSize, '\0');
    riff += "fact";
    AppendLE(riff, 4, 4);
    AppendLE(riff, 0, 4);
    riff += "data";
    AppendLE(riff, 0, 4);
    return riff;
}

// One crafted file: the bytes before the header, the 4-byte header, the size the file is padded
// to, and the expected acceptance and estimate.
struct SHeaderCase
{
    const char* name;
    std::string prefix;
    std::uint32_t header;
    std::uint64_t fileSize;
    bool accepted;
    std::uint32_t estimateMS;
};

class Mp3PlaybackTest : public testing::Test
{
protected:
    Mp3PlaybackTest()
    {
        m_app.config = &m_config;
        EXPECT_TRUE(WriteTestFile(m_mp3, mp3test::MakeMp3(1200)));
    }

    // ReadSound's size is halved, counting two entries per frame.
    std::size_t HeardFrames() const { return m_output.ReadSound().size() / 2; }

    CConfig m_config;
    CFakeAppServices m_app;
    CTempDir m_dir;
    CDiskOutput m_output{m_dir.File("out.raw")};
    wxString m_mp3 = m_dir.File("tone.mp3");
};

} // namespace

TEST(Mp3HeaderTest, EstimatesTheLengthFromTheFirstFrameHeader)
{
    const std::uint32_t mpeg1Layer3At128 = 0xFFFB9000;
    // The plain cases follow file size × 8 / bitrate, cut to whole seconds. For example, 3840000
    // bytes give 240 s at 128 kbit/s and 480 s at 64 kbit/s. 31999 bytes give 1.999 s, cut to 1000
    // ms, and 15999 bytes give 0.
    const std::vector<SHeaderCase> cases = {
        {"MPEG-1 Layer III 128 kbit/s", "", mpeg1Layer3At128, 3840000, true, 240000},
        {"behind a 2048-byte ID3v2 tag", Id3Prefix(0, 0, 16, 0), mpeg1Layer3At128, 3840000, true, 240000},
        {"behind a RIFF header with a 30-byte format chunk", RiffPrefix(30), mpeg1Layer3At128, 3840000, true, 240000},
        {"free format counts as 128 kbit/s", "", 0xFFFB0000, 3840000, true, 240000},
        {"invalid bitrate index counts as 128 kbit/s", "", 0xFFFBF000, 3840000, true, 240000},
        {"MPEG-1 with the reserved layer", "", 0xFFF99000, 3840000, true, 240000},
        {"MPEG-1 Layer I 448 kbit/s", "", 0xFFFFE000, 5600000, true, 100000},
        {"MPEG-1 Layer II 384 kbit/s", "", 0xFFFDE000, 4800000, true, 100000},
        {"MPEG-2 Layer III 64 kbit/s", "", 0xFFF38000, 3840000, true, 480000},
        {"MPEG-2 Layer I 144 kbit/s", "", 0xFFF79000, 1800000, true, 100000},
        {"MPEG-2.5 Layer II 8 kbit/s", "", 0xFFE51000, 100000, true, 100000},
        {"whole seconds only", "", mpeg1Layer3At128, 31999, true, 1000},
        {"shorter than a second", "", mpeg1Layer3At128, 15999, true, 0},
        {"no frame sync", "", 0xFFC09000, 3840000, false, 0},
        {"tag without a frame behind it", Id3Prefix(0, 0, 1, 0) + "junk", 0, 0, false, 0},
    };
    CTempDir dir;
    for (const SHeaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString path = dir.File("crafted.mp3");
        // A header of 0 means no header bytes, only the prefix.
        std::string bytes = c.prefix + (c.header != 0 ? BigEndianBytes(c.header) : std::string());
        ASSERT_TRUE(WriteTestFile(path, bytes));
        if (c.fileSize > bytes.size())
            std::filesystem::resize_file(std::string(path.utf8_str()), c.fileSize);
        std::uint32_t header = 0;
        std::uint32_t estimate = 0;
        EXPECT_EQ(c.accepted, CMP3Engine::ReadFirstFrameHeader(path, header, estimate));
        if (c.accepted)
        {
            EXPECT_EQ(c.header, header);
            EXPECT_EQ(c.estimateMS, estimate);
        }
        CMP3Engine engine;
        // Open must agree with ReadFirstFrameHeader on every case.
        EXPECT_EQ(c.accepted, engine.Open(path));
    }
    CMP3Engine engine;
    EXPECT_FALSE(engine.Open(dir.File("missing.mp3")));
}

TEST_F(Mp3PlaybackTest, PlaysThroughTheFacadeWithExactLengthPositionAndCompletion)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_mp3));
        EXPECT_EQ(CAudorin::kFormatMP3, facade.GetFileFormat());
        // Before the decoder measured it, the length is the header's estimate.
        EXPECT_EQ(1000, facade.GetTotalTime());
        EXPECT_FALSE(facade.IsPlaying());
        EXPECT_EQ(0u, facade.GetPlayPositionMS());
        ASSERT_TRUE(facade.Play(0, 0));
        // Playing shows long before a whole second was heard.
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlaying(); }));
        EXPECT_LT(facade.GetPlayPositionMS(), 1000u);
        EXPECT_FALSE(facade.IsPlayCompleted());
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        // The decoder's measured 1200 ms replaces the estimate: 1.2 s of 128 kbit/s data is cut to
        // 1000 ms.
        EXPECT_EQ(1200, facade.GetTotalTime());
        EXPECT_EQ(1200u, facade.GetPlayPositionMS());
    }
    // 1.2 s × 44100 gives 52920 frames, with 441 frames (10 ms) allowed either way.
    EXPECT_NEAR(52920.0, static_cast<double>(HeardFrames()), 441.0);
}

TEST_F(Mp3PlaybackTest, PlayOnAPlayingFileOnlySeeks)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_mp3));
        ASSERT_TRUE(facade.Play(0, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlaying(); }));
        ASSERT_TRUE(facade.Play(1000, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        EXPECT_EQ(1200u, facade.GetPlayPositionMS());
    }
    // The start before the seek, then the last 200 ms.
    EXPECT_LT(HeardFrames(), 44100u * 3 / 4);
}

TEST_F(Mp3PlaybackTest, FileShorterThanASecondSeeksWithoutAnEstimate)
{
    ASSERT_TRUE(WriteTestFile(m_mp3, mp3test::MakeMp3(500)));
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_mp3));
        // Under one second the estimate is 0, and Play(300) must seek without it; the remaining
        // 200 ms are 8820 frames.
        EXPECT_EQ(0, facade.GetTotalTime());
        ASSERT_TRUE(facade.Play(300, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        EXPECT_EQ(500, facade.GetTotalTime());
        EXPECT_EQ(500u, facade.GetPlayPositionMS());
    }
    EXPECT_NEAR(8820.0, static_cast<double>(HeardFrames()), 441.0);
}

TEST_F(Mp3PlaybackTest, PauseHoldsThePositionAndResumeGoesOn)
{
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_mp3));
    ASSERT_TRUE(facade.Play(0, 0));
    ASSERT_TRUE(WaitFor([&] { return facade.GetPlayPositionMS() >= 100; }));
    ASSERT_TRUE(facade.Pause(true));
    // A predicate that never holds makes WaitFor a 150 ms delay: the first lets the pause settle,
    // and the second shows the position standing still.
    WaitFor([] { return false; }, std::chrono::milliseconds(150));
    std::uint32_t paused = facade.GetPlayPositionMS();
    WaitFor([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(paused, facade.GetPlayPositionMS());
    EXPECT_FALSE(facade.IsPlayCompleted());
    ASSERT_TRUE(facade.Pause(false));
    ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    EXPECT_EQ(1200u, facade.GetPlayPositionMS());
}

TEST_F(Mp3PlaybackTest, CommandsBeforeTheFirstPlayDoNothing)
{
    CMP3Engine engine;
    ASSERT_TRUE(engine.Open(m_mp3));
    // Stop, Pause and Seek return false before any Play, while Close still succeeds.
    EXPECT_FALSE(engine.Stop());
    EXPECT_FALSE(engine.Pause(true));
    EXPECT_FALSE(engine.Seek(100));
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FALSE(engine.IsPlayCompleted());
    EXPECT_TRUE(engine.Close());
}

TEST_F(Mp3PlaybackTest, MpegAudioInsideRiffPlaysAsMp3)
{
    std::string mp3 = mp3test::MakeMp3(300);
    std::string riff = RiffPrefix(30) + mp3;
    ASSERT_TRUE(WriteTestFile(m_mp3, riff));
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_mp3));
    // The RIFF wrapper is looked past, and the content is reported as MP3.
    EXPECT_EQ(CAudorin::kFormatMP3, facade.GetFileFormat());
    ASSERT_TRUE(facade.Play(0, 0));
    ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    EXPECT_EQ(300, facade.GetTotalTime());
}

TEST_F(Mp3PlaybackTest, InputTheDecoderRefusesReportsTheFailedCommand)
{
    // A frame sync and nothing the decoder can use behind it.
    std::string frame = BigEndianBytes(0xFFFB9000);
    frame.append(64, '\0');
    ASSERT_TRUE(WriteTestFile(m_mp3, frame));
    CMP3Engine engine;
    ASSERT_TRUE(engine.Open(m_mp3));
    // Open accepts the sync header alone; the failure appears only when Play starts decoding.
    EXPECT_FALSE(engine.Play(0, 0));
    wxString message;
    // The failure arrives as a message box posted as a pending event; processing the events while
    // a dialog is expected captures its text.
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), CExpectMessageBox(&message));
    EXPECT_TRUE(message.StartsWith(m_mp3 + "\n\nAudio command 1 failed\n[")) << message;
    EXPECT_FALSE(engine.IsPlaying());
}

TEST_F(Mp3PlaybackTest, MeasuredLengthCorrectsTheVirtualCDsTrackTimes)
{
    CVirtualCD cd;
    ASSERT_TRUE(cd.OpenVirtual());
    ASSERT_EQ(0, cd.AddFile(m_mp3));
    ASSERT_EQ(1, cd.AddFile(m_mp3));
    // Both tracks start from the 1000 ms estimate, so track 1 starts at 1000.
    EXPECT_EQ(1000u, cd.GetTrackLengthMS(0));
    EXPECT_EQ(1000u, cd.GetTrackStartPositionMS(1));
    ASSERT_TRUE(cd.Play(0, 0));
    EXPECT_TRUE(WaitFor([&] { return cd.GetTrackLengthMS(0) == 1200; }));
    EXPECT_EQ(1200u, cd.GetTrackStartPositionMS(1));
    cd.Stop();
}

TEST_F(Mp3PlaybackTest, MeasuredLengthFindsItsTrackAfterTheListGrew)
{
    CVirtualCD cd;
    ASSERT_TRUE(cd.OpenVirtual());
    ASSERT_EQ(0, cd.AddFile(m_mp3));
    ASSERT_EQ(1, cd.AddFile(m_mp3));
    // Position 1000 is where track 1 starts, so track 1 is the one that plays and gets measured.
    ASSERT_TRUE(cd.Play(1000, 0));
    // Before the decoder's length arrives the list grows, and its items move
    // in memory.
    for (int i = 2; i < 10; ++i)
        ASSERT_EQ(i, cd.AddFile(m_mp3));
    EXPECT_TRUE(WaitFor([&] { return cd.GetTrackLengthMS(1) == 1200; }));
    EXPECT_EQ(1000u, cd.GetTrackLengthMS(0));
    // Only track 1 took the measured length: track 0 keeps 1000, and track 2 starts at 1000 + 1200
    // = 2200.
    EXPECT_EQ(2200u, cd.GetTrackStartPositionMS(2));
    cd.Stop();
}

}  // namespace MEL_FILE_LOCAL
