#include "CddbClient.h"

#include "CddbTestServer.h"
#include "TestDiscs.h"

#include <gtest/gtest.h>

namespace
{
class CddbClientTest : public testing::TestWithParam<ETestProtocol>
{
protected:
    SCddbServer ServerAt(int port, int timeout = 5) const
    {
        SCddbServer server;
        server.protocol = GetParam() == ETestProtocol::Http ? ECddbProtocol::Http : ECddbProtocol::Cddbp;
        server.host = "127.0.0.1";
        server.port = port;
        server.timeoutSeconds = timeout;
        return server;
    }

    SDiscToc m_toc = ThreeTrackToc();
};

std::string ProtocolName(const testing::TestParamInfo<ETestProtocol>& info)
{
    return info.param == ETestProtocol::Http ? "Http" : "Cddbp";
}
} // namespace

TEST_P(CddbClientTest, FindsAndReadsAnEntry)
{
    CCddbTestServer server(GetParam());
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
    CCddbClient client(ServerAt(server.Port()));

    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    ASSERT_EQ(1u, matches.size());
    EXPECT_EQ("rock", matches[0].category);
    EXPECT_EQ(wxString(DiscIdText(m_toc)), matches[0].discid);

    SArchiveDisc disc;
    ASSERT_TRUE(client.Read(matches[0], m_toc, disc).Ok());
    EXPECT_EQ("Kraan", disc.artist);
    EXPECT_EQ(wxString::FromUTF8("Wiederhören"), disc.title);
    EXPECT_EQ("Krautrock", disc.category);
    EXPECT_EQ(1999, disc.year);
    EXPECT_EQ("Recorded live", disc.comment);
    ASSERT_EQ(3u, disc.tracks.size());
    EXPECT_EQ(wxString::FromUTF8("Wiederhören part 3"), disc.tracks[2].title);
    EXPECT_EQ("First track note", disc.tracks[0].comment);

    // The hello names the program and its version.
    ASSERT_FALSE(server.Hellos().empty());
    EXPECT_NE(std::string::npos, server.Hellos().front().find("Melvora_2001 " MEL_VERSION_STRING));
}

TEST_P(CddbClientTest, ListsEveryMatchAndReportsNoMatch)
{
    CCddbTestServer server(GetParam());
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "First", "Pressing")});
    server.AddEntry({"jazz", DiscIdText(m_toc), XmcdEntry(m_toc, "Second", "Pressing")});
    CCddbClient client(ServerAt(server.Port()));

    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    ASSERT_EQ(2u, matches.size());
    EXPECT_EQ("First / Pressing", matches[0].title);
    EXPECT_EQ("jazz", matches[1].category);

    SDiscToc other{{150}, 200 * 75};
    EXPECT_EQ(ECddbOutcome::NotFound, client.Query(other, matches).outcome);
    EXPECT_TRUE(matches.empty());
}

TEST_P(CddbClientTest, RefusalCarriesTheServersText)
{
    CCddbTestServer server(GetParam(), ETestBehaviour::Refuse);
    server.SetRefusal("530 Archive closed for maintenance");
    CCddbClient client(ServerAt(server.Port()));
    std::vector<SArchiveMatch> matches;
    SCddbStatus status = client.Query(m_toc, matches);
    EXPECT_EQ(ECddbOutcome::Refused, status.outcome);
    EXPECT_EQ("530 Archive closed for maintenance", status.message);

    int entries = 0;
    wxString date;
    EXPECT_EQ(ECddbOutcome::Refused, client.Statistics(entries, date).outcome);
}

TEST_P(CddbClientTest, UnreachableOrSilentServerIsNoConnection)
{
    std::vector<SArchiveMatch> matches;
    CCddbClient nobody(ServerAt(CCddbTestServer::UnusedPort()));
    EXPECT_EQ(ECddbOutcome::NoConnection, nobody.Query(m_toc, matches).outcome);

    // A server that takes the connection and never answers costs the time limit, no more.
    CCddbTestServer silent(GetParam(), ETestBehaviour::Silent);
    CCddbClient client(ServerAt(silent.Port(), 1));
    EXPECT_EQ(ECddbOutcome::NoConnection, client.Query(m_toc, matches).outcome);
    int entries = 0;
    wxString date;
    EXPECT_EQ(ECddbOutcome::NoConnection, client.Statistics(entries, date).outcome);
}

