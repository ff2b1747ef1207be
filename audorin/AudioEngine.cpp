/*
 * Default bodies that keep the output device and the virtual CD track.
 */
#include "AudioEngine.h"

int CAudioEngine::SetOutputDevice(int device)
{
    m_OutputDevice = device;
    return device;
}

void CAudioEngine::SetVirtualCD(CVirtualCD* cd, CVirtualCDItem* item)
{
    m_pVirtualCD = cd;
    m_pVirtualCDItem = item;
}
