#pragma once

// Text as archives send it: UTF-8 when the bytes are valid UTF-8 (protocol
// level 6), else the Windows code page older servers and entries use.

#include <wx/string.h>

#include <string>

wxString FromArchiveText(const char* bytes);
wxString FromArchiveText(const std::string& bytes);
