#pragma once

// Catalog files as files: copies of an open catalog (backups, Save As),
// compacting and repairing. A file is never half replaced: the new content
// goes into a temporary file beside the target, which is synced and then
// renamed over it.

#include <wx/string.h>

class CDbConnection;
class wxFileDialog;

// Copies the catalog of an open connection to target through SQLite's backup
// interface, so that a consistent catalog arrives even while it is in use.
// An existing target is replaced. On failure the target is untouched and
// error holds the reason.
bool CopyCatalog(const CDbConnection& source, const wxString& target, wxString* error = nullptr);

// Creates a new, empty file with a unique name "mel-<pid>-..." in the
// temporary folder, open only to this user; empty when none could be made.
// Such files of runs that were killed are removed on the way.
wxString MakeTempCatalogFile();

// Rebuilds the catalog source into target (which may be source itself), as
// small as its content allows. On failure nothing is replaced, no temporary
// file stays and error holds the reason.
bool CompactCatalog(const wxString& source, const wxString& target, wxString& error);

// Checks the catalog file and rebuilds its indexes; true only when the check
// passes afterwards, else error holds what the check found.
bool RepairCatalog(const wxString& path, wxString& error);

// True when both paths name the same existing file.
bool IsSameFile(const wxString& a, const wxString& b);

// A file filter of the string table ("Text|*.mvk|...||") in the form of the
// file dialogs (without the closing "||").
wxString FileDialogFilter(const wxString& filter);

// The file chosen in a file dialog (also when a test answered the dialog
// without showing it, where the native dialog knows only folder and name).
wxString GetDialogPath(const wxFileDialog& dialog);

// The catalog chosen in a save dialog, with ".mvk" added to a name without
// extension. The dialog asked before replacing the name as typed; a file
// under the completed name is asked about here (string 421). Empty when the
// dialog was cancelled or the user keeps the existing file.
wxString GetSaveDialogCatalogPath(const wxFileDialog& dialog);
