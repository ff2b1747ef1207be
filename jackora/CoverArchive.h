#pragma once

// The byte encodings of a cover layout file: little-endian numbers and
// length-prefixed Windows-1252 strings. The writer fills a buffer; the reader
// reads one and throws CCoverArchiveError when the bytes run out, so that a
// cut or damaged file never reads past its end.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

class CCoverArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CCoverArchiveOut
{
public:
    void WriteDword(std::uint32_t value);
    void WriteInt(std::int32_t value) { WriteDword(static_cast<std::uint32_t>(value)); }
    void WriteByte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void WriteDouble(double value);
    void WriteString(const wxString& text);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

class CCoverArchiveIn
{
public:
    explicit CCoverArchiveIn(const std::string& bytes) : m_bytes(bytes) {}

    std::uint32_t ReadDword();
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadDword()); }
    std::uint8_t ReadByte();
    double ReadDouble();
    wxString ReadString();
    void Skip(std::size_t count);

    std::size_t BytesLeft() const { return m_bytes.size() - m_pos; }
    // Throws unless count records of at least minBytes each can still follow.
    void CheckCount(std::uint32_t count, std::size_t minBytes) const;

private:
    const char* Take(std::size_t count);

    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

// Windows-1252, the layout file's code page; characters it lacks become '?'.
std::string ToWindows1252(const wxString& text);
wxString FromWindows1252(const std::string& bytes);
