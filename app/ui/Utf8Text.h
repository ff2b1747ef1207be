#pragma once

#include <wx/string.h>

// A text of our sources (UTF-8, with German umlauts) as a wxString.
inline wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}
