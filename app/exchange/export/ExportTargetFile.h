#pragma once

// The file an export writes, made as a temporary file beside the target and
// renamed over it only when every byte reached the disk: a failed or
// cancelled export leaves the target as it was (or absent). Temporary files
// that a killed export left in the folder are removed by the next one there.
// A file this process holds open (the open catalog above all) or that
// another instance marks as its open catalog is never a target.

#include <wx/string.h>

#include <cstdio>
#include <string>

class CExportTargetFile
{
public:
    CExportTargetFile() = default;
    ~CExportTargetFile() { Discard(); }
    CExportTargetFile(const CExportTargetFile&) = delete;
    CExportTargetFile& operator=(const CExportTargetFile&) = delete;

    // Makes the temporary file; false when the target cannot be written (no
    // name, a folder, a missing or read-only folder, a read-only file, a
    // file the program or another instance of it holds open).
    bool Create(const wxString& path);
    // True when path names a file that Create would take and Commit replace:
    // the file the user is asked about before an export.
    static bool WouldReplace(const wxString& path);
    // After a failed Create: the target is a file the program (this
    // instance or another) holds open.
    bool IsTargetInUse() const { return m_bInUse; }
    // Appends bytes; false (and every later call false) once a write failed.
    bool Write(const std::string& bytes);
    // Flushes, syncs and renames the temporary file over the target; false
    // when any step failed, the temporary file then being removed.
    bool Commit();
    // Removes the temporary file; the target stays untouched.
    void Discard();

private:
    wxString m_strTarget;
    wxString m_strTemporary;
    FILE* m_pFile = nullptr;
    bool m_bFailed = false;
    bool m_bInUse = false;
};
