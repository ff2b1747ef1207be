/*
 * FilterCodeLetters raises the text to upper case and keeps only A to Z. KeepCodeLettersOnly
 * rewrites an edit with that filtered text after each change. For example, "a1b-c" becomes "ABC".
 */
#include "catalog/CodeLetters.h"

#include <wx/textctrl.h>

#include <algorithm>

wxString FilterCodeLetters(const wxString& text)
{
    wxString letters;
    for (wxUniChar c : text.Upper())
    {
        if (c >= 'A' && c <= 'Z')
            letters += c;
    }
    return letters;
}

void KeepCodeLettersOnly(wxTextCtrl* edit)
{
    edit->Bind(wxEVT_TEXT,
               [edit](wxCommandEvent& event)
               {
                   wxString text = edit->GetValue();
                   wxString letters = FilterCodeLetters(text);
                   if (letters != text)
                   {
                       long position = edit->GetInsertionPoint();
                       // ChangeValue sends no new text event, so the handler does not call itself
                       // again.
                       edit->ChangeValue(letters);
                       // Dropped characters shorten the text, so the caret is clamped to the new
                       // end.
                       edit->SetInsertionPoint(std::min<long>(position, edit->GetLastPosition()));
                   }
                   event.Skip();
               });
}
