#include "DbStatement.h"
#include "SearchFixture.h"

#include <sqlite3.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <algorithm>
#include <functional>
#include <string>

namespace MEL_FILE_LOCAL {

namespace
{
struct SCriterion
{
    const char* name;
    std::function<void(CSelection&)> set;
    Titles expected; // default order: artist, then title
};
} // namespace

TEST_F(CSearchTest, EachCriterionAloneFindsItsCDs)
{
    const SCriterion cases[] = {
        {"none", [](CSelection&) {}, {"Blue", "Red", "Green_Day", "GreenXDay"}},
        {"length from", [](CSelection& s) { s.m_lCDLengthFrom = 150000; }, {"Blue", "Green_Day", "GreenXDay"}},
        {"length to 1 ms finds unlinked lengths", [](CSelection& s) { s.m_lCDLengthTo = 1; }, {"Red"}},
        {"length range inclusive",
         [](CSelection& s)
         {
             s.m_lCDLengthFrom = 150000;
             s.m_lCDLengthTo = 283000;
         },
         {"Blue", "Green_Day"}},
        {"tracks from", [](CSelection& s) { s.m_nTracksFrom = 2; }, {"Blue", "GreenXDay"}},
        {"tracks to", [](CSelection& s) { s.m_nTracksTo = 1; }, {"Red", "Green_Day"}},
        {"no samplers", [](CSelection& s) { s.m_nCDType = CDTypeNoSampler; }, {"Blue", "Red", "GreenXDay"}},
        {"only samplers", [](CSelection& s) { s.m_nCDType = CDTypeOnlySampler; }, {"Green_Day"}},
        {"artist, any case", [](CSelection& s) { s.m_strArtist = "ANN"; }, {"Blue", "Red"}},
        {"artist with a quote", [](CSelection& s) { s.m_strArtist = "o'brien"; }, {"Green_Day"}},
        {"title: _ is no wildcard", [](CSelection& s) { s.m_strTitle = "green_"; }, {"Green_Day"}},
        {"title: % is no wildcard", [](CSelection& s) { s.m_strTitle = "%"; }, {}},
        {"comment: 0% only where it stands", [](CSelection& s) { s.m_strCDComment = "0%"; }, {"Blue"}},
        {"category", [](CSelection& s) { s.m_strCategory = "Rock"; }, {"Blue", "GreenXDay"}},
        {"medium", [](CSelection& s) { s.m_strMedium = "CD-R"; }, {"Green_Day"}},
        {"archive number", [](CSelection& s) { s.m_strArchiveNumber = "N-2"; }, {"Green_Day"}},
        {"date from", [](CSelection& s) { s.m_strDateFrom = "01.01.2001"; }, {"Blue", "GreenXDay"}},
        {"date to", [](CSelection& s) { s.m_strDateTo = "31.12.2001"; }, {"Blue", "Green_Day"}},
        {"date year both ends",
         [](CSelection& s)
         {
             s.m_strDateFrom = "2001";
             s.m_strDateTo = "2001";
         },
         {"Blue"}},
        {"codes and", [](CSelection& s) { s.m_strCDCodes = "A and B"; }, {"Blue"}},
        {"codes or", [](CSelection& s) { s.m_strCDCodes = "A or C"; }, {"Blue", "Green_Day"}},
        {"codes in German", [](CSelection& s) { s.m_strCDCodes = "C oder B"; }, {"Blue", "Green_Day", "GreenXDay"}},
        {"user field: _ literal", [](CSelection& s) { s.m_strCDField[0] = "x_"; }, {"Blue"}},
        {"track name", [](CSelection& s) { s.m_strTrackName = "INTRO"; }, {"Blue"}},
        {"track name with double quotes", [](CSelection& s) { s.m_strTrackName = "\"quoted\""; }, {"Green_Day"}},
        {"track artist", [](CSelection& s) { s.m_strTrackArtist = "guest"; }, {"Green_Day"}},
        {"track length from", [](CSelection& s) { s.m_lTrackLengthFrom = 200000; }, {"Blue", "GreenXDay"}},
        {"track length to", [](CSelection& s) { s.m_lTrackLengthTo = 100000; }, {"Blue"}},
        {"bpm from", [](CSelection& s) { s.m_nBpmFrom = 95; }, {"Blue", "Green_Day"}},
        {"bpm to", [](CSelection& s) { s.m_nBpmTo = 95; }, {"Blue", "GreenXDay"}},
        {"track codes", [](CSelection& s) { s.m_strTrackCodes = "B and C"; }, {"Green_Day"}},
        {"track comment with a quote", [](CSelection& s) { s.m_strTrackComment = "it's"; }, {"Green_Day"}},
        {"lyrics", [](CSelection& s) { s.m_strLyrics = "world"; }, {"Blue"}},
        {"sound file", [](CSelection& s) { s.m_strSoundFile = "intro.wav"; }, {"Blue"}},
        {"track user field", [](CSelection& s) { s.m_strTrackField[0] = "t1"; }, {"Blue"}},
    };
    for (const SCriterion& c : cases)
    {
        CSelection s;
        c.set(s);
        EXPECT_EQ(Found(s), c.expected) << c.name;
    }
}

TEST_F(CSearchTest, CriteriaCombineOnBothSides)
{
    CSelection s;
    s.m_strArtist = "a"; // Anna, Carla
    s.m_strCategory = "Rock";
    s.m_strTrackName = "o";
    EXPECT_EQ(Found(s), (Titles{"Blue", "GreenXDay"}));
    s.m_nBpmFrom = 95; // the tracks of GreenXDay have 90
    EXPECT_EQ(Found(s), (Titles{"Blue"}));
    // Both track criteria must hold for one and the same track.
    CSelection t;
    t.m_strTrackName = "outro";
    t.m_nBpmFrom = 95;
    EXPECT_EQ(Found(t), Titles{});
}

TEST_F(CSearchTest, TrackSearchGivesOneRowPerTrackInCDOrder)
{
    CSelection s;
    s.m_strTrackName = "o";
    EXPECT_EQ(Found(s, FindTracks),
              (Titles{"Blue/Intro", "Blue/Outro", "Green_Day/Song \"quoted\"", "GreenXDay/One", "GreenXDay/Two"}));
    s.m_strArtist = "carla";
    EXPECT_EQ(Found(s, FindTracks), (Titles{"GreenXDay/One", "GreenXDay/Two"}));

    // The row holds the CD's artist and the track's own.
    CSelection song;
    song.m_strTrackArtist = "guest";
    m_db.Select(song);
    CCDInfo row;
    ASSERT_EQ(m_db.FindFirst(&row, FindTracks), 1);
    EXPECT_EQ(row.m_strArtist, "Bernd O'Brien");
    ASSERT_EQ(row.GetTrackCount(), 1);
    EXPECT_EQ(row.m_Tracks[0].m_strArtist, "Guest");
    EXPECT_EQ(row.m_Tracks[0].m_nBpm, 120);
    EXPECT_EQ(m_db.FindNext(&row, 1), 0);
}

TEST_F(CSearchTest, SortKeysAndDirectionsOrderTheRows)
{
    CSelection s;
    s.SetSortKey(field::kCDTitle, kSortAscending);
    EXPECT_EQ(Found(s), (Titles{"Blue", "Green_Day", "GreenXDay", "Red"}));
    s.SetSortKey(field::kCDTitle, kSortDescending);
    EXPECT_EQ(Found(s), (Titles{"Red", "GreenXDay", "Green_Day", "Blue"}));
    // Artist first, then the titles descending.
    s.SetSortKey(field::kCDArtist, kSortAscending);
    EXPECT_EQ(Found(s), (Titles{"Red", "Blue", "Green_Day", "GreenXDay"}));
    CSelection byLength;
    byLength.SetSortKey(field::kCDLength, kSortDescending);
    EXPECT_EQ(Found(byLength), (Titles{"GreenXDay", "Blue", "Green_Day", "Red"}));
    CSelection byCategory; // by the category's name
    byCategory.SetSortKey(field::kCategory, kSortAscending);
    EXPECT_EQ(Found(byCategory), (Titles{"Red", "Green_Day", "Blue", "GreenXDay"}));

    CSelection tracks;
    tracks.SetSortKey(field::kTrackLength, kSortAscending);
    tracks.SetSortKey(field::kTrackTitle, kSortDescending);
    tracks.m_lTrackLengthFrom = 150000;
    EXPECT_EQ(Found(tracks, FindTracks),
              (Titles{"GreenXDay/Two", "GreenXDay/Three", "Green_Day/Song \"quoted\"", "Blue/Outro", "GreenXDay/One"}));
}

// Orders that begin with the CD's artist run without sorting the whole
// result while every CD has its artist row; with or without such a CD they
// give the rows a whole sort gives: artists whose names compare equal mixed
// by title, umlauts by the German rule, both directions, with criteria, and a
// CD whose artist row went missing first (no name) or last (descending).
TEST_F(CSearchTest, ArtistOrdersGiveTheRowsOfAWholeSort)
{
    const long amber = Add("Anna", "Amber", "Rock", "CD", 1000, "", "", "", "", "", {});
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO Artist (szArtistName, sSortKey) VALUES ('ANNA', 'ANNA')"));
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDArtist = (SELECT MAX(IDArtist) FROM Artist) WHERE IDCD = ?",
                                DbValues(amber)));
    const wxString armel = wxString::FromUTF8("Ärmel");
    Add(wxString::FromUTF8("Änne"), armel, "Pop", "CD", 1000, "", "", "", "", "", {});
    Add("Dora", "Lost", "Rock", "CD", 1000, "", "", "", "", "", {});

    CSelection descending;
    descending.SetSortKey(field::kCDArtist, kSortDescending);
    CSelection titlesDescending;
    titlesDescending.SetSortKey(field::kCDTitle, kSortDescending);
    titlesDescending.SetSortKey(field::kCDArtist, kSortAscending);
    CSelection rock;
    rock.m_strCategory = "Rock";
    CSelection byCategory; // a later key that is no column of its own
    byCategory.SetSortKey(field::kCategory, kSortDescending);
    byCategory.SetSortKey(field::kCDArtist, kSortAscending);
    for (bool lost : {false, true})
    {
        SCOPED_TRACE(lost ? "artist of Lost missing" : "every artist there");
        if (lost)
        {
            ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Artist WHERE szArtistName = 'Dora'"));
        }
        // Lost goes where the name Dora, or no name, puts it.
        auto with = [lost](Titles titles, bool descendingArtists = false)
        {
            titles.insert(lost != descendingArtists ? titles.begin() : titles.end(), "Lost");
            return titles;
        };
        EXPECT_EQ(Found(CSelection()), with({armel, "Amber", "Blue", "Red", "Green_Day", "GreenXDay"}));
        EXPECT_EQ(Found(CSelection(), FindCDsWithTracks),
                  with({armel, "Amber", "Blue", "Red", "Green_Day", "GreenXDay"}));
        EXPECT_EQ(Found(descending), with({"GreenXDay", "Green_Day", "Blue", "Red", "Amber", armel}, true));
        EXPECT_EQ(Found(titlesDescending), with({armel, "Red", "Blue", "Amber", "Green_Day", "GreenXDay"}));
        EXPECT_EQ(Found(rock), with({"Amber", "Blue", "GreenXDay"}));
        EXPECT_EQ(m_db.GetCount(), 4);
        EXPECT_EQ(Found(byCategory), with({armel, "Blue", "Amber", "Red", "Green_Day", "GreenXDay"}));
    }
}

