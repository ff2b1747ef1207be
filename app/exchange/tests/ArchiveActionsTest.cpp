/*
 * Tests CArchiveActions, the queue that CCDArchive::UploadDownload works off, the ending of
 * running archive requests, and CCatalogUpload, all against local CDDB test servers. A recording
 * host takes the user interface's part: it answers questions from a list, counts what it was asked
 * to show, store or find, and runs archive work inline. The fixture builds an empty catalog, a
 * three-track table of contents, a CD filled from it and an HTTP server that knows that disc. Each
 * test then chooses reachable, unreachable or cut-short archives and checks the CD, the Queue
 * table and the host's records.
 */
#include "exchange/ArchiveActions.h"
#include "exchange/ArchiveTask.h"
#include "exchange/CatalogUpload.h"

#include "../../../findora/tests/TestDiscs.h"
#include "ui/tests/CatalogFixtures.h"
#include "CDArchive.h"
#include "CddbTestServer.h"
#include "DataBase.h"
#include "ExpectMessageBox.h"
#include "Queue.h"
#include "TempDir.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>

namespace MEL_FILE_LOCAL {

namespace
{
// Records what the actions ask and show; answers questions in turn (No
// when no answer is left) and runs archive work at once.
class CRecordingHost : public IArchiveHost
{
public:
    // Every call records the question id. Answers are used up in order, and an empty list answers
    // No, so a test that sets no answers declines every question.
    int AskArchive(unsigned id, long) override
    {
        asked.push_back(id);
        if (answers.empty())
            return wxID_NO;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool RunArchiveWork(const wxString&, std::function<void()> work) override
    {
        ++works;
        // With cancelWork set, the work never runs, and false tells the actions that it was
        // cancelled.
        if (cancelWork)
            return false;
        work();
        return true;
    }
    SArchiveDiscFacts GetDiscFacts() override { return disc; }
    bool RunArchiveOptions() override
    {
        ++optionsRuns;
        // Without an options callback, the options count as cancelled.
        return options ? options() : false;
    }
    void StoreCDData() override { ++stores; }
    void ShowCDData() override { ++shows; }
    void ReportArchiveError(unsigned id, const wxString& text) override { errors.push_back({id, text}); }
    void FindCDInCatalog() override { ++finds; }
    // Only the archive catalog's path is kept; tests compare it with the file they wrote.
    void RunLinkDialog(CDataBase& archive) override { linkedCatalogs.push_back(archive.GetDataBasePath()); }

    SArchiveDiscFacts disc;
    std::deque<int> answers;
    bool cancelWork = false;
    std::function<bool()> options;
    std::vector<unsigned> asked;
    std::vector<std::pair<unsigned, wxString>> errors;
    std::vector<wxString> linkedCatalogs;
    int works = 0, optionsRuns = 0, stores = 0, shows = 0, finds = 0;
};

class ArchiveActions : public testing::Test
{
protected:
    ArchiveActions()
    {
        m_app.config = &m_config;
        // The proxy variables are removed so that the requests to the local server don't depend on
        // the machine's environment.
        for (const char* name : {"http_proxy", "HTTP_PROXY"})
            unsetenv(name);
        EXPECT_TRUE(WriteEmptyCatalog(m_dir.File("catalog.mvk")));
        EXPECT_TRUE(m_db.Open(m_dir.File("catalog.mvk"), 0, 0));
        m_db.ReadAllTables();
        // Archives from any earlier setup are cleared, so each test lists exactly the archives it
        // sets itself.
        m_archive.m_Archives.clear();
        // The entry is filed under the disc id of m_toc, so a lookup of this disc matches it.
        m_server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Dancing")});
        // The disc in the drive: its times differ a little from what the
        // catalog would keep, so taking them over shows.
        m_host.disc.identity = "disc-identity";
        // The catalog's lengths come from the frames 150, 4650, 11400 and lead-out 20400 as 60000,
        // 90000 and 120000 ms. Adding one to three milliseconds lets the tests see whose times
        // reached the CD.
        m_host.disc.totalMS = 270001;
        m_host.disc.trackLengthsMS = {60001, 90002, 120003};
        FillFromDisc();
    }

