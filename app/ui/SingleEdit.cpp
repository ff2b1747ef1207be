/*
 * Keeps a text control's content to distinct capital letters. The value given at creation is
 * filtered, and each typed key is checked against the text that would remain around it. Any other
 * change of text is filtered afterwards by the text handler.
 */
#include "ui/SingleEdit.h"

namespace
{
bool IsCodeLetter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

wxUniChar Capital(wxUniChar c)
{
    // Only ASCII lowercase moves up: 'q' becomes 'Q', and anything else comes back unchanged.
    return c >= 'a' && c <= 'z' ? wxUniChar(c.GetValue() - 'a' + 'A') : c;
}
} // namespace

CSingleEdit::CSingleEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, value, pos, size, style);
}

bool CSingleEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, CodeLetters(value), pos, size, style))
        return false;
    Bind(wxEVT_CHAR, &CSingleEdit::OnChar, this);
    Bind(wxEVT_TEXT, &CSingleEdit::OnText, this);
    return true;
}

bool CSingleEdit::AcceptsChar(const wxString& text, wxUniChar c)
{
    if (!IsCodeLetter(c))
        return false;
    return CodeLetters(text).Find(Capital(c)) == wxNOT_FOUND;
}

wxString CSingleEdit::CodeLetters(const wxString& text)
{
    wxString letters;
    // Example: "abA1c" gives "ABC". The digit is dropped, and the second A is already present.
    for (wxUniChar c : text)
    {
        if (IsCodeLetter(c) && letters.Find(Capital(c)) == wxNOT_FOUND)
            letters += Capital(c);
    }
    return letters;
}

void CSingleEdit::OnChar(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    // Keys without a character, control characters (backspace, tab, enter)
    // and shortcuts are the control's or the window's.
    if (c == WXK_NONE || c < 32 || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    // The selection is taken out first because the typed letter replaces it. With "AB" and B
    // selected, typing b leaves "A", so B is accepted again.
    long from = 0, to = 0;
    GetSelection(&from, &to);
    wxString rest = GetValue();
    rest.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    // Returning without Skip swallows the key, so a refused letter never reaches the control.
    if (!AcceptsChar(rest, c))
        return;
    WriteText(wxString(Capital(c)));
}

void CSingleEdit::OnText(wxCommandEvent& event)
{
    // Pasted or dropped text: only its new letters stay.
    const wxString text = GetValue();
    const wxString letters = CodeLetters(text);
    if (letters != text)
    {
        const long position = GetInsertionPoint();
        // ChangeValue sends no text event, so this handler is not entered again. The caret is
        // kept, but clamped to the shorter text.
        ChangeValue(letters);
        SetInsertionPoint(std::min<long>(position, static_cast<long>(letters.length())));
    }
    event.Skip();
}
