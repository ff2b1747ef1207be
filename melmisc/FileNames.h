#pragma once

// Taking paths apart and putting them together. Paths split on '/' and on '\',
// so that Windows paths stored in catalogs and settings still work.

#include <wx/string.h>

// Whether c separates folders in a path ('/' or '\').
bool IsPathSeparator(wxUniChar c);
// Index of the last separator, or wxNOT_FOUND.
int FindLastPathSeparator(const wxString& path);

// The text after the last separator, or the whole text when it has none.
wxString GetFileNameFromPath(const wxString& path);
// The text up to and including the last separator; empty when there is none.
wxString GetPathFromFileName(const wxString& path);
// The file put into the folder of path.
wxString CombinePathWithFileName(const wxString& path, const wxString& file);
// The extension with its "." when the last "." comes after the last
// separator; empty otherwise.
wxString GetFileNameExtension(const wxString& path);
// Ends the text before its extension (no change when it has none).
void CutFileNameExtension(wxString& path);
