#pragma once

// An edit for code letters: A to Z only, each at most once. Typed letters are
// taken in capitals; pasted or dropped text keeps only its new letters. Keys
// that type nothing (function keys, cursor keys, shortcuts) pass on.

#include <wx/textctrl.h>

class CSingleEdit : public wxTextCtrl
{
public:
    CSingleEdit() = default;
    CSingleEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Whether a typed character is taken, given the text it goes into.
    static bool AcceptsChar(const wxString& text, wxUniChar c);
    // The letters of text that the edit keeps, in capitals, each once.
    static wxString CodeLetters(const wxString& text);

private:
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
};
