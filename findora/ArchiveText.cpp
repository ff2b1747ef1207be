#include "ArchiveText.h"

#include "OutsideText.h"

wxString FromArchiveText(const char* bytes)
{
    return bytes ? FromArchiveText(std::string(bytes)) : wxString();
}

namespace
{
bool IsControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Tabs and line breaks become spaces, every other control character goes.
wxString WithoutControls(const wxString& text)
{
    wxString plain;
    plain.reserve(text.length());
    for (wxUniChar c : text)
        if (c == '\t' || c == '\n')
            plain += ' ';
        else if (!IsControl(c))
            plain += c;
    return plain;
}
} // namespace

wxString FromArchiveText(const std::string& bytes)
{
    return WithoutControls(DecodeOutsideText(bytes));
}

wxString FromCddbLine(const char* bytes)
{
    return WithoutControls(FromCddbField(bytes));
}

wxString FromCddbField(const char* bytes)
{
    const wxString text = FromArchiveText(bytes);
    wxString plain;
    plain.reserve(text.length());
    for (auto c = text.begin(); c != text.end(); ++c)
    {
        auto next = c + 1;
        if (*c != '\\' || next == text.end())
        {
            plain += *c;
            continue;
        }
        if (*next == 'n')
            plain += '\n';
        else if (*next == 't')
            plain += '\t';
        else if (*next == '\\')
            plain += '\\';
        else
        {
            // Not one of the three: the backslash stands for itself.
            plain += *c;
            continue;
        }
        c = next;
    }
    return plain;
}

std::string ToCddbField(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (auto c = text.begin(); c != text.end(); ++c)
    {
        if (*c == '\\')
            escaped += "\\\\";
        else if (*c == '\t')
            escaped += "\\t";
        else if (*c == '\n')
            escaped += "\\n";
        else if (*c == '\r')
        {
            // CR LF is one line break; a lone CR is one too.
            if (c + 1 == text.end() || *(c + 1) != '\n')
                escaped += "\\n";
        }
        else if (!IsControl(*c)) // the others, NUL among them, are no text of an entry
            escaped += *c;
    }
    const wxScopedCharBuffer utf8 = escaped.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