    void FillFromDisc()
    {
        m_cd.Clear();
        m_cd.SetTrackCount(static_cast<int>(m_toc.trackFrames.size()));
        for (size_t i = 0; i < m_toc.trackFrames.size(); ++i)
        {
            // The last track ends at the lead-out; every other track ends where the next one
            // begins.
            const std::uint32_t end = i + 1 < m_toc.trackFrames.size() ? m_toc.trackFrames[i + 1] : m_toc.leadoutFrames;
            m_cd.GetTrack(int(i))->m_wLiedNummer = int(i) + 1;
            // Frames become milliseconds at 75 per second, multiplying first: 4650 - 150 = 4500
            // frames give 60000 ms.
            m_cd.GetTrack(int(i))->m_dwStartPosition = long(m_toc.trackFrames[i]) * 1000 / 75;
            m_cd.GetTrack(int(i))->m_dwLaenge = long(end - m_toc.trackFrames[i]) * 1000 / 75;
        }
        m_cd.GetIdentity()->m_szIdentity = m_host.disc.identity;
    }

    CCDArchiveEntry ServerEntry(int port, bool automatic = true, ETestProtocol protocol = ETestProtocol::Http) const
    {
        CCDArchiveEntry entry;
        // The protocol chooses between the two CDDB archive types; the short timeout keeps the
        // unreachable-archive tests quick.
        entry.m_nType = protocol == ETestProtocol::Http ? kArchiveCddbHttp : kArchiveCddbSockets;
        entry.m_strSource = "127.0.0.1";
        entry.m_nPort = port;
        entry.m_nTimeout = 2;
        entry.m_bAutomatic = automatic;
        return entry;
    }
    CCDArchiveEntry KnownArchive() const { return ServerEntry(m_server.Port()); }
    CCDArchiveEntry UnreachableArchive() const { return ServerEntry(CCddbTestServer::UnusedPort()); }

    int Search(bool automatic)
    {
        // A new CArchiveActions for each search, over the fixture's objects, so any change made to
        // them between searches takes effect.
        CArchiveActions actions(m_host, m_archive, m_cd, &m_db, m_config);
        return actions.SearchCDInArchive(automatic);
    }

