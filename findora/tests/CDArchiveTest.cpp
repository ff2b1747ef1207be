#include "CDArchive.h"
#include "ExpectMessageBox.h"

#include "CD.h"
#include "CddbTestServer.h"
#include "DataBase.h"
#include "FakeAppServices.h"
#include "Queue.h"
#include "TempDir.h"
#include "TestDiscs.h"
#include "registry/Registry.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

// Picks one entry of the match dialog (or cancels) and keeps what it offered.
template <> class wxExpectModal<CCDArchiveMatchDlg> : public wxExpectModalBase<CCDArchiveMatchDlg>
{
public:
    wxExpectModal(int pick, wxArrayString* offered) : m_pick(pick), m_offered(offered) {}

protected:
    int OnInvoked(CCDArchiveMatchDlg* dialog) const override
    {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                *m_offered = list->GetStrings();
        if (m_pick < 0)
            return wxID_CANCEL;
        dialog->SetSelection(m_pick);
        return wxID_OK;
    }

private:
    int m_pick;
    wxArrayString* m_offered;
};

namespace MEL_FILE_LOCAL {

namespace
{
CCDArchiveEntry ServerEntry(const CCddbTestServer& server, ETestProtocol protocol, bool automatic = true)
{
    CCDArchiveEntry entry;
    entry.m_nType = protocol == ETestProtocol::Http ? kArchiveCddbHttp : kArchiveCddbSockets;
    entry.m_strSource = "127.0.0.1";
    entry.m_nPort = server.Port();
    entry.m_nTimeout = 2;
    entry.m_bAutomatic = automatic;
    return entry;
}

CCDArchiveEntry UnreachableEntry()
{
    CCDArchiveEntry entry;
    entry.m_strSource = "127.0.0.1";
    entry.m_nPort = CCddbTestServer::UnusedPort();
    entry.m_nTimeout = 1;
    return entry;
}

// A record as the player makes it for the disc in the drive.
void FillFromDrive(CCD& cd, const SDiscToc& toc)
{
    cd.Clear();
    cd.SetTrackCount(static_cast<int>(toc.trackFrames.size()));
    for (size_t i = 0; i < toc.trackFrames.size(); ++i)
    {
        std::uint32_t end = i + 1 < toc.trackFrames.size() ? toc.trackFrames[i + 1] : toc.leadoutFrames;
        cd.GetTrack(int(i))->m_dwStartPosition = long(toc.trackFrames[i]) * 1000 / 75;
        cd.GetTrack(int(i))->m_dwLaenge = long(end - toc.trackFrames[i]) * 1000 / 75;
    }
    cd.GetIdentity()->m_szIdentity = "test-identity";
}

class CDArchiveTest : public testing::Test
{
protected:
    CDArchiveTest()
    {
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
        m_archive.m_Archives.clear();
        for (const char* name : {"http_proxy", "HTTP_PROXY"})
            unsetenv(name);
    }

    // An empty catalog from the program's template, opened.
    static bool CreateCatalog(const wxString& path, CDataBase& db)
    {
        const wxString templatePath =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/template.org";
        if (!CDataBase::Create(path, templatePath) || !db.Open(path))
            return false;
        db.ReadAllTables();
        return true;
    }