namespace
{
// Counts, by statement text, what a connection runs.
class CStatementCounter
{
public:
    explicit CStatementCounter(CDataBase& db) : m_handle(db.GetConnection().Handle())
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &CStatementCounter::OnStatement, this);
    }
    ~CStatementCounter() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }

    // Statements run so far whose text begins with start and holds part.
    int Count(const std::string& start, const std::string& part) const
    {
        return static_cast<int>(std::count_if(m_texts.begin(), m_texts.end(), [&](const std::string& text)
                                              { return text.starts_with(start) && text.find(part) != std::string::npos; }));
    }

private:
    static int OnStatement(unsigned, void* self, void* statement, void*)
    {
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
            static_cast<CStatementCounter*>(self)->m_texts.emplace_back(sql);
        return 0;
    }

    sqlite3* m_handle;
    std::vector<std::string> m_texts;
};
} // namespace

// Whether every CD has its artist row is found by one scan of the catalog,
// not by one per search, and not at all for a search by artist, which finds
// only CDs with an artist row: the program's own writes keep the answer, a write
// that takes a CD's artist row away (through this connection, inside a
// transaction rolled back with the watch set up in it, or through another
// connection) brings the scan back and with it the order that lists the CD
// without its artist first; mending it brings back the fast statement.
TEST_F(CSearchTest, ArtistOrderSearchesScanForCDsWithoutArtistOnlyAfterAWriteThatMayMakeOne)
{
    CStatementCounter statements(m_db);
    // The query that looks for CDs without their artist row.
    auto scans = [&] { return statements.Count("SELECT EXISTS", "NOT EXISTS (SELECT 1 FROM Artist"); };
    auto fast = [&] { return statements.Count("SELECT CD.IDCD", "FROM Artist INNER JOIN CD"); };
    const Titles all{"Blue", "Red", "Green_Day", "GreenXDay"};
    const Titles carlaLost{"GreenXDay", "Blue", "Red", "Green_Day"};
    CSelection byArtist; // finds only CDs with an artist row: no scan needed
    byArtist.m_strArtist = "a";
    const Titles withA{"Blue", "Red", "GreenXDay"};

    EXPECT_EQ(Found(byArtist), withA);
    EXPECT_EQ(scans(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Found(CSelection()), all);
    EXPECT_EQ(scans(), 1);
    EXPECT_EQ(fast(), 4);

    // The program's own writes: a new CD with a new artist, a track edit.
    Add("Dora", "Zebra", "Rock", "CD", 1000, "", "", "", "", "", {{"Z", "", 1000, 0, ""}});
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE Lied SET szTitel = 'Intro 2' WHERE szTitel = 'Intro'"));
    Titles withZebra = all;
    withZebra.push_back("Zebra");
    EXPECT_EQ(Found(CSelection()), withZebra);
    EXPECT_EQ(scans(), 1);
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM CD WHERE szTitel = 'Zebra'"));
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Artist WHERE szArtistName = 'Dora'")); // no CD left
    EXPECT_EQ(Found(CSelection()), all);
    EXPECT_EQ(scans(), 1);

    // Free SQL takes Carla's row away: the scan runs once, the CD leads.
    const long carla = m_db.AbfrageInt("SELECT IDArtist FROM Artist WHERE szArtistName = 'Carla'");
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Artist WHERE IDArtist = ?", DbValues(carla)));
    EXPECT_EQ(Found(CSelection()), carlaLost);
    EXPECT_EQ(Found(CSelection()), carlaLost);
    EXPECT_EQ(Found(byArtist), Titles({"Blue", "Red"}));
    EXPECT_EQ(scans(), 2);
    EXPECT_EQ(fast(), 7);
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO Artist (IDArtist, szArtistName, sSortKey) VALUES (?, 'Carla', 'Carla')",
                                DbValues(carla)));
    EXPECT_EQ(Found(CSelection()), all);
    EXPECT_EQ(scans(), 3);
    EXPECT_EQ(fast(), 8);

    // A CD put on an artist id without a row.
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDArtist = 9999 WHERE IDCD = ?", DbValues(m_xday)));
    EXPECT_EQ(Found(CSelection()), carlaLost);
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDArtist = ? WHERE IDCD = ?", DbValues(carla, m_xday)));
    EXPECT_EQ(Found(CSelection()), all);

    // Another connection.
    {
        CDataBase other;
        ASSERT_EQ(other.Open(m_path, 0, 0), 1);
        ASSERT_TRUE(other.ExecuteSQL("DELETE FROM Artist WHERE IDArtist = ?", DbValues(carla)));
    }
    EXPECT_EQ(Found(CSelection()), carlaLost);
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO Artist (IDArtist, szArtistName, sSortKey) VALUES (?, 'Carla', 'Carla')",
                                DbValues(carla)));

    // The watch set up inside a transaction that is rolled back.
    m_db.Close();
    ASSERT_EQ(m_db.Open(m_path, 0, 0), 1);
    CStatementCounter reopened(m_db);
    ASSERT_TRUE(m_db.BeginTransaction());
    EXPECT_EQ(Found(CSelection()), all);
    m_db.RollbackTransaction();
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Artist WHERE IDArtist = ?", DbValues(carla)));
    EXPECT_EQ(Found(CSelection()), carlaLost);

    // Ids changed through the rowid's other names, and mends or losses taken
    // back by a rollback: after each statement the search gives the rows of
    // plain SQL in the same order.
    auto plain = [&]
    {
        Titles titles;
        CDbStatement st(m_db.GetConnection(), "SELECT CD.szTitel FROM CD LEFT JOIN Artist ON Artist.IDArtist = "
                                              "CD.IDArtist ORDER BY Artist.szArtistName, CD.szTitel, CD.IDCD");
        while (st.Step())
            titles.push_back(st.GetText(0));
        return titles;
    };
    const std::string mend = "INSERT INTO Artist (IDArtist, szArtistName, sSortKey) VALUES (" +
                             std::to_string(carla) + ", 'Carla', 'Carla')";
    const std::string carlaBack = "UPDATE Artist SET IDArtist = " + std::to_string(carla) + " WHERE IDArtist > 9000";
    const std::string loseCarla = "DELETE FROM Artist WHERE szArtistName = 'Carla'";
    struct SCase
    {
        const char* what;
        std::vector<std::string> statements;
        Titles after;
    };
    const SCase cases[] = {
        {"mend rolled back", {"BEGIN", mend, "ROLLBACK"}, carlaLost},
        {"mend rolled back to a savepoint", {"SAVEPOINT s", mend, "ROLLBACK TO s", "RELEASE s"}, carlaLost},
        {"mend committed", {"BEGIN", mend, "COMMIT"}, all},
        {"id changed through rowid", {"UPDATE Artist SET rowid = 9999 WHERE szArtistName = 'Carla'"}, carlaLost},
        {"id given back", {carlaBack}, all},
        {"id changed through oid", {"UPDATE Artist SET oid = 9998 WHERE szArtistName = 'Carla'"}, carlaLost},
        {"id given back through _rowid_", {"UPDATE Artist SET _rowid_ = " + std::to_string(carla) + " WHERE IDArtist > 9000"}, all},
        {"loss rolled back", {"BEGIN", loseCarla, "ROLLBACK"}, all},
        {"loss rolled back to a savepoint", {"SAVEPOINT s", loseCarla, "ROLLBACK TO s", "RELEASE s"}, all},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Found(CSelection()), plain()); // the answer known before the case
        for (const std::string& statement : c.statements)
        {
            SCOPED_TRACE(statement);
            ASSERT_TRUE(m_db.ExecuteSQL(wxString::FromUTF8(statement)));
            EXPECT_EQ(Found(CSelection()), plain());
        }
        EXPECT_EQ(plain(), c.after);
    }
}

