#pragma once

// Text as archives send it: UTF-8 when the bytes are valid UTF-8 (protocol
// level 6), else the Windows code page older servers and entries use. Control
// characters of the bytes are dropped (a tab or line break becomes a space): a server's
// text never brings them into the catalog.

#include <wx/string.h>

#include <string>

wxString FromArchiveText(const char* bytes);
wxString FromArchiveText(const std::string& bytes);

// A field of an archive entry: the entry format writes a line break as "\n",
// a tab as "\t" and a backslash as "\\" so that each field stays on its line.
wxString FromCddbField(const char* bytes);
// A field that is one line (artist, title, genre): its escaped line breaks
// and tabs become spaces too.
wxString FromCddbLine(const char* bytes);
// The field as an entry holds it, UTF-8; line breaks of any kind become "\n",
// other control characters are dropped.
std::string ToCddbField(const wxString& text);
