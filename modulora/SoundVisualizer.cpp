/*
 * Forwards visualizer calls to a plug-in host, either the one given at construction or the
 * process's host looked up at each call. Without a given host, wave data goes through
 * CPlugInManager::FeedHost instead.
 */
#include "SoundVisualizer.h"

#include "PlugInManager.h"

CPlugInManager* CSoundVisualizer::Host() const
{
    return m_pHost ? m_pHost : CPlugInManager::GetHost();
}

bool CSoundVisualizer::IsActive(int n) const
{
    CPlugInManager* host = Host();
    return host && host->IsActive(n);
}

bool CSoundVisualizer::SetActive(int n, int active)
{
    CPlugInManager* host = Host();
    return host && host->SetActive(n, active != 0);
}

bool CSoundVisualizer::AccessWaveData(const unsigned char* data, int length)
{
    if (m_pHost)
        return m_pHost->AccessWaveData(data, length);
    return CPlugInManager::FeedHost(data, length);
}
