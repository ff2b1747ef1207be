#pragma once

// "CD-Signal": the oscilloscope's floating window, holding a panel with the
// drawing area and the lines/points check box.

#include <wx/minifram.h>
#include <wx/panel.h>

class CEqualizer;
class CSignalCanvas;
class wxCheckBox;

class CEqualizerDlg : public wxPanel
{
public:
    static constexpr int kDrawingAreaId = 1127;
    static constexpr int kLinesCheckId = 1018;

    CEqualizerDlg(wxWindow* parent, CEqualizer* oscilloscope);
    ~CEqualizerDlg() override;

    CSignalCanvas* GetDrawingArea() const { return m_pDrawingArea; }
    wxCheckBox* GetLinesCheck() const { return m_pLinesCheck; }
    void DetachOscilloscope() { m_pEqualizer = nullptr; }

    bool m_bShowLines = false;

private:
    void OnLinesClicked(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    CSignalCanvas* m_pDrawingArea = nullptr;
    wxCheckBox* m_pLinesCheck = nullptr;
    CEqualizer* m_pEqualizer;
};

class CEqualizerWnd : public wxMiniFrame
{
public:
    explicit CEqualizerWnd(CEqualizer* oscilloscope);
    ~CEqualizerWnd() override;

    // Creates the window with caption 158, sized to its panel, at its saved
    // place; notes that it is open ("ShowCDSignalWnd").
    bool Create(wxWindow* parent);
    bool Destroy() override;

    CEqualizerDlg* GetDialog() const { return m_pDialog; }
    CSignalCanvas* GetDrawingArea() const { return m_pDialog ? m_pDialog->GetDrawingArea() : nullptr; }
    bool ShowsLines() const { return m_pDialog && m_pDialog->m_bShowLines; }
    // The oscilloscope goes away before its window.
    void DetachOscilloscope();

private:
    // The main window deletes its floating windows without Destroy.
    void Closing();

    CEqualizer* m_pEqualizer;
    CEqualizerDlg* m_pDialog = nullptr;
    bool m_bPositionSaved = false;
};