    long QueueRows(long idCD, long action, const wxString& identity)
    {
        // A row must match the CD id, the action and the text all at once, so a test can check for
        // exactly one expected deferral.
        return m_db.AbfrageInt("SELECT COUNT(*) FROM Queue WHERE Q_lIDCD = ? AND Q_lAction = ? AND Q_sIdentity = ?",
                               DbValues(idCD, action, identity));
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    CDataBase m_db;
    CCD m_cd{&m_db};
    CCDArchive m_archive;
    SDiscToc m_toc = ThreeTrackToc();
    CCddbTestServer m_server{ETestProtocol::Http};
    CRecordingHost m_host;
};

// Waits up to a minute (a loaded machine, the sanitized build) for done.
bool WaitUntil(const std::function<bool()>& done)
{
    // Polls every 10 ms; false means the deadline passed before done turned true.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool HasCommandStartingWith(const CCddbTestServer& archive, const std::string& start)
{
    for (const std::string& command : archive.Commands())
    {
        // Only the commands are lower-cased, so start must be given in lower case.
        if (wxString(command).Lower().StartsWith(start))
            return true;
    }
    return false;
}
} // namespace

TEST_F(ArchiveActions, AFoundDiscTakesTheArchivesNamesAndTheDrivesTimes)
{
    m_archive.m_Archives = {KnownArchive()};
    // A different identity beforehand shows that the identity from the drive replaces it.
    m_cd.GetIdentity()->m_szIdentity = "as the record had it";

    EXPECT_EQ(Search(true), 1);
    EXPECT_EQ(m_cd.GetArtist()->m_szArtistName, "Kraan");
    EXPECT_EQ(m_cd.m_szTitel, "Dancing");
    EXPECT_EQ(m_cd.GetTrack(2)->m_szTitel, "Dancing part 3");
    EXPECT_EQ(m_cd.GetIdentity()->m_szIdentity, "disc-identity");
    // 270001 and 90002 are the drive's times, not the 270000 and 90000 that the frames give.
    EXPECT_EQ(m_cd.m_dwGesamtlaenge, 270001);
    EXPECT_EQ(m_cd.GetTrackCount(), 3);
    EXPECT_EQ(m_cd.GetTrack(1)->m_dwLaenge, 90002);
    EXPECT_EQ(m_host.shows, 1);
    EXPECT_TRUE(m_host.asked.empty());
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM CD"), 0) << "the record waits for the player's save";
}

TEST_F(ArchiveActions, SearchesThatMustNotReachTheArchive)
{
    struct SCase
    {
        const char* name;
        bool isVirtual, pureData, dontSearchData, automatic, archiveActive;
    } cases[] = {
        {"a virtual CD", true, false, false, false, true},
        {"a data CD, searched automatically, with the setting", false, true, true, true, true},
        {"automatically, without an active archive", false, false, false, true, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The host is reset for each case, so its counters start from zero.
        m_host = CRecordingHost();
        m_host.disc.isVirtual = c.isVirtual;
        m_host.disc.isPureData = c.pureData;
        m_config.m_DontSearchDataCDsInCDArchive = c.dontSearchData;
        m_archive.m_Archives = {KnownArchive()};
        m_archive.m_Archives[0].m_bActive = c.archiveActive;
        // Every case returns 0 without running work or asking; after all three, the server has
        // received no command at all.
        EXPECT_EQ(Search(c.automatic), 0);
        EXPECT_EQ(m_host.works, 0);
        EXPECT_TRUE(m_host.asked.empty());
    }
    EXPECT_TRUE(m_server.Commands().empty());

    // The setting keeps only automatic searches away from data CDs.
    m_host = CRecordingHost();
    m_host.disc.isPureData = true;
    m_archive.m_Archives = {KnownArchive()};
    EXPECT_EQ(Search(false), 1);
}

TEST_F(ArchiveActions, TheSearchCommandOffersTheOptionsWhenNoArchiveIsActive)
{
    // No: nothing; Yes and Cancel in the options: nothing either.
    for (int optionsResult : {-1, 0})
    {
        m_host = CRecordingHost();
        // -1 answers No, so the options never run; 0 answers Yes, and the options are then
        // cancelled. Both searches return 0.
        m_host.answers = {optionsResult < 0 ? wxID_NO : wxID_YES};
        m_host.options = [] { return false; };
        EXPECT_EQ(Search(false), 0);
        // The same single question is asked in both rounds; only the answer differs.
        EXPECT_EQ(m_host.asked, std::vector<unsigned>{452});
        EXPECT_EQ(m_host.optionsRuns, optionsResult < 0 ? 0 : 1);
        EXPECT_EQ(m_host.works, 0);
    }

    // An archive chosen in the options is searched at once.
    m_host = CRecordingHost();
    m_host.answers = {wxID_YES};
    // The options add a reachable archive and confirm, as a user who picks one would.
    m_host.options = [this]
    {
        m_archive.m_Archives = {KnownArchive()};
        return true;
    };
    EXPECT_EQ(Search(false), 1);
    EXPECT_EQ(m_cd.m_szTitel, "Dancing");
}

TEST_F(ArchiveActions, ADiscTheArchiveDoesNotKnow)
{
    // 75 frames, one second more of lead-out, give another disc id, so the server's entry no
    // longer matches.
    m_toc.leadoutFrames += 75; // another disc id
    FillFromDisc();
    m_archive.m_Archives = {KnownArchive()};

    // Automatic: silence; the command says so.
    EXPECT_EQ(Search(true), 0);
    EXPECT_TRUE(m_host.asked.empty());
    // The same miss asks exactly one question when searched on command, and shows nothing.
    EXPECT_EQ(Search(false), 0);
    EXPECT_EQ(m_host.asked, std::vector<unsigned>{474});
    EXPECT_EQ(m_host.shows, 0);

    // With an archive catalog file the user may look there himself.
    const wxString file = m_dir.File("archive.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(file));
    m_archive.m_Archives.push_back({kArchiveCatalogFile, file, true, true, 0, 0, ""});
    m_host = CRecordingHost();
    // Yes hands the archive catalog to the link dialog and then looks the disc up again; the
    // search still returns 0.
    m_host.answers = {wxID_YES};
    EXPECT_EQ(Search(true), 0);
    EXPECT_EQ(m_host.asked, std::vector<unsigned>{450});
    ASSERT_EQ(m_host.linkedCatalogs.size(), 1u);
    EXPECT_EQ(m_host.linkedCatalogs[0], file);
    EXPECT_EQ(m_host.finds, 1) << "the disc is looked up in the catalog again";
}

TEST_F(ArchiveActions, AnArchiveFileThatIsNoCatalogIsReportedAndNotSearched)
{
    const wxString file = m_dir.File("broken.mvk");
    // Plain text in place of a catalog, so opening the file as one fails.
    wxFFile(file, "w").Write("not a catalog");
    m_archive.m_Archives = {{kArchiveCatalogFile, file, true, true, 0, 0, ""}};
    CArchiveActions actions(m_host, m_archive, m_cd, &m_db, m_config);
    actions.SearchArchiveManually();
    ASSERT_EQ(m_host.errors.size(), 1u);
    EXPECT_EQ(m_host.errors[0].first, 47006u);
    // The error carries the file's path, so the report can name it.
    EXPECT_EQ(m_host.errors[0].second, file);
    EXPECT_TRUE(m_host.linkedCatalogs.empty());
    EXPECT_EQ(m_host.finds, 0);
}

TEST_F(ArchiveActions, AnUnreachableArchiveDefersTheSearchWhenTheUserWants)
{
    m_archive.m_Archives = {UnreachableArchive()};
    // No: the search is not deferred, and the queue stays empty.
    m_host.answers = {wxID_NO};
    EXPECT_EQ(Search(true), 0);
    EXPECT_EQ(m_host.asked, std::vector<unsigned>{550});
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 0);

    // A CD not in the catalog is queued with id 0 and the disc's identity,
    m_host.answers = {wxID_YES};
    // A CD without a catalog id is queued under id 0.
    EXPECT_EQ(Search(false), 0);
    // with the disc's table of contents, which archive servers need.
    EXPECT_EQ(QueueRows(0, CQueue::ActionSearch, "disc-identity 150 4650 11400 20400"), 1);

    // The deferred search finds the disc once the archive answers; the
    // archive's texts reach the catalog as they came.
    m_cd.GetIdentity()->m_szIdentity = "disc-identity";
    // Once written, the CD has an id, so the next deferral is queued under it.
    ASSERT_TRUE(m_cd.Write());
    // The earlier row is deleted, so the count below sees only this deferral.
    m_db.ExecuteSQL("DELETE FROM Queue");
    m_host.answers = {wxID_YES};
    EXPECT_EQ(Search(false), 0);
    ASSERT_EQ(QueueRows(m_cd.m_IDCD, CQueue::ActionSearch, QueuedSearchText("disc-identity", m_toc)), 1);
    CCddbTestServer later(ETestProtocol::Http);
    // Quote characters and statement-like text must reach the catalog unchanged.
    later.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "O'Brien \"Quote\"", "'); DROP TABLE CD; --")});
    m_archive.m_Archives = {ServerEntry(later.Port())};
    // The queue is worked off against the archive that now answers; the row goes once the search
    // succeeds.
    m_archive.UploadDownload(&m_db);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 0);
    EXPECT_EQ(m_db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(m_cd.m_IDCD)),
              "'); DROP TABLE CD; --");
    EXPECT_EQ(m_db.Abfrage("SELECT szArtistName FROM Artist a JOIN CD c ON c.IDArtist = a.IDArtist WHERE c.IDCD = ?",
                           DbValues(m_cd.m_IDCD)),
              "O'Brien \"Quote\"");
}

