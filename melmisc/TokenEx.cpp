/*
 * Splits delimited text into tokens by eating a source string from the front, joins parts back
 * together with a delimiter, and takes a path apart into drive, folder, name and extension. Split
 * repeats GetString until nothing is left. SplitPath uses the local DriveOf to find where the
 * drive ends, then the path-separator helpers of FileNames.h for the rest.
 */
#include "TokenEx.h"

#include "FileNames.h"

wxString CTokenEx::GetString(wxString& source, const wxString& delimiter)
{
    // Without this early return, StartsWith with an empty delimiter would stay true while erasing
    // nothing, and the loop below would never end.
    if (delimiter.empty())
    {
        wxString token = source;
        source.clear();
        return token;
    }
    // Skipping runs of delimiters first is what drops empty fields: with delimiter "," the source
    // ",,7" becomes "7".
    while (source.StartsWith(delimiter))
        source.erase(0, delimiter.length());
    size_t found = source.find(delimiter);
    if (found == wxString::npos)
    {
        wxString token = source;
        source.clear();
        return token;
    }
    wxString token = source.Left(found);
    // The delimiter itself is eaten too: source "3, 7" with delimiter ", " gives "3" and leaves
    // "7".
    source.erase(0, found + delimiter.length());
    return token;
}

void CTokenEx::Split(const wxString& text, const wxString& delimiter, wxArrayString& parts)
{
    wxString rest = text;
    // Each GetString call either shortens rest or clears it, so the loop ends. A rest made only of
    // delimiters yields an empty token, which is not added.
    while (!rest.empty())
    {
        wxString part = GetString(rest, delimiter);
        if (!part.empty())
            parts.Add(part);
    }
}

wxString CTokenEx::Join(const wxString& delimiter, const wxArrayString& parts)
{
    wxString text;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            text += delimiter;
        text += parts[i];
    }
    return text;
}

namespace
{
// "\\server\share" (or with '/'), "X:", or empty for a path without a drive.
wxString DriveOf(const wxString& path)
{
    // For "\\server\share\dir" the drive is "\\server\share". Without a separator after the server
    // or the share, the whole path counts as the drive.
    if (path.length() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]))
    {
        size_t serverEnd = path.find_first_of("/\\", 2);
        if (serverEnd == wxString::npos)
            return path;
        size_t shareEnd = path.find_first_of("/\\", serverEnd + 1);
        return shareEnd == wxString::npos ? path : path.Left(shareEnd);
    }
    if (path.length() >= 2 && path[1] == ':')
        return path.Left(2);
    return wxString();
}
} // namespace

void CTokenEx::SplitPath(bool folderOnly, const wxString& path, wxString& drive, wxString& folder, wxString& name,
                         wxString& extension)
{
    drive = DriveOf(path);
    folder.clear();
    name.clear();
    extension.clear();
    size_t start = drive.length();
    // Skipping one separator after the drive keeps it out of folder. For "/home/a.txt" the drive
    // is empty and start becomes 1.
    if (start < path.length() && IsPathSeparator(path[start]))
        ++start;
    // A path that is only a drive (or only a separator) leaves folder, name and extension empty.
    if (start >= path.length())
        return;
    wxString rest = path.Mid(start);
    if (folderOnly)
    {
        folder = rest;
        return;
    }
    // With no separator, lastSeparator is -1, so file below is all of rest. For
    // "C:\music\track.05.wav": rest "music\track.05.wav", folder "music", name "track.05",
    // extension "wav".
    int lastSeparator = FindLastPathSeparator(rest);
    if (lastSeparator != wxNOT_FOUND)
        folder = rest.Left(lastSeparator);
    wxString file = rest.Mid(lastSeparator + 1);
    int point = file.Find('.', true);
    if (point == wxNOT_FOUND)
    {
        name = file;
        return;
    }
    name = file.Left(point);
    extension = file.Mid(point + 1);
}
