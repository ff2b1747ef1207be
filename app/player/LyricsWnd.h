#pragma once

// "Liedtext": a small floating window with the lyrics of the track being
// played in a read-only text field and the track in its caption.

#include <wx/minifram.h>

class CCD;
class wxTextCtrl;

// The caption for a track (-1: none) of a record: "Lyrics (artist -
// title)", the track's own artist on a sampler.
wxString LyricsCaption(int track, CCD* cd);

class CViewLyricsWnd : public wxMiniFrame
{
public:
    static constexpr int kTextId = 1;

    // ownerFlag (may be null) is cleared when the window goes away.
    explicit CViewLyricsWnd(bool* ownerFlag);
    ~CViewLyricsWnd() override;

    // Creates the window with the caption of string 407 at 100,100 to
    // 400,300, then at its saved place.
    bool Create(wxWindow* parent);
    // Shows the lyrics and the caption of a track (-1: none); each is
    // rewritten only when it changed.
    void SetTrack(int track, CCD* cd);
    void DetachOwner() { m_pOwnerFlag = nullptr; }

    bool Destroy() override;

    wxTextCtrl* GetTextField() const { return m_pText; }

private:
    void OnSize(wxSizeEvent& event);

    wxTextCtrl* m_pText = nullptr;
    wxString m_strCaption;
    wxString m_strText;
    bool* m_pOwnerFlag;
};