// A catalog opened again takes the last answer found on its file while no
// commit has changed the file since; another connection's commit meanwhile
// brings the scan back.
TEST_F(CSearchTest, ACatalogOpenedAgainKeepsTheArtistCheckUntilItsFileChanges)
{
    const Titles all{"Blue", "Red", "Green_Day", "GreenXDay"};
    const Titles carlaLost{"GreenXDay", "Blue", "Red", "Green_Day"};
    auto reopenAndSearch = [&](int scans, const Titles& found)
    {
        m_db.Close();
        ASSERT_EQ(m_db.Open(m_path, 0, 0), 1);
        CStatementCounter statements(m_db);
        EXPECT_EQ(Found(CSelection()), found);
        EXPECT_EQ(statements.Count("SELECT EXISTS", "NOT EXISTS (SELECT 1 FROM Artist"), scans);
    };
    EXPECT_EQ(Found(CSelection()), all);
    reopenAndSearch(0, all);
    {
        CDataBase other;
        ASSERT_EQ(other.Open(m_path, 0, 0), 1);
        ASSERT_TRUE(other.ExecuteSQL("DELETE FROM Artist WHERE szArtistName = 'Carla'"));
    }
    reopenAndSearch(1, carlaLost);
    reopenAndSearch(0, carlaLost);
}

