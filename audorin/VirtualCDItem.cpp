#include "VirtualCDItem.h"

#include "OutsideText.h"

#include <wx/file.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// A number the C run-time way: leading blanks, an optional sign, digits up
// to the first other character; 0 without digits.
long LeadingNumber(const wxString& text)
{
    return std::strtol(text.utf8_str(), nullptr, 10);
}

// A length as a time line of signed 32-bit milliseconds can hold it.
uint32_t LengthFromFile(long value)
{
    if (value < 0)
        return 0;
    return static_cast<uint32_t>(std::min<long>(value, INT32_MAX));
}

// A line break inside a text would end the record early when it is read
// back, so texts are kept on one line.
wxString OneLine(wxString text)
{
    text.Replace("\r\n", " ");
    text.Replace("\r", " ");
    text.Replace("\n", " ");
    return text;
}
} // namespace

bool CVirtualCDFile::Open(const wxString& path)
{
    m_text.clear();
    m_next = 0;
    // Opened without waiting (a pipe would block) and checked on the open
    // file, so what is read is what was checked.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    wxFile file(fd);
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes)
        return false;
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    // A file that grew meanwhile is read as far as it was checked.
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    m_text = DecodeOutsideText(bytes);
    return true;
}

bool CVirtualCDFile::ReadLine(wxString& line)
{
    if (m_next >= m_text.length())
        return false;
    size_t end = m_text.find('\n', m_next);
    if (end == wxString::npos)
        end = m_text.length();
    line = m_text.substr(m_next, end - m_next);
    if (line.EndsWith("\r"))
        line.RemoveLast();
    m_next = end + 1;
    return true;
}

bool CVirtualCDItem::ReadKeyValue(CVirtualCDFile& file, const wxString& key, wxString& value)
{
    wxString line;
    if (!file.ReadLine(line))
        return false;
    const size_t equals = line.find('=');
    if (equals == wxString::npos || equals == 0)
        return false;
    value = line.substr(equals + 1);
    return line.substr(0, equals) == key;
}

bool CVirtualCDItem::Read(CVirtualCDFile& file)
{
    wxString value;
    if (!ReadKeyValue(file, "PARAMS", value))
        return false;
    m_Option1 = static_cast<uint32_t>(LeadingNumber(value));
    const size_t comma = value.find(',');
    m_Option2 = static_cast<uint32_t>(LeadingNumber(comma == wxString::npos ? value : value.substr(comma + 1)));
    if (!ReadKeyValue(file, "LENGTH", value))
        return false;
    m_Length = LengthFromFile(LeadingNumber(value));
    if (!ReadKeyValue(file, "FILENAME", m_FileName))
        return false;
    if (!ReadKeyValue(file, "ARTIST", m_Artist))
        return false;
    return ReadKeyValue(file, "TITLE", m_Title);
}

wxString CVirtualCDItem::Format() const
{
    return wxString::Format("PARAMS=%d, %d\nLENGTH=%d\nFILENAME=%s\nARTIST=%s\nTITLE=%s\n", static_cast<int>(m_Option1),
                            static_cast<int>(m_Option2), static_cast<int>(m_Length), OneLine(m_FileName),
                            OneLine(m_Artist), OneLine(m_Title));
}
