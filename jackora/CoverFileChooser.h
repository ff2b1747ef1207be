#pragma once

// The file chooser of the cover editor, for layout files and pictures.

#include <wx/string.h>

class wxWindow;

// The file-name part of a path: the text after its last backslash, slash or
// colon.
wxString GetCoverPureFileName(const wxString& path);

// Turns a filter of the form "Text|*.a; *.b|...||" into wx's form.
wxString ToWxFileFilter(const wxString& filter);

// A file dialog (open or save form); the full path chosen, or empty when
// cancelled. An initial path without a file name is not offered; the dialog
// opens in the initial path's folder, else in the given folder. The save form
// asks before overwriting.
wxString ChooseCoverFile(bool open, const wxString& defaultExtension, const wxString& initialPath,
                         const wxString& filter, wxWindow* owner, const wxString& folder = wxString());
