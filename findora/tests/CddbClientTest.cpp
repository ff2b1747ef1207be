/*
 * Tests CCddbClient against a local CCddbTestServer that speaks HTTP or CDDBP, chosen by the suite
 * parameter, so every TEST_P runs once for each protocol. Each test fills the server with entries
 * or gives it a misbehaviour, builds a client aimed at the server's port through ServerAt, and
 * checks the returned SCddbStatus (outcome and limit) and what the client filled in. In the normal
 * path Query comes first and its match is passed to Read; tests that skip the query build the
 * match with Match(). The later tests cover caps on size and match count, the time limit over a
 * whole exchange, escapes and control characters, line splitting on submit, proxying and genre
 * mapping.
 */
#include "CddbClient.h"

#include "CddbTestServer.h"
#include "TestDiscs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace MEL_FILE_LOCAL {

namespace
{
// Fixture parameterised by ETestProtocol; the one parameter decides the protocol of both the test
// server and the client, so the two always agree.
class CddbClientTest : public testing::TestWithParam<ETestProtocol>
{
protected:
    // Maps the test protocol onto the client's ECddbProtocol and points at loopback; the default
    // limit of 5 seconds is lowered only by the tests that wait for it to run out.
    SCddbServer ServerAt(int port, int timeout = 5) const
    {
        SCddbServer server;
        server.protocol = GetParam() == ETestProtocol::Http ? ECddbProtocol::Http : ECddbProtocol::Cddbp;
        server.host = "127.0.0.1";
        server.port = port;
        server.timeoutSeconds = timeout;
        return server;
    }

    // The match of the test entry, as a query gives it.
    SArchiveMatch Match(const char* category = "rock") const { return {category, wxString(DiscIdText(m_toc)), ""}; }

    // The disc every fixture entry is keyed by, through DiscIdText, so Query and Read find it.
    SDiscToc m_toc = ThreeTrackToc();
};

using Clock = std::chrono::steady_clock;

// Suffixes the instantiated test names with the protocol, so a failure shows which transport
// broke.
std::string ProtocolName(const testing::TestParamInfo<ETestProtocol>& info)
{
    return info.param == ETestProtocol::Http ? "Http" : "Cddbp";
}
} // namespace

// The basic path: Query lists the one entry, then Read parses it. The disc's category comes from
// the entry's genre, "Krautrock", not from the archive folder "rock" that the match carries.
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
    // Index 2 is the third track, so this checks that every track title is read, not only the
    // first.
    EXPECT_EQ(wxString::FromUTF8("Wiederhören part 3"), disc.tracks[2].title);
    EXPECT_EQ("First track note", disc.tracks[0].comment);

    // The hello names the program and its version.
    ASSERT_FALSE(server.Hellos().empty());
    // The macro joins the literal at compile time, so the hello must hold the name, one space and
    // the version string in that order.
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
    // A match's title is the entry's DTITLE, "artist / title"; matches keep the order in which the
    // server lists them, rock before jazz.
    EXPECT_EQ("First / Pressing", matches[0].title);
    EXPECT_EQ("jazz", matches[1].category);

    // One track at frame 150 and a lead-out at 200 seconds of 75 frames each; its disc id differs
    // from m_toc's, so the server knows no entry.
    SDiscToc other{{150}, 200 * 75};
    EXPECT_EQ(ECddbOutcome::NotFound, client.Query(other, matches).outcome);
    // The vector still held two matches from the first query, so this shows that a failed query
    // clears it rather than leaving stale matches.
    EXPECT_TRUE(matches.empty());
}

TEST_P(CddbClientTest, RefusalCarriesTheServersText)
{
    CCddbTestServer server(GetParam(), ETestBehaviour::Refuse);
    // The server's status line, code included, comes back unchanged in status.message.
    server.SetRefusal("530 Archive closed for maintenance");
    CCddbClient client(ServerAt(server.Port()));
    std::vector<SArchiveMatch> matches;
    SCddbStatus status = client.Query(m_toc, matches);
    EXPECT_EQ(ECddbOutcome::Refused, status.outcome);
    EXPECT_EQ("530 Archive closed for maintenance", status.message);

    int entries = 0;
    wxString date;
    // The refusing server turns down the statistics command too, with the same outcome.
    EXPECT_EQ(ECddbOutcome::Refused, client.Statistics(entries, date).outcome);
}

