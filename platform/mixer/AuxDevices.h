#pragma once

// The older per-device volume interface the program can be switched to
// (command-line switch M): a list of devices, each of one technology, with a
// 32-bit volume holding the left channel in the low and the right channel in
// the high 16 bits (0..65535 each). It knows CD audio and auxiliary input
// only.

#include <cstdint>
#include <memory>

namespace mixer
{

enum EAuxTechnology : int
{
    AuxOther = 0,
    AuxCDAudio = 1,
    AuxInput = 2,
};

class IAuxDevices
{
public:
    virtual ~IAuxDevices() = default;
    virtual int GetDeviceCount() = 0;
    // One of EAuxTechnology; AuxOther for a device number out of range.
    virtual int GetTechnology(int device) = 0;
    virtual void SetVolume(int device, std::uint32_t volume) = 0;
    // 0 when the device cannot be read.
    virtual std::uint32_t GetVolume(int device) = 0;
};

// The volume word of two 16-bit channel values.
constexpr std::uint32_t AuxVolume(std::uint32_t left, std::uint32_t right)
{
    return (left & 0xFFFFu) | ((right & 0xFFFFu) << 16);
}

// The machine's devices: CD audio (the program's CD stream gain) and, when
// the sound card has a line or auxiliary input, that line.
std::unique_ptr<IAuxDevices> OpenSystemAuxDevices();

} // namespace mixer
