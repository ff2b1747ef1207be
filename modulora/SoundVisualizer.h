#pragma once

// The feed of the visualizer plug-ins: switches plug-in n (0 to 99) on and off
// and hands the plug-ins that run the wave data of the sound. A lightweight
// view of a plug-in host, by default the process's (CPlugInManager::GetHost),
// looked up at each call, so that an object made on a playback thread for one
// block reaches the same plug-ins as the signal capture's.

class CPlugInManager;

class CSoundVisualizer
{
public:
    CSoundVisualizer() = default;
    explicit CSoundVisualizer(CPlugInManager& host) : m_pHost(&host) {}

    // GUI thread.
    bool IsActive(int n) const;
    // active not 0: on; 0: off. Result as CPlugInManager::SetActive.
    bool SetActive(int n, int active);

    // Any thread; never waits. Wave data: unsigned 8-bit samples, 128 silence,
    // left and right interleaved, oldest first. False when no plug-in runs.
    bool AccessWaveData(const unsigned char* data, int length);

private:
    CPlugInManager* Host() const;

    CPlugInManager* m_pHost = nullptr;
};