    CFakeAppServices m_app;
    CCDArchive m_archive;
    SDiscToc m_toc = ThreeTrackToc();
    CCD m_cd;
};

class CDArchiveProtocolTest : public CDArchiveTest, public testing::WithParamInterface<ETestProtocol>
{
};

std::string Name(const testing::TestParamInfo<ETestProtocol>& info)
{
    return info.param == ETestProtocol::Http ? "Http" : "Cddbp";
}
} // namespace

TEST_F(CDArchiveTest, ListMaskAndProxyPersist)
{
    reg::DeleteKey("SOFTWARE\\Korvel\\Melvora 2001\\CDArchive");
    CCDArchive fresh;
    fresh.ReadRegistry();
    ASSERT_EQ(2u, fresh.m_Archives.size());
    EXPECT_EQ(kArchiveCddbHttp, fresh.m_Archives[0].m_nType);
    EXPECT_EQ(kArchiveCddbSockets, fresh.m_Archives[1].m_nType);
    EXPECT_EQ("gnudb.gnudb.org", fresh.m_Archives[1].m_strSource);

    CCDArchive changed;
    changed.m_Archives = {{kArchiveCatalogFile, "/data/archive.mvk", true, false, 0, 0, ""},
                          {kArchiveCddbSockets, "cddb.example", false, true, 8881, 30, "me@example.org"}};
    changed.m_nTakeOverFields = 40;
    changed.m_nProxyMode = 1;
    changed.m_strProxy = "proxy.example:0";
    changed.WriteRegistry();

    reg::ReloadStore();
    CCDArchive loaded;
    loaded.ReadRegistry();
    EXPECT_EQ(changed.m_Archives, loaded.m_Archives);
    EXPECT_EQ(40, loaded.m_nTakeOverFields);
    EXPECT_EQ(1, loaded.m_nProxyMode);
    EXPECT_EQ("proxy.example:0", loaded.m_strProxy);

    // An emptied list stays empty.
    loaded.m_Archives.clear();
    loaded.WriteRegistry();
    CCDArchive again;
    again.ReadRegistry();
    EXPECT_TRUE(again.m_Archives.empty());
}

TEST_F(CDArchiveTest, AvailabilityFollowsTheActiveEntries)
{
    CTempDir dir;
    WriteTestFile(dir.File("archive.mvk"), "x");
    EXPECT_FALSE(m_archive.IsArchiveActive());
    m_archive.m_Archives = {{kArchiveCatalogFile, dir.File("missing.mvk"), true, true, 0, 0, ""},
                            {kArchiveCddbHttp, "cddb.example", false, true, 0, 0, ""}};
    EXPECT_TRUE(m_archive.IsArchiveActive());
    EXPECT_FALSE(m_archive.IsUploadableArchivAvailable());
    EXPECT_FALSE(m_archive.IsSearchableArchivAvailable()); // the file is not there

    m_archive.m_Archives.push_back({kArchiveCatalogFile, dir.File("archive.mvk"), true, true, 0, 0, ""});
    m_archive.m_Archives[1].m_bActive = true;
    EXPECT_TRUE(m_archive.IsUploadableArchivAvailable());
    EXPECT_EQ(dir.File("archive.mvk"), m_archive.GetSearchableArchivName());
}

TEST_F(CDArchiveTest, ProxyPortZeroMeansTheDefaultAndSocketsGoDirect)
{
    m_archive.m_nProxyMode = 1;
    m_archive.m_strProxy = "proxy.example:0";
    SCddbServer http = m_archive.ServerFor({kArchiveCddbHttp, "cddb.example", true, true, 0, 0, ""});
    EXPECT_EQ("proxy.example", http.proxyHost);
    EXPECT_EQ(0, http.proxyPort);
    EXPECT_EQ(kHttpDefaultPort, http.EffectivePort());
    SCddbServer sockets = m_archive.ServerFor({kArchiveCddbSockets, "cddb.example", true, true, 0, 0, ""});
    EXPECT_TRUE(sockets.proxyHost.empty());
    EXPECT_EQ(kCddbpDefaultPort, sockets.EffectivePort());
}

TEST_P(CDArchiveProtocolTest, SearchFillsTheRecordWithTheFieldsOfTheMask)
{
    CCddbTestServer server(GetParam());
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Dancing")});
    m_archive.m_Archives = {ServerEntry(server, GetParam())};

    m_archive.m_nTakeOverFields = kTakeOverCategory | kTakeOverTrackComment;
    FillFromDrive(m_cd, m_toc);
    bool connectionError = false;
    ASSERT_EQ(1, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive));
    EXPECT_FALSE(connectionError);
    EXPECT_EQ("Kraan", m_cd.GetArtist()->m_szArtistName);
    EXPECT_EQ("Dancing", m_cd.m_szTitel);
    EXPECT_EQ("Dancing part 2", m_cd.GetTrack(1)->m_szTitel);
    EXPECT_EQ("Krautrock", m_cd.GetCategory()->m_strName);
    EXPECT_EQ("First track note", m_cd.GetTrack(0)->m_szKommentar);
    EXPECT_TRUE(m_cd.m_szKommentar.empty()); // the CD comment is not in the mask
    EXPECT_EQ("test-identity", m_cd.GetIdentity()->m_szIdentity);

