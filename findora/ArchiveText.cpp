#include "ArchiveText.h"

#include <wx/strconv.h>

wxString FromArchiveText(const char* bytes)
{
    return bytes ? FromArchiveText(std::string(bytes)) : wxString();
}

wxString FromArchiveText(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxCSConv(wxFONTENCODING_CP1252), bytes.size());
    return text;
}
