/*
 * Routes each volume request for a source either to a mixer or, in auxiliary mode, to the
 * auxiliary devices, and keeps one program-wide CVolume that is made on first request. The mixer
 * comes from the constructor or is opened at once, while the auxiliary devices are opened only
 * when auxiliary mode first needs them. Auxiliary levels are written as the high byte of each
 * channel value and are read back as the mean of the two channels' high bytes.
 */
#include "player/Volume.h"

#include <algorithm>

namespace
{
std::unique_ptr<CVolume>& AppVolume()
{
    // The holder is a function-local static, so it exists before the first call whatever the order
    // of static initialisation.
    static std::unique_ptr<CVolume> volume;
    return volume;
}

// The auxiliary devices of a source: only CD audio and line input have any.
bool HasAuxDevices(int source)
{
    return source == mixer::SourceCDAudio || source == mixer::SourceLineIn;
}
} // namespace

// A null mixer argument is replaced by the system mixer right away; the auxiliary devices may stay
// null until AuxDevices opens them.
CVolume::CVolume(std::unique_ptr<mixer::IMixer> mixer, std::unique_ptr<mixer::IAuxDevices> auxDevices)
    : m_pMixer(mixer ? std::move(mixer) : mixer::OpenSystemMixer()), m_pAuxDevices(std::move(auxDevices))
{
}

int CVolume::SetVolume(int source, int level)
{
    if (m_bAuxMode)
        return SetAuxVolume(source, level);
    return m_pMixer->SetVolume(source, level);
}

int CVolume::GetVolume(int source, int* level)
{
    // The level is zeroed first, so the caller sees 0 when the read fails.
    if (level)
        *level = 0;
    if (m_bAuxMode)
    {
        const int read = GetAuxVolume(source);
        if (level)
            *level = read;
        return read;
    }
    int read = 0;
    const int result = m_pMixer->GetVolume(source, read);
    // The level is written only on success; the mixer's error code is returned either way.
    if (level && result == mixer::MixerOK)
        *level = read;
    return result;
}

mixer::IAuxDevices& CVolume::AuxDevices()
{
    if (!m_pAuxDevices)
        m_pAuxDevices = mixer::OpenSystemAuxDevices();
    return *m_pAuxDevices;
}

int CVolume::SetAuxVolume(int source, int level)
{
    mixer::IAuxDevices& devices = AuxDevices();
    const int count = devices.GetDeviceCount();
    // With no devices, or a source that has none, nothing is written and the count is still
    // returned.
    if (count < 1 || !HasAuxDevices(source))
        return count;
    // The level is clamped to 0..255 and becomes the high byte of a 16-bit channel value, so 200
    // gives 51200 (0xC800).
    const auto channel = static_cast<std::uint32_t>(std::clamp(level, 0, 255)) << 8;
    for (int device = 0; device < count; ++device)
    {
        if (devices.GetTechnology(device) == source)
            devices.SetVolume(device, mixer::AuxVolume(channel, channel));
    }
    return count;
}

int CVolume::GetAuxVolume(int source)
{
    if (!HasAuxDevices(source))
        return 0;
    mixer::IAuxDevices& devices = AuxDevices();
    std::uint32_t volume = 0;
    for (int device = 0; device < devices.GetDeviceCount(); ++device)
    {
        // The last device of the source's technology wins.
        if (devices.GetTechnology(device) == source)
            volume = devices.GetVolume(device);
    }
    // The mean of the two channels' high bytes.
    return static_cast<int>(((volume >> 24) + ((volume >> 8) & 0xFFu)) / 2);
}

CVolume& GetAppVolume()
{
    // The object is made lazily with the default constructor, so the system mixer opens on the
    // first call.
    if (!AppVolume())
        AppVolume() = std::make_unique<CVolume>();
    return *AppVolume();
}

bool HasAppVolume()
{
    return AppVolume() != nullptr;
}

void SetAppVolume(std::unique_ptr<CVolume> volume)
{
    AppVolume() = std::move(volume);
}
