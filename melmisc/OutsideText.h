#pragma once

// 8-bit text from outside (files, discs, archive answers): UTF-8 when the
// bytes are valid UTF-8, else Windows-1252. Never empties a text that has
// bytes: every byte has a Windows-1252 reading.

#include <wx/string.h>

#include <cstddef>
#include <string>

wxString DecodeOutsideText(const char* bytes, std::size_t length);
wxString DecodeOutsideText(const std::string& bytes);
