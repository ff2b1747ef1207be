#pragma once

// Reads the records of a virtual-CD list on a thread of its own, so that a
// long list neither holds up the windows nor has to let their events through
// between its records. The GUI thread watches the progress, may cancel, and
// takes the records once the reading has ended.

#include "VirtualCDItem.h"

#include <wx/string.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CVirtualCDReader
{
public:
    // Starts reading the records that follow the file's header lines.
    explicit CVirtualCDReader(std::unique_ptr<CVirtualCDFile> file);
    // Cancels and waits for the thread.
    ~CVirtualCDReader();
    CVirtualCDReader(const CVirtualCDReader&) = delete;
    CVirtualCDReader& operator=(const CVirtualCDReader&) = delete;

    // The reading has ended: at the end of the records, or cancelled.
    bool IsDone() const { return m_bDone; }
    // Ends the reading after the record being read.
    void Cancel() { m_bCancel = true; }
    // How many records have been read, and the file name of the last one.
    int GetCount() const { return m_Count; }
    wxString GetLastFileName() const;
    // The records read, once the thread has ended: waits for it.
    std::vector<CVirtualCDItem> TakeItems();

private:
    void Read();

    std::unique_ptr<CVirtualCDFile> m_pFile;
    std::vector<CVirtualCDItem> m_Items;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bCancel{false};
    std::atomic<int> m_Count{0};
    mutable std::mutex m_NameLock;
    wxString m_LastFileName;
    std::thread m_Thread;
};