TEST_P(CddbClientTest, UnreachableOrSilentServerIsNoConnection)
{
    std::vector<SArchiveMatch> matches;
    // Nothing listens on UnusedPort, so the connection itself fails.
    CCddbClient nobody(ServerAt(CCddbTestServer::UnusedPort()));
    EXPECT_EQ(ECddbOutcome::NoConnection, nobody.Query(m_toc, matches).outcome);

    // A server that takes the connection and never answers costs the time limit, no more.
    CCddbTestServer silent(GetParam(), ETestBehaviour::Silent);
    // A limit of 1 second keeps the test short; limit Deadline tells this case apart from a
    // refused connection.
    CCddbClient client(ServerAt(silent.Port(), 1));
    SCddbStatus status = client.Query(m_toc, matches);
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Deadline, status.limit);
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
    // CategoryForGenre turns "Rock" into "rock", the folder the server files the entry under,
    // which the query at the end finds.
    ASSERT_TRUE(client.Submit(disc, CCddbClient::CategoryForGenre(disc.category), m_toc).Ok());

    ASSERT_EQ(1u, server.Submissions().size());
    const std::string entry = server.Submissions().front();
    EXPECT_NE(std::string::npos, entry.find("DISCID=" + DiscIdText(m_toc)));
    EXPECT_NE(std::string::npos, entry.find("DTITLE=Kraan / Andy Nogger"));
    EXPECT_NE(std::string::npos, entry.find("DYEAR=1974"));
    // Track numbers in the entry start at 0, so the second track is TTITLE1.
    EXPECT_NE(std::string::npos, entry.find("TTITLE1=Guest / Two"));
    // Now the server knows it.
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    EXPECT_EQ("rock", matches[0].category);
}

TEST_P(CddbClientTest, FieldEscapesAreReadAndWritten)
{
    CCddbTestServer server(GetParam());
    // The C++ literal puts two backslashes into the entry, which the field escape reads as one.
    std::string entry = XmcdEntry(m_toc, "AC\\\\DC", "Live \xF4\xB3\xBA\xB1");
    const std::string plain = "EXTD=Recorded live\n";
    // Swaps the plain comment line for one with the escapes \n, \t and \\, and \q, which is no
    // escape and stays as written.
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

    // A comment with line breaks goes up as one line of the entry; other
    // control characters, NUL among them, are left out, and the rest is sent.
    disc.comment = wxString("First\r\nSecond\nThird\tx \\ y") + wxUniChar(0) + "Fourth\x01 z";
    ASSERT_TRUE(client.Submit(disc, "rock", m_toc).Ok());
    ASSERT_EQ(1u, server.Submissions().size());
    const std::string submitted = server.Submissions().front();
    // CR LF and LF both become \n, the tab becomes \t, the backslash is doubled, and NUL and 0x01
    // vanish, leaving "yFourth z" joined.
    EXPECT_NE(std::string::npos, submitted.find("EXTD=First\\nSecond\\nThird\\tx \\\\ yFourth z\n")) << submitted;
    // The artist's backslash is escaped again, and the title goes up as the UTF-8 of the
    // characters that were read.
    EXPECT_NE(std::string::npos, submitted.find("DTITLE=AC\\\\DC / Live \xC3\xB4\xC2\xB3\xC2\xBA\xC2\xB1"));
    // No raw line break may reach the entry, or "Second" would start a line that is no field.
    EXPECT_EQ(std::string::npos, submitted.find("\nSecond"));
}

