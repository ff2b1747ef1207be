/*
 * Reads tips one line at a time from a tips file opened in binary mode and keeps the byte offset
 * of the next tip from one run to the next. The constructor seeks to the stored offset, unless the
 * file's status time differs from the stored one, and then reads the first tip. NextTip reads on
 * and goes back to the start once it reaches the end. The destructor stores the offset where
 * reading stopped. When the file is missing or holds no tip, m_strTip holds a text from the string
 * table instead.
 */
#include "shell/TipFile.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "OutsideText.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace
{
constexpr int kFileNotFound = 603;
constexpr int kReadProblem = 604;
constexpr int kNoTips = 605;
// Lines are read in pieces of at most 999 characters.
constexpr int kLineBuffer = 1000;

// A tip line begins with anything except a blank, a tab, ";", a line end or the end of the string.
bool IsTipLine(const char* line)
{
    return !(line[0] == ' ' || line[0] == '\t' || line[0] == ';' || line[0] == '\n' || line[0] == '\r' ||
             line[0] == '\0');
}
} // namespace

wxString CTipFile::PathFor(const wxString& programDir, bool german)
{
    if (german && wxFileName::FileExists(programDir + kGermanFileName))
        return programDir + kGermanFileName;
    return programDir + kFileName;
}

CTipFile::CTipFile(const wxString& path)
{
    long position = CConfig::ReadGlobalRegistryKeyInt("TipsFilePos", 0);
    // Binary mode keeps the offsets from ftell and fseek plain byte counts, so the stored one
    // still fits the same file next time.
    m_pStream = std::fopen(path.fn_str(), "rb");
    if (!m_pStream)
    {
        m_strTip = get_string(kFileNotFound);
        return;
    }
    // Another file than the one the position belongs to: begin at its start.
    const wxString stamp = TimeStamp();
    if (stamp != CConfig::ReadGlobalRegistryKeyString("TipsTimeStamp", wxString()))
    {
        CConfig::WriteGlobalRegistryKeyString("TipsTimeStamp", stamp);
        position = 0;
    }
    // A negative stored value cannot be a file offset, so it is reported the same way as a failed
    // seek.
    if (position < 0 || std::fseek(m_pStream, position, SEEK_SET) != 0)
        MessageResBox(kReadProblem, wxOK | wxICON_EXCLAMATION);
    else
        NextTip();
}

CTipFile::~CTipFile()
{
    if (!m_pStream)
        return;
    const long position = std::ftell(m_pStream);
    // The offset is stored as an int, so one outside 0..0x7fffffff is not written and the previous
    // value stays.
    if (position >= 0 && position <= 0x7fffffff)
        CConfig::WriteGlobalRegistryKeyInt("TipsFilePos", static_cast<int>(position));
    std::fclose(m_pStream);
}

void CTipFile::NextTip()
{
    wxString tip;
    if (GetNextTipString(tip))
        m_strTip = tip;
    else
        m_strTip = get_string(kNoTips);
}

bool CTipFile::GetNextTipString(wxString& tip)
{
    if (!m_pStream)
        return false;
    char buffer[kLineBuffer];
    bool wrapped = false;
    for (;;)
    {
        // fgets stops after a line end or after 999 characters, whichever comes first, and returns
        // null at the end of the file or on an error.
        if (!std::fgets(buffer, kLineBuffer, m_pStream))
        {
            // A file without a single tip line ends here instead of looping.
            if (wrapped || std::ferror(m_pStream))
                return false;
            // At the first end of file reading goes back to the start once, so the tips before the
            // stored offset come round again.
            wrapped = true;
            if (std::fseek(m_pStream, 0, SEEK_SET) != 0)
            {
                MessageResBox(kReadProblem, wxOK | wxICON_EXCLAMATION);
                return false;
            }
            continue;
        }
        if (!IsTipLine(buffer))
            continue;
        tip = DecodeOutsideText(buffer, std::strlen(buffer));
        // Trim drops trailing white space, including the line end that fgets keeps.
        tip.Trim();
        return true;
    }
}

// The file's status time as the C runtime's calendar text.
wxString CTipFile::TimeStamp() const
{
    struct stat status = {};
    if (fstat(fileno(m_pStream), &status) != 0)
        return wxString();
    // ctime_r writes a fixed-form text that ends in a newline; Trim removes it so the text
    // compares equal to the stored stamp.
    char text[64] = {};
    if (!ctime_r(&status.st_ctime, text))
        return wxString();
    return wxString(text).Trim();
}
