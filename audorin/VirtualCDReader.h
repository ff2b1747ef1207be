#pragma once

// Reads a virtual-CD list on a thread of its own: the file, its header lines
// and its records, so that a long list neither holds up the windows nor has
// to let their events through between its records. The GUI thread watches
// the progress, may cancel, and takes the records once the reading has ended.

#include "VirtualCDItem.h"

#include <wx/string.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class CVirtualCDReader
{
public:
    // Starts reading the list file at path.
    explicit CVirtualCDReader(const wxString& path);
    // Cancels and waits for the thread.
    ~CVirtualCDReader();
    CVirtualCDReader(const CVirtualCDReader&) = delete;
    CVirtualCDReader& operator=(const CVirtualCDReader&) = delete;

    // The reading has ended: at the end of the records, on a file that is
    // no list, or cancelled.
    bool IsDone() const { return m_bDone; }
    // Ends the reading after the record being read.
    void Cancel() { m_bCancel = true; }
    // The number of records the file announces, once its header lines have
    // been read; -1 until then.
    long GetExpected() const { return m_Expected; }
    // How many records have been read, and the file name of the last one.
    int GetCount() const { return m_Count; }
    wxString GetLastFileName() const;
    // Waits for the thread. False when the file could not be read or its
    // header lines are not those of a list.
    bool IsList();
    // The records read; waits for the thread.
    std::vector<CVirtualCDItem> TakeItems();

private:
    void Read(const wxString& path);
    bool ReadHeader(CVirtualCDFile& file);
    void ReadRecords(CVirtualCDFile& file);
    void Join();

    std::vector<CVirtualCDItem> m_Items;
    bool m_bList = false;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bCancel{false};
    std::atomic<long> m_Expected{-1};
    std::atomic<int> m_Count{0};
    mutable std::mutex m_NameLock;
    wxString m_LastFileName;
    std::thread m_Thread;
};