TEST_P(CddbClientTest, StatisticsGiveCountAndDate)
{
    CCddbTestServer server(GetParam());
    // Count and date string go back to the client unchanged.
    server.SetStatistics(4242, "05/31/01 06:31:14");
    CCddbClient client(ServerAt(server.Port()));
    int entries = 0;
    wxString date;
    ASSERT_TRUE(client.Statistics(entries, date).Ok());
    EXPECT_EQ(4242, entries);
    EXPECT_EQ("05/31/01 06:31:14", date);
}

TEST_P(CddbClientTest, AnEndlessAnswerIsCutAtItsCap)
{
    // Sent at loopback speed, an endless answer passes the caps long before
    // the time limit or the server's own end: an endless match list the cap
    // on matches, the statistics the cap on size.
    CCddbTestServer server(GetParam(), ETestBehaviour::Endless, std::chrono::seconds(20));
    // The client's limit of 15 seconds lies below the server's run of 20, so ending on Deadline
    // would show the cap did not work.
    CCddbClient client(ServerAt(server.Port(), 15));
    std::vector<SArchiveMatch> matches;
    SCddbStatus status = client.Query(m_toc, matches);
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Matches, status.limit);
    // A cut match list is dropped whole, never handed back in part.
    EXPECT_TRUE(matches.empty());
    int entries = 0;
    wxString date;
    status = client.Statistics(entries, date);
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Size, status.limit);
    // The server saw the client hang up before it had finished sending.
    EXPECT_TRUE(server.AnswerCutShort());
}

TEST_P(CddbClientTest, ASlowAnswerEndsAtTheTimeLimitOfTheWholeExchange)
{
    // Every line comes well within the limit; the whole entry takes more
    // than twice as long.
    CCddbTestServer server(GetParam(), ETestBehaviour::Slow, std::chrono::seconds(20));
    server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
    // The limit of 3 seconds bounds the whole read, not each line; one second of slack is allowed
    // on top.
    CCddbClient client(ServerAt(server.Port(), 3));
    SArchiveDisc disc;
    const auto start = Clock::now();
    SCddbStatus status = client.Read(Match(), m_toc, disc);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3 + 1));
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Deadline, status.limit);
    // Running out of time leaves the disc untouched.
    EXPECT_TRUE(disc.title.empty());
    EXPECT_TRUE(server.AnswerCutShort());
}

TEST_P(CddbClientTest, AnAnswerCutShortIsNoFoundDisc)
{
    // The server ends the connection inside the entry, before its texts.
    for (ETestBehaviour cut : {ETestBehaviour::CutClose, ETestBehaviour::CutReset})
    {
        // Labels failures with the case, since both share one test body.
        SCOPED_TRACE(cut == ETestBehaviour::CutClose ? "closed" : "reset");
        CCddbTestServer server(GetParam(), cut);
        server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
        CCddbClient client(ServerAt(server.Port()));
        SArchiveDisc disc;
        SCddbStatus status = client.Read(Match(), m_toc, disc);
        EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
        EXPECT_EQ(ECddbLimit::Cut, status.limit);
        // The entry ends before its tracks, and none of what arrived is kept.
        EXPECT_TRUE(disc.tracks.empty());
    }
}

TEST_P(CddbClientTest, AnswersNoEntryCanBeEndAtTheirCapLongBeforeTheTimeLimit)
{
    const struct
    {
        const char* name;
        ETestBehaviour behaviour;
    } cases[] = {{"a 10 MB status line", ETestBehaviour::LongLine},
                 {"a 50 MB entry", ETestBehaviour::Huge},
                 {"an endless answer", ETestBehaviour::Endless}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The server lasts 120 seconds and the client's limit is 60, so only a cap can end the
        // read within the 30-second bound.
        CCddbTestServer server(GetParam(), c.behaviour, std::chrono::seconds(120));
        server.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
        CCddbClient client(ServerAt(server.Port(), 60));
        SArchiveDisc disc;
        const auto start = Clock::now();
        SCddbStatus status = client.Read(Match(), m_toc, disc);
        const auto took = Clock::now() - start;
        EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
        EXPECT_EQ(ECddbLimit::Size, status.limit);
        // Caps met at loopback speed end the request in milliseconds, far
        // below the time limit of a minute that a request without them runs
        // into, and on any machine below half of it.
        EXPECT_LT(took, std::chrono::seconds(30));
    }
}