    m_archive.m_nTakeOverFields = kTakeOverCDComment;
    FillFromDrive(m_cd, m_toc);
    ASSERT_EQ(1, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive));
    EXPECT_EQ("Recorded live", m_cd.m_szKommentar);
    EXPECT_TRUE(m_cd.GetCategory()->m_strName.empty());
    EXPECT_TRUE(m_cd.GetTrack(0)->m_szKommentar.empty());
}

TEST_P(CDArchiveProtocolTest, SeveralMatchesAreAllOfferedForChoice)
{
    CCddbTestServer server(GetParam());
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "First", "Pressing")});
    server.AddEntry({"jazz", DiscIdText(m_toc), XmcdEntry(m_toc, "Second", "Pressing")});
    m_archive.m_Archives = {ServerEntry(server, GetParam())};
    bool connectionError = false;

    wxArrayString offered;
    FillFromDrive(m_cd, m_toc);
    {
        wxTEST_DIALOG(EXPECT_EQ(1, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive)),
                      wxExpectModal<CCDArchiveMatchDlg>(1, &offered));
    }
    EXPECT_EQ("Second", m_cd.GetArtist()->m_szArtistName);
    ASSERT_EQ(2u, offered.size());
    EXPECT_EQ("First / Pressing (rock)", offered[0]);

    FillFromDrive(m_cd, m_toc);
    {
        wxTEST_DIALOG(EXPECT_EQ(0, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive)),
                      wxExpectModal<CCDArchiveMatchDlg>(-1, &offered));
    }
    EXPECT_TRUE(m_cd.GetArtist()->m_szArtistName.empty());

    // Without a user to ask, no entry is taken on its own.
    EXPECT_EQ(0, m_archive.Search(m_cd, true, connectionError, 0));
    EXPECT_TRUE(m_cd.GetArtist()->m_szArtistName.empty());
    EXPECT_FALSE(connectionError);
}

TEST_P(CDArchiveProtocolTest, RefusalIsShownWithTheServersText)
{
    CCddbTestServer server(GetParam(), ETestBehaviour::Refuse);
    server.SetRefusal("530 Archive closed for maintenance");
    m_archive.m_Archives = {ServerEntry(server, GetParam())};
    FillFromDrive(m_cd, m_toc);
    bool connectionError = false;
    wxString shown;
    {
        wxTEST_DIALOG(EXPECT_EQ(0, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive)),
                      CExpectMessageBox(&shown));
    }
    EXPECT_FALSE(connectionError);
    EXPECT_NE(wxNOT_FOUND, shown.Find("530 Archive closed for maintenance")) << shown;
}

TEST_P(CDArchiveProtocolTest, UploadReportsEachOutcome)
{
    CCddbTestServer server(GetParam());
    m_archive.m_Archives = {ServerEntry(server, GetParam())};
    FillFromDrive(m_cd, m_toc);
    m_cd.GetArtist()->m_szArtistName = "Kraan";
    m_cd.m_szTitel = "Let It Out";
    for (int i = 0; i < 3; ++i)
        m_cd.GetTrack(i)->m_szTitel = wxString::Format("Song %d", i + 1);

    int status = 99;
    EXPECT_EQ(1, m_archive.Upload(m_cd, status, nullptr, 0));
    EXPECT_EQ(kUploadDone, status);
    ASSERT_EQ(1u, server.Submissions().size());

    EXPECT_EQ(0, m_archive.Upload(m_cd, status, nullptr, 0));
    EXPECT_EQ(kUploadAlreadyThere, status);
    EXPECT_EQ(1u, server.Submissions().size());

    // A record without track titles is not sent at all.
    m_cd.GetTrack(2)->m_szTitel.clear();
    CCddbTestServer other(GetParam());
    m_archive.m_Archives = {ServerEntry(other, GetParam())};
    EXPECT_EQ(0, m_archive.Upload(m_cd, status, nullptr, 0));
    EXPECT_EQ(kUploadFailed, status);
    EXPECT_TRUE(other.Commands().empty());
}

