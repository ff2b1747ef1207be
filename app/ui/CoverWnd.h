#pragma once

// "CD-Cover": a small floating window that shows a CD's cover picture,
// sized to the picture. Holding the right button shows what lies behind it;
// a left double click gives it the picture's size again.

#include "Picture.h"

#include <wx/minifram.h>

class CViewCover : public wxMiniFrame
{
public:
    // ownerFlag (may be null) is cleared when the window goes away, so that
    // the owner's toggle sees it closed.
    explicit CViewCover(bool* ownerFlag);
    ~CViewCover() override;

    // The name as it stands, or in the default cover folder when it has no
    // folder; when that fails, its bare name in the default cover folder.
    // 1 when a picture was loaded; with resize a created window takes its size.
    int LoadCover(const wxString& fileName, bool resize);
    // Loads the picture and creates the window when it loaded or force is
    // set; true when the window was created.
    bool OpenCover(const wxString& fileName, wxWindow* parent, bool force);
    // The owner forgets the window and is told nothing more.
    void DetachOwner() { m_pOwnerFlag = nullptr; }

    bool Destroy() override;

    bool IsLoaded() const { return m_bLoaded; }
    const wxString& GetFullName() const { return m_strFullName; }

private:
    int TryLoad(const wxString& fullName);
    void FitToPicture();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ShowAgain();

    CPicture m_Picture;
    wxString m_strFullName;
    bool m_bLoaded = false;
    bool m_bPeeking = false;
    bool* m_pOwnerFlag;
};
