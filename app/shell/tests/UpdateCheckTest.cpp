/*
 * Tests the update check: parsing version and announcement files, comparing versions, fetching
 * both files over HTTP from a loopback server, and presenting the result. Version strings are
 * split into major, minor and build. Fetch asks only for what the SRequest flags name and returns
 * an SResult. Present turns that result, with the configuration, into a question box or a one-time
 * announcement dialog.
 */
#include "shell/UpdateCheck.h"

#include "Config.h"
#include "LoopbackHttpServer.h"
#include "shell/AnnouncementDlg.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/testing.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
using SVersion = CUpdateCheck::SVersion;

// Builds a plain-text reply; the server gives its answers in list order, one per request, as the
// fetch test relies on.
CLoopbackHttpServer::SAnswer Answer(const std::string& body)
{
    CLoopbackHttpServer::SAnswer answer;
    answer.headers = {"Content-Type: text/plain"};
    answer.body = body;
    return answer;
}

TEST(UpdateCheckTest, ComparesMajorMinorAndBuild)
{
    // The leading zero in "02" does not matter: the own version compares as 8.2.94.
    const SVersion own = CUpdateCheck::SplitVersion("8.02.94");
    struct SCase
    {
        const char* server;
        bool newer;
    };
    // Parts compare in order, so 8.1.200 is older despite its larger build: its minor 1 is below 2
    // before the build is looked at. An equal 8.2.94 is not newer.
    for (const SCase& c : {SCase{"8.2.95", true}, SCase{"8.3.0", true}, SCase{"9.0.0", true},
                           SCase{"8.2.94", false}, SCase{"7.9.99", false}, SCase{"8.1.200", false}})
        EXPECT_EQ(CUpdateCheck::IsNewer(CUpdateCheck::SplitVersion(c.server), own), c.newer) << c.server;
}

TEST(UpdateCheckTest, ReadsTheFilesOnlyWithTheirFirstLine)
{
    SVersion version;
    wxString date;
    // Only the start of the first line must be VERSION, and the rest of that line is ignored. The
    // second line gives the parts and the third the date.
    ASSERT_TRUE(CUpdateCheck::ParseVersionFile("VERSION 2\r\n8.2.95\r\n20011224\r\n", version, date));
    EXPECT_EQ(version.major, 8);
    EXPECT_EQ(version.minor, 2);
    EXPECT_EQ(version.build, 95);
    EXPECT_EQ(date, "20011224");
    // Any text before the keyword rejects the file.
    EXPECT_FALSE(CUpdateCheck::ParseVersionFile("<html>VERSION\r\n9.0.0\r\n", version, date));

    wxString id;
    wxString body;
    ASSERT_TRUE(CUpdateCheck::ParseAnnouncementFile("ANNOUNCEMENT\r\n20011001\r\nLine 1\r\nLine 2\r\n", id, body));
    EXPECT_EQ(id, "20011001");
    // The body is everything after the id line, with its line ends kept.
    EXPECT_EQ(body, "Line 1\r\nLine 2\r\n");
    // The keyword must be complete.
    EXPECT_FALSE(CUpdateCheck::ParseAnnouncementFile("ANNOUNCE\r\n1\r\n", id, body));
}

TEST(UpdateCheckTest, AcceptsLinuxAndWindowsLineEnds)
{
    // Each pass builds the same files with one kind of line end; the e.length() streamed into
    // failure messages tells the passes apart.
    for (const char* end : {"\r\n", "\n"})
    {
        const wxString e = end;
        SVersion version;
        wxString date;
        ASSERT_TRUE(CUpdateCheck::ParseVersionFile("VERSION" + e + "8.2.95" + e + "20011224" + e, version, date));
        EXPECT_EQ(version.minor, 2) << e.length();
        EXPECT_EQ(version.build, 95) << e.length();
        EXPECT_EQ(date, "20011224") << e.length();

        wxString id;
        wxString body;
        ASSERT_TRUE(CUpdateCheck::ParseAnnouncementFile("ANNOUNCEMENT" + e + "20011001" + e + "Line 1" + e, id, body));
        EXPECT_EQ(id, "20011001") << e.length();
        // The body keeps whichever line end the file used.
        EXPECT_EQ(body, "Line 1" + e) << e.length();
    }
}

