#pragma once

// The codes fields of the CD data editor: only the letters A to Z, in upper
// case. A plain edit with this filter stands in for the letters-only edit of
// the options until that one is part of the program.

#include <wx/string.h>

class wxTextCtrl;

// The text with lower-case letters raised and everything but A-Z dropped.
wxString FilterCodeLetters(const wxString& text);
// Makes the edit keep only code letters while the user types.
void KeepCodeLettersOnly(wxTextCtrl* edit);
