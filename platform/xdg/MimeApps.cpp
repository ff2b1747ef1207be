/*
 * Reads and edits the user's mimeapps.list as plain text. DefaultApplicationOf and
 * WithDefaultApplication work on a string, so they run without any file. GetDefaultApplication and
 * SetDefaultApplication wrap them: they read the file at MimeAppsListPath, and the set also
 * replaces that file. Only the first [Default Applications] section is edited, and every other
 * line is copied unchanged.
 */
#include "xdg/MimeApps.h"

#include "xdg/CatalogFileType.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace xdg
{
namespace
{
const wxString kDefaultSection = "[Default Applications]";

bool IsSectionHeader(const wxString& line)
{
    return line.StartsWith("[");
}

// The key of a "key=value" line, without surrounding blanks.
wxString KeyOf(const wxString& line)
{
    const int equals = line.Find('=');
    // A line without '=' (a blank line or a header) has an empty key.
    return equals == wxNOT_FOUND ? wxString() : line.Left(equals).Strip(wxString::both);
}

wxString ReadText(const wxString& path)
{
    wxString text;
    wxFFile in;
    // A missing or unreadable file reads as empty text, so a get finds no entry and a set starts a
    // new file.
    if (wxFileName::FileExists(path) && in.Open(path, "rb"))
        in.ReadAll(&text, wxConvUTF8);
    return text;
}

} // namespace

wxString UserConfigHome()
{
    wxString home;
    if (wxGetEnv("XDG_CONFIG_HOME", &home) && !home.empty() && wxIsAbsolutePath(home))
        return home;
    return wxGetHomeDir() + "/.config";
}

wxString MimeAppsListPath()
{
    return UserConfigHome() + "/mimeapps.list";
}

wxString DefaultApplicationOf(const wxString& fileText, const wxString& mimeType)
{
    bool inSection = false;
    // Every [Default Applications] section is searched and the first line with the type's key
    // wins; its value comes back with surrounding blanks removed.
    for (wxString line : wxSplit(fileText, '\n', 0))
    {
        line.Trim();
        if (IsSectionHeader(line))
            inSection = line == kDefaultSection;
        else if (inSection && KeyOf(line) == mimeType)
            return line.AfterFirst('=').Strip(wxString::both);
    }
    return wxString();
}

wxString WithDefaultApplication(const wxString& fileText, const wxString& mimeType, const wxString& value)
{
    wxArrayString lines = wxSplit(fileText, '\n', 0);
    // The final newline leaves an empty last element; dropping it keeps the join below from adding
    // a blank line on each rewrite.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    const wxString entry = mimeType + "=" + value;
    bool inSection = false;
    bool sectionSeen = false;
    bool done = false;
    wxArrayString out;
    for (const wxString& raw : lines)
    {
        wxString line = raw;
        line.Trim();
        if (IsSectionHeader(line))
        {
            // Leaving our section without having met the type: add it at its end.
            if (inSection && !done && !value.empty())
            {
                out.push_back(entry);
                done = true;
            }
            // Only the first [Default Applications] section is edited; a repeated one is copied as
            // it is.
            inSection = line == kDefaultSection && !sectionSeen;
            sectionSeen = sectionSeen || inSection;
        }
        else if (inSection && KeyOf(line) == mimeType)
        {
            // A second line of the same type in the section is dropped. With an empty value every
            // such line is dropped, which removes the entry.
            if (!done && !value.empty())
                out.push_back(entry);
            done = true;
            continue;
        }
        out.push_back(raw);
    }
    // Our section was the last one, or there was none.
    if (!done && !value.empty())
    {
        // A section seen but not done here must be the last one, since leaving it earlier would
        // already have added the entry.
        if (!sectionSeen)
            out.push_back(kDefaultSection);
        out.push_back(entry);
    }
    return out.empty() ? wxString() : wxJoin(out, '\n', 0) + "\n";
}

wxString GetDefaultApplication(const wxString& mimeType)
{
    return DefaultApplicationOf(ReadText(MimeAppsListPath()), mimeType);
}

bool SetDefaultApplication(const wxString& mimeType, const wxString& value)
{
    const wxString path = MimeAppsListPath();
    return ReplaceTextFile(path, WithDefaultApplication(ReadText(path), mimeType, value));
}

bool WriteApplicationEntry(const wxString& fileName, const wxString& text)
{
    return ReplaceTextFile(UserDataHome() + "/applications/" + fileName, text);
}
} // namespace xdg
