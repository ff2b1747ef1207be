/*
 * Implements CMisc's static helpers, which stand alone: time and date text, locale data, file
 * names and folders on POSIX calls, CD drive lists, dialogs and web access. ReadFileFromURL ties
 * several pieces together: it takes the proxy settings from IAppServices, fetches through HttpGet,
 * decodes the body with DecodeOutsideText and rewrites its line breaks with LinesWithCrLf.
 */
#include "Misc.h"

#include "AppServices.h"
#include "FileNames.h"
#include "HttpRead.h"
#include "MessageBoxes.h"
#include "OutsideText.h"
#include "TimeText.h"
#include "cdrom/CdDeviceList.h"

#include <wx/ctrlsub.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace
{
constexpr int kDriveStringId = 339;
constexpr int kVirtualCDStringId = 564;
constexpr size_t kCurrencySymbolLimit = 9;
constexpr size_t kUrlErrorLimit = 255;

// The body's lines, each followed by CR LF; a final line without a line break
// counts as a line.
wxString LinesWithCrLf(const wxString& body)
{
    wxString lines;
    size_t start = 0;
    while (start < body.length())
    {
        size_t end = body.find('\n', start);
        wxString line = body.substr(start, end == wxString::npos ? wxString::npos : end - start);
        if (line.EndsWith("\r"))
            line.RemoveLast();
        // Example: "a\r\nb\nc" gives "a\r\nb\r\nc\r\n"; "a\n" gives only "a\r\n", since the loop
        // stops once start reaches the end.
        lines += line + "\r\n";
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return lines;
}

bool MakeFolder(const wxString& folder)
{
    if (wxDirExists(folder))
        return true;
    // The mode is reduced by the umask. EEXIST counts as success only when the name now is a
    // folder, which covers one made meanwhile elsewhere but not a file of that name.
    return ::mkdir(folder.fn_str(), 0777) == 0 || (errno == EEXIST && wxDirExists(folder));
}

// Where the folders to create begin: after "X:\", after a leading separator,
// or at the start of a relative path.
size_t FirstCreatedCharacter(const wxString& path)
{
    // Examples: "C:\a" starts at 3, "/a/b" at 1, "a/b" at 0.
    if (path.length() >= 2 && path[1] == ':')
        return std::min<size_t>(3, path.length());
    return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}
} // namespace

wxString CMisc::Long2Time(long ms)
{
    // "%02ld:%02ld" of minutes and seconds, put together by hand: lists and
    // exports call it for every row.
    ms = std::max(ms, 0L);
    // Example: 65000 ms gives minutes 1 and seconds 5, hence "01:05"; 3725000 ms gives "62:05",
    // since minutes are not wrapped and only values below 10 get a leading zero.
    const long minutes = ms / 60000;
    const long seconds = ms / 1000 % 60;
    char text[32];
    char* end = text;
    if (minutes < 10)
        *end++ = '0';
    // The limit keeps 3 places free for ":ss"; even the largest long fits in the 32 bytes.
    end = std::to_chars(end, text + sizeof text - 3, minutes).ptr;
    *end++ = ':';
    *end++ = static_cast<char>('0' + seconds / 10);
    *end++ = static_cast<char>('0' + seconds % 10);
    // Widened here: FromAscii fills a buffer of its own and copies it again.
    wchar_t wide[sizeof text];
    std::copy(text, end, wide);
    return wxString(wide, static_cast<size_t>(end - text));
}

wxString CMisc::GetTime(long ms)
{
    return Long2Time(ms);
}

wxString CMisc::GetDate()
{
    return wxDateTime::Now().Format("%Y%m%d");
}

wxString CMisc::GetLocalDate(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatDate() : wxString();
}

wxString CMisc::GetSQLDateString(const wxDateTime& date)
{
    return date.Format("#%Y/%m/%d#");
}

void CMisc::Point2Comma(wxString& text)
{
    text.Replace(".", ",");
}

void CMisc::Comma2Point(wxString& text)
{
    text.Replace(",", ".");
}

wxString CMisc::GetCurrencySymbol()
{
    // The empty name takes the user's settings from the environment; LC_CTYPE is needed so CODESET
    // names the encoding the symbol is written in.
    locale_t user = newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, "", nullptr);
    if (!user)
        return wxString();
    wxString symbol(nl_langinfo_l(__CURRENCY_SYMBOL, user), wxCSConv(nl_langinfo_l(CODESET, user)));
    // Freed only after the conversion, since the texts nl_langinfo_l returns belong to the locale.
    freelocale(user);
    return symbol.Left(kCurrencySymbolLimit);
}

wxString CMisc::GetPureFileName(const wxString& path)
{
    wxString name = GetFileNameFromPath(path);
    CutFileNameExtension(name);
    return name;
}

