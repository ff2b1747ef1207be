#pragma once

// Registration of the catalog file type (*.mvk) with the desktop: a
// shared-mime-info type and a desktop entry that opens catalogs with the
// program, both in the user's data folder ($XDG_DATA_HOME, default
// ~/.local/share). Written at every start, like the shell registration it
// stands in for; unchanged files are left alone.

#include <wx/string.h>

namespace xdg
{
inline constexpr const char* kCatalogMimeType = "application/x-melvora-catalog";
inline constexpr const char* kDesktopFileName = "melvora.desktop";
inline constexpr const char* kMimeFileName = "melvora-catalog.xml";

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
wxString UserDataHome();

// An argument of a desktop entry's Exec line: double quotes, with ", `, $,
// \ and % escaped as the entry format asks. Empty for an argument holding a
// control character, which no entry can carry.
wxString QuoteExecArgument(const wxString& argument);
// Writes text (UTF-8) over path through a synced temporary file, making the
// folder first; false when that fails.
bool ReplaceTextFile(const wxString& path, const wxString& text);

// The desktop entry: the program opens a catalog handed over by the desktop
// through the running instance (switch /DDE followed by the file). Empty
// when the program's path cannot be written into an entry.
wxString DesktopEntryText(const wxString& programPath, const wxString& title, const wxString& typeName);
// The mime type: catalogs are SQLite files named *.mvk.
wxString MimeInfoText(const wxString& typeName);

// Writes both files when they differ and lets the desktop's caches know
// (update-mime-database, update-desktop-database, when installed). True when
// both files hold the wanted text afterwards; false, with nothing written,
// for a program path that no entry can carry.
bool RegisterCatalogFileType(const wxString& programPath, const wxString& title, const wxString& typeName);
} // namespace xdg
