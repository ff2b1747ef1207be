#pragma once

// The tempo measured from taps in time with the music: the first tap starts
// the clock, every further one gives the average beats per minute over all
// intervals since the first. A tap far off the average (from the seventh tap
// on) marks the value as unsteady until a reset.

#include <wx/string.h>

#include <cstdint>

class CTempoTap
{
public:
    // One tap at a time of the millisecond tick counter (it may wrap).
    // A tap in the same tick as the one before is ignored: it gives no
    // interval to measure.
    void Tap(uint32_t now);
    void Reset() { *this = CTempoTap(); }

    int GetTapCount() const { return m_nTaps; }
    // Beats per minute; 0 before the second tap.
    int GetTempo() const { return m_nTempo; }
    // The text shown: the tempo, empty before the second tap.
    const wxString& GetText() const { return m_strText; }
    bool IsUnsteady() const { return m_bUnsteady; }

private:
    int m_nTaps = 0;
    int m_nTempo = 0;
    uint32_t m_dwFirstTap = 0;
    uint32_t m_dwLastTap = 0;
    bool m_bUnsteady = false;
    wxString m_strText;
};
