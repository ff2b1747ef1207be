#include "player/Volume.h"

namespace
{
std::unique_ptr<CVolume>& AppVolume()
{
    static std::unique_ptr<CVolume> volume;
    return volume;
}
} // namespace

CVolume::CVolume(std::unique_ptr<mixer::IMixer> mixer)
    : m_pMixer(mixer ? std::move(mixer) : mixer::OpenSystemMixer())
{
}

int CVolume::SetVolume(int source, int level)
{
    return m_pMixer->SetVolume(source, level);
}

int CVolume::GetVolume(int source, int* level)
{
    int read = 0;
    const int result = m_pMixer->GetVolume(source, read);
    if (level)
        *level = result == mixer::MixerOK ? read : 0;
    return result;
}

CVolume& GetAppVolume()
{
    if (!AppVolume())
        AppVolume() = std::make_unique<CVolume>();
    return *AppVolume();
}

void SetAppVolume(std::unique_ptr<CVolume> volume)
{
    AppVolume() = std::move(volume);
}
