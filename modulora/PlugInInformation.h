#pragma once

// The information record of one plug-in module as the options page reads it:
// zero-terminated UTF-8 texts at fixed byte offsets (version 8, copyright 152,
// URL 202, comment 252). Texts too long for their field are cut at a
// character boundary.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

struct SPlugInInformation
{
    enum : std::uint32_t
    {
        kFullScreen = 1,  // the module covers the whole screen while it runs
        kHasSettings = 2, // the module has a settings dialog
    };

    std::uint32_t nSize = sizeof(SPlugInInformation);
    std::uint32_t nFlags = 0;
    char szVersion[144] = {};
    char szCopyright[50] = {};
    char szURL[50] = {};
    char szComment[260] = {};

    wxString GetVersion() const { return wxString::FromUTF8(szVersion); }
    wxString GetCopyright() const { return wxString::FromUTF8(szCopyright); }
    wxString GetURL() const { return wxString::FromUTF8(szURL); }
    wxString GetComment() const { return wxString::FromUTF8(szComment); }
};

static_assert(offsetof(SPlugInInformation, szVersion) == 8);
static_assert(offsetof(SPlugInInformation, szCopyright) == 152);
static_assert(offsetof(SPlugInInformation, szURL) == 202);
static_assert(offsetof(SPlugInInformation, szComment) == 252);

// Copies text as UTF-8 into a field of size bytes, always terminated, never
// splitting a character.
void CopyInformationText(char* field, std::size_t size, const wxString& text);
