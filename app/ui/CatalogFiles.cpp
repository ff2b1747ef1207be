/*
 * Writes catalog files: copies of an open catalog, compacted rebuilds and repairs, plus helpers
 * for the file dialogs that pick them. Copies and compactions never write the target directly. The
 * new content first goes into a temporary file created beside the target by TempBeside, and
 * files::ReplaceWithTempFile then puts it in the target's place. CopyCatalog fills that file
 * through SQLite's backup interface. CompactCatalog first runs VACUUM INTO a file in the system
 * temporary folder and then copies the result beside the target. RepairCatalog works in place,
 * with an integrity check, a REINDEX and a second check.
 */
#include "ui/CatalogFiles.h"

#include "DataBase.h"
#include "DbConnection.h"
#include "DbStatement.h"
#include "MessageBoxes.h"
#include "files/AtomicFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sqlite3.h>

#include <sys/stat.h>

namespace
{
// A temporary file beside target, so that the rename stays on one file system;
// one a killed run of the same command left there goes first.
wxString TempBeside(const wxString& target)
{
    const wxString prefix = files::TempPrefixBeside(target);
    files::RemoveStaleTempFiles(prefix);
    return files::CreateOwnTempFile(prefix);
}

// Opens file without a create flag, so it must already exist, as the file from TempBeside does.
// All pages are copied in one backup step, and SQLITE_DONE from that step counts as success.
bool BackupInto(sqlite3* source, const wxString& file, wxString* error)
{
    sqlite3* destination = nullptr;
    int rc = sqlite3_open_v2(file.utf8_str(), &destination, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
        if (backup)
        {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        else
            rc = sqlite3_errcode(destination);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the destination's own message
    // is preferred; the generic text for rc is used only when no handle exists.
    if (rc != SQLITE_OK && error)
        *error = destination ? wxString::FromUTF8(sqlite3_errmsg(destination)) : wxString(sqlite3_errstr(rc));
    // A failing close turns a success into a failure but keeps an earlier error code and its text.
    if (sqlite3_close(destination) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_ERROR;
    return rc == SQLITE_OK;
}

// All rows of PRAGMA integrity_check joined; "ok" for a sound file.
wxString IntegrityCheck(CDbConnection& db)
{
    CDbStatement check(db, "PRAGMA integrity_check");
    wxString result;
    while (check.Step())
    {
        if (!result.empty())
            result += "\n";
        // Each row of the check is one finding, so several problems come out as several lines.
        result += check.GetText(0);
    }
    // The fallback text is never "ok", so callers treat a failed or invalid statement as a failed
    // check.
    if (check.Failed() || !check.IsValid())
        return db.ErrorText().empty() ? wxString("integrity check failed") : db.ErrorText();
    return result;
}
} // namespace

bool IsSameFile(const wxString& a, const wxString& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    // If either path does not exist, the result is false, so a target that is still to be created
    // never matches the open catalog.
    if (stat(a.fn_str(), &first) != 0 || stat(b.fn_str(), &second) != 0)
        return false;
    // Comparing device and inode also catches hard links and different spellings of the same path.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool CopyCatalog(const CDbConnection& source, const wxString& target, wxString* error)
{
    if (!source.IsOpen() || target.empty())
    {
        if (error)
            *error = "no catalog";
        return false;
    }
    // Renaming the copy over the open file would leave the connection on the
    // old, unlinked file: everything written afterwards would be lost.
    if (const char* own = sqlite3_db_filename(source.Handle(), "main");
        own && IsSameFile(wxString::FromUTF8(own), target))
    {
        if (error)
            *error = "the target is the catalog itself";
        return false;
    }
    wxString temp = TempBeside(target);
    if (temp.empty())
    {
        if (error)
            *error = wxSysErrorMsgStr();
        return false;
    }
    // On a failed backup the temporary file is removed, and the target has not been touched yet.
    if (!BackupInto(source.Handle(), temp, error))
    {
        wxRemoveFile(temp);
        return false;
    }
    return files::ReplaceWithTempFile(temp, target, error);
}

wxString MakeTempCatalogFile()
{
    // Leftover files with this prefix from killed runs are removed before a new one is made.
    const wxString prefix = wxFileName::GetTempDir() + "/mel";
    files::RemoveStaleTempFiles(prefix);
    return files::CreateOwnTempFile(prefix);
}

bool CompactCatalog(const wxString& source, const wxString& target, wxString& error)
{
    // VACUUM INTO accepts only a target that does not exist or is empty, which the freshly created
    // file is.
    wxString compacted = MakeTempCatalogFile();
    if (compacted.empty())
    {
        error = wxSysErrorMsgStr();
        return false;
    }
    bool ok = false;
    {
        // The scope closes the database before anything replaces target, which may be the source
        // file itself.
        CDataBase db;
        if (!db.Open(source, 1, 0))
            error = db.GetLastError();
        else if (!db.GetConnection().Exec("VACUUM INTO ?", DbValues(compacted)))
            error = db.GetConnection().ErrorText();
        else
            ok = true;
        db.Close();
    }
    if (ok)
    {
        // The compacted file may sit on another file system, so it is copied beside the target for
        // the rename.
        wxString temp = TempBeside(target);
        ok = !temp.empty() && wxCopyFile(compacted, temp, true);
        if (!ok)
        {
            error = wxSysErrorMsgStr();
            if (!temp.empty())
                wxRemoveFile(temp);
        }
        else
            ok = files::ReplaceWithTempFile(temp, target, &error);
    }
    // The compacted file is removed on every path, whether or not the replace succeeded.
    wxRemoveFile(compacted);
    return ok;
}

bool RepairCatalog(const wxString& path, wxString& error)
{
    CDataBase db;
    if (!db.Open(path, 0, 0))
    {
        error = db.GetLastError();
        return false;
    }
    CDbConnection& connection = db.GetConnection();
    wxString result = IntegrityCheck(connection);
    // REINDEX runs only when the first check did not report exactly "ok". A failing REINDEX
    // returns its own error without a second check.
    if (result != "ok")
    {
        if (!connection.Exec("REINDEX"))
        {
            error = connection.ErrorText();
            db.Close();
            return false;
        }
        result = IntegrityCheck(connection);
    }
    db.Close();
    // Anything but the exact text "ok", including several lines of findings, becomes the error.
    if (result == "ok")
        return true;
    error = result;
    return false;
}

wxString FileDialogFilter(const wxString& filter)
{
    wxString result = filter;
    // Drops every trailing bar, e.g. "Text|*.mvk||" becomes "Text|*.mvk".
    while (result.EndsWith("|"))
        result.RemoveLast();
    return result;
}

wxString GetDialogPath(const wxFileDialog& dialog)
{
    wxString path = dialog.GetPath();
    // Rebuilds the path from folder and name only when the dialog gives no full path but does have
    // a name.
    if (path.empty() && !dialog.GetFilename().empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return path;
}

wxString GetSaveDialogCatalogPath(const wxFileDialog& dialog)
{
    wxString path = GetDialogPath(dialog);
    // An empty path (cancelled) and a name with any extension come back unchanged: "songs.bak"
    // stays, "songs" becomes "songs.mvk".
    if (path.empty() || !wxFileName(path).GetExt().empty())
        return path;
    path += ".mvk";
    // Any answer but Yes, for an existing file under the completed name, gives an empty path.
    if (wxFileName::Exists(path) && MessageResBox(421, wxYES_NO | wxICON_QUESTION, path) != wxID_YES)
        return wxString();
    return path;
}