TEST_F(CSearchTest, MostTracksCountsTheCDsFound)
{
    CSelection anna;
    anna.m_strArtist = "anna";
    for (const auto& [selection, most] : {std::pair{CSelection(), 3L}, std::pair{anna, 2L}})
    {
        m_db.Select(selection);
        EXPECT_EQ(m_db.GetMostTracks(), 0); // nothing runs yet
        ASSERT_EQ(m_db.FindFirst(nullptr, FindCDs), 1);
        EXPECT_EQ(m_db.GetMostTracks(), most);
    }
}

TEST_F(CSearchTest, RowsHoldTheColumnsAskedFor)
{
    CSelection anna;
    anna.m_strArtist = "anna";
    m_db.Select(anna, 0);
    CCDInfo row;
    ASSERT_EQ(m_db.FindFirst(&row, FindCDsWithTracks), 1);
    EXPECT_EQ(row.m_strTitel, "Blue");
    EXPECT_EQ(row.m_strArtist, "Anna");
    EXPECT_EQ(row.m_lGesamtlaenge, 283000);
    EXPECT_EQ(row.GetTrackCount(), 2);
    EXPECT_EQ(row.m_strKategorie, "");
    EXPECT_EQ(row.m_strIdentity, "");
    EXPECT_EQ(row.m_strKennzeichen, "");
    m_db.Select(anna, SearchCategory | SearchCDTexts);
    ASSERT_EQ(m_db.FindFirst(&row, FindCDs), 1);
    EXPECT_EQ(row.m_strKategorie, "Rock");
    EXPECT_EQ(row.m_strKennzeichen, "AB");
    EXPECT_EQ(row.m_strFeld[0], "x_y");
    EXPECT_EQ(row.m_strMedium, "");
}

