/*
 * Converts wxString text to and from the layout file's Windows-1252 bytes, and writes or reads the
 * file's little-endian numbers and length-prefixed strings. CCoverArchiveOut appends to its own
 * buffer. CCoverArchiveIn moves a cursor over a string it only refers to, so that string must
 * outlive the reader. Every read passes through Take, which throws before the cursor would pass
 * the end.
 */
#include "CoverArchive.h"

#include <cstring>

namespace
{
// Unicode of the bytes 0x80 to 0x9F; 0 where Windows-1252 has no character
// (those bytes read as the C1 control of the same value, as Windows does).
const char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF become the byte of the same value. Any other code
// point is looked up in the table, where a slot holding 0 maps its own C1 control back to its
// byte, so those controls survive a round trip.
char EncodeChar(wxUniChar ch)
{
    unsigned long code = ch.GetValue();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code || (kHighControls[i] == 0 && code == 0x80u + i))
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

std::string ToWindows1252(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar ch : text)
        bytes.push_back(EncodeChar(ch));
    return bytes;
}

wxString FromWindows1252(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
    {
        unsigned code = static_cast<unsigned char>(byte);
        // Only bytes 0x80 to 0x9F whose slot is non-zero change; every other byte becomes the code
        // point of the same value.
        if (code >= 0x80 && code < 0xA0 && kHighControls[code - 0x80] != 0)
            code = kHighControls[code - 0x80];
        text += wxUniChar(code);
    }
    return text;
}

void CCoverArchiveOut::WriteDword(std::uint32_t value)
{
    // Least significant byte first, so 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void CCoverArchiveOut::WriteDouble(double value)
{
    std::uint64_t bits = 0;
    // memcpy copies the double's bit pattern without breaking aliasing rules; writing the low half
    // first gives eight little-endian bytes that ReadDouble joins again.
    std::memcpy(&bits, &value, sizeof bits);
    WriteDword(static_cast<std::uint32_t>(bits));
    WriteDword(static_cast<std::uint32_t>(bits >> 32));
}

void CCoverArchiveOut::WriteString(const wxString& text)
{
    std::string bytes = ToWindows1252(text);
    std::size_t n = bytes.size();
    // Below 255 the length is a single byte. Up to 0xFFFD it is 0xFF followed by two little-endian
    // bytes, so 300 gives FF 2C 01. From 0xFFFE it is FF FF FF followed by a dword, and ReadString
    // reads 0xFFFF as that marker.
    if (n < 0xFF)
        WriteByte(static_cast<std::uint8_t>(n));
    else
    {
        WriteByte(0xFF);
        if (n < 0xFFFE)
        {
            WriteByte(static_cast<std::uint8_t>(n & 0xFF));
            WriteByte(static_cast<std::uint8_t>(n >> 8));
        }
        else
        {
            WriteByte(0xFF);
            WriteByte(0xFF);
            WriteDword(static_cast<std::uint32_t>(n));
        }
    }
    m_bytes += bytes;
}

const char* CCoverArchiveIn::Take(std::size_t count)
{
    // Comparing with BytesLeft, rather than adding count to m_pos, keeps a huge count from
    // wrapping around.
    if (count > BytesLeft())
        throw CCoverArchiveError("unexpected end of the layout file");
    const char* at = m_bytes.data() + m_pos;
    m_pos += count;
    return at;
}

std::uint32_t CCoverArchiveIn::ReadDword()
{
    const unsigned char* at = reinterpret_cast<const unsigned char*>(Take(4));
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint8_t CCoverArchiveIn::ReadByte()
{
    return static_cast<std::uint8_t>(*Take(1));
}

double CCoverArchiveIn::ReadDouble()
{
    std::uint64_t low = ReadDword();
    std::uint64_t high = ReadDword();
    std::uint64_t bits = low | high << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

wxString CCoverArchiveIn::ReadString()
{
    std::size_t n = ReadByte();
    if (n == 0xFF)
    {
        n = ReadByte();
        n |= static_cast<std::size_t>(ReadByte()) << 8;
        if (n == 0xFFFF)
            n = ReadDword();
    }
    const char* at = Take(n); // checks the length against the bytes left
    return FromWindows1252(std::string(at, n));
}

void CCoverArchiveIn::Skip(std::size_t count)
{
    Take(count);
}

void CCoverArchiveIn::CheckCount(std::uint32_t count, std::size_t minBytes) const
{
    // Dividing avoids overflowing count times minBytes: with 10 bytes left and minBytes 4, a count
    // of 3 throws. A minBytes of 0 skips the check.
    if (minBytes != 0 && count > BytesLeft() / minBytes)
        throw CCoverArchiveError("a count of the layout file exceeds its length");
}
