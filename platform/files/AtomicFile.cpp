#include "files/AtomicFile.h"

#include "files/OpenFileLock.h"

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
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
constexpr size_t kMarkDigits = 12;
// The one file made from a temporary that goes with it (a copy's).
const char* const kPartSuffix = ".part";

wxString ReadFirstLine(const char* path)
{
    char line[128] = {};
    FILE* file = std::fopen(path, "r");
    if (!file)
        return wxString();
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read ? wxString(line).Trim() : wxString();
}

// Names this boot of this machine and the process-id namespace of this
// process (a container has its own): where a pid means the same process.
// Computed anew each time, since a forked child may enter another namespace.
wxString MachineMark()
{
    char ns[64] = {};
    const ssize_t length = readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
    const wxString boot = ReadFirstLine("/proc/sys/kernel/random/boot_id");
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string text =
        (boot + "|" + wxString(ns, length > 0 ? static_cast<size_t>(length) : 0) + "|" + host).ToStdString(wxConvUTF8);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return wxString::Format("%012llx", static_cast<unsigned long long>(hash & 0xFFFFFFFFFFFFull));
}

bool IsRandomPart(const wxString& text)
{
    if (text.length() != kRandomPart)
        return false;
    for (wxUniChar c : text)
    {
        if (!c.IsAscii() || !std::isalnum(static_cast<unsigned char>(c.GetValue())))
            return false;
    }
    return true;
}

bool IsNumber(const wxString& text)
{
    return !text.empty() && text.length() <= kPidDigits && text.find_first_not_of("0123456789") == wxString::npos;
}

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

// The process id in the whole tail "<mark>-<pid>-XXXXXX" or
// "<mark>-<pid>-XXXXXX.part" when mark is this machine's; 0 for any other
// tail, a temporary of another machine or namespace among them.
long OwnerOf(wxString tail, const wxString& mark)
{
    tail.EndsWith(kPartSuffix, &tail);
    const wxArrayString parts = wxSplit(tail, '-', '\0');
    unsigned long pid = 0;
    if (parts.size() != 3 || parts[0] != mark || !IsNumber(parts[1]) || !IsRandomPart(parts[2]) ||
        !parts[1].ToULong(&pid))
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
    // The temporary's name is a dot, the target's name, the mark,
    // "-<machine>-<pid>-" and six random characters. A target name near the
    // folder's limit (names of CJK characters get there) is cut at a
    // character's end to leave room.
    const wxFileName name(target);
    const std::string bytes = name.GetFullName().ToStdString(wxConvFile);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    long limit = pathconf(folder.fn_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    const size_t added = std::strlen(".") + std::strlen(kTempMark) + std::strlen("---") + kMarkDigits + kPidDigits +
                         kRandomPart + kTempSuffixRoom;
    if (bytes.size() + added <= static_cast<size_t>(limit))
        return wxFileName(name.GetPath(), "." + name.GetFullName() + kTempMark).GetFullPath();
    size_t keep = limit > static_cast<long>(added) ? static_cast<size_t>(limit) - added : 0;
    while (keep > 0 && (static_cast<unsigned char>(bytes[keep]) & 0xC0) == 0x80)
        --keep; // not inside a UTF-8 character
    const wxString cut(bytes.substr(0, keep).c_str(), wxConvFile);
    return wxFileName(name.GetPath(), "." + cut + kTempMark).GetFullPath();
}

wxString CreateOwnTempFile(const wxString& prefix, TempAccess access)
{
    // Made with open(2) rather than mkstemp(3), whose file is the owner's
    // only: the rights of a new file come from the umask then.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    const mode_t mode = access == TempAccess::OwnerOnly ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string letters;
        for (size_t i = 0; i < kRandomPart; ++i)
            letters += kLetters[pick(random)];
        const std::string name = OwnTempFileName(prefix, static_cast<long>(getpid()), letters).ToStdString(wxConvFile);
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

wxString OwnTempFileName(const wxString& prefix, long pid, const wxString& random)
{
    return wxString::Format("%s-%s-%ld-%s", prefix, MachineMark(), pid, random);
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
    const wxString mark = MachineMark();
    wxString name;
    for (bool more = dir.GetFirst(&name, start + "*", wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
    {
        // The folder listing's pattern knows wildcards; the name may hold some.
        if (!name.StartsWith(start))
            continue;
        long pid = OwnerOf(name.Mid(start.length()), mark);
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
    const wxString tempMark = wxString(kTempMark) + "-";
    const wxString machine = MachineMark();
    wxString name;
    for (bool more = dir.GetFirst(&name, ".*" + tempMark + "*", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        // The whole name is checked: a dot, a name, the mark and this
        // machine's tail.
        const size_t at = name.rfind(tempMark);
        if (!name.StartsWith(".") || at == wxString::npos || at < 2)
            continue;
        const long pid = OwnerOf(name.Mid(at + tempMark.length()), machine);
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
    // A layout or list saved over a catalog in use would pull it from under
    // its holder, here or in another instance, and lose what it stores.
    if (IsInUse(target))
    {
        if (error)
            *error = wxSysErrorMsgStr(EBUSY);
        return false;
    }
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
