/*
 * Registers a file type for the current user under the XDG data home: a shared-mime-info package
 * for the type, and a desktop entry that opens such files with the program. Each file is generated
 * as text, compared with what is on disk, and replaced only when it differs. The matching cache
 * tool runs only after its own file changed, and the result is true only when both files are in
 * place.
 */
#include "xdg/CatalogFileType.h"

#include "files/AtomicFile.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>

namespace xdg
{
namespace
{

// Each character is replaced on its own, so an "&" produced by an escape is never escaped again.
wxString EscapeXml(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Replaces the file through a temporary file; false when that fails.
bool WriteWhenChanged(const wxString& path, const wxString& text, bool& changed)
{
    // changed stays false when the file already holds exactly this text, which still counts as
    // success. A missing or unreadable file is simply written.
    changed = false;
    wxString current;
    wxFFile in;
    if (wxFileName::FileExists(path) && in.Open(path, "rb") && in.ReadAll(&current, wxConvUTF8) && current == text)
        return true;
    in.Close();
    if (!ReplaceTextFile(path, text))
        return false;
    changed = true;
    return true;
}

// Runs a cache tool when it is installed; its result does not matter.
void RunToolWhenPresent(const char* tool, const wxString& folder)
{
    wxString found;
    wxString path;
    if (!wxGetEnv("PATH", &path))
        return;
    // Searches PATH by hand, and the first executable match wins; with no PATH or no match,
    // nothing runs.
    for (const wxString& dir : wxSplit(path, ':'))
    {
        if (!dir.empty() && wxFileName::IsFileExecutable(dir + "/" + tool))
        {
            found = dir + "/" + tool;
            break;
        }
    }
    if (found.empty())
        return;
    const wxString quiet = "-q";
    const wxChar* argv[] = {found.wc_str(), folder.wc_str(), nullptr};
    const wxChar* argvQuiet[] = {found.wc_str(), quiet.wc_str(), folder.wc_str(), nullptr};
    // Only update-desktop-database is given "-q". The process starts asynchronously and is never
    // waited for.
    bool quietOption = wxString(tool) == "update-desktop-database";
    wxExecute(quietOption ? argvQuiet : argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
}
} // namespace

wxString UserDataHome()
{
    wxString home;
    // XDG_DATA_HOME counts only when it is set to an absolute path; otherwise ~/.local/share is
    // used.
    if (wxGetEnv("XDG_DATA_HOME", &home) && !home.empty() && wxIsAbsolutePath(home))
        return home;
    return wxGetHomeDir() + "/.local/share";
}

wxString DesktopEntryText(const wxString& programPath, const wxString& title, const wxString& typeName)
{
    // A program path that cannot be quoted (it holds a control character) makes the whole entry
    // empty, which RegisterCatalogFileType treats as failure.
    if (QuoteExecArgument(programPath).empty())
        return wxString();
    wxString text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=" << title << "\n"
         << "Comment=" << typeName << "\n"
         << "Exec=" << QuoteExecArgument(programPath) << " /DDE %f\n"
         << "MimeType=" << kCatalogMimeType << ";\n"
         << "Terminal=false\n"
         << "Categories=AudioVideo;Audio;Player;\n";
    return text;
}

wxString MimeInfoText(const wxString& typeName)
{
    wxString text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         << "  <mime-type type=\"" << kCatalogMimeType << "\">\n"
         << "    <comment>" << EscapeXml(typeName) << "</comment>\n"
         << "    <sub-class-of type=\"application/vnd.sqlite3\"/>\n"
         << "    <glob pattern=\"*.mvk\"/>\n"
         << "  </mime-type>\n"
         << "</mime-info>\n";
    return text;
}

bool RegisterCatalogFileType(const wxString& programPath, const wxString& title, const wxString& typeName)
{
    const wxString dataHome = UserDataHome();
    const wxString mimeFolder = dataHome + "/mime";
    const wxString applications = dataHome + "/applications";
    const wxString desktopEntry = DesktopEntryText(programPath, title, typeName);
    if (desktopEntry.empty())
        return false;
    bool mimeChanged = false;
    bool desktopChanged = false;
    bool ok = WriteWhenChanged(mimeFolder + "/packages/" + kMimeFileName, MimeInfoText(typeName), mimeChanged);
    // The write is placed before "&& ok" so that the desktop entry is still written when the MIME
    // package failed.
    ok = WriteWhenChanged(applications + "/" + kDesktopFileName, desktopEntry, desktopChanged) && ok;
    if (mimeChanged)
        RunToolWhenPresent("update-mime-database", mimeFolder);
    if (desktopChanged)
        RunToolWhenPresent("update-desktop-database", applications);
    return ok;
}

wxString QuoteExecArgument(const wxString& argument)
{
    // Quotes in two layers: Exec quoting needs a backslash before a quote, backtick, dollar or
    // backslash, and the desktop file's string escape then doubles every backslash. So /a"b is
    // written as "/a\\"b", a single backslash as four, and "%" as "%%".
    wxString quoted = "\"";
    for (wxUniChar c : argument)
    {
        // A line break would end the line and let the rest add keys.
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return wxString();
        // The string escape of the file applies before the quoting of Exec.
        if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        // "%" starts a field code, also inside quotes.
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

bool ReplaceTextFile(const wxString& path, const wxString& text)
{
    // Creates the parent folders, mode 0755, before writing the text as UTF-8 through
    // files::WriteFileAtomically.
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return files::WriteFileAtomically(path, std::string(utf8.data(), utf8.length()));
}

} // namespace xdg
