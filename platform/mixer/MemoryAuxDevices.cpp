/*
 * Answers the device calls from the in-memory list: each call first checks the number with
 * IsDevice, so a number out of range reads AuxOther or 0, and a volume set on it is dropped.
 */
#include "mixer/MemoryAuxDevices.h"

namespace mixer
{

int CMemoryAuxDevices::GetTechnology(int device)
{
    return IsDevice(device) ? m_devices[static_cast<size_t>(device)].technology : AuxOther;
}

void CMemoryAuxDevices::SetVolume(int device, std::uint32_t volume)
{
    if (IsDevice(device))
        m_devices[static_cast<size_t>(device)].volume = volume;
}

std::uint32_t CMemoryAuxDevices::GetVolume(int device)
{
    return IsDevice(device) ? m_devices[static_cast<size_t>(device)].volume : 0;
}

} // namespace mixer
