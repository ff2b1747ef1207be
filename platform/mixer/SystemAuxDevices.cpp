/*
 * Maps the two-channel volume word of the auxiliary interface onto the program's CD stream gain
 * for device 0 and onto the card's line input for device 1. Whether device 1 exists is decided
 * once, when the object is built.
 */
#include "mixer/SystemAuxDevices.h"

#include "audio/AudioOutput.h"

#include <cmath>

namespace mixer
{
namespace
{
constexpr int kCDDevice = 0;
constexpr int kLineDevice = 1;

// A 16-bit channel value as a level 0..255 and back.
int ChannelLevel(std::uint32_t channel)
{
    // Keeps the top byte of the 16-bit channel, so 0xFF00 gives 255 and 0x3300 gives 51.
    return static_cast<int>((channel & 0xFFFFu) >> 8);
}

std::uint32_t LevelChannel(int level)
{
    // Gives 255 as 0xFF00, so a round trip through ChannelLevel drops the low byte.
    return static_cast<std::uint32_t>(level) << 8;
}
} // namespace

CSystemAuxDevices::CSystemAuxDevices()
{
    int left = 0, right = 0;
    // Probes the line once. If its levels cannot be read, the device count stays 1 and device 1
    // answers AuxOther, 0, and ignores sets.
    m_bHasLine = m_mixer.GetChannelLevels(SourceLineIn, left, right) == MixerOK;
}

int CSystemAuxDevices::GetDeviceCount()
{
    return m_bHasLine ? 2 : 1;
}

int CSystemAuxDevices::GetTechnology(int device)
{
    if (device == kCDDevice)
        return AuxCDAudio;
    if (device == kLineDevice && m_bHasLine)
        return AuxInput;
    return AuxOther;
}

void CSystemAuxDevices::SetVolume(int device, std::uint32_t volume)
{
    const int left = ChannelLevel(volume);
    const int right = ChannelLevel(volume >> 16);
    if (device == kCDDevice)
        audio::SetKindGain(audio::StreamKind::CdAudio, static_cast<float>(left + right) / (2.0f * 255.0f));
    else if (device == kLineDevice && m_bHasLine)
        m_mixer.SetChannelLevels(SourceLineIn, left, right);
}

std::uint32_t CSystemAuxDevices::GetVolume(int device)
{
    if (device == kCDDevice)
    {
        const float gain = audio::GetKindGain(audio::StreamKind::CdAudio);
        // Clamps the gain to 0..1 before scaling, so a gain of 0.6 reads as level 153 and the word
        // as 0x9900 on both channels.
        const auto level = static_cast<int>(std::lround(std::fmin(std::fmax(gain, 0.0f), 1.0f) * 255.0f));
        return AuxVolume(LevelChannel(level), LevelChannel(level));
    }
    int left = 0, right = 0;
    if (device != kLineDevice || !m_bHasLine || m_mixer.GetChannelLevels(SourceLineIn, left, right) != MixerOK)
        return 0;
    return AuxVolume(LevelChannel(left), LevelChannel(right));
}

std::unique_ptr<IAuxDevices> OpenSystemAuxDevices()
{
    return std::make_unique<CSystemAuxDevices>();
}

} // namespace mixer
