#pragma once

// The content of the volume window: two vertical sliders for CD audio and
// line input (top loudest), the fade buttons under them, the settings button
// and the button that switches between the full view and the sliders only.
// The fades themselves are CVolumeFader's; this panel moves its sliders and
// runs its timers.

#include "player/VolumeFader.h"

#include <wx/panel.h>
#include <wx/timer.h>

class wxButton;
class wxSlider;

class CVolumeDlg : public wxPanel, private IVolumeFadeHost
{
public:
    enum
    {
        IDD = 326,
        IDC_CD_SLIDER = 1200,
        IDC_LINEIN_SLIDER = 1201,
        IDC_CD_FADE_IN = 1202,
        IDC_CD_FADE_OUT = 1203,
        IDC_LINEIN_FADE_IN = 1204,
        IDC_LINEIN_FADE_OUT = 1205,
        IDC_CROSS_FADE = 1206,
        IDC_SETTINGS = 1194,
        IDC_VIEW = 1219,
    };

    explicit CVolumeDlg(wxWindow* parent);
    ~CVolumeDlg() override;

    // Both sliders from the current volumes of CD audio and line input.
    void ReadVolumes();
    // The full view with all buttons, or the sliders only; the frame keeps
    // its width and place and takes the height of the view.
    void SetFullView(bool full);
    bool IsFullView() const { return m_bFullView; }
    // The client size of the full view.
    wxSize GetFullSize() const { return m_fullSize; }
    bool IsFading() const { return m_fader.IsBusy(); }
    // Keeps the view for the next opening.
    void SaveView() const;

private:
    // IVolumeFadeHost
    int GetSliderPos(int slider) const override;
    void SetSliderPos(int slider, int position) override;
    void StartTimer(int timer, int milliseconds) override;
    void StopTimer(int timer) override;
    void SetVolume(int source, int level) override;
    void UpdateButtons() override;

    void CreateControls();
    void OnSlider(wxCommandEvent& event);
    void OnFade(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnView(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxSlider* m_pSliders[2] = {nullptr, nullptr};
    wxButton* m_pViewButton = nullptr;
    wxSize m_fullSize;
    bool m_bFullView = true;
    CVolumeFader m_fader{*this};
    wxTimer m_stepTimer;
    wxTimer m_delayTimer;
};
