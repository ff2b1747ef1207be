/*
 * Checks that PlaySoundFile refuses a text file and a missing file without leaving playback
 * running, and that a written WAV file reports playing until StopSoundFile ends it.
 */
#include "ui/SoundFile.h"
#include "TempDir.h"

#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"

#include <gtest/gtest.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace MEL_FILE_LOCAL {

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
    audio::test::CDiskOutput output(dir.File("out.raw"));
    // 3 * 44100 gives 132300 samples of ramp for the test wave.
    ASSERT_TRUE(WriteTestFile(dir.File("tone.wav"), audio::test::MakeWave16(audio::test::MakeRamp(3 * 44100))));
    ASSERT_TRUE(PlaySoundFile(dir.File("tone.wav"), false));
    wxStopWatch watch;
    // Polls every 10 ms, for at most 10000 ms, so a slow start of playback does not fail the test.
    while (!IsSoundFilePlaying() && watch.Time() < 10000)
        wxMilliSleep(10);
    EXPECT_TRUE(IsSoundFilePlaying());
    StopSoundFile();
    EXPECT_FALSE(IsSoundFilePlaying());
}

}  // namespace MEL_FILE_LOCAL