TEST_P(CddbClientTest, EntriesBeyondTheSizeOfARealOneAreRefused)
{
    // Notes of so many lines of the format's full length, and one track title.
    auto entry = [this](size_t noteLines, size_t titleLength)
    {
        std::string text = XmcdEntry(m_toc, "Kraan", "Wiederhören");
        std::string notes;
        for (size_t i = 0; i < noteLines; ++i)
            notes += "EXTD=" + std::string(250, 'n') + "\n";
        text.replace(text.find("EXTD=Recorded live\n"), 20, notes);
        const size_t title = text.find("TTITLE0=") + 8;
        // Replaces only the value after "TTITLE0=", up to the end of its line.
        text.replace(title, text.find('\n', title) - title, std::string(titleLength, 't'));
        return text;
    };
    const struct
    {
        const char* name;
        size_t noteLines, titleLength;
        ECddbOutcome outcome;
    } cases[] = {{"30 KB of notes, a title of 250 characters", 120, 250, ECddbOutcome::Ok},
                 {"200 KB of notes", 800, 10, ECddbOutcome::NoConnection},
                 {"a title of 5,000 characters", 0, 5000, ECddbOutcome::NoConnection}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCddbTestServer server(GetParam());
        server.AddEntry({"rock", DiscIdText(m_toc), entry(c.noteLines, c.titleLength)});
        CCddbClient client(ServerAt(server.Port()));
        SArchiveDisc disc;
        SCddbStatus status = client.Read(Match(), m_toc, disc);
        EXPECT_EQ(c.outcome, status.outcome);
        // A refused entry always reports limit Size; an accepted one reports None.
        EXPECT_EQ(c.outcome == ECddbOutcome::Ok ? ECddbLimit::None : ECddbLimit::Size, status.limit);
        if (status.Ok())
        {
            // Continued EXTD lines are joined with nothing between them: 120 lines × 250 = 30,000
            // characters.
            EXPECT_EQ(c.noteLines * 250, disc.comment.length());
            EXPECT_EQ(c.titleLength, disc.tracks[0].title.length());
        }
    }
}

TEST_P(CddbClientTest, HugeEntriesAndMatchListsAreRefused)
{
    CCddbTestServer huge(GetParam(), ETestBehaviour::Huge);
    huge.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Kraan", "Wiederhören")});
    CCddbClient client(ServerAt(huge.Port()));
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    SArchiveDisc disc;
    SCddbStatus status = client.Read(matches[0], m_toc, disc);
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Size, status.limit);

    // A list of matches no user could choose from.
    CCddbTestServer many(GetParam());
    // The loop runs to kMaxArchiveMatches inclusive, so the server lists one match more than the
    // cap.
    for (size_t i = 0; i <= kMaxArchiveMatches; ++i)
        many.AddEntry({"rock", DiscIdText(m_toc), "DTITLE=Artist / Pressing " + std::to_string(i) + "\n"});
    CCddbClient manyClient(ServerAt(many.Port()));
    status = manyClient.Query(m_toc, matches);
    EXPECT_EQ(ECddbOutcome::NoConnection, status.outcome);
    EXPECT_EQ(ECddbLimit::Matches, status.limit);
    EXPECT_TRUE(matches.empty());
}

