/*
 * Asks the server for a version file and an announcement file, parses them and shows the results.
 * Fetch reads each file that the request asks for and fills an SResult. Present then shows the
 * update question, opening the maker's web page on Yes. It also shows an announcement whose id
 * differs from the one in the configuration, and stores that id. Parsing and comparing are static
 * and need no network.
 */
#include "shell/UpdateCheck.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "shell/AnnouncementDlg.h"

#include <wx/datetime.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr int kNewerVersionText = 546;
const char* const kMakerWebPage = "https://www.melvora.example/";

// strtol skips leading white space and stops at the first non-digit, so "12.7" gives 12 and a text
// without leading digits gives 0.
int LeadingNumber(const wxString& text)
{
    const std::string digits = text.utf8_string();
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

// Lines end in CR LF on the maker's server; a file kept on Linux ends them in LF.
// The text after the first line, empty when there is no line end.
wxString AfterFirstLine(const wxString& text)
{
    // The text starts after the '\n', so with CR LF line ends the CR stays at the end of the first
    // line, where FirstLine drops it.
    const size_t end = text.find('\n');
    return end == wxString::npos ? wxString() : text.Mid(end + 1);
}

wxString FirstLine(const wxString& text)
{
    const size_t end = text.find('\n');
    if (end == wxString::npos)
        return text;
    // A CR just before the LF is dropped: "abc\r\ndef" gives "abc".
    return text.Left(end > 0 && text[end - 1] == '\r' ? end - 1 : end);
}

// "YYYYMMDD" in the user's date format; the text itself when it is no date.
wxString FormatReleaseDate(const wxString& date)
{
    // Each part is read with LeadingNumber. "12345678" gives month 56 and is returned unchanged;
    // so is a day past the month's last day, such as 31 in a 30-day month.
    const long year = LeadingNumber(date.Mid(0, 4));
    const long month = LeadingNumber(date.Mid(4, 2));
    const long day = LeadingNumber(date.Mid(6, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year)))
        return date;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
                      static_cast<int>(year))
        .FormatDate();
}
} // namespace

CUpdateCheck::SVersion CUpdateCheck::SplitVersion(const wxString& text)
{
    SVersion version;
    // "4.12.7" gives major 4 from the start, minor 12 from "12.7", and build 7 from the text after
    // the last '.'.
    version.major = LeadingNumber(text);
    version.minor = LeadingNumber(text.AfterFirst('.'));
    version.build = LeadingNumber(text.AfterLast('.'));
    return version;
}

// The parts are compared in order and the first difference decides: 2.1.0 is newer than 2.0.9 even
// though its build is lower.
bool CUpdateCheck::IsNewer(const SVersion& server, const SVersion& own)
{
    if (server.major != own.major)
        return server.major > own.major;
    if (server.minor != own.minor)
        return server.minor > own.minor;
    return server.build > own.build;
}

bool CUpdateCheck::ParseVersionFile(const wxString& text, SVersion& version, wxString& date)
{
    // A text that does not start with the tag, including an empty text, is not a version file and
    // leaves the out values as they are.
    if (!text.StartsWith("VERSION"))
        return false;
    const wxString rest = AfterFirstLine(text);
    // Minor and build come from everything after the first line, as the file
    // format has it: no "." may follow the version line.
    version = SplitVersion(rest);
    // The date is the line that follows the version line.
    date = FirstLine(AfterFirstLine(rest));
    return true;
}

bool CUpdateCheck::ParseAnnouncementFile(const wxString& text, wxString& id, wxString& body)
{
    if (!text.StartsWith("ANNOUNCEMENT"))
        return false;
    const wxString rest = AfterFirstLine(text);
    // The announcement file holds the tag line, then the id line, then the body up to the end.
    id = FirstLine(rest);
    body = AfterFirstLine(rest);
    return true;
}

CUpdateCheck::SResult CUpdateCheck::Fetch(const SRequest& request)
{
    SResult result;
    if (request.checkVersion)
    {
        result.own = SplitVersion(request.ownVersion);
        wxString text;
        CMisc::ReadFileFromURL(request.server, "version.txt", text, false);
        // The result counts as newer only when the file parsed and its version is above the
        // program's own version; a text that does not parse leaves newerVersion false.
        result.newerVersion = ParseVersionFile(text, result.current, result.releaseDate) &&
                              IsNewer(result.current, result.own);
    }
    if (request.checkAnnouncement)
    {
        wxString text;
        CMisc::ReadFileFromURL(request.server, "announce.txt", text, false);
        result.announcement = ParseAnnouncementFile(text, result.announcementId, result.announcementText);
    }
    return result;
}

wxString CUpdateCheck::UpdateMessage(const SResult& result)
{
    // Shows both versions as major.minor.build and the release date in the user's date format when
    // it reads as a date.
    return wxString::Format("%s\n\nIhre Version: %d.%d.%d\nAktuelle Version: %d.%d.%d\nDatum der neuen Version: %s",
                            get_string(kNewerVersionText), result.own.major, result.own.minor, result.own.build,
                            result.current.major, result.current.minor, result.current.build,
                            FormatReleaseDate(result.releaseDate));
}

void CUpdateCheck::Present(const SResult& result, CConfig& config, wxWindow* parent)
{
    if (result.newerVersion &&
        melmisc_detail::ShowBox(parent, UpdateMessage(result), melmisc_detail::AppTitle(),
                                wxYES_NO | wxICON_INFORMATION, kMessageBoxTextLimit) == wxID_YES)
        CMisc::OpenURL(kMakerWebPage);
    // Each announcement id shows only once: the id is stored after the dialog closes, so the same
    // file shows nothing the next time.
    if (result.announcement && result.announcementId != config.m_LastAnnouncement)
    {
        CAnnouncementDlg dialog(parent);
        dialog.m_strText = result.announcementText;
        dialog.ShowModal();
        config.m_LastAnnouncement = result.announcementId;
    }
}
