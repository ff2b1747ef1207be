#pragma once

// Splitting and joining delimited texts (play programs "3, 7, 12", field
// lists "1,2,5") and taking paths apart.

#include <wx/arrstr.h>
#include <wx/string.h>

class CTokenEx
{
public:
    // The next token of source: leading delimiters are skipped, the token is
    // the text before the next delimiter (or all of it), and source keeps what
    // follows that delimiter. An empty delimiter takes the whole source.
    wxString GetString(wxString& source, const wxString& delimiter);
    // Appends the non-empty parts of text between delimiters to parts.
    void Split(const wxString& text, const wxString& delimiter, wxArrayString& parts);
    // The parts with the delimiter between them.
    wxString Join(const wxString& delimiter, const wxArrayString& parts);
    // Takes a path apart: drive ("C:", "\\server\share", empty for a Linux
    // path), folder between the drive's separator and the last separator, name
    // and extension (without its "."). With folderOnly, folder is everything
    // after the drive's separator and name and extension are empty.
    void SplitPath(bool folderOnly, const wxString& path, wxString& drive, wxString& folder, wxString& name,
                   wxString& extension);
};