TEST_P(CddbClientTest, AnswersForAnotherDiscOrOutsideTheCategoriesAreNotTaken)
{
    // Two tracks, at frame 150 and 75 seconds later, with a lead-out at 200 seconds; its disc id
    // differs from m_toc's.
    SDiscToc other{{150, 150 + 75 * 75}, 150 + 200 * 75};
    // This server answers a read with the other disc's entry, so the client must check what came
    // back against the table of contents it asked about.
    CCddbTestServer wrong(GetParam(), ETestBehaviour::WrongDisc);
    wrong.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Asked", "For")});
    wrong.AddEntry({"rock", DiscIdText(other), XmcdEntry(other, "Another", "Disc")});
    CCddbClient client(ServerAt(wrong.Port()));
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    SArchiveDisc disc;
    SCddbStatus status = client.Read(matches[0], m_toc, disc);
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(ECddbLimit::WrongDisc, status.limit);
    // A rejected answer fills in nothing.
    EXPECT_TRUE(disc.artist.empty());

    // The asked disc's entry, but in another category than asked.
    CCddbTestServer otherCategory(GetParam(), ETestBehaviour::OtherCategory);
    otherCategory.AddEntry({"rock", DiscIdText(m_toc), XmcdEntry(m_toc, "Other", "Category")});
    CCddbClient otherClient(ServerAt(otherCategory.Port()));
    // The server sends the rock entry when jazz was asked for; a read in the right category still
    // succeeds.
    status = otherClient.Read(Match("jazz"), m_toc, disc);
    EXPECT_EQ(ECddbLimit::WrongDisc, status.limit);
    EXPECT_TRUE(disc.artist.empty());
    EXPECT_TRUE(otherClient.Read(Match("rock"), m_toc, disc).Ok());

    // Folder names that are none of the protocol's categories are no match,
    // and nothing is read from them.
    CCddbTestServer odd(GetParam());
    // "..", "etc" and 3,000 letters are no protocol category, so none of them may become a match
    // or a read target.
    for (const std::string& category : {std::string(".."), std::string("etc"), std::string(3000, 'a')})
        odd.AddEntry({category, DiscIdText(m_toc), XmcdEntry(m_toc, "Odd", "Folder")});
    CCddbClient oddClient(ServerAt(odd.Port()));
    EXPECT_FALSE(oddClient.Query(m_toc, matches).Ok());
    EXPECT_TRUE(matches.empty());
    SArchiveMatch dotted{"..", wxString(DiscIdText(m_toc)), "Odd / Folder"};
    // A match with a bad category is refused as Invalid before anything is sent.
    EXPECT_EQ(ECddbOutcome::Invalid, oddClient.Read(dotted, m_toc, disc).outcome);
    // Checks that no read command went out for any of the odd folders.
    for (const std::string& command : odd.Commands())
        EXPECT_EQ(std::string::npos, command.find("read")) << command;
}

TEST_P(CddbClientTest, ControlCharactersOfAnEntryAreDropped)
{
    CCddbTestServer server(GetParam());
    // The literal is split after \x01 because "a" is a hex digit and would extend the escape.
    // Bytes 0x01, 0x7f, ESC, 0x05 and 0x02 are to be dropped; "[31m" is printable and stays.
    std::string entry = XmcdEntry(m_toc, "Kr\x01""aan\x7f", "Wieder\x1b[31mh\x05ören",
                                  "DYEAR=1999\nDGENRE=Kraut\x02rock\n");
    const std::string plain = "EXTD=Recorded live\n";
    entry.replace(entry.find(plain), plain.size(), "EXTD=Line\x03 one\\nLine two\n");
    server.AddEntry({"rock", DiscIdText(m_toc), entry});
    CCddbClient client(ServerAt(server.Port()));
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    // Control characters are dropped from match titles as well as from the entry that Read parses.
    EXPECT_EQ(wxString::FromUTF8("Kraan / Wieder[31mhören"), matches[0].title);
    SArchiveDisc disc;
    ASSERT_TRUE(client.Read(matches[0], m_toc, disc).Ok());
    EXPECT_EQ("Kraan", disc.artist);
    EXPECT_EQ(wxString::FromUTF8("Wieder[31mhören"), disc.title);
    EXPECT_EQ("Krautrock", disc.category);
    // A line break the entry writes as an escape is part of the text.
    EXPECT_EQ("Line one\nLine two", disc.comment);

    // A genre far longer than any gives way to the archive's category.
    CCddbTestServer longGenre(GetParam());
    // A genre of 3,000 characters is not used; the disc takes the category of the folder it came
    // from, jazz.
    longGenre.AddEntry({"jazz", DiscIdText(m_toc),
                        XmcdEntry(m_toc, "A", "B", "DYEAR=1999\nDGENRE=" + std::string(3000, 'g') + "\n")});
    CCddbClient longClient(ServerAt(longGenre.Port()));
    ASSERT_TRUE(longClient.Query(m_toc, matches).Ok());
    ASSERT_TRUE(longClient.Read(matches[0], m_toc, disc).Ok());
    EXPECT_EQ("jazz", disc.category);
}

