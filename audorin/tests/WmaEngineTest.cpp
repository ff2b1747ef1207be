/*
 * Plays WMA files written by wmatest::WriteWma through the CAudorin facade and CWMAEngine. The
 * tests check tags, length, position, pausing, seeking, end times and the message shown when
 * playback cannot start. Sound goes to a disk output whose contents are measured in milliseconds
 * at 44100 per second. The last test checks that the format list names every WMA profile in order
 * and that each profile's rate and channels survive a write and read.
 */
#include "WmaEngine.h"
#include "Audorin.h"
#include "WmaFixture.h"
#include "WmaProfiles.h"

#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "audio/testing/DiskAudio.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

using namespace audio::test;

namespace
{

class WmaEngineTest : public testing::Test
{
protected:
    // Every test starts from a one-second tune tagged with a title and an artist; tests that need
    // another shape overwrite the same path.
    WmaEngineTest()
    {
        wmatest::SWmaShape shape;
        shape.title = "Tune";
        shape.author = "Band";
        EXPECT_TRUE(wmatest::WriteWma(m_wma, shape));
    }

    // Halves the count read back and converts at 44100 per second, so 88200 gives 1000 ms.
    double HeardMS() const { return static_cast<double>(m_output.ReadHeard().size() / 2) * 1000.0 / 44100.0; }

    CFakeAppServices m_app;
    // Declared before the members built from its paths.
    CTempDir m_dir;
    CDiskOutput m_output{m_dir.File("out.raw")};
    wxString m_wma = m_dir.File("tune.wma");
};

} // namespace

TEST_F(WmaEngineTest, PlaysThroughTheFacadeWithLengthPositionAndCompletion)
{
    double total = 0;
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        EXPECT_EQ(CAudorin::kFormatWMA, facade.GetFileFormat());
        EXPECT_EQ("Tune", facade.GetTitle());
        EXPECT_EQ("Band", facade.GetArtist());
        EXPECT_EQ("", facade.GetComment());
        // Writing a title is refused for a WMA file.
        EXPECT_FALSE(facade.SetTitle("Other"));
        total = facade.GetTotalTime();
        // Within 60 ms of the one second written.
        EXPECT_NEAR(1000.0, total, 60.0);
        EXPECT_FALSE(facade.IsPlaying());
        ASSERT_TRUE(facade.Play(0, 0));
        EXPECT_TRUE(facade.IsPlaying());
        EXPECT_FALSE(facade.IsPlayCompleted());
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        EXPECT_FALSE(facade.IsPlaying());
        EXPECT_NEAR(total, facade.GetPlayPositionMS(), 60.0);
    }
    // Read once the scope has ended and the facade is gone.
    EXPECT_NEAR(1000.0, HeardMS(), 60.0);
}

TEST_F(WmaEngineTest, PlayFromAPositionAndSeekSkipTheStart)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        ASSERT_TRUE(facade.Play(600, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    }
    // Starting at 600 of 1000 ms leaves about 400 ms to hear.
    EXPECT_NEAR(400.0, HeardMS(), 60.0);

    CDiskOutput second(m_dir.File("out2.raw"));
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        ASSERT_TRUE(facade.Play(0, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.GetPlayPositionMS() > 0; }));
        ASSERT_TRUE(facade.Seek(900));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    }
    // After the seek to 900 only a short tail plays: under 0.6 × 44100 = 26460 after halving.
    EXPECT_LT(static_cast<double>(second.ReadHeard().size() / 2), 44100.0 * 0.6);
}

TEST_F(WmaEngineTest, PlayWithAnEndStopsThere)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        ASSERT_TRUE(facade.Play(200, 500));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
        // The position stops exactly at the given end.
        EXPECT_EQ(500u, facade.GetPlayPositionMS());
    }
    // 500 - 200 = 300 ms.
    EXPECT_NEAR(300.0, HeardMS(), 30.0);
}

TEST_F(WmaEngineTest, PauseAndResumeGoOnWhereTheSoundStopped)
{
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        ASSERT_TRUE(facade.Play(0, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.GetPlayPositionMS() >= 200; }));
        ASSERT_TRUE(facade.Pause(true));
        std::uint32_t paused = facade.GetPlayPositionMS();
        // Waits 200 ms with no condition, so any movement of a paused position would show.
        WaitFor([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_EQ(paused, facade.GetPlayPositionMS());
        // A paused facade still counts as playing.
        EXPECT_TRUE(facade.IsPlaying());
        ASSERT_TRUE(facade.Pause(false));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    }
    // Nothing skipped and nothing played twice.
    std::vector<std::int16_t> sound = m_output.ReadSound();
    // Zero samples are dropped, so silence written while paused does not count, and the rest must
    // add up to about one second.
    std::erase(sound, 0);
    EXPECT_NEAR(1000.0, static_cast<double>(sound.size() / 2) * 1000.0 / 44100.0, 60.0);
}

