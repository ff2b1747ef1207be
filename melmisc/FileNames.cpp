/*
 * Splits paths at the last '/' or '\' that FindLastPathSeparator finds. Its wxNOT_FOUND (-1) plus
 * one gives index 0, so a bare name is all file and no folder. An extension counts only when its
 * '.' comes after that separator.
 */
#include "FileNames.h"

bool IsPathSeparator(wxUniChar c)
{
    return c == '/' || c == '\\';
}

int FindLastPathSeparator(const wxString& path)
{
    size_t found = path.find_last_of("/\\");
    return found == wxString::npos ? wxNOT_FOUND : static_cast<int>(found);
}

wxString GetFileNameFromPath(const wxString& path)
{
    return path.Mid(FindLastPathSeparator(path) + 1);
}

wxString GetPathFromFileName(const wxString& path)
{
    return path.Left(FindLastPathSeparator(path) + 1);
}

wxString CombinePathWithFileName(const wxString& path, const wxString& file)
{
    return GetPathFromFileName(path) + file;
}

namespace
{
int FindExtension(const wxString& path)
{
    int point = path.Find('.', true);
    // For "dir.v1/readme" the last '.' lies before the separator, so the path has no extension.
    return point != wxNOT_FOUND && point > FindLastPathSeparator(path) ? point : wxNOT_FOUND;
}
} // namespace

wxString GetFileNameExtension(const wxString& path)
{
    int point = FindExtension(path);
    return point == wxNOT_FOUND ? wxString() : path.Mid(point);
}

void CutFileNameExtension(wxString& path)
{
    int point = FindExtension(path);
    if (point != wxNOT_FOUND)
        path.Truncate(point);
}
