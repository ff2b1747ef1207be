#include "VirtualCDReader.h"

#include <wx/filefn.h>

CVirtualCDReader::CVirtualCDReader(std::unique_ptr<CVirtualCDFile> file) : m_pFile(std::move(file))
{
    m_Thread = std::thread([this] { Read(); });
}

CVirtualCDReader::~CVirtualCDReader()
{
    Cancel();
    if (m_Thread.joinable())
        m_Thread.join();
}

void CVirtualCDReader::Read()
{
    CVirtualCDItem item;
    while (!m_bCancel && item.Read(*m_pFile))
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
    m_bDone = true;
}

wxString CVirtualCDReader::GetLastFileName() const
{
    const std::lock_guard<std::mutex> lock(m_NameLock);
    // A copy of its own: the reading thread goes on with the original.
    return wxString(m_LastFileName.wc_str());
}

std::vector<CVirtualCDItem> CVirtualCDReader::TakeItems()
{
    if (m_Thread.joinable())
        m_Thread.join();
    return std::move(m_Items);
}