TEST_F(ArchiveActions, ADeferredSearchOfAnUnknownDiscRunsAndLeavesTheQueue)
{
    m_archive.m_Archives = {UnreachableArchive()};
    m_host.answers = {wxID_YES};
    EXPECT_EQ(Search(false), 0);
    ASSERT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 1);

    // The archive is back: the queue's search finds the disc and stores it.
    m_archive.m_Archives = {KnownArchive()};
    EXPECT_EQ(m_archive.UploadDownload(&m_db), 1);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 0);
    CCD stored(&m_db);
    ASSERT_TRUE(stored.Find("disc-identity"));
    EXPECT_EQ(stored.m_szTitel, "Dancing");
    EXPECT_EQ(stored.GetArtist()->m_szArtistName, "Kraan");
    ASSERT_EQ(stored.GetTrackCount(), 3);
    // The stored length is 90000, from the frames, not the drive's 90002.
    EXPECT_EQ(stored.GetTrack(1)->m_dwLaenge, 90000);

    // Deferred again, then found by a search on command: the row goes.
    m_archive.m_Archives = {UnreachableArchive()};
    m_host.answers = {wxID_YES};
    // The form is filled from the disc again before the second deferral.
    FillFromDisc();
    EXPECT_EQ(Search(false), 0);
    ASSERT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 1);
    m_archive.m_Archives = {KnownArchive()};
    EXPECT_EQ(Search(false), 1);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 0);

    // A deferred search of a disc the catalog holds by now is done without
    // one; the user is told that it left the list.
    ASSERT_TRUE(DeferArchiveAction(&m_db, 0, CQueue::ActionSearch, QueuedSearchText("disc-identity", m_toc)));
    m_archive.m_Archives = {UnreachableArchive()};
    wxString told;
    int done = -1;
    // wxTEST_DIALOG answers the message box the run shows and keeps its text.
    wxTEST_DIALOG(done = m_archive.UploadDownload(&m_db), CExpectMessageBox(&told));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 0);
    // The text is the string-table format filled in with the count 1.
    EXPECT_EQ(told, wxString::Format(CStringTable::Get(47010, false), 1));
}

