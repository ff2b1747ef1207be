/*
 * Checks PlaySoundEvent against CConfig event slots whose files are constant-level 16-bit wave
 * files. The audio output is captured to raw files on disk through CDiskOutput. The fixture hands
 * its config to the fake services before any test plays a sound. SetEventSound returns the samples
 * it wrote, so a test can compare them with what reached the disk.
 */
#include "SoundEvent.h"

#include "Config.h"
#include "FakeAppServices.h"
#include "TempDir.h"

#include "audio/PlaySound.h"
#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

using namespace audio::test;

namespace
{
class SoundEventTest : public testing::Test
{
protected:
    SoundEventTest() { m_services.config = &m_config; }

    // Sets an event's file to a wave file of a constant level.
    std::vector<std::int16_t> SetEventSound(int event, std::int16_t level, std::size_t frames = 6615)
    {
        // Two samples per frame, all at the same level.
        std::vector<std::int16_t> samples(frames * 2, level);
        wxString path = m_dir.File(wxString::Format("event%d.wav", event));
        EXPECT_TRUE(WriteTestFile(path, MakeWave16(samples)));
        m_config.m_Events[static_cast<std::size_t>(event)] = path;
        return samples;
    }

    CTempDir m_dir;
    CDiskOutput m_output{m_dir.File("out.raw")};
    CConfig m_config;
    CFakeAppServices m_services;
};
} // namespace

TEST_F(SoundEventTest, ProgramEndWaitsForItsSoundAndOthersReturnAtOnce)
{
    // Event 0 returns while it still plays. Event 11 has already finished when PlaySoundEvent
    // returns, and its samples have already reached second.raw.
    std::vector<std::int16_t> end = SetEventSound(11, 1100);
    SetEventSound(0, 500);
    PlaySoundEvent(0);
    EXPECT_TRUE(audio::IsSoundFilePlaying());
    ASSERT_TRUE(WaitFor([] { return !audio::IsSoundFilePlaying(); }));
    ASSERT_TRUE(WaitFor([] { return !audio::IsOutputDeviceOpen(); }));

    CDiskOutput second(m_dir.File("second.raw"));
    PlaySoundEvent(11);
    EXPECT_FALSE(audio::IsSoundFilePlaying());
    EXPECT_EQ(end, second.ReadSound());
}

TEST_F(SoundEventTest, ASoundStillPlayingIsNotInterrupted)
{
    std::vector<std::int16_t> drawerClosed = SetEventSound(4, 1234);
    SetEventSound(5, 4321);
    PlaySoundEvent(4);
    PlaySoundEvent(5);
    ASSERT_TRUE(WaitFor([] { return !audio::IsSoundFilePlaying(); }));
    // Event 5, started while event 4 still plays, is dropped, so the output holds only event 4's
    // samples.
    EXPECT_EQ(drawerClosed, m_output.ReadSound());
}

TEST_F(SoundEventTest, EmptyOrUnplayableEntriesPlayNothing)
{
    m_config.m_Events[2] = m_dir.File("missing.wav");
    ASSERT_TRUE(WriteTestFile(m_dir.File("text.wav"), "not a sound"));
    m_config.m_Events[3] = m_dir.File("text.wav");
    // Empty slots (1, 11), a missing file, a non-wave file and the indices -1, 12 and kEventSlots
    // all play nothing and open no device.
    for (int event : {1, 2, 3, 11, -1, 12, CConfig::kEventSlots})
    {
        PlaySoundEvent(event);
        EXPECT_FALSE(audio::IsSoundFilePlaying()) << event;
        EXPECT_FALSE(audio::IsOutputDeviceOpen()) << event;
    }
}

}  // namespace MEL_FILE_LOCAL
