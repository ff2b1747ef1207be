#pragma once

// "Lautstärke": the floating window that holds the volume sliders and fades
// of CD audio and line input (CVolumeDlg). It re-reads the volumes whenever
// it is activated or deactivated, and keeps its place and view.

#include <wx/minifram.h>

#include <functional>

class CVolumeDlg;

class CVolumeWnd : public wxMiniFrame
{
public:
    // onClosed (may be empty) runs once when the window goes away, by
    // whatever way.
    explicit CVolumeWnd(std::function<void()> onClosed);
    ~CVolumeWnd() override;

    // Creates the window with the caption of string 92 at 100,100 to
    // 200,300, sized to its content, then at its saved place and in its
    // saved view.
    bool Create(wxWindow* parent);
    bool Destroy() override;

    CVolumeDlg* GetDlg() const { return m_pDlg; }

private:
    void OnActivate(wxActivateEvent& event);
    // Keeps the place and tells the owner, once.
    void Closing();

    CVolumeDlg* m_pDlg = nullptr;
    std::function<void()> m_onClosed;
};

// The application's toggle: destroys the open window (the flag is set), or
// sets the flag and opens a new one; the window clears both the flag and the
// pointer when it goes away.
void ToggleVolumeWnd(int& bShowVolumeWnd, CVolumeWnd*& pVolumeWnd, wxWindow* parent);