TEST_F(ArchiveActions, AnAnswerCutShortChangesNoTextAndSaysNoConnection)
{
    // The CD as the user typed it, with a deferred search.
    m_cd.GetArtist()->m_szArtistName = "Artist";
    m_cd.m_szTitel = "Title";
    for (int i = 0; i < m_cd.GetTrackCount(); ++i)
        m_cd.GetTrack(i)->m_szTitel = wxString::Format("Track %d", i + 1);
    ASSERT_TRUE(m_cd.Write());
    // The CD holds the user's texts and has a deferred search before any archive is tried.
    ASSERT_TRUE(DeferArchiveAction(&m_db, m_cd.m_IDCD, CQueue::ActionSearch, QueuedSearchText("disc-identity", m_toc)));
    auto texts = [](CCD& cd)
    {
        wxString all = cd.GetArtist()->m_szArtistName + " / " + cd.m_szTitel;
        for (int i = 0; i < cd.GetTrackCount(); ++i)
            all += " / " + cd.GetTrack(i)->m_szTitel;
        return all;
    };
    const wxString typed = "Artist / Title / Track 1 / Track 2 / Track 3";
    ASSERT_EQ(texts(m_cd), typed);

    // Every pairing of the two protocols with the two ways of cutting the answer short.
    for (ETestProtocol protocol : {ETestProtocol::Http, ETestProtocol::Cddbp})
        for (ETestBehaviour cut : {ETestBehaviour::CutClose, ETestBehaviour::CutReset})
        {
            SCOPED_TRACE(wxString::Format("%s, %s", protocol == ETestProtocol::Http ? "HTTP" : "CDDBP",
                                          cut == ETestBehaviour::CutClose ? "closed" : "reset"));
            CCddbTestServer server(protocol, cut);
            server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Dancing")});
            m_archive.m_Archives = {ServerEntry(server.Port(), true, protocol)};

            // The postponed search keeps its row, and the user is told.
            wxString told;
            int done = -1;
            wxTEST_DIALOG(done = m_archive.UploadDownload(&m_db), CExpectMessageBox(&told));
            // Nothing is done: the row stays, and the user is told there is no connection.
            EXPECT_EQ(done, 0);
            EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Queue"), 1);
            EXPECT_TRUE(told.StartsWith("No connection")) << told;
            CCD stored(&m_db);
            ASSERT_TRUE(stored.Find("disc-identity"));
            EXPECT_EQ(texts(stored), typed);

            // At insertion and on command: the question of no connection, and the form keeps its texts.
            for (bool automatic : {true, false})
            {
                // Only the host's records are reset; m_cd keeps the typed texts, so the check
                // below shows the search changed nothing.
                m_host.asked.clear();
                m_host.shows = 0;
                m_host.answers = {wxID_NO};
                EXPECT_EQ(Search(automatic), 0);
                EXPECT_EQ(m_host.asked, std::vector<unsigned>{550});
                EXPECT_EQ(m_host.shows, 0);
                EXPECT_EQ(texts(m_cd), typed);
            }
        }
}