TEST_P(CDArchiveProtocolTest, UploadFailuresTellNoConnectionFromRefusal)
{
    FillFromDrive(m_cd, m_toc);
    m_cd.GetArtist()->m_szArtistName = "A";
    m_cd.m_szTitel = "T";
    for (int i = 0; i < 3; ++i)
        m_cd.GetTrack(i)->m_szTitel = "x";
    int status = 99;

    CCddbTestServer silent(GetParam(), ETestBehaviour::Silent);
    CCDArchiveEntry silentEntry = ServerEntry(silent, GetParam());
    silentEntry.m_nTimeout = 1;
    m_archive.m_Archives = {UnreachableEntry(), silentEntry};
    EXPECT_EQ(0, m_archive.Upload(m_cd, status, nullptr, 0));
    EXPECT_EQ(kUploadNoConnection, status);

    CCddbTestServer refusing(GetParam(), ETestBehaviour::Refuse);
    m_archive.m_Archives = {ServerEntry(refusing, GetParam())};
    EXPECT_EQ(0, m_archive.Upload(m_cd, status, nullptr, 0));
    EXPECT_EQ(kUploadFailed, status);
}

TEST_P(CDArchiveProtocolTest, ACatalogCDIsLookedUpUnderItsDiscsOwnId)
{
    // Twelve tracks whose millisecond lengths each lost 2/3 ms when the disc
    // was stored: added up, the lead-out would come out a frame early, in
    // the second before the real one.
    SDiscToc disc;
    std::uint32_t frame = kLeadInFrames;
    for (int i = 0; i < 11; ++i)
    {
        disc.trackFrames.push_back(frame);
        frame += 3 * 1000 + 2;
    }
    disc.trackFrames.push_back(frame);
    frame += 3 * 1000 + 2;
    frame += 75 - frame % 75;
    disc.leadoutFrames = frame;
    CCD& stored = m_cd;
    stored.SetTrackCount(12);
    for (size_t i = 0; i < 12; ++i)
    {
        const std::uint32_t end = i + 1 < 12 ? disc.trackFrames[i + 1] : disc.leadoutFrames;
        stored.GetTrack(int(i))->m_dwLaenge = long(end - disc.trackFrames[i]) * 1000 / 75;
    }
    EXPECT_EQ(DiscIdText(disc), DiscIdText(TocFromRecord(stored)));

    CCddbTestServer server(GetParam());
    server.AddEntry({"rock", DiscIdText(disc), XmcdEntry(disc, "Kraan", "Twelve")});
    m_archive.m_Archives = {ServerEntry(server, GetParam())};
    bool connectionError = false;
    EXPECT_EQ(1, m_archive.Search(stored, false, connectionError, 0));
    EXPECT_EQ("Twelve", stored.m_szTitel);
}

TEST_F(CDArchiveTest, AnUploadSendsTheDiscsYearNeverTheDayItWasEntered)
{
    CTempDir dir;
    CDataBase db;
    ASSERT_TRUE(CreateCatalog(dir.File("catalog.mvk"), db));
    struct SCase
    {
        std::uint8_t format;
        const char* date;
        const char* year; // the DYEAR line sent
    };
    const SCase cases[] = {{DateDayMonthYear, "20261215", "DYEAR=\n"},
                           {DateMonthYear, "202612", "DYEAR=\n"},
                           {DateYear, "1999", "DYEAR=1999\n"},
                           {DateFree, "1999", "DYEAR=1999\n"},
                           {DateFree, "15.12.2026", "DYEAR=\n"}};
    for (const SCase& c : cases)
    {
        db.m_cDateFormat = c.format;
        CCD cd(&db);
        FillFromDrive(cd, m_toc);
        cd.GetArtist()->m_szArtistName = "Kraan";
        cd.m_szTitel = "Dated";
        for (int i = 0; i < 3; ++i)
            cd.GetTrack(i)->m_szTitel = "x";
        cd.m_szDatum = c.date;
        CCddbTestServer server(ETestProtocol::Http);
        m_archive.m_Archives = {ServerEntry(server, ETestProtocol::Http)};
        int status = 0;
        EXPECT_EQ(1, m_archive.Upload(cd, status, nullptr, 0)) << c.date;
        ASSERT_EQ(1u, server.Submissions().size());
        EXPECT_NE(std::string::npos, server.Submissions()[0].find(c.year)) << c.date;
    }
    db.Close();
}

