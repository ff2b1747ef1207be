/*
 * Marks each running instance with a uniquely named file in the marks folder, held by an exclusive
 * flock for as long as its descriptor stays open. Acquire creates and locks this holder's file,
 * Release unlinks and unlocks it, and AnyInstanceHeld probes every mark with a non-blocking shared
 * lock, removing those nobody locks. Folder resolves the folder lazily and caches it, so each
 * method calls it before reading m_folder.
 */
#include "ipc/InstanceHold.h"

#include "ipc/RuntimeDir.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ipc
{
namespace
{
constexpr const char* kMarkPrefix = "instance-";

// True when another open file description holds the lock of the file.
bool IsLocked(const wxString& path)
{
    // O_NOFOLLOW refuses a symlink named like a mark, and any file that cannot be opened counts as
    // not held, so the sweep removes it.
    int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return locked;
}
} // namespace

CInstanceHold::CInstanceHold(const wxString& folder) : m_folder(folder)
{
}

const wxString& CInstanceHold::Folder() const
{
    if (m_folder.empty())
    {
        wxString runtime = PrivateRuntimeDir();
        // An empty result leaves m_folder empty, so the next call tries again.
        if (!runtime.empty())
            m_folder = runtime + "/instances";
    }
    return m_folder;
}

CInstanceHold::~CInstanceHold()
{
    Release();
}

bool CInstanceHold::AnyInstanceHeld() const
{
    if (m_fd >= 0)
        return true;
    wxDir dir;
    // Folder() runs first in this condition, which fills m_folder before the later tests read it.
    if (Folder().empty() || !wxDir::Exists(m_folder) || !dir.Open(m_folder))
        return false;
    bool held = false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(kMarkPrefix) + "*", wxDIR_FILES); more; more = dir.GetNext(&name))
    {
        wxString path = m_folder + "/" + name;
        if (IsLocked(path))
            held = true;
        else
            wxRemoveFile(path); // left by a process that ended without releasing
    }
    return held;
}

bool CInstanceHold::Acquire()
{
    if (m_fd >= 0)
        return true;
    if (Folder().empty() || !EnsurePrivateDir(m_folder))
        return false;
    std::string pattern = (m_folder + "/" + kMarkPrefix + "XXXXXX").ToStdString(wxConvFile);
    // mkostemp writes the chosen name over the XXXXXX in pattern, which is why the file name is
    // read back from pattern below.
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    m_fd = fd;
    m_file = wxString(pattern.c_str(), wxConvFile);
    return true;
}

void CInstanceHold::Release()
{
    if (m_fd < 0)
        return;
    // The name goes before the lock, so no other look finds this mark still present but unlocked.
    unlink(m_file.fn_str());
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
    m_file.clear();
}
} // namespace ipc
