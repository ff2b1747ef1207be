/*
 * Tests the sound file player. A file that is not sound, or is missing, makes PlaySoundFile return
 * false and leaves nothing playing. A generated silent WAV file reports playing until
 * StopSoundFile stops it.
 */
#include "shell/SoundFile.h"
#include "SoundFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

TEST(SoundFileTest, AFileThatDoesNotOpenLeavesNoPlayer)
{
    StopSoundFile(); // harmless without a player
    CTempDir dir;
    ASSERT_TRUE(WriteTestFile(dir.File("notes.txt"), "not a sound file"));
    EXPECT_FALSE(PlaySoundFile(dir.File("notes.txt"), false));
    EXPECT_FALSE(IsSoundFilePlaying());
    EXPECT_FALSE(PlaySoundFile(dir.File("missing.wav"), false));
    EXPECT_FALSE(IsSoundFilePlaying());
    StopSoundFile();
}

TEST(SoundFileTest, AWaveFilePlaysUntilStopped)
{
    CTempDir dir;
    // Three seconds of silence, so the file is still playing when it is polled.
    ASSERT_TRUE(WriteTestFile(dir.File("tone.wav"), SilentWave(3)));
    ASSERT_TRUE(PlaySoundFile(dir.File("tone.wav"), false));
    wxStopWatch watch;
    // Playback can start after PlaySoundFile returns, so the test polls every 10 ms for up to 10
    // seconds.
    while (!IsSoundFilePlaying() && watch.Time() < 10000)
        wxMilliSleep(10);
    EXPECT_TRUE(IsSoundFilePlaying());
    StopSoundFile();
    EXPECT_FALSE(IsSoundFilePlaying());
}
