#pragma once

// Files replaced whole: the new content goes into a temporary file of ours
// beside the target, is synced to the disc and renamed over the target with
// rename(2), so a crash leaves either the old or the new file, never none.
// Temporary files are named "<prefix>-<mark>-<pid>-XXXXXX" (a file made from
// one, a copy's ".part", adds that suffix). The mark names this machine's
// boot and process-id namespace: only there does the pid say whether the
// writer still runs. A temporary of this mark whose process is gone was left
// by a crash or a kill and is removed by the next run of the same work; one
// of another mark (a container, another computer writing into a shared
// folder) is never touched. Beside a target the prefix starts with a dot, a
// name form users do not pick. Every temporary of the program is made here.

#include <wx/string.h>

#include <cstddef>
#include <string>

namespace files
{

// Who may read a new temporary file.
enum class TempAccess
{
    OwnerOnly, // settings, catalogs, exports until they are in place
    AsNewFile, // it becomes a file of the user's (a recording): the rights any new file gets
};

// Creates a new, empty file "<prefix>-<pid>-XXXXXX"; empty when none could
// be made.
wxString CreateOwnTempFile(const wxString& prefix, TempAccess access = TempAccess::OwnerOnly);
// The name CreateOwnTempFile gives for process pid of this machine and
// namespace, with random the six random characters.
wxString OwnTempFileName(const wxString& prefix, long pid, const wxString& random);
// The prefix for temporary files beside target (same folder, same file
// system). It leaves room for a suffix of up to kTempSuffixRoom bytes.
wxString TempPrefixBeside(const wxString& target);
inline constexpr std::size_t kTempSuffixRoom = 8;
// CreateOwnTempFile with the prefix beside target.
wxString CreateOwnTempFileBeside(const wxString& target, TempAccess access = TempAccess::OwnerOnly);
// Removes temporary files of this prefix left by processes that are gone.
void RemoveStaleTempFiles(const wxString& prefix);
// Removes the temporary files that processes now gone left beside any file
// of target's folder (made with TempPrefixBeside); target may be the folder
// itself, given with a trailing separator.
void RemoveStaleTempFilesBeside(const wxString& target);

// True when this process holds the file open (the same file by device and
// inode, whatever name or link reaches it): replacing it would pull it away
// from under whoever uses it, a catalog above all.
bool IsOpenInThisProcess(const wxString& path);

// Flushes a file's content to the disc.
bool SyncFile(const wxString& path);
// Syncs temp and renames it over target; the target keeps its access rights
// (a new one gets the usual rights of a new file). A target in use (IsInUse:
// a catalog open here or in another instance) is refused. On failure temp is
// removed and error (when given) holds the reason.
bool ReplaceWithTempFile(const wxString& temp, const wxString& target, wxString* error = nullptr);
// Writes bytes to target the same way, and refuses a target in use the same
// way: every file the program writes whole (layouts, lists, settings) comes
// here. keepPrivate leaves the file readable for this user only (settings).
bool WriteFileAtomically(const wxString& target, const std::string& bytes, bool keepPrivate = false,
                         wxString* error = nullptr);

} // namespace files