TEST_F(CSearchTest, ModesFillRowsAsTheirCallersNeed)
{
    CSelection s;
    s.m_strArtist = "anna";
    m_db.Select(s);
    CCDInfo row;
    ASSERT_EQ(m_db.FindFirst(&row, FindCDsWithTracks), 1);
    EXPECT_EQ(row.m_strTitel, "Blue");
    ASSERT_EQ(row.GetTrackCount(), 2);
    EXPECT_EQ(row.m_Tracks[1].m_strTitel, "Outro");
    EXPECT_EQ(row.m_Tracks[0].m_strRecDatei, "/music/intro.wav");
    EXPECT_EQ(row.m_strKategorie, "Rock");
    EXPECT_EQ(row.m_strMedium, "CD");
    EXPECT_EQ(row.m_strIdentity, "id-blue");
    EXPECT_EQ(m_db.GetCount(), 2);
    ASSERT_EQ(m_db.FindNext(&row, 1), 1);
    EXPECT_EQ(row.m_strTitel, "Red");
    EXPECT_EQ(row.GetTrackCount(), 0);
    EXPECT_EQ(m_db.FindNext(&row, 1), 0);

    // Without a row the search is only positioned; -1 starts it again.
    ASSERT_EQ(m_db.FindFirst(nullptr, FindCDs), 1);
    ASSERT_EQ(m_db.FindNext(&row, 1), 1);
    EXPECT_EQ(row.m_strTitel, "Red");
    EXPECT_EQ(row.GetTrackCount(), 0);
    ASSERT_EQ(m_db.FindFirst(&row, FindRestart), 1);
    EXPECT_EQ(row.m_strTitel, "Blue");

    EXPECT_EQ(Found(CSelection(), FindLentCDs), Titles{"Green_Day"});
}

