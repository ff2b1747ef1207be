#pragma once

// The machine's auxiliary devices: device 0 is CD audio, the gain of the
// program's CD stream (one gain for both channels: their mean); device 1,
// when the sound card has a line or auxiliary input, is that line with its
// two channels on the ALSA mixer.

#include "mixer/AuxDevices.h"
#include "mixer/SystemMixer.h"

namespace mixer
{

class CSystemAuxDevices : public IAuxDevices
{
public:
    CSystemAuxDevices();

    int GetDeviceCount() override;
    int GetTechnology(int device) override;
    void SetVolume(int device, std::uint32_t volume) override;
    std::uint32_t GetVolume(int device) override;

private:
    CSystemMixer m_mixer;
    bool m_bHasLine = false;
};

} // namespace mixer
