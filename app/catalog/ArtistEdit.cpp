#include "catalog/ArtistEdit.h"

#include "DataBase.h"

CEditArtist::CEditArtist(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, size)
{
    Bind(wxEVT_CHAR, &CEditArtist::OnChar, this);
}

void CEditArtist::OnChar(wxKeyEvent& event)
{
    wxChar c = event.GetUnicodeKey();
    // Control keys (Backspace among them) and shortcuts keep their own
    // meaning and never complete.
    if (c < 32 || c == 127 || event.HasModifiers() || !IsEditable())
    {
        event.Skip();
        return;
    }
    // The character goes in first (replacing a selected completion), then
    // the text is completed, so both happen in one step the user sees.
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    if (from != to)
        Replace(from, to, wxString(c));
    else
        WriteText(wxString(c));
    Complete();
}

void CEditArtist::Complete()
{
    if (!m_pDataBase)
        return;
    wxString text = GetValue();
    if (text.empty())
        return;
    wxString fullName;
    if (m_pDataBase->FindArtist(text, fullName) != 1 || fullName == text)
        return;
    SetValue(fullName);
    // The caret is scrolled into view first: on some ports that moves the
    // insertion point, which would drop the selection.
    ShowPosition(static_cast<long>(text.length()));
    SetSelection(static_cast<long>(text.length()), GetLastPosition());
}
