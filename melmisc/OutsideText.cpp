#include "OutsideText.h"

#include <algorithm>

namespace
{
// Characters of the bytes 0x80 to 0x9F in Windows-1252. The five bytes the
// code page leaves undefined keep their own value, as Windows reads them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wxString FromWindows1252(const char* bytes, std::size_t length)
{
    wxString text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        auto byte = static_cast<unsigned char>(bytes[i]);
        text += wxUniChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return text;
}

// wx's decoder takes sequences up to U+1FFFFF and surrogates; neither is a
// character, and such a text could never be written out again.
bool IsUnicodeText(const wxString& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](wxUniChar c)
                        {
                            auto value = c.GetValue();
                            return value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
                        });
}
} // namespace

wxString DecodeOutsideText(const char* bytes, std::size_t length)
{
    if (!bytes || length == 0)
        return wxString();
    wxString text = wxString::FromUTF8(bytes, length);
    if (!text.empty() && IsUnicodeText(text))
        return text;
    return FromWindows1252(bytes, length);
}

wxString DecodeOutsideText(const std::string& bytes)
{
    return DecodeOutsideText(bytes.data(), bytes.size());
}
