#include "player/Volume.h"
#include "mixer/MemoryAuxDevices.h"
#include "mixer/MemoryMixer.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// A volume object on a mixer and auxiliary devices in memory: two CD audio
// devices, one other and one auxiliary input.
class VolumeTest : public testing::Test
{
protected:
    VolumeTest()
    {
        auto mixer = std::make_unique<mixer::CMemoryMixer>();
        auto devices = std::make_unique<mixer::CMemoryAuxDevices>();
        m_pMixer = mixer.get();
        m_pDevices = devices.get();
        m_pDevices->AddDevice(mixer::AuxCDAudio);
        m_pDevices->AddDevice(mixer::AuxOther, 0x12341234);
        m_pDevices->AddDevice(mixer::AuxInput, mixer::AuxVolume(0xFF00, 0x0000));
        m_pDevices->AddDevice(mixer::AuxCDAudio);
        m_volume = std::make_unique<CVolume>(std::move(mixer), std::move(devices));
    }

    mixer::CMemoryMixer* m_pMixer;
    mixer::CMemoryAuxDevices* m_pDevices;
    std::unique_ptr<CVolume> m_volume;
};
} // namespace

TEST_F(VolumeTest, MixerModeSetsAndReadsEachSourceAndLeavesMissingLinesAlone)
{
    for (int source : {1, 2, 10, 11})
    {
        EXPECT_EQ(m_volume->SetVolume(source, 255), mixer::MixerOK) << source;
        int level = -1;
        EXPECT_EQ(m_volume->GetVolume(source, &level), mixer::MixerOK) << source;
        EXPECT_EQ(level, 255) << source;
    }
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceWaveOut, 17), mixer::MixerOK);
    int level = -1;
    m_volume->GetVolume(mixer::SourceWaveOut, &level);
    EXPECT_EQ(level, 17);

    // A card without line input: the call reports it and the level reads 0.
    m_pMixer->RemoveSource(mixer::SourceLineIn);
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceLineIn, 100), mixer::MixerNoLine);
    level = -1;
    EXPECT_EQ(m_volume->GetVolume(mixer::SourceLineIn, &level), mixer::MixerNoLine);
    EXPECT_EQ(level, 0);
    // The mixer mode never touches the auxiliary devices.
    EXPECT_EQ(m_pDevices->GetVolume(0), 0u);
}

TEST_F(VolumeTest, AuxModeSetsEveryDeviceOfTheSourcesTechnologyOnBothChannels)
{
    m_volume->SetAuxMode(true);
    // The result is the number of devices.
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceCDAudio, 200), 4);
    EXPECT_EQ(m_pDevices->GetVolume(0), 0xC800C800u);
    EXPECT_EQ(m_pDevices->GetVolume(3), 0xC800C800u);
    EXPECT_EQ(m_pDevices->GetVolume(1), 0x12341234u);
    EXPECT_EQ(m_pDevices->GetVolume(2), mixer::AuxVolume(0xFF00, 0));
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceLineIn, 255), 4);
    EXPECT_EQ(m_pDevices->GetVolume(2), 0xFF00FF00u);
    // Master and wave output have no auxiliary device: nothing changes.
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceMaster, 0), 4);
    EXPECT_EQ(m_volume->SetVolume(mixer::SourceWaveOut, 0), 4);
    EXPECT_EQ(m_pDevices->GetVolume(0), 0xC800C800u);
    EXPECT_EQ(m_pMixer->GetSetCount(), 0);
}

TEST_F(VolumeTest, AuxModeReadsTheMeanOfTheChannelsHighBytesOfTheLastDevice)
{
    m_volume->SetAuxMode(true);
    int level = -1;
    // Left 0xFF00, right 0: (0 + 255) / 2.
    EXPECT_EQ(m_volume->GetVolume(mixer::SourceLineIn, &level), 127);
    EXPECT_EQ(level, 127);
    // Of the two CD devices the last one counts.
    m_pDevices->SetVolume(0, 0xFF00FF00u);
    m_pDevices->SetVolume(3, mixer::AuxVolume(0x4000, 0x20FF));
    EXPECT_EQ(m_volume->GetVolume(mixer::SourceCDAudio, &level), (0x20 + 0x40) / 2);
    for (int source : {10, 11})
    {
        level = -1;
        EXPECT_EQ(m_volume->GetVolume(source, &level), 0) << source;
        EXPECT_EQ(level, 0) << source;
    }
    // Back in mixer mode at the next call.
    m_volume->SetAuxMode(false);
    m_pMixer->SetVolume(mixer::SourceLineIn, 33);
    EXPECT_EQ(m_volume->GetVolume(mixer::SourceLineIn, &level), mixer::MixerOK);
    EXPECT_EQ(level, 33);
}

TEST(Volume, AuxModeWithoutDevicesChangesNothingAndReadsZero)
{
    auto mixer = std::make_unique<mixer::CMemoryMixer>();
    mixer->SetVolume(mixer::SourceCDAudio, 90);
    CVolume volume(std::move(mixer), std::make_unique<mixer::CMemoryAuxDevices>());
    volume.SetAuxMode(true);
    EXPECT_EQ(volume.SetVolume(mixer::SourceCDAudio, 200), 0);
    int level = -1;
    EXPECT_EQ(volume.GetVolume(mixer::SourceCDAudio, &level), 0);
    EXPECT_EQ(level, 0);
}

}  // namespace MEL_FILE_LOCAL