TEST_F(CSearchTest, ReadRecordGivesTheWholeCD)
{
    CCDInfo row;
    ASSERT_TRUE(m_db.ReadRecord(&row, m_green));
    EXPECT_EQ(row.m_lIDCD, m_green);
    EXPECT_EQ(row.m_strArtist, "Bernd O'Brien");
    EXPECT_TRUE(row.m_bSampler);
    EXPECT_EQ(row.m_strDatum, "19991231");
    ASSERT_EQ(row.GetTrackCount(), 1);
    EXPECT_EQ(row.GetTrack(0)->m_strTitel, "Song \"quoted\"");
    EXPECT_EQ(row.GetTrack(1), nullptr);
    EXPECT_FALSE(m_db.ReadRecord(&row, 99999));
}

TEST_F(CSearchTest, ACDWithMoreThan99TracksKeepsThemAllInItsRow)
{
    for (int n = 1; n <= 120; ++n)
        ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO Lied (IDCD, szTitel, wLiedNummer) VALUES (?, ?, ?)",
                                    DbValues(m_red, wxString::Format("T%d", n), n)));
    CCDInfo row;
    ASSERT_TRUE(m_db.ReadRecord(&row, m_red));
    ASSERT_EQ(row.GetTrackCount(), 120);
    EXPECT_EQ(row.m_Tracks[119].m_strTitel, "T120");
}

