#include "audio/AudioOutput.h"
#include "mixer/AuxDevices.h"
#include "mixer/SystemMixer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace MEL_FILE_LOCAL {

TEST(SystemMixer, LevelsMapOntoTheCardsRangeAndBack)
{
    const struct
    {
        int level;
        long min, max, value;
    } cases[] = {
        {0, 0, 65535, 0}, {255, 0, 65535, 65535}, {128, 0, 255, 128}, {255, -6400, 0, 0}, {0, -6400, 0, -6400},
        {300, 0, 31, 31}, {-5, 0, 31, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mixer::CSystemMixer::LevelToAlsa(c.level, c.min, c.max), c.value) << c.level;
        EXPECT_EQ(mixer::CSystemMixer::AlsaToLevel(c.value, c.min, c.max), std::clamp(c.level, 0, 255)) << c.level;
    }
    // Every level survives a card with a coarse range of 0..31 only roughly,
    // but a full-scale range keeps each one.
    for (int level = 0; level <= 255; ++level)
        EXPECT_EQ(mixer::CSystemMixer::AlsaToLevel(mixer::CSystemMixer::LevelToAlsa(level, 0, 65535), 0, 65535), level);
    EXPECT_EQ(mixer::CSystemMixer::AlsaToLevel(5, 7, 7), 0); // an empty range reads silent
}

TEST(SystemMixer, CDAudioAndWaveAreTheProgramsStreamGains)
{
    const float cd = audio::GetKindGain(audio::StreamKind::CdAudio);
    const float wave = audio::GetKindGain(audio::StreamKind::Wave);
    mixer::CSystemMixer mixer;
    EXPECT_EQ(mixer.SetVolume(mixer::SourceCDAudio, 51), mixer::MixerOK);
    EXPECT_EQ(mixer.SetVolume(mixer::SourceWaveOut, 255), mixer::MixerOK);
    EXPECT_NEAR(audio::GetKindGain(audio::StreamKind::CdAudio), 0.2f, 0.001f);
    EXPECT_NEAR(audio::GetKindGain(audio::StreamKind::Wave), 1.0f, 0.001f);
    int level = -1;
    EXPECT_EQ(mixer.GetVolume(mixer::SourceCDAudio, level), mixer::MixerOK);
    EXPECT_EQ(level, 51);
    // A source that is no line of the card nor a stream of ours.
    EXPECT_NE(mixer.SetVolume(7, 100), mixer::MixerOK);
    audio::SetKindGain(audio::StreamKind::CdAudio, cd);
    audio::SetKindGain(audio::StreamKind::Wave, wave);
}

// A machine without a sound card is a normal case: opening the mixer says
// nothing of ALSA's search for a card.
TEST(SystemMixer, OpeningWritesNothingToStderr)
{
    testing::internal::CaptureStderr();
    {
        mixer::CSystemMixer mixer;
        int level = 0;
        mixer.GetVolume(mixer::SourceMaster, level);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SystemAuxDevices, TheFirstDeviceIsTheCDStreamGain)
{
    const float cd = audio::GetKindGain(audio::StreamKind::CdAudio);
    auto devices = mixer::OpenSystemAuxDevices();
    ASSERT_GE(devices->GetDeviceCount(), 1);
    EXPECT_EQ(devices->GetTechnology(0), mixer::AuxCDAudio);
    EXPECT_EQ(devices->GetTechnology(devices->GetDeviceCount()), mixer::AuxOther);
    // One gain for both channels: their mean.
    devices->SetVolume(0, mixer::AuxVolume(0xFF00, 0x3300));
    EXPECT_NEAR(audio::GetKindGain(audio::StreamKind::CdAudio), (255 + 51) / 2.0f / 255.0f, 0.001f);
    EXPECT_EQ(devices->GetVolume(0), mixer::AuxVolume(0x9900, 0x9900));
    audio::SetKindGain(audio::StreamKind::CdAudio, cd);
}

}  // namespace MEL_FILE_LOCAL
