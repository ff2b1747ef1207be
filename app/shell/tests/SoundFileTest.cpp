#include "shell/SoundFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdint>
#include <string>

namespace
{
void AppendLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PCM WAV file of silence: 44.1 kHz, 16-bit stereo.
std::string SilentWave(int seconds)
{
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds) * 44100 * 4;
    std::string wave = "RIFF";
    AppendLE(wave, 36 + dataSize, 4);
    wave += "WAVEfmt ";
    AppendLE(wave, 16, 4);
    AppendLE(wave, 1, 2);
    AppendLE(wave, 2, 2);
    AppendLE(wave, 44100, 4);
    AppendLE(wave, 44100 * 4, 4);
    AppendLE(wave, 4, 2);
    AppendLE(wave, 16, 2);
    wave += "data";
    AppendLE(wave, dataSize, 4);
    return wave + std::string(dataSize, '\0');
}
} // namespace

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
    ASSERT_TRUE(WriteTestFile(dir.File("tone.wav"), SilentWave(3)));
    ASSERT_TRUE(PlaySoundFile(dir.File("tone.wav"), false));
    wxStopWatch watch;
    while (!IsSoundFilePlaying() && watch.Time() < 10000)
        wxMilliSleep(10);
    EXPECT_TRUE(IsSoundFilePlaying());
    StopSoundFile();
    EXPECT_FALSE(IsSoundFilePlaying());
}
