#pragma once

// The About box: title, the program's version and build, the catalog
// library's version and build. A SHIFT or CTRL double-click on the program
// icon starts the hidden credits.

#include "shell/AboutAnimation.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxStaticBitmap;

class CAboutDlg : public wxDialog
{
public:
    static constexpr int kIcon = 1164;
    static constexpr int kVersion = 1160;
    static constexpr int kTitle = 1269;
    static constexpr int kDatabase = 1340;

    explicit CAboutDlg(wxWindow* parent);

    // "8.02.94" gives "8.02" and "94": the text before and after the last ".".
    static wxString VersionLine(const wxString& format, const wxString& fileVersion);

    bool TransferDataToWindow() override;
    bool IsAnimating() const { return m_animation.IsAnimating(); }
    // The trigger: a modified double-click on the icon.
    void OnDoubleClick(const wxPoint& point, bool shiftOrControl);

private:
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnOK(wxCommandEvent& event);
    void DrawLine(const CAboutAnimation::SLineDrawing& drawing, bool erase);

    wxString m_strTitle;
    wxStaticBitmap* m_pIcon = nullptr;
    CAboutAnimation m_animation;
    wxTimer m_timer;
    // What the animation has drawn so far; painted while it runs.
    wxBitmap m_canvas;
    // The closing picture is painted once, then the dialog paints as usual.
    bool m_bClosingPictureDue = false;
};
