/*
 * Writes an export into a temporary file made beside the target and renames it over the target
 * only in Commit, so a failed or abandoned export leaves the target as it was. Create checks the
 * path, turns away a file in use or read-only, removes stale temporaries and opens a new one for
 * binary writing. Write appends and keeps the first failure. Commit flushes, closes and replaces.
 * Discard closes and deletes the temporary. Create must come first: with no open file, Write and
 * Commit return false.
 */
#include "exchange/export/ExportTargetFile.h"

#include "files/AtomicFile.h"
#include "files/OpenFileLock.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// The target's full path; empty when path names no file (empty, a folder).
wxString ExportTargetFullPath(const wxString& path)
{
    wxFileName target(path);
    // A path with no name part, such as a folder path ending in a separator, gives an empty result
    // here.
    if (path.empty() || wxDirExists(path) || !target.HasName())
        return wxString();
    target.MakeAbsolute();
    return target.GetFullPath();
}
} // namespace

bool CExportTargetFile::WouldReplace(const wxString& path)
{
    // Silences wx's own error messages for these checks; only the bool answer matters.
    wxLogNull quiet;
    const wxString target = ExportTargetFullPath(path);
    return !target.empty() && wxFileName::FileExists(target) && wxFileName::IsFileWritable(target) &&
           !files::IsInUse(target);
}

bool CExportTargetFile::Create(const wxString& path)
{
    // Discard first, so a repeated Create closes and removes the temporary of the earlier one.
    Discard();
    // Reset, so IsTargetInUse describes only this call.
    m_bInUse = false;
    wxLogNull quiet; // the caller tells the user, naming the file
    const wxString full = ExportTargetFullPath(path);
    if (full.empty())
        return false;
    wxFileName target(full);
    if (files::IsInUse(full))
    {
        m_bInUse = true;
        return false;
    }
    // A read-only file is not replaced behind its owner's back.
    if (target.FileExists() && !target.IsFileWritable())
        return false;
    files::RemoveStaleTempFilesBeside(target.GetFullPath());
    const wxString temporary = files::CreateOwnTempFile(files::TempPrefixBeside(target.GetFullPath()));
    if (temporary.empty())
        return false;
    // The temporary made above is opened again for stdio writing; if that fails it is deleted, so
    // no empty temporary stays behind.
    m_pFile = std::fopen(temporary.fn_str(), "wb");
    if (!m_pFile)
    {
        wxRemoveFile(temporary);
        return false;
    }
    m_strTarget = target.GetFullPath();
    m_strTemporary = temporary;
    m_bFailed = false;
    return true;
}

bool CExportTargetFile::Write(const std::string& bytes)
{
    if (!m_pFile || m_bFailed)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) != bytes.size())
        m_bFailed = true;
    return !m_bFailed;
}

bool CExportTargetFile::Commit()
{
    if (!m_pFile)
        return false;
    // fclose runs even after a failed write or flush, so the handle is always released; its result
    // counts too, since buffered bytes may reach the file only then.
    bool written = !m_bFailed && std::fflush(m_pFile) == 0;
    written = std::fclose(m_pFile) == 0 && written;
    m_pFile = nullptr;
    // The target is replaced only when every write, the flush and the close succeeded.
    written = written && files::ReplaceWithTempFile(m_strTemporary, m_strTarget);
    if (!written)
        Discard();
    // After a successful replace the name is cleared, so the destructor's Discard cannot delete
    // the file now standing at the target.
    m_strTemporary.clear();
    return written;
}

void CExportTargetFile::Discard()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    if (!m_strTemporary.empty())
    {
        wxLogNull quiet;
        wxRemoveFile(m_strTemporary);
    }
    m_strTemporary.clear();
}
