#pragma once

// "Beats per minute ermitteln": the user taps "Takt" (or Enter) in time
// with the track; the caller reads the tempo after OK (0 without taps).

#include "catalog/TempoTap.h"

#include <wx/dialog.h>

#include <cstdint>
#include <functional>

class CStaticColor;

class CCalcBPMDlg : public wxDialog
{
public:
    enum
    {
        ID_VALUE = 1156,
        ID_TAP = 1157,
        ID_RESET = 1158
    };

    explicit CCalcBPMDlg(wxWindow* parent);

    int GetTempo() const { return m_Tap.GetTempo(); }
    const CTempoTap& GetTap() const { return m_Tap; }
    CStaticColor* GetValueDisplay() const { return m_pValue; }
    // The millisecond tick counter the taps are timed by (tests set their own).
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

private:
    void OnTap(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void ShowValue();

    CTempoTap m_Tap;
    CStaticColor* m_pValue = nullptr;
    std::function<uint32_t()> m_clock;
};
