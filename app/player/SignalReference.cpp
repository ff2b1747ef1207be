/*
 * Take calls Start only when the share is not held; Release calls Stop only when it is held.
 */
#include "player/SignalReference.h"

#include "player/SignalProcessor.h"

bool CSignalReference::Take()
{
    if (!m_bHeld)
        m_bHeld = m_pProcessor && m_pProcessor->Start();
    return m_bHeld;
}

void CSignalReference::Release()
{
    if (m_bHeld && m_pProcessor)
        m_pProcessor->Stop();
    m_bHeld = false;
}