TEST_F(CDArchiveTest, UploadWithAnUnusableSubmitterAddressIsReported)
{
    CCddbTestServer server(ETestProtocol::Http);
    CCDArchiveEntry entry = ServerEntry(server, ETestProtocol::Http);
    entry.m_strSubmitter = "no address";
    m_archive.m_Archives = {entry};
    FillFromDrive(m_cd, m_toc);
    m_cd.GetArtist()->m_szArtistName = "A";
    m_cd.m_szTitel = "T";
    for (int i = 0; i < 3; ++i)
        m_cd.GetTrack(i)->m_szTitel = "x";
    int status = 99;
    wxString shown;
    {
        wxTEST_DIALOG(EXPECT_EQ(0, m_archive.Upload(m_cd, status, nullptr, kArchiveInteractive | kArchiveReportResult)),
                      CExpectMessageBox(&shown));
    }
    EXPECT_EQ(kUploadFailed, status);
    EXPECT_NE(wxNOT_FOUND, shown.Find("127.0.0.1")) << shown;
    EXPECT_NE(wxNOT_FOUND, shown.Find("no address")) << shown;
    EXPECT_TRUE(server.Submissions().empty());
}

TEST_P(CDArchiveProtocolTest, StatisticsOfAServer)
{
    CCddbTestServer server(GetParam());
    server.SetStatistics(1234, "06/01/01 10:00:00");
    m_archive.m_Archives = {UnreachableEntry(), ServerEntry(server, GetParam())};
    int count = 0;
    wxString date;
    EXPECT_FALSE(m_archive.GetStatistics(0, count, date));
    ASSERT_TRUE(m_archive.GetStatistics(1, count, date));
    EXPECT_EQ(1234, count);
    EXPECT_EQ("06/01/01 10:00:00", date);
    EXPECT_FALSE(m_archive.GetStatistics(2, count, date));
}

INSTANTIATE_TEST_SUITE_P(Protocols, CDArchiveProtocolTest, testing::Values(ETestProtocol::Http, ETestProtocol::Cddbp),
                         Name);

TEST_F(CDArchiveTest, UnreachableArchiveSetsTheFlagAndTheNextOneIsAsked)
{
    CCddbTestServer server(ETestProtocol::Http);
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Live")});
    CCddbTestServer manualOnly(ETestProtocol::Http);
    m_archive.m_Archives = {UnreachableEntry(), ServerEntry(manualOnly, ETestProtocol::Http, false),
                            ServerEntry(server, ETestProtocol::Http)};
    FillFromDrive(m_cd, m_toc);
    bool connectionError = false;
    EXPECT_EQ(1, m_archive.Search(m_cd, true, connectionError, kArchiveInteractive));
    EXPECT_TRUE(connectionError);
    EXPECT_EQ("Kraan", m_cd.GetArtist()->m_szArtistName);
    // The automatic search leaves out archives that are not for it.
    EXPECT_TRUE(manualOnly.Commands().empty());
}

TEST_F(CDArchiveTest, SearchThroughTheProxySetting)
{
    CCddbTestServer proxy(ETestProtocol::Http);
    proxy.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Live")});
    m_archive.m_Archives = {{kArchiveCddbHttp, "archive.example.invalid", true, true, 0, 2, ""}};
    m_archive.m_nProxyMode = 1;
    m_archive.m_strProxy = wxString::Format("127.0.0.1:%d", proxy.Port());
    FillFromDrive(m_cd, m_toc);
    bool connectionError = false;
    ASSERT_EQ(1, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive));
    ASSERT_FALSE(proxy.Targets().empty());
    EXPECT_EQ(0u, proxy.Targets().front().rfind("http://archive.example.invalid", 0));
}

