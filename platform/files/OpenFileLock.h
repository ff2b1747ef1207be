#pragma once

// The mark that a program holds a file open for its work (a catalog above
// all): a shared advisory lock (flock) on the file, held while any holder in
// the process has it open. Other processes see the mark; a process that
// ended has let it go. One descriptor per file and process carries the
// lock and is closed only when the last holder lets go, since closing a
// descriptor of a file drops every POSIX lock the process holds on it (the
// database's own among them).

#include <wx/string.h>

namespace files
{
class COpenFileLock
{
public:
    COpenFileLock() = default;
    ~COpenFileLock() { Release(); }
    COpenFileLock(const COpenFileLock&) = delete;
    COpenFileLock& operator=(const COpenFileLock&) = delete;

    // Marks path as held open by this holder; false when the file cannot
    // be opened (the work then goes on unmarked).
    bool Acquire(const wxString& path);
    void Release();
    bool IsHeld() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};

// True when some process holds path marked open. Call it only for files
// this process does not hold open itself: opening and closing the file to
// look would drop this process's own locks on it.
bool IsHeldOpenElsewhere(const wxString& path);

// True when path is in use: open in this process (any descriptor on it) or
// marked open by another process. Such a file must not be replaced: its
// holder would go on working on the unlinked old file and lose that work.
bool IsInUse(const wxString& path);
} // namespace files
