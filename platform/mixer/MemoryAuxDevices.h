#pragma once

// Auxiliary devices kept in memory, for tests.

#include "mixer/AuxDevices.h"

#include <vector>

namespace mixer
{

class CMemoryAuxDevices : public IAuxDevices
{
public:
    // Adds a device; its number is the count before.
    void AddDevice(int technology, std::uint32_t volume = 0) { m_devices.push_back({technology, volume}); }

    int GetDeviceCount() override { return static_cast<int>(m_devices.size()); }
    int GetTechnology(int device) override;
    void SetVolume(int device, std::uint32_t volume) override;
    std::uint32_t GetVolume(int device) override;

private:
    struct SDevice
    {
        int technology;
        std::uint32_t volume;
    };
    bool IsDevice(int device) const { return device >= 0 && device < static_cast<int>(m_devices.size()); }

    std::vector<SDevice> m_devices;
};

} // namespace mixer