TEST_F(ArchiveActions, QuittingEndsARunningRequestAtOnce)
{
    // An archive that never answers, and one that sends a 50 MB entry, with
    // a time limit of two minutes: a request that waited that out instead of
    // ending at the quit fails the bound below, which stays far above the
    // milliseconds the end takes even on a loaded machine.
    constexpr std::chrono::seconds kRequestLimit(120);
    constexpr std::chrono::seconds kAtOnce(30);
    for (ETestBehaviour behaviour : {ETestBehaviour::Silent, ETestBehaviour::Huge})
    {
        SCOPED_TRACE(behaviour == ETestBehaviour::Silent ? "silent" : "huge");
        CCddbTestServer archive(ETestProtocol::Http, behaviour, kRequestLimit);
        archive.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Dancing")});
        // The request limit is raised to two minutes, so only the quit can end the request
        // quickly.
        SCddbServer server = m_archive.ServerFor(ServerEntry(archive.Port()));
        server.timeoutSeconds = static_cast<int>(kRequestLimit.count());
        const SArchiveMatch match{"rock", wxString(DiscIdText(m_toc)), ""};
        auto status = std::make_shared<SCddbStatus>();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        // status and ended are shared pointers, so the results outlive the task's lambda and can
        // be read here after it has ended.
        CArchiveTask::Start(
            [server, match, status, ended]
            {
                SArchiveDisc disc;
                *status = CCddbClient(server).Read(match, ThreeTrackToc(), disc);
                *ended = true;
            },
            nullptr);
        // The request is under way: the archive has its connection (the
        // silent one) or its read (the one that answers).
        const std::string reached = behaviour == ETestBehaviour::Silent ? "(connection)" : "cddb read";
        // The timing starts only once the server holds the request, so the quit interrupts a
        // request that is under way.
        ASSERT_TRUE(WaitUntil([&] { return HasCommandStartingWith(archive, reached); }))
            << "the archive never got the request";

        const auto start = std::chrono::steady_clock::now();
        EndArchiveTasks();
        const auto took = std::chrono::steady_clock::now() - start;
        // Requests are resumed so that the next round and later tests can reach an archive again.
        ResumeCddbRequests();
        EXPECT_TRUE(*ended);
        EXPECT_EQ(status->outcome, ECddbOutcome::NoConnection);
        EXPECT_LT(took, kAtOnce);
        // Only the silent server is checked for a cancelled limit; the huge one has already
        // answered when the quit comes.
        if (behaviour == ETestBehaviour::Silent)
        {
            EXPECT_EQ(status->limit, ECddbLimit::Cancelled);
        }
    }
}

TEST_F(ArchiveActions, ACancelledSearchChangesNothingAndAsksNothing)
{
    m_archive.m_Archives = {UnreachableArchive()};
    // The host refuses to run the work, as a cancel by the user would.
    m_host.cancelWork = true;
    EXPECT_EQ(Search(false), 0);
    // The work was offered once; nothing is asked, because the search never ran.
    EXPECT_EQ(m_host.works, 1);
    EXPECT_TRUE(m_host.asked.empty());
    EXPECT_TRUE(m_cd.m_szTitel.empty());
}

