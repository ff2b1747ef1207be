#include "VirtualCDReader.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const char* const kFormatLine = "FMT=mvc1";
} // namespace

CVirtualCDReader::CVirtualCDReader(const wxString& path)
{
    // A copy of its own: the caller's text is not the thread's to share.
    m_Thread = std::thread([this, file = wxString(path.wc_str())] { Read(file); });
}

CVirtualCDReader::~CVirtualCDReader()
{
    Cancel();
    Join();
}

void CVirtualCDReader::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void CVirtualCDReader::Read(const wxString& path)
{
    CVirtualCDFile file;
    // Reading and decoding a long list takes seconds: all of it runs here.
    m_bList = file.Open(path) && ReadHeader(file);
    if (m_bList)
        ReadRecords(file);
    m_bDone = true;
}

// The format line and the count, compared exactly (case counts).
bool CVirtualCDReader::ReadHeader(CVirtualCDFile& file)
{
    wxString first, second;
    if (!file.ReadLine(first) || first != kFormatLine || !file.ReadLine(second) || !second.StartsWith("Count="))
        return false;
    m_Expected = std::max(0L, std::strtol(second.Mid(6).utf8_str(), nullptr, 10));
    return true;
}

void CVirtualCDReader::ReadRecords(CVirtualCDFile& file)
{
    CVirtualCDItem item;
    while (!m_bCancel && item.Read(file))
    {
        // An entry whose file is not there (an unmounted drive) stays in the
        // list, so the next save keeps it. Folders, devices and pipes are no
        // sound files.
        item.m_bMissing = !wxFileExists(item.m_FileName);
        m_Items.push_back(item);
        {
            const std::lock_guard<std::mutex> lock(m_NameLock);
            m_LastFileName = item.m_FileName;
        }
        ++m_Count;
    }
}

wxString CVirtualCDReader::GetLastFileName() const
{
    const std::lock_guard<std::mutex> lock(m_NameLock);
    // A copy of its own: the reading thread goes on with the original.
    return wxString(m_LastFileName.wc_str());
}

bool CVirtualCDReader::IsList()
{
    Join();
    return m_bList;
}

std::vector<CVirtualCDItem> CVirtualCDReader::TakeItems()
{
    Join();
    return std::move(m_Items);
}