TEST(UpdateCheckTest, FetchesBothFilesFromTheServer)
{
    CLoopbackHttpServer server({Answer("VERSION\r\n8.2.95\r\n20011224\r\n"),
                                Answer("ANNOUNCEMENT\r\n20011001\r\nNew covers!\r\n")});
    ASSERT_TRUE(server.IsListening());
    CUpdateCheck::SRequest request;
    // With both flags set, the version file is fetched first and the announcement second, as the
    // recorded requests show.
    request.checkVersion = request.checkAnnouncement = true;
    request.server = server.Address();
    request.ownVersion = "8.02.94";
    const CUpdateCheck::SResult result = CUpdateCheck::Fetch(request);
    EXPECT_TRUE(result.newerVersion);
    EXPECT_EQ(result.current.build, 95);
    EXPECT_TRUE(result.announcement);
    EXPECT_EQ(result.announcementId, "20011001");
    EXPECT_EQ(result.announcementText, "New covers!\r\n");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // rfind from position 0 checks that the request line starts with the method and path.
    EXPECT_EQ(requests[0].rfind("GET /version.txt ", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /announce.txt ", 0), 0u) << requests[1];
}

TEST(UpdateCheckTest, NothingAskedOrFoundWithoutFlagsOrServerOrNewerVersion)
{
    CLoopbackHttpServer server({Answer("VERSION\r\n8.2.94\r\n20011224\r\n"), Answer("Not found")});
    ASSERT_TRUE(server.IsListening());
    CUpdateCheck::SRequest request;
    request.server = server.Address();
    request.ownVersion = "8.02.94";
    // Without flags Fetch asks nothing, so the server records no request.
    EXPECT_FALSE(CUpdateCheck::Fetch(request).newerVersion);
    EXPECT_TRUE(server.Requests().empty());

    request.checkVersion = request.checkAnnouncement = true;
    const CUpdateCheck::SResult result = CUpdateCheck::Fetch(request);
    // An equal version is not newer, and a body without the ANNOUNCEMENT line gives no
    // announcement.
    EXPECT_FALSE(result.newerVersion);
    EXPECT_FALSE(result.announcement);

    // No server on the port any more: nothing, and no message.
    const int port = server.Port();
    // Picks port 1, or 2 if the server sits on 1, so the address differs from the listening one
    // and the fetch has to fail quietly.
    request.server = "127.0.0.1:" + std::to_string(port == 1 ? 2 : 1);
    EXPECT_FALSE(CUpdateCheck::Fetch(request).newerVersion);
}

TEST(UpdateCheckTest, NewerVersionAskedWithBothVersions)
{
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    CUpdateCheck::SResult result;
    result.newerVersion = true;
    result.own = CUpdateCheck::SplitVersion("8.02.94");
    result.current = CUpdateCheck::SplitVersion("8.2.95");
    result.releaseDate = "20011224";
    wxString message;
    // The box is answered No. The own version appears normalised as 8.2.94.
    wxTEST_DIALOG(CUpdateCheck::Present(result, config, nullptr), CExpectBox(wxID_NO, &message));
    EXPECT_TRUE(message.StartsWith(CStringTable::Get(546, false))) << message;
    EXPECT_TRUE(message.Contains("Ihre Version: 8.2.94\nAktuelle Version: 8.2.95\n")) << message;
    // The release date 20011224 is expected in the locale's date format.
    EXPECT_TRUE(message.Contains("Datum der neuen Version: " + wxDateTime(24, wxDateTime::Dec, 2001).FormatDate()));
}

// Answers the announcement and keeps the text it showed.
class CExpectAnnouncement : public wxExpectModalBase<CAnnouncementDlg>
{
public:
    explicit CExpectAnnouncement(wxString* text) : m_text(text) {}

protected:
    int OnInvoked(CAnnouncementDlg* dialog) const override
    {
        // Under wxTEST_DIALOG the dialog is not shown, so its controls are filled from its data
        // here before the text is read.
        dialog->TransferDataToWindow();
        *m_text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CAnnouncementDlg::kTextControl))->GetValue();
        return wxID_OK;
    }

private:
    wxString* m_text;
};

TEST(UpdateCheckTest, AnAnnouncementShowsOnceThenIsRemembered)
{
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    // The stored id equals the result's id.
    config.m_LastAnnouncement = "20011001";
    CUpdateCheck::SResult result;
    result.announcement = true;
    result.announcementId = "20011001";
    result.announcementText = "Old news\r\n";
    // The same id: nothing shown (a dialog would fail the test).
    CUpdateCheck::Present(result, config, nullptr);

    // Any other id, an older date too, is shown once.
    result.announcementId = "19991231";
    result.announcementText = "Line 1\r\nLine 2\r\n";
    wxString shown;
    wxTEST_DIALOG(CUpdateCheck::Present(result, config, nullptr), CExpectAnnouncement(&shown));
    // The control shows the text with each \r\n turned into \n.
    EXPECT_EQ(shown, "Line 1\nLine 2\n");
    EXPECT_EQ(config.m_LastAnnouncement, "19991231");
    // The new id is now stored, so this call opens no dialog.
    CUpdateCheck::Present(result, config, nullptr);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