TEST_F(ArchiveActions, TheUploadSendsThePanelsStateOrDefersIt)
{
    m_cd.GetArtist()->m_szArtistName = "Kraan";
    // A non-ASCII title checks that the submission keeps its characters.
    m_cd.m_szTitel = wxString::FromUTF8("Wiederhören");
    for (int i = 0; i < m_cd.GetTrackCount(); ++i)
        m_cd.GetTrack(i)->m_szTitel = wxString::Format("Part %d", i + 1);
    m_cd.GetIdentity()->m_szIdentity = "disc-identity";
    ASSERT_TRUE(m_cd.Write());

    // A server with no entries still takes submissions.
    CCddbTestServer empty(ETestProtocol::Http);
    m_archive.m_Archives = {ServerEntry(empty.Port())};
    // The archive's own result box is answered by the host of the box.
    CArchiveActions actions(m_host, m_archive, m_cd, &m_db, m_config);
    wxString told;
    // The archive's result box is answered with OK, and its text is kept.
    wxTEST_DIALOG(EXPECT_EQ(actions.UploadCDToArchive(), 1), CExpectBox(wxID_OK, &told));
    EXPECT_TRUE(told.Contains("127.0.0.1")) << told; // the archive reports it sent the CD
    EXPECT_EQ(m_host.stores, 1);
    ASSERT_EQ(empty.Submissions().size(), 1u);
    EXPECT_NE(empty.Submissions()[0].find("DTITLE=Kraan / Wiederhören"), std::string::npos);

    m_archive.m_Archives = {UnreachableArchive()};
    m_host.answers = {wxID_YES};
    // Unreachable and Yes: the upload is queued under the CD's id with an empty text.
    EXPECT_EQ(actions.UploadCDToArchive(), 0);
    EXPECT_EQ(m_host.asked, std::vector<unsigned>{550});
    EXPECT_EQ(QueueRows(m_cd.m_IDCD, CQueue::ActionUpload, ""), 1);
}

TEST_F(ArchiveActions, TheCatalogSendNeedsAnArchiveThatTakesUploads)
{
    CArchiveActions actions(m_host, m_archive, m_cd, &m_db, m_config);
    // No: the options are not opened, and the upload is not allowed.
    m_host.answers = {wxID_NO};
    EXPECT_FALSE(actions.MayUploadCatalog());
    EXPECT_EQ(m_host.optionsRuns, 0);

    // Options confirmed without an upload archive still end the command.
    m_host.answers = {wxID_YES, wxID_YES};
    m_host.options = [] { return true; };
    EXPECT_FALSE(actions.MayUploadCatalog());
    m_host.options = [this]
    {
        m_archive.m_Archives = {UnreachableArchive()};
        return true;
    };
    EXPECT_TRUE(actions.MayUploadCatalog());
    EXPECT_EQ(m_host.asked, (std::vector<unsigned>{582, 582, 582}));
    EXPECT_TRUE(actions.MayUploadCatalog()) << "asks nothing once an archive takes uploads";
    EXPECT_EQ(m_host.asked.size(), 3u);
}

TEST_F(ArchiveActions, TheCatalogUploadReadsEveryCDAndNamesEachStatus)
{
    for (const char* title : {"One", "Two"})
    {
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = "Kraan";
        cd.m_szTitel = title;
        // Two tracks of 60000 and 30000 ms, so the table of contents below can be worked out.
        cd.SetTrackCount(2);
        cd.GetTrack(0)->m_dwLaenge = 60000;
        cd.GetTrack(1)->m_dwLaenge = 30000;
        ASSERT_TRUE(cd.Write());
    }
    CCatalogUpload upload(&m_db);
    ASSERT_EQ(upload.Start(), 2);
    SCatalogUploadItem item;
    std::vector<wxString> titles;
    while (upload.Next(item))
    {
        titles.push_back(item.title);
        EXPECT_EQ(item.artist, "Kraan");
        // Catalog tracks follow each other behind the lead-in.
        EXPECT_EQ(item.toc.trackFrames, (std::vector<std::uint32_t>{150, 150 + 60 * 75}));
        EXPECT_EQ(item.toc.leadoutFrames, 150u + 90 * 75);
    }
    EXPECT_EQ(titles, (std::vector<wxString>{"One", "Two"}));

    // Every status other than done and already there reads "Failed", including a value outside the
    // named ones.
    const std::pair<int, wxString> statuses[] = {
        {kUploadDone, "Successful"}, {kUploadAlreadyThere, "CD already there"}, {kUploadFailed, "Failed"},
        {kUploadNoConnection, "Failed"}, {7, "Failed"}};
    for (const auto& [status, text] : statuses)
        EXPECT_EQ(CCatalogUpload::StatusText(status), text) << status;
}

}  // namespace MEL_FILE_LOCAL