TEST_F(CDArchiveTest, CatalogFileServesAsArchiveDatabase)
{
    CTempDir dir;
    wxString path = dir.File("archive.mvk");
    // The empty catalog is built beside the test program.
    wxString templatePath = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/template.org";
    ASSERT_TRUE(CDataBase::Create(path, templatePath));
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(path));
        db.ReadAllTables();
        ASSERT_TRUE(db.CreateMedium("Vinyl"));
        CCD stored(&db);
        FillFromDrive(stored, m_toc);
        stored.GetArtist()->m_szArtistName = "Kraan";
        stored.m_szTitel = "Flyday";
        stored.GetMedium()->m_strName = "Vinyl";
        stored.GetTrack(0)->m_szTitel = "Far West";
        stored.GetTrack(0)->m_szLiedtext = "Words";
        stored.GetTrack(0)->m_wBpm = 120;
        ASSERT_TRUE(stored.Write());
        db.Close();
    }
    m_archive.m_Archives = {{kArchiveCatalogFile, path, true, true, 0, 0, ""}};
    EXPECT_EQ(path, m_archive.GetSearchableArchivName());

    m_archive.m_nTakeOverFields = kTakeOverMedium | kTakeOverLyrics | kTakeOverBpm;
    FillFromDrive(m_cd, m_toc);
    bool connectionError = false;
    ASSERT_EQ(1, m_archive.Search(m_cd, true, connectionError, kArchiveInteractive));
    EXPECT_EQ("Flyday", m_cd.m_szTitel);
    EXPECT_EQ("Vinyl", m_cd.GetMedium()->m_strName);
    EXPECT_EQ("Words", m_cd.GetTrack(0)->m_szLiedtext);
    EXPECT_EQ(120, m_cd.GetTrack(0)->m_wBpm);

    int count = 0;
    wxString date;
    ASSERT_TRUE(m_archive.GetStatistics(0, count, date));
    EXPECT_EQ(1, count);
    EXPECT_FALSE(date.empty());

    // A file that is no catalog: not found, and said so when asked for messages.
    WriteTestFile(dir.File("broken.mvk"), "no catalog");
    m_archive.m_Archives = {{kArchiveCatalogFile, dir.File("broken.mvk"), true, true, 0, 0, ""}};
    wxString shown;
    {
        wxTEST_DIALOG(EXPECT_EQ(0, m_archive.Search(m_cd, false, connectionError, kArchiveInteractive)),
                      CExpectMessageBox(&shown));
    }
    EXPECT_NE(wxNOT_FOUND, shown.Find("broken.mvk"));
    EXPECT_FALSE(m_archive.GetStatistics(0, count, date));
}

TEST_F(CDArchiveTest, TextsAnArchiveGivesEmptyLeaveTheRecordsAsTheyAre)
{
    FillFromDrive(m_cd, m_toc);
    m_cd.GetArtist()->m_szArtistName = "Artist";
    m_cd.m_szTitel = "Title";
    for (int i = 0; i < 3; ++i)
        m_cd.GetTrack(i)->m_szTitel = wxString::Format("Track %d", i + 1);
    m_cd.GetTrack(1)->GetArtist()->m_szArtistName = "Guest";
    m_cd.GetTrack(2)->GetArtist()->m_szArtistName = "Artist";
    SArchiveDisc disc;
    disc.title = "Dancing";
    disc.tracks = {{"", "", "", "", 0}, {"", "", "", "", 0}, {"Yaqui", "", "", "", 0}};

    FillRecordFromArchive(m_cd, disc, kTakeOverCategory);
    EXPECT_EQ("Artist", m_cd.GetArtist()->m_szArtistName);
    EXPECT_EQ("Dancing", m_cd.m_szTitel);
    EXPECT_EQ("Track 1", m_cd.GetTrack(0)->m_szTitel);
    EXPECT_EQ("Track 2", m_cd.GetTrack(1)->m_szTitel);
    EXPECT_EQ("Yaqui", m_cd.GetTrack(2)->m_szTitel);
    // A track's own artist stays; one that was the CD's follows the CD.
    EXPECT_EQ("Guest", m_cd.GetTrack(1)->GetArtist()->m_szArtistName);
    EXPECT_EQ("", m_cd.GetTrack(2)->GetArtist()->m_szArtistName);
}

TEST(ArchiveMatchSelectionTest, OnlyTheChooserPicksAmongSeveral)
{
    std::vector<SArchiveMatch> one{{"rock", "12345678", "A / B"}};
    std::vector<SArchiveMatch> two{{"rock", "12345678", "A / B"}, {"jazz", "12345678", "C / D"}};
    int asked = 0;
    auto pickSecond = [&](const std::vector<SArchiveMatch>& offered)
    {
        ++asked;
        return static_cast<int>(offered.size()) - 1;
    };
    EXPECT_EQ(-1, SelectArchiveMatch({}, pickSecond));
    EXPECT_EQ(0, SelectArchiveMatch(one, pickSecond));
    EXPECT_EQ(0, asked);
    EXPECT_EQ(1, SelectArchiveMatch(two, pickSecond));
    EXPECT_EQ(1, asked);
    EXPECT_EQ(-1, SelectArchiveMatch(two, nullptr));
    EXPECT_EQ(-1, SelectArchiveMatch(two, [](const std::vector<SArchiveMatch>&) { return 5; }));
}

