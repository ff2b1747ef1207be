/*
 * Tests for the CAudorin facade and the WAV engine, using a temp directory and a disk output whose
 * written samples can be read back. A ramp saved as a WAV file (deliberately named .mp3) is played
 * through the facade, and the samples heard are compared with the ramp: whole, from a start
 * position, and across a pause. Other tests check what the facade reports after Stop, Close and a
 * failed Open. The last test checks that CWaveEngine refuses RIFF files with two particular format
 * tags.
 */
#include "Audorin.h"
#include "WaveEngine.h"

#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

using namespace audio::test;

namespace
{
std::vector<std::int16_t> FromFrame(const std::vector<std::int16_t>& samples, std::size_t frame)
{
    // Skips frame * 2 samples, two per frame; e.g. frame 4410 drops the first 8820 samples.
    return std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(frame * 2), samples.end());
}

class AudorinTest : public testing::Test
{
protected:
    AudorinTest()
    {
        // The name plays no part: a WAV file called .mp3 still plays as WAV.
        EXPECT_TRUE(WriteTestFile(m_wave, MakeWave16(m_samples)));
        // 4000 bytes of 'x' that no engine accepts, for the failed-open test.
        EXPECT_TRUE(WriteTestFile(m_noise, std::string(4000, 'x')));
    }

    CTempDir m_dir;
    CDiskOutput m_output{m_dir.File("out.raw")};
    std::vector<std::int16_t> m_samples = MakeRamp(13230); // 300 ms
    wxString m_wave = m_dir.File("tune.mp3");
    wxString m_noise = m_dir.File("noise.wav");
};
} // namespace

TEST_F(AudorinTest, WaveFilePlaysThroughTheFacadeSampleForSample)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wave));
        EXPECT_EQ(CAudorin::kFormatWAV, facade.GetFileFormat());
        EXPECT_EQ(300, facade.GetTotalTime());
        EXPECT_EQ(wxString(), facade.GetArtist());
        EXPECT_FALSE(facade.SetTitle("title"));
        ASSERT_TRUE(facade.Play(0, 0));
        EXPECT_TRUE(facade.IsPlaying());
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        EXPECT_EQ(300u, facade.GetPlayPositionMS());
    }
    EXPECT_EQ(m_samples, m_output.ReadHeard());
}

TEST_F(AudorinTest, PlayFromAPositionPlaysToTheEnd)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wave));
        ASSERT_TRUE(facade.Play(100, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    }
    // The test expects 100 ms into the file to be frame 4410, i.e. 44100 frames per second.
    EXPECT_EQ(FromFrame(m_samples, 4410), m_output.ReadHeard());
}

TEST_F(AudorinTest, ResumeAfterPausePlaysOnToTheEndNotToTheRangeEnd)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wave));
        // A range ending at 200 ms; after pause and resume the test expects playback to run on to
        // 300 ms.
        ASSERT_TRUE(facade.Play(0, 200));
        ASSERT_TRUE(WaitFor([&] { return facade.GetPlayPositionMS() > 0; }));
        ASSERT_TRUE(facade.Pause(true));
        std::uint32_t paused = facade.GetPlayPositionMS();
        EXPECT_LT(paused, 200u);
        // A paused WAV counts as completed.
        EXPECT_FALSE(facade.IsPlaying());
        EXPECT_TRUE(facade.IsPlayCompleted());
        ASSERT_TRUE(facade.Pause(false));
        EXPECT_TRUE(WaitFor([&] { return facade.GetPlayPositionMS() == 300; }));
    }
    std::vector<std::int16_t> sound = m_output.ReadSound();
    // The silence written while paused is removed before comparing; this works only because the
    // ramp has no zero sample.
    std::erase(sound, 0); // the pause; the ramp itself is never silent
    EXPECT_EQ(m_samples, sound);
}

TEST_F(AudorinTest, PlayAfterStopFailsBecauseTheFileIsClosed)
{
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_wave));
    ASSERT_TRUE(facade.Play(0, 0));
    EXPECT_TRUE(facade.Stop());
    EXPECT_FALSE(facade.IsPlaying());
    // Stop closes the file, so Play fails afterwards, though the format stays WAV.
    EXPECT_FALSE(facade.Play(0, 0));
    EXPECT_FALSE(facade.IsPlaying());
    EXPECT_EQ(CAudorin::kFormatWAV, facade.GetFileFormat());
}

TEST_F(AudorinTest, FileNoEngineTakesLeavesTheFacadeEmpty)
{
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_wave));
    // A failing second open still drops the first file's engine.
    EXPECT_FALSE(facade.Open(m_noise));
    EXPECT_EQ(0, facade.GetFileFormat());
    EXPECT_FALSE(facade.IsPlaying());
    EXPECT_FALSE(facade.Play(0, 0));
    EXPECT_EQ(wxString(), facade.GetArtist());
    EXPECT_EQ(0, facade.GetTotalTime());
    EXPECT_TRUE(facade.Close());
    EXPECT_FALSE(facade.Open(m_dir.File("missing.wav")));
}

TEST_F(AudorinTest, CloseKeepsTheEngineAndReportsTheClosedFormat)
{
    CAudorin facade;
    // SetOutputDevice returns the device number it was given.
    EXPECT_EQ(7, facade.SetOutputDevice(7));
    ASSERT_TRUE(facade.Open(m_wave));
    EXPECT_TRUE(facade.Close());
    EXPECT_EQ(CAudorin::kFormatClosed, facade.GetFileFormat());
    // A closed file still reports its format as kFormatClosed and keeps its total time.
    EXPECT_EQ(300, facade.GetTotalTime());
}

TEST(WaveEngineTest, RefusesMpegAudioInsideRiff)
{
    CTempDir dir;
    std::string frames = SampleBytes(MakeRamp(100));
    for (int tag : {0x0050, 0x0055})
    {
        // Each format tag is wrapped around the same PCM bytes; the streamed tag names the case
        // that failed.
        ASSERT_TRUE(WriteTestFile(dir.File("mpeg.wav"), MakeWaveBytes(2, 44100, 0, frames, tag)));
        CWaveEngine engine;
        EXPECT_FALSE(engine.Open(dir.File("mpeg.wav"))) << tag;
    }
}

}  // namespace MEL_FILE_LOCAL
