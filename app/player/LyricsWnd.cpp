/*
 * Keeps a floating lyrics window in step with the track being played. SetTrack reads the track's
 * lyric text and builds the caption through LyricsCaption, and it rewrites the text field and the
 * title only when they differ from the cached copies. Create must run before SetTrack has a field
 * to write to; until then the text is not cached, so the first call after Create fills it. The
 * owner's flag is cleared both in Destroy and in the destructor, so the owner learns that the
 * window is gone whichever way it ends, unless DetachOwner has cut the link first.
 */
#include "player/LyricsWnd.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "ui/WindowPosition.h"

#include <wx/textctrl.h>

namespace
{
const char* const kLyricsPositionName = "LyricsWnd";
constexpr int kPositionMode = 1;
constexpr int kLyricsCaption = 407;
} // namespace

wxString LyricsCaption(int track, CCD* cd)
{
    // A null record or a track outside 0..count-1 (including -1) gives the bare caption instead of
    // a lookup out of range.
    const CTrack* entry = cd && track >= 0 && track < cd->GetTrackCount() ? cd->GetTrack(track) : nullptr;
    if (!entry)
        return get_string(kLyricsCaption);
    // On a sampler each track carries its own artist; on any other record, every track shows the
    // record's artist.
    const wxString artist = cd->m_bCDSampler ? entry->GetArtist()->m_szArtistName : cd->GetArtist()->m_szArtistName;
    return wxString::Format("%s (%s - %s)", get_string(kLyricsCaption), artist, entry->m_szTitel);
}

CViewLyricsWnd::CViewLyricsWnd(bool* ownerFlag) : m_pOwnerFlag(ownerFlag)
{
}

CViewLyricsWnd::~CViewLyricsWnd()
{
    if (m_pOwnerFlag)
        *m_pOwnerFlag = false;
}

bool CViewLyricsWnd::Create(wxWindow* parent)
{
    m_strCaption = get_string(kLyricsCaption);
    if (!wxMiniFrame::Create(parent, wxID_ANY, m_strCaption, wxPoint(100, 100), wxSize(300, 200),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                                 wxFRAME_FLOAT_ON_PARENT))
        return false;
    m_pText = new wxTextCtrl(this, kTextId, wxString(), wxPoint(0, 0), GetClientSize(),
                             wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    m_pText->SetFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    Bind(wxEVT_SIZE, &CViewLyricsWnd::OnSize, this);
    RestoreWindowPos(this, kLyricsPositionName, kPositionMode);
    Show();
    return true;
}

bool CViewLyricsWnd::Destroy()
{
    // The position is saved only while the native window exists, so a frame that was never created
    // leaves the stored place untouched.
    if (GetHandle())
        SaveWindowPos(this, kLyricsPositionName, kPositionMode);
    if (m_pOwnerFlag)
        *m_pOwnerFlag = false;
    // Nulled so that the destructor, which runs afterwards, does not touch the flag a second time.
    m_pOwnerFlag = nullptr;
    return wxMiniFrame::Destroy();
}

void CViewLyricsWnd::SetTrack(int track, CCD* cd)
{
    const CTrack* entry = cd && track >= 0 && track < cd->GetTrackCount() ? cd->GetTrack(track) : nullptr;
    const wxString text = entry ? entry->m_szLiedtext : wxString();
    if (text != m_strText && m_pText)
    {
        m_pText->ChangeValue(text);
        m_strText = text;
    }
    const wxString caption = LyricsCaption(track, cd);
    if (caption != m_strCaption)
    {
        SetTitle(caption);
        m_strCaption = caption;
    }
}

void CViewLyricsWnd::OnSize(wxSizeEvent& event)
{
    // Skip lets the frame's default size handling run as well.
    event.Skip();
    if (m_pText)
    {
        m_pText->SetSize(GetClientSize());
        m_pText->Refresh();
    }
}