TEST_F(CDArchiveTest, PendingActionsRunWhenTheArchiveIsBackAndStayQueuedUntilThen)
{
    CTempDir dir;
    CDataBase db;
    ASSERT_TRUE(CreateCatalog(dir.File("catalog.mvk"), db));
    CCD upload(&db);
    FillFromDrive(upload, m_toc);
    upload.GetArtist()->m_szArtistName = "Kraan";
    upload.m_szTitel = "Let It Out";
    for (int i = 0; i < 3; ++i)
        upload.GetTrack(i)->m_szTitel = wxString::Format("Song %d", i + 1);
    ASSERT_TRUE(upload.Write());
    // A disc stored without its data, deferred for a search.
    SDiscToc searchedToc = m_toc;
    searchedToc.leadoutFrames += 75 * 30;
    CCD searched(&db);
    FillFromDrive(searched, searchedToc);
    searched.GetIdentity()->m_szIdentity = "searched-identity";
    searched.GetArtist()->m_szArtistName = "Unknown";
    ASSERT_TRUE(searched.Write());
    CQueue queue(&db);
    ASSERT_TRUE(queue.AddCD(upload.m_IDCD, CQueue::ActionUpload, ""));
    ASSERT_TRUE(queue.AddCD(searched.m_IDCD, CQueue::ActionSearch, "searched-identity"));
    ASSERT_TRUE(queue.AddCD(4711, CQueue::ActionUpload, "")); // its CD was deleted meanwhile
    auto queued = [&] { return db.AbfrageInt("SELECT COUNT(*) FROM Queue"); };

    m_archive.m_Archives = {UnreachableEntry()};
    wxString told;
    wxString removed;
    int done = -1;
    wxTEST_DIALOG(done = m_archive.UploadDownload(&db), CExpectMessageBox(&told), CExpectMessageBox(&removed));
    EXPECT_EQ(1, done);
    EXPECT_EQ(2, queued());
    EXPECT_TRUE(told.StartsWith("No connection")) << told;
    EXPECT_TRUE(told.Contains(": 2;")) << told;
    EXPECT_EQ(removed, wxString::Format(CStringTable::Get(47010, false), 1)) << "the upload of the deleted CD";

    CCddbTestServer server(ETestProtocol::Http);
    server.AddEntry({"rock", DiscIdText(searchedToc), XmcdEntry(searchedToc, "Kraan", "Wiederhören")});
    m_archive.m_Archives = {ServerEntry(server, ETestProtocol::Http)};
    EXPECT_EQ(2, m_archive.UploadDownload(&db));
    EXPECT_EQ(0, queued());
    ASSERT_EQ(1u, server.Submissions().size());
    EXPECT_NE(std::string::npos, server.Submissions()[0].find("Let It Out"));
    CCD stored(&db);
    ASSERT_TRUE(stored.Find("searched-identity"));
    EXPECT_EQ(wxString::FromUTF8("Wiederhören"), stored.m_szTitel);
    EXPECT_EQ("Kraan", stored.GetArtist()->m_szArtistName);
    EXPECT_EQ(wxString::FromUTF8("Wiederhören part 3"), stored.GetTrack(2)->m_szTitel);
    db.Close();
}

TEST_F(CDArchiveTest, ASearchForADiscNotInTheCatalogStaysQueuedAndIsReported)
{
    CTempDir dir;
    CDataBase db;
    ASSERT_TRUE(CreateCatalog(dir.File("catalog.mvk"), db));
    ASSERT_TRUE(CQueue(&db).AddCD(0, CQueue::ActionSearch, "unknown-identity"));

    CCddbTestServer server(ETestProtocol::Http);
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
    m_archive.m_Archives = {ServerEntry(server, ETestProtocol::Http)};
    wxString message;
    int done = -1;
    wxTEST_DIALOG(done = m_archive.UploadDownload(&db), CExpectMessageBox(&message));
    EXPECT_EQ(0, done);
    EXPECT_EQ(1, db.AbfrageInt("SELECT COUNT(*) FROM Queue"));
    EXPECT_TRUE(message.StartsWith("1 ")) << message;
    db.Close();
}

}  // namespace MEL_FILE_LOCAL