TEST_F(CSearchTest, StopSearchProcessEndsARunningSearchThroughWindowInput)
{
    ASSERT_TRUE(m_db.BeginTransaction());
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (IDArtist, szTitel) VALUES (1, ?)",
                                    DbValues(wxString::Format("Bulk %03d", i))));
    ASSERT_TRUE(m_db.CommitTransaction());

    wxFrame frame(nullptr, wxID_ANY, "search");
    auto* gauge = new wxGauge(&frame, wxID_ANY, 100);
    m_db.SetProgressCtrl(gauge, 1);
    CSelection bulk;
    bulk.m_strTitle = "Bulk";
    m_db.Select(bulk);
    CCDInfo row;
    int rows = 0;
    for (int found = m_db.FindFirst(&row, FindCDList); found > 0; found = m_db.FindNext(&row, 1))
    {
        // A Stop button pressed while the search runs: its handler waits in
        // the window queue until the search lets input through.
        if (++rows == 10)
            wxTheApp->CallAfter([this] { m_db.StopSearchProcess(); });
    }
    EXPECT_GE(rows, 10);
    EXPECT_LT(rows, 400);
    EXPECT_EQ(gauge->GetRange(), 400);

    // The next search runs to its end again.
    m_db.SetProgressCtrl(nullptr, 0);
    EXPECT_EQ(Found(bulk).size(), 400u);
    // A stop before the next row ends the search at once.
    m_db.Select(bulk);
    ASSERT_EQ(m_db.FindFirst(&row, FindCDList), 1);
    m_db.StopSearchProcess();
    EXPECT_EQ(m_db.FindNext(&row, 1), 0);
}

TEST_F(CSearchTest, ASearchOfAClosedCatalogFindsNothing)
{
    m_db.Select(CSelection());
    CCDInfo row;
    ASSERT_EQ(m_db.FindFirst(&row, FindCDList), 1);
    m_db.Close();
    EXPECT_EQ(m_db.FindNext(&row, 1), 0);
    EXPECT_EQ(m_db.FindFirst(&row, FindCDList), 0);
}

}  // namespace MEL_FILE_LOCAL
