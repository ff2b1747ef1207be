#include "files/OpenFileLock.h"

#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

namespace files
{
namespace
{
struct SHeldFile
{
    int fd = -1;
    int holders = 0;
};

using FileKey = std::pair<unsigned long long, unsigned long long>;

// The files this process marks, by device and inode; workers open
// catalogs too, so the table is shared under a mutex.
std::mutex& TableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<FileKey, SHeldFile>& Table()
{
    static std::map<FileKey, SHeldFile> table;
    return table;
}
} // namespace

bool COpenFileLock::Acquire(const wxString& path)
{
    Release();
    struct stat info
    {
    };
    if (stat(path.fn_str(), &info) != 0)
        return false;
    const FileKey key(info.st_dev, info.st_ino);
    std::lock_guard<std::mutex> guard(TableMutex());
    auto found = Table().find(key);
    if (found == Table().end())
    {
        const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        // A process that looks whether the file is held takes its lock alone
        // for a moment.
        for (int attempt = 0; attempt < 50 && flock(fd, LOCK_SH | LOCK_NB) != 0; ++attempt)
            usleep(1000);
        // Kept even without its lock: closing it would drop the locks the
        // process's database connections hold on the file.
        found = Table().emplace(key, SHeldFile{fd, 0}).first;
    }
    ++found->second.holders;
    m_device = key.first;
    m_inode = key.second;
    m_bHeld = true;
    return true;
}

void COpenFileLock::Release()
{
    if (!m_bHeld)
        return;
    m_bHeld = false;
    std::lock_guard<std::mutex> guard(TableMutex());
    const auto found = Table().find(FileKey(m_device, m_inode));
    if (found == Table().end() || --found->second.holders > 0)
        return;
    flock(found->second.fd, LOCK_UN);
    close(found->second.fd);
    Table().erase(found);
}

bool IsHeldOpenElsewhere(const wxString& path)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool IsInUse(const wxString& path)
{
    // Our own descriptors first: looking at the mark would drop our locks.
    return IsOpenInThisProcess(path) || IsHeldOpenElsewhere(path);
}
} // namespace files