TEST_P(CddbClientTest, SubmitsAnEntry)
{
    CCddbTestServer server(GetParam());
    SArchiveDisc disc;
    disc.artist = "Kraan";
    disc.title = "Andy Nogger";
    disc.category = "Rock";
    disc.year = 1974;
    disc.tracks = {{"One", "", "", "", 0}, {"Two", "Guest", "", "", 0}, {"Three", "", "", "", 0}};
    CCddbClient client(ServerAt(server.Port()));
    ASSERT_TRUE(client.Submit(disc, CCddbClient::CategoryForGenre(disc.category), m_toc).Ok());

    ASSERT_EQ(1u, server.Submissions().size());
    const std::string entry = server.Submissions().front();
    EXPECT_NE(std::string::npos, entry.find("DISCID=" + DiscIdText(m_toc)));
    EXPECT_NE(std::string::npos, entry.find("DTITLE=Kraan / Andy Nogger"));
    EXPECT_NE(std::string::npos, entry.find("DYEAR=1974"));
    EXPECT_NE(std::string::npos, entry.find("TTITLE1=Guest / Two"));
    // Now the server knows it.
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    EXPECT_EQ("rock", matches[0].category);
}

TEST_P(CddbClientTest, FieldEscapesAreReadAndWritten)
{
    CCddbTestServer server(GetParam());
    std::string entry = XmcdEntry(m_toc, "AC\\\\DC", "Live \xF4\xB3\xBA\xB1");
    const std::string plain = "EXTD=Recorded live\n";
    entry.replace(entry.find(plain), plain.size(), "EXTD=Line one\\nLine two\\tend \\\\ x \\q\n");
    server.AddEntry({"rock", DiscIdText(m_toc), entry});
    CCddbClient client(ServerAt(server.Port()));
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    ASSERT_EQ(1u, matches.size());
    SArchiveDisc disc;
    ASSERT_TRUE(client.Read(matches[0], m_toc, disc).Ok());
    EXPECT_EQ("AC\\DC", disc.artist);
    // Bytes of UTF-8's form above U+10FFFF are no character: read as Windows-1252.
    EXPECT_EQ(wxString(L"Live \u00F4\u00B3\u00BA\u00B1"), disc.title);
    EXPECT_EQ("Line one\nLine two\tend \\ x \\q", disc.comment);

    // A comment with line breaks goes up as one line of the entry.
    disc.comment = "First\r\nSecond\nThird\tx \\ y";
    ASSERT_TRUE(client.Submit(disc, "rock", m_toc).Ok());
    ASSERT_EQ(1u, server.Submissions().size());
    const std::string submitted = server.Submissions().front();
    EXPECT_NE(std::string::npos, submitted.find("EXTD=First\\nSecond\\nThird\\tx \\\\ y\n")) << submitted;
    EXPECT_NE(std::string::npos, submitted.find("DTITLE=AC\\\\DC / Live \xC3\xB4\xC2\xB3\xC2\xBA\xC2\xB1"));
    EXPECT_EQ(std::string::npos, submitted.find("\nSecond"));
}

TEST_P(CddbClientTest, StatisticsGiveCountAndDate)
{
    CCddbTestServer server(GetParam());
    server.SetStatistics(4242, "05/31/01 06:31:14");
    CCddbClient client(ServerAt(server.Port()));
    int entries = 0;
    wxString date;
    ASSERT_TRUE(client.Statistics(entries, date).Ok());
    EXPECT_EQ(4242, entries);
    EXPECT_EQ("05/31/01 06:31:14", date);
}

INSTANTIATE_TEST_SUITE_P(Protocols, CddbClientTest, testing::Values(ETestProtocol::Http, ETestProtocol::Cddbp),
                         ProtocolName);

TEST(CddbClientProxyTest, HttpRequestsGoThroughTheProxy)
{
    // The test server plays the proxy: it sees the archive's full address.
    CCddbTestServer proxy(ETestProtocol::Http);
    SDiscToc toc = ThreeTrackToc();
    proxy.AddEntry({"rock", DiscIdText(toc), XmcdEntry(toc, "A", "B")});
    SCddbServer server;
    server.protocol = ECddbProtocol::Http;
    server.host = "cddb.archive.invalid";
    server.proxyHost = "127.0.0.1";
    server.proxyPort = proxy.Port();
    server.timeoutSeconds = 5;
    CCddbClient client(server);

    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(toc, matches).Ok());
    int entries = 0;
    wxString date;
    EXPECT_TRUE(client.Statistics(entries, date).Ok());
    ASSERT_EQ(3u, proxy.Targets().size()); // query, stat, motd
    for (const std::string& target : proxy.Targets())
        EXPECT_EQ(0u, target.rfind("http://cddb.archive.invalid", 0)) << target;
}

TEST(CddbClientCategoryTest, GenresMapOntoTheProtocolsCategories)
{
    EXPECT_EQ("rock", CCddbClient::CategoryForGenre("ROCK"));
    EXPECT_EQ("classical", CCddbClient::CategoryForGenre("Classical"));
    EXPECT_EQ("misc", CCddbClient::CategoryForGenre("Krautrock"));
    EXPECT_EQ("misc", CCddbClient::CategoryForGenre(""));
}
