#pragma once

// "Frequency analyzer": the analyser's floating window with its scales, the
// mode check box and the sensitivity slider.

#include <wx/minifram.h>

#include <functional>

class CFrequenzAnalyser;
class CSignalCanvas;
class wxCheckBox;
class wxDC;
class wxSlider;

class CFrequenzAnalyserWnd : public wxMiniFrame
{
public:
    static constexpr int kModeCheckId = 381;
    static constexpr int kSensitivityId = 382;

    // closed runs when the window goes away (however it is closed).
    CFrequenzAnalyserWnd(CFrequenzAnalyser* analyser, std::function<void()> closed);
    ~CFrequenzAnalyserWnd() override;

    // Creates the window with caption 419 at 100, 100, 350 by 200, starts the
    // analyser and moves to the saved place.
    bool Create(wxWindow* parent);
    bool Destroy() override;

    CSignalCanvas* GetCanvas() const { return m_pCanvas; }
    wxCheckBox* GetModeCheck() const { return m_pModeCheck; }
    wxSlider* GetSlider() const { return m_pSlider; }
    void DetachAnalyser() { m_pAnalyser = nullptr; }

    // The scales of a mode (extended spectrum or bands) at a sample-rate
    // setting.
    static void PaintScales(wxDC& dc, const wxSize& size, bool spectrum, int quality, const int* bands);

private:
    void OnModeClicked(wxCommandEvent& event);
    void OnSlider(wxCommandEvent& event);
    void Closing();

    CFrequenzAnalyser* m_pAnalyser;
    std::function<void()> m_closed;
    CSignalCanvas* m_pCanvas = nullptr;
    wxCheckBox* m_pModeCheck = nullptr;
    wxSlider* m_pSlider = nullptr;
    bool m_bClosed = false;
};
