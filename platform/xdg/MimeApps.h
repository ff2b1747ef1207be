#pragma once

// The user's default applications of the desktop ($XDG_CONFIG_HOME/mimeapps.list,
// section [Default Applications]): read one type's entry, set or remove it.
// Other lines of the file stay as they are; the file is replaced whole.

#include <wx/string.h>

namespace xdg
{
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
wxString UserConfigHome();
// $XDG_CONFIG_HOME/mimeapps.list.
wxString MimeAppsListPath();

// The entry of a type ("melvora-autoplay.desktop;"), empty when there is none.
wxString GetDefaultApplication(const wxString& mimeType);
// Sets the entry; an empty value removes it. False when the file cannot be written.
bool SetDefaultApplication(const wxString& mimeType, const wxString& value);

// The text of mimeapps.list with one entry set or removed (the work of the above).
wxString WithDefaultApplication(const wxString& fileText, const wxString& mimeType, const wxString& value);
wxString DefaultApplicationOf(const wxString& fileText, const wxString& mimeType);

// Writes a desktop entry into $XDG_DATA_HOME/applications; false on failure.
bool WriteApplicationEntry(const wxString& fileName, const wxString& text);
} // namespace xdg
