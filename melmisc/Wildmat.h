#pragma once

// Shell-style wildcard matching: "*" any text, "?" any one character, "[...]"
// a set (with ranges "a-z", inverted by "[!...]"), "\" takes the next
// character literally; everything else matches itself, case sensitive.

#include <wx/string.h>

// 1 when the whole text matches the pattern, else 0. An empty pattern matches
// everything; a set without its closing "]" or a trailing "\" match nothing.
int wildmat(const wxString& text, const wxString& pattern);
// 1 when the pattern matches the text or one of its tails that still has at
// least one character.
int Star(const wxString& text, const wxString& pattern);