bool CMisc::FilterFilenameChars(wxString& text)
{
    static const wxString kForbidden = "\\/:*?\"<>|";
    wxString kept;
    for (wxUniChar c : text)
    {
        // Example: "a/b:c?.txt" keeps "abc.txt".
        if (c.GetValue() >= 0x20 && c.GetValue() != 0x7F && kForbidden.Find(c) == wxNOT_FOUND)
            kept += c;
    }
    if (kept == "." || kept == "..")
    {
        text.clear();
        return false;
    }
    text = kept;
    return true;
}

int CMisc::ComparePathNames(const wxString& a, const wxString& b)
{
    auto withoutTrailingSeparator = [](wxString path)
    {
        if (!path.empty() && IsPathSeparator(path.Last()))
            path.RemoveLast();
        return path;
    };
    // Returns 1 for equal and 0 otherwise, not an ordering: "/Music/" and "/music" give 1. Only
    // one trailing separator is dropped.
    return withoutTrailingSeparator(a).CmpNoCase(withoutTrailingSeparator(b)) == 0 ? 1 : 0;
}

int CMisc::CreateDirectoryA(const wxString& path)
{
    if (path.empty())
        return 0;
    // Each separator after the root ends a folder to make: "/a/b/c" makes "/a", then "/a/b", then
    // the whole path below; a path ending in a separator has its last folder made here.
    for (size_t i = FirstCreatedCharacter(path); i < path.length(); ++i)
    {
        if (IsPathSeparator(path[i]) && i > 0 && !MakeFolder(path.Left(i)))
            return 0;
    }
    if (!IsPathSeparator(path.Last()) && !MakeFolder(path))
        return 0;
    return 1;
}

wxString CMisc::GetTempFilename()
{
    wxString pattern = wxFileName::GetTempDir() + "/melXXXXXX";
    wxCharBuffer name = pattern.fn_str();
    // mkstemp fills in the XXXXXX in place and creates the file exclusively; the descriptor is
    // closed but the file stays, so the name remains taken.
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return wxString();
    ::close(fd);
    return wxString(name.data(), wxConvFile);
}

int CMisc::IsReadOnly(const wxString& path)
{
    // Without O_CREAT or O_TRUNC the file is neither made nor emptied; O_NONBLOCK keeps a FIFO
    // without a reader from blocking. Any failure, a missing file or a folder included, counts as
    // read-only.
    int fd = ::open(path.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 1;
    ::close(fd);
    return 0;
}

void CMisc::FillComboBoxWithCDDrives(wxItemContainer* box, bool addVirtual)
{
    if (!box)
        return;
    std::vector<wxString> devices = cdrom::ListCdDevices();
    wxString drive = get_string(kDriveStringId);
    // Drives are numbered from 1 in the order ListCdDevices returns them.
    for (size_t i = 0; i < devices.size(); ++i)
        box->Append(wxString::Format("%s %d (%s)", drive, static_cast<int>(i + 1), devices[i]));
    if (addVirtual)
        box->Append(get_string(kVirtualCDStringId));
}

wxString CMisc::DefaultFileDialogTitle(long style)
{
    return (style & wxFD_SAVE) ? wxGetTranslation("Save As") : wxGetTranslation("Open File");
}

wxString CMisc::BrowseForDirectory(wxWindow* owner, const wxString& title, const wxString& start)
{
    wxDirDialog dialog(owner, title, start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

void CMisc::OpenURL(const wxString& address)
{
    // The scheme is fixed, so an address can only ever open a web page.
    wxLaunchDefaultBrowser("http://" + address);
}

wxString CMisc::ConvertToHTTP(const wxString& text)
{
    wxString converted = text;
    // '%' goes first, else the '%' of later escapes would be escaped again: "50% off" gives
    // "50%25%20off".
    converted.Replace("%", "%25");
    converted.Replace(" ", "%20");
    converted.Replace("=", "%3D");
    converted.Replace("&", "%26");
    converted.Replace("+", "%2B");
    converted.Replace("#", "%23");
    return converted;
}

int CMisc::ReadFileFromURL(const wxString& server, const wxString& object, wxString& text, bool showErrors)
{
    IAppServices* services = GetAppServices();
    int proxyMode = services ? services->GetProxyMode() : 0;
    wxString proxy = services ? services->GetProxy() : wxString();
    wxString url = "http://" + server + (object.StartsWith("/") ? object : "/" + object);
    SHttpAnswer answer =
        HttpGet(url, {"Accept: text/*", "User-Agent: Melvora_2001", "Cache-Control: no-cache", "Pragma: no-cache"},
                proxyMode, proxy);
    if (!answer.ok)
    {
        // The box is owned by the main window and cut at kUrlErrorLimit characters; text is left
        // untouched.
        if (showErrors)
            melmisc_detail::ShowBox(melmisc_detail::MainWindow(), answer.error, melmisc_detail::AppTitle(), wxOK,
                                    kUrlErrorLimit);
        return 0;
    }
    // Appended, not assigned, so earlier content of text is kept.
    text += LinesWithCrLf(DecodeOutsideText(answer.body));
    return 1;
}