TEST_P(CddbClientTest, LongValuesGoOnOverLinesWithinTheFormatsLimit)
{
    CCddbTestServer server(GetParam());
    SArchiveDisc disc;
    disc.artist = "Kraan";
    disc.title = "Long";
    // Umlauts and escapes fall on the places where a line would be cut.
    wxString title;
    // Each piece is 11 characters, so 29 pieces make 319, more than one 256-character line can
    // hold even before backslashes are doubled.
    while (title.length() < 311)
        title += wxString::FromUTF8("Über\\alles ");
    disc.tracks = {{title, "", "", "", 0}, {"Two", "", "", "", 0}, {"Three", "", "", "", 0}};
    // 600 characters of comment also have to go over several EXTD lines.
    disc.comment = wxString('x', 600);
    CCddbClient client(ServerAt(server.Port()));
    ASSERT_TRUE(client.Submit(disc, "rock", m_toc).Ok());

    ASSERT_EQ(1u, server.Submissions().size());
    std::istringstream lines(server.Submissions().front());
    int titleLines = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Lengths are counted in characters after decoding UTF-8, not in bytes.
        EXPECT_LE(wxString::FromUTF8(line).length(), 256u) << line;
        // rfind with position 0 tests whether the line starts with the prefix; the bool adds 0 or
        // 1.
        titleLines += line.rfind("TTITLE0=", 0) == 0;
    }
    // The long title is written as exactly two TTITLE0 lines.
    EXPECT_EQ(2, titleLines);

    // The archive puts the lines together again.
    std::vector<SArchiveMatch> matches;
    ASSERT_TRUE(client.Query(m_toc, matches).Ok());
    SArchiveDisc read;
    ASSERT_TRUE(client.Read(matches[0], m_toc, read).Ok());
    EXPECT_EQ(title, read.tracks[0].title);
    EXPECT_EQ(disc.comment, read.comment);
}

INSTANTIATE_TEST_SUITE_P(Protocols, CddbClientTest, testing::Values(ETestProtocol::Http, ETestProtocol::Cddbp),
                         ProtocolName);

// Not parameterised: only HTTP requests go through a proxy.
TEST(CddbClientProxyTest, HttpRequestsGoThroughTheProxy)
{
    // The test server plays the proxy: it sees the archive's full address.
    CCddbTestServer proxy(ETestProtocol::Http);
    SDiscToc toc = ThreeTrackToc();
    proxy.AddEntry({"rock", DiscIdText(toc), XmcdEntry(toc, "A", "B")});
    SCddbServer server;
    server.protocol = ECddbProtocol::Http;
    // An .invalid name never resolves, so any answer must have come through the proxy.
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

// Matching is case-blind; a genre that is no category, or an empty one, falls back to misc.
TEST(CddbClientCategoryTest, GenresMapOntoTheProtocolsCategories)
{
    EXPECT_EQ("rock", CCddbClient::CategoryForGenre("ROCK"));
    EXPECT_EQ("classical", CCddbClient::CategoryForGenre("Classical"));
    EXPECT_EQ("misc", CCddbClient::CategoryForGenre("Krautrock"));
    EXPECT_EQ("misc", CCddbClient::CategoryForGenre(""));
}

}  // namespace MEL_FILE_LOCAL