TEST_F(WmaEngineTest, StopEndsThePlaybackAtOnceAndPlayStartsANewOne)
{
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_wma));
    ASSERT_TRUE(facade.Play(0, 0));
    ASSERT_TRUE(facade.Stop());
    // Stop completes the playback at once, without waiting.
    EXPECT_TRUE(facade.IsPlayCompleted());
    EXPECT_FALSE(facade.IsPlaying());
    ASSERT_TRUE(facade.Play(800, 0));
    EXPECT_TRUE(facade.IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
}

TEST_F(WmaEngineTest, FileWithoutTitleShowsAnEmptyTitle)
{
    wmatest::SWmaShape shape;
    shape.ms = 100;
    ASSERT_TRUE(wmatest::WriteWma(m_wma, shape));
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_wma));
    EXPECT_EQ("", facade.GetTitle());
    EXPECT_EQ("", facade.GetArtist());
}

TEST_F(WmaEngineTest, ACoverPictureAheadOfTheAudioDoesNotStopPlayback)
{
    wmatest::SWmaShape shape;
    shape.ms = 300;
    shape.cover = true;
    ASSERT_TRUE(wmatest::WriteWma(m_wma, shape));
    {
        CAudorin facade;
        ASSERT_TRUE(facade.Open(m_wma));
        ASSERT_TRUE(facade.Play(0, 0));
        ASSERT_TRUE(WaitFor([&] { return facade.IsPlayCompleted(); }));
    }
    EXPECT_NEAR(300.0, HeardMS(), 60.0);
}

TEST_F(WmaEngineTest, PlaybackThatCannotStartFailsWithItsReason)
{
    wmatest::SWmaShape shape;
    shape.ms = 100;
    // Two audio streams, which playback refuses.
    shape.streams = 2;
    ASSERT_TRUE(wmatest::WriteWma(m_wma, shape));
    auto engine = CWMAEngine::CreateFromFile(m_wma);
    ASSERT_TRUE(engine);
    bool started = true;
    wxString message;
    // The refusal shows a message box, whose text is captured.
    wxTEST_DIALOG(started = engine->Play(0, 0), CExpectMessageBox(&message));
    EXPECT_FALSE(started);
    EXPECT_EQ("Not audio only (cOutputs = 2).", message);
    EXPECT_TRUE(engine->IsPlayCompleted());

    // A closed file starts nothing.
    ASSERT_TRUE(engine->Open(m_dir.File("out.raw")) == false);
    wxTEST_DIALOG(started = engine->Play(0, 0), CExpectMessageBox(&message));
    EXPECT_FALSE(started);
    EXPECT_TRUE(message.StartsWith("failed GetOutputCount()")) << message;
}

TEST(WmaProfilesTest, ListAppendsEveryProfileAndEachOneEncodes)
{
    wxArrayString list;
    list.Add("earlier");
    // Appends to the list, so the entry already there stays first.
    CWMAEngine::GetAvailableFormatList(list);
    ASSERT_EQ(GetWmaProfiles().size() + 1, list.size());
    EXPECT_EQ("earlier", list[0]);
    CTempDir dir;
    for (std::size_t i = 0; i < GetWmaProfiles().size(); ++i)
    {
        const SWmaProfile& profile = GetWmaProfiles()[i];
        SCOPED_TRACE(profile.name);
        EXPECT_EQ(wxString(profile.name), list[i + 1]);
        wmatest::SWmaShape shape;
        shape.ms = 100;
        shape.bitRate = profile.bitRate;
        shape.sampleRate = profile.sampleRate;
        shape.channels = profile.channels;
        // Each profile's settings are encoded, then read back and prepared for decoding.
        wxString path = dir.File(wxString::Format("profile%zu.wma", i));
        ASSERT_TRUE(wmatest::WriteWma(path, shape));
        int error = 0;
        std::unique_ptr<CWmaReader> reader = CWmaReader::Open(path, error);
        ASSERT_TRUE(reader);
        ASSERT_EQ(0, reader->PrepareDecoding());
        EXPECT_EQ(profile.sampleRate, reader->GetFormat().sampleRate);
        EXPECT_EQ(profile.channels, reader->GetFormat().channels);
    }
}

}  // namespace MEL_FILE_LOCAL
