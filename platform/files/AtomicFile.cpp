#include "files/AtomicFile.h"

#include "files/OpenFileLock.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{
constexpr size_t kRandomPart = 6;
const char* const kTempMark = ".mel-tmp";
// The most digits a process id has (pid_max is at most 2^22).
constexpr size_t kPidDigits = 7;

mode_t CurrentUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Keeps the access rights of the file being replaced.
void TakeModeOf(const wxString& existing, const wxString& file, bool keepPrivate)
{
    struct stat info
    {
    };
    if (keepPrivate)
        chmod(file.fn_str(), 0600);
    else if (stat(existing.fn_str(), &info) == 0)
        chmod(file.fn_str(), info.st_mode & 07777);
    else
        chmod(file.fn_str(), 0644 & ~CurrentUmask());
}

bool SyncFolderOf(const wxString& path)
{
    wxString folder = wxFileName(path).GetPath();
    int fd = open(folder.empty() ? "." : static_cast<const char*>(folder.fn_str()), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The process id in "<pid>-XXXXXX", also with a suffix of a file made from
// the temporary ("<pid>-XXXXXX.part"); 0 when the tail is not of that form.
long OwnerOf(const wxString& tail)
{
    int dash = tail.Find('-');
    if (dash <= 0)
        return 0;
    const size_t end = static_cast<size_t>(dash) + 1 + kRandomPart;
    if (tail.length() < end || (tail.length() > end && tail[end] != '.'))
        return 0;
    unsigned long pid = 0;
    if (!tail.Left(dash).ToULong(&pid) || tail.Left(dash).find_first_not_of("0123456789") != wxString::npos)
        return 0;
    return static_cast<long>(pid);
}

bool ProcessIsGone(long pid)
{
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
bool ReplaceWith(const wxString& temp, const wxString& target, bool keepPrivate, wxString* error)
{
    TakeModeOf(target, temp, keepPrivate);
    if (!SyncFile(temp) || rename(temp.fn_str(), target.fn_str()) != 0)
    {
        if (error)
            *error = wxSysErrorMsgStr();
        unlink(temp.fn_str());
        return false;
    }
    // The rename itself reaches the disc with the folder.
    SyncFolderOf(target);
    return true;
}



// Removes path when it is a plain file of this user (never a link or
// somebody else's file).
void RemoveOwnPlainFile(const wxString& path)
{
    struct stat info
    {
    };
    if (lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid())
        unlink(path.fn_str());
}
} // namespace

wxString TempPrefixBeside(const wxString& target)
{
    // The temporary's name is the target's, the mark, "-<pid>-" and six
    // random characters. A target name near the folder's limit (names of
    // CJK characters get there) is cut at a character's end to leave room.
    const wxFileName name(target);
    const std::string bytes = name.GetFullName().ToStdString(wxConvFile);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    long limit = pathconf(folder.fn_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    const size_t added = std::strlen(kTempMark) + std::strlen("--") + kPidDigits + kRandomPart + kTempSuffixRoom;
    if (bytes.size() + added <= static_cast<size_t>(limit))
        return target + kTempMark;
    size_t keep = limit > static_cast<long>(added) ? static_cast<size_t>(limit) - added : 0;
    while (keep > 0 && (static_cast<unsigned char>(bytes[keep]) & 0xC0) == 0x80)
        --keep; // not inside a UTF-8 character
    const wxString cut(bytes.substr(0, keep).c_str(), wxConvFile);
    return wxFileName(name.GetPath(), cut + kTempMark).GetFullPath();
}

wxString CreateOwnTempFile(const wxString& prefix, TempAccess access)
{
    // Made with open(2) rather than mkstemp(3), whose file is the owner's
    // only: the rights of a new file come from the umask then.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    const mode_t mode = access == TempAccess::OwnerOnly ? 0600 : 0666;
    const std::string start = wxString::Format("%s-%ld-", prefix, static_cast<long>(getpid())).ToStdString(wxConvFile);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string name = start;
        for (size_t i = 0; i < kRandomPart; ++i)
            name += kLetters[pick(random)];
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
        {
            close(fd);
            return wxString(name.c_str(), wxConvFile);
        }
        if (errno != EEXIST)
            break;
    }
    return wxString();
}

wxString CreateOwnTempFileBeside(const wxString& target, TempAccess access)
{
    return CreateOwnTempFile(TempPrefixBeside(target), access);
}

void RemoveStaleTempFiles(const wxString& prefix)
{
    wxFileName pattern(prefix);
    wxString folder = pattern.GetPath().empty() ? wxString(".") : pattern.GetPath();
    wxString start = pattern.GetFullName() + "-";
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, start + "*", wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
    {
        // The folder listing's pattern knows wildcards; the name may hold some.
        if (!name.StartsWith(start))
            continue;
        long pid = OwnerOf(name.Mid(start.length()));
        if (pid <= 0 || !ProcessIsGone(pid))
            continue;
        RemoveOwnPlainFile(wxFileName(folder, name).GetFullPath());
    }
}

void RemoveStaleTempFilesBeside(const wxString& target)
{
    const wxString folder = wxFileName(target).GetPath().empty() ? wxString(".") : wxFileName(target).GetPath();
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    const wxString mark = wxString(kTempMark) + "-";
    wxString name;
    for (bool more = dir.GetFirst(&name, "*" + mark + "*", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        const size_t at = name.rfind(mark);
        if (at == wxString::npos)
            continue;
        const long pid = OwnerOf(name.Mid(at + mark.length()));
        if (pid > 0 && ProcessIsGone(pid))
            RemoveOwnPlainFile(wxFileName(folder, name).GetFullPath());
    }
}

bool IsOpenInThisProcess(const wxString& path)
{
    struct stat wanted
    {
    };
    if (path.empty() || stat(path.fn_str(), &wanted) != 0)
        return false;
    wxDir fds("/proc/self/fd");
    if (!fds.IsOpened())
        return false;
    wxString name;
    for (bool more = fds.GetFirst(&name); more; more = fds.GetNext(&name))
    {
        struct stat open
        {
        };
        const wxString link = "/proc/self/fd/" + name;
        if (stat(link.fn_str(), &open) == 0 && open.st_dev == wanted.st_dev && open.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

bool SyncFile(const wxString& path)
{
    int fd = open(path.fn_str(), O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

bool ReplaceWithTempFile(const wxString& temp, const wxString& target, wxString* error)
{
    // Every copy, compact and new catalog ends here, so none replaces a file in use.
    if (IsInUse(target))
    {
        if (error)
            *error = wxSysErrorMsgStr(EBUSY);
        unlink(temp.fn_str());
        return false;
    }
    return ReplaceWith(temp, target, false, error);
}

bool WriteFileAtomically(const wxString& target, const std::string& bytes, bool keepPrivate, wxString* error)
{
    const wxString prefix = TempPrefixBeside(target);
    RemoveStaleTempFilesBeside(target);
    wxString temp = CreateOwnTempFile(prefix);
    if (temp.empty())
    {
        if (error)
            *error = wxSysErrorMsgStr();
        return false;
    }
    int fd = open(temp.fn_str(), O_WRONLY | O_TRUNC);
    bool written = fd >= 0 && WriteAll(fd, bytes);
    if (fd >= 0 && close(fd) != 0)
        written = false;
    if (!written)
    {
        if (error)
            *error = wxSysErrorMsgStr();
        unlink(temp.fn_str());
        return false;
    }
    return ReplaceWith(temp, target, keepPrivate, error);
}

} // namespace files
