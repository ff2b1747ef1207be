/*
 * Creates and checks the per-user private folder: PrivateRuntimeDir picks the base path, and
 * EnsurePrivateDir creates it with mode 0700 and accepts it only as a real directory of this user
 * with no group or other bits.
 */
#include "ipc/RuntimeDir.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc
{
bool EnsurePrivateDir(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    if (mkdir(name, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {
    };
    // lstat rather than stat, so a symlink fails S_ISDIR and is refused even when it points to a
    // proper folder.
    if (lstat(name, &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

wxString PrivateRuntimeDir()
{
    wxString base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && wxDirExists(runtime))
        base = wxString(runtime, wxConvFile) + "/melvora-2001";
    else
        base = wxFileName::GetTempDir() + wxString::Format("/melvora-2001-%lu", static_cast<unsigned long>(getuid()));
    return EnsurePrivateDir(base) ? base : wxString();
}
} // namespace ipc
