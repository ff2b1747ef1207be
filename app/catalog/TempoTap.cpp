#include "catalog/TempoTap.h"

namespace
{
// Beats per minute of taps over an interval in ms, rounded.
int BeatsPerMinute(int beats, uint32_t intervalMs)
{
    return static_cast<int>(beats * 60 / (intervalMs * 0.001) + 0.5);
}
} // namespace

void CTempoTap::Tap(uint32_t now)
{
    if (m_nTaps > 0)
    {
        const uint32_t interval = now - m_dwLastTap;
        if (interval == 0)
            return;
        // From the seventh tap on an interval far off the average shows.
        const int instant = BeatsPerMinute(1, interval);
        if (m_nTaps > 5 && (instant > m_nTempo * 3 / 2 || instant < m_nTempo / 2))
            m_bUnsteady = true;
        m_nTempo = BeatsPerMinute(m_nTaps, now - m_dwFirstTap);
        m_strText = wxString::Format("%d", m_nTempo);
    }
    else
        m_dwFirstTap = now;
    m_dwLastTap = now;
    ++m_nTaps;
}
