/*
 * Checks the SQL that catalogsql builds for the CD list, the track list, the artist tree, the
 * statistics and the lendings, by running it on the CSearchTest fixture's small catalog and
 * comparing the titles or names that come back. Two helpers drive every query: Column reads one
 * named column from a raw CSqlText, and Names opens a record class with a condition and an order
 * and collects one member through a member pointer. The statistics run both on the filled catalog
 * and on CCatalogTest's empty one, and the expected numbers are traced from the fixture's track
 * and CD lengths.
 */
#include "CatalogQueries.h"
#include "Artist.h"
#include "DbStatement.h"
#include "SearchFixture.h"

#include "melmisc/TimeText.h"

namespace MEL_FILE_LOCAL {

namespace
{
// Runs a statement and gives one column of each row.
Titles Column(CDataBase& db, const CSqlText& sql, const wxString& column)
{
    // The column name is passed as given, so the tests can ask for qualified names such as
    // CD.szTitel on the joined track list; a failed start is reported together with its SQL text.
    CDBQuery q(&db);
    Titles values;
    EXPECT_TRUE(q.QueryStartFreeSQL(sql.GetSql(), sql.GetValues())) << sql.GetSql();
    for (bool row = q.QueryFindFirst(); row; row = q.QueryFindNext())
        values.push_back(q.GetFieldText(column));
    return values;
}

template <typename Record>
Titles Names(CDataBase& db, const CSqlText& condition, const char* order, wxString Record::*member)
{
    // Record is any record class built from the database that offers QueryStart, QueryFindFirst,
    // QueryFindNext and QueryEnd; after each step the current row sits in its members, so member
    // picks the field to collect.
    Record r(&db);
    Titles names;
    EXPECT_TRUE(r.QueryStart(condition.GetSql(), order, condition.GetValues())) << condition.GetSql();
    for (bool row = r.QueryFindFirst(); row; row = r.QueryFindNext())
        names.push_back(r.*member);
    r.QueryEnd();
    return names;
}
} // namespace

TEST_F(CSearchTest, CDListStatementTakesTheQuickSearchElseTheFiltersCDCriteria)
{
    // With no criteria every CD comes back, and the title sort key alone fixes the order.
    CSelection filter, quick;
    filter.SetSortKey(field::kCDTitle, kSortAscending);
    EXPECT_EQ(Column(m_db, catalogsql::CDListStatement(m_db, filter, quick), "szTitel"),
              (Titles{"Blue", "Green_Day", "GreenXDay", "Red"}));
    // Category Rock keeps two of the four CDs.
    filter.m_strCategory = "Rock";
    filter.m_strTrackName = "nothing like it"; // track criteria do not narrow the CD list
    EXPECT_EQ(Column(m_db, catalogsql::CDListStatement(m_db, filter, quick), "szTitel"), (Titles{"Blue", "GreenXDay"}));
    quick.m_strTrackName = "intro"; // neither does a quick search by track alone
    EXPECT_EQ(Column(m_db, catalogsql::CDListStatement(m_db, filter, quick), "szTitel"), (Titles{"Blue", "GreenXDay"}));
    // Once the quick search has a CD criterion it replaces the filter, so the Rock restriction no
    // longer applies; the artist match ignores case and takes the apostrophe as plain text.
    quick.m_strArtist = "o'b";
    EXPECT_EQ(Column(m_db, catalogsql::CDListStatement(m_db, filter, quick), "szArtistName"), Titles{"Bernd O'Brien"});
    // Quick criteria combine: title green and artist o'b leave only Green_Day, which the Rock
    // filter had excluded.
    quick.m_strTitle = "green";
    EXPECT_EQ(Column(m_db, catalogsql::CDListStatement(m_db, filter, quick), "szTitel"), Titles{"Green_Day"});
}

TEST_F(CSearchTest, TrackListStatementJoinsTheCDOnlyWhenNeededAndNamesEachColumnOnce)
{
    CSelection filter, quick;
    // A track sort alone leaves the track table unjoined; ascending length puts Intro first, and
    // all six tracks come back.
    filter.SetSortKey(field::kTrackLength, kSortAscending);
    catalogsql::STrackListStatement plain = catalogsql::TrackListStatement(m_db, filter, quick, false);
    EXPECT_FALSE(plain.joined);
    EXPECT_EQ(Column(m_db, plain.sql, "szTitel").front(), "Intro");
    EXPECT_EQ(Column(m_db, plain.sql, "szArtistName").size(), 6u);

    // Forcing the join exposes both tables' titles under qualified names, while the bare szTitel
    // still means the track title.
    catalogsql::STrackListStatement joined = catalogsql::TrackListStatement(m_db, filter, quick, true);
    EXPECT_TRUE(joined.joined);
    EXPECT_EQ(Column(m_db, joined.sql, "Lied.szTitel").front(), "Intro");
    EXPECT_EQ(Column(m_db, joined.sql, "CD.szTitel").front(), "Blue");
    EXPECT_EQ(Column(m_db, joined.sql, "szTitel").front(), "Intro");
    // The sampler's track shows its own artist.
    CSelection songs;
    // Green_Day is Bernd O'Brien's CD, yet the joined row shows the track's artist Guest, not the
    // CD's.
    songs.m_strTrackName = "song";
    catalogsql::STrackListStatement song = catalogsql::TrackListStatement(m_db, songs, quick, true);
    EXPECT_EQ(Column(m_db, song.sql, "szArtistName"), Titles{"Guest"});
    EXPECT_EQ(Column(m_db, song.sql, "CD.szTitel"), Titles{"Green_Day"});
    // Preparing the statement without running it gives its column list; each lowercased name may
    // appear only once, so a lookup by name cannot hit two columns.
    CDbStatement st(m_db.GetConnection(), joined.sql.GetSql());
    std::set<wxString> names;
    for (int i = 0; i < st.ColumnCount(); ++i)
        EXPECT_TRUE(names.insert(st.ColumnName(i).Lower()).second) << st.ColumnName(i);

    // CD criteria, a CD sort or a quick search by CD title switch to the joined form.
    CSelection cdFilter;
    // A CD artist criterion forces the join even though the last argument is false; Carla's CDs
    // hold three tracks.
    cdFilter.m_strArtist = "carla";
    EXPECT_TRUE(catalogsql::TrackListStatement(m_db, cdFilter, quick, false).joined);
    EXPECT_EQ(Column(m_db, catalogsql::TrackListStatement(m_db, cdFilter, quick, false).sql, "szTitel").size(), 3u);
    CSelection cdSort;
    cdSort.SetSortKey(field::kCDTitle, kSortAscending);
    EXPECT_TRUE(catalogsql::TrackListStatement(m_db, cdSort, quick, false).joined);
    // A quick CD title with an empty filter also joins; Blue has two tracks.
    quick.m_strTitle = "blue";
    catalogsql::STrackListStatement byTitle = catalogsql::TrackListStatement(m_db, CSelection(), quick, false);
    EXPECT_TRUE(byTitle.joined);
    EXPECT_EQ(Column(m_db, byTitle.sql, "szTitel").size(), 2u);
}

TEST_F(CSearchTest, ArtistTreeConditionsListArtistsCDsAndTracks)
{
    CSelection filter, quick;
    // Every artist with a CD; the track-only artist Guest has none.
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              (Titles{"Anna", "Bernd O'Brien", "Carla"}));
    // A track artist criterion lists the artist whose CD holds such a track: Guest's only track is
    // on Bernd O'Brien's Green_Day, so he is listed and Guest is not.
    filter.m_strTrackArtist = "guest";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              Titles{"Bernd O'Brien"});
    // Reset clears the track artist; category and track name then both have to hold for the artist
    // to stay.
    filter.Reset();
    filter.m_strCategory = "Rock";
    filter.m_strTrackName = "o";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              (Titles{"Anna", "Carla"}));
    // Quick title red keeps only the artist who owns Red.
    quick.m_strTitle = "red";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              Titles{"Anna"});
    quick.m_strTrackName = "intro"; // Red has no tracks
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              Titles{});
    // With the title cleared, artist ann plus track intro still match Anna through Blue, which
    // holds Intro.
    quick.m_strTitle.clear();
    quick.m_strArtist = "ann";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistTreeCondition(m_db, filter, quick), "sSortKey", &CArtist::m_szArtistName),
              Titles{"Anna"});

    // Anna's CDs: only those with tracks; Red has none.
    long anna = m_db.GetIDFromArtist("Anna");
    CSelection none;
    EXPECT_EQ(Names(m_db, catalogsql::ArtistCDsCondition(m_db, none, none, anna), "szTitel", &CCD::m_szTitel),
              Titles{"Blue"});
    // Track name outro still finds Blue, which holds Outro.
    CSelection outro;
    outro.m_strTrackName = "outro";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistCDsCondition(m_db, outro, none, anna), "szTitel", &CCD::m_szTitel),
              Titles{"Blue"});
    // Quick title red with artist anna points at Red, which has no tracks, so no CD is left.
    CSelection quickTitle;
    quickTitle.m_strTitle = "red";
    quickTitle.m_strArtist = "anna";
    EXPECT_EQ(Names(m_db, catalogsql::ArtistCDsCondition(m_db, outro, quickTitle, anna), "szTitel", &CCD::m_szTitel),
              Titles{});

    // A CD's tracks, narrowed by the filter's track criteria.
    EXPECT_EQ(Names(m_db, catalogsql::CDTracksCondition(m_db, outro, none, m_blue), "wLiedNummer", &CTrack::m_szTitel),
              Titles{"Outro"});
    // Ordering by wLiedNummer puts Intro before Outro on Blue.
    EXPECT_EQ(Names(m_db, catalogsql::CDTracksCondition(m_db, none, none, m_blue), "wLiedNummer", &CTrack::m_szTitel),
              (Titles{"Intro", "Outro"}));
}

TEST_F(CSearchTest, StatisticsAnswerOnTheCatalog)
{
    // One row per statistic index: the number RunStatistic stores in value and the text it shows
    // for it.
    struct SExpected
    {
        int index;
        double value;
        wxString text;
    };
    // Track seconds: 83 + 200 + 150 + 3 x 200 = 1033; CD seconds 283 + 150 + 600.
    const SExpected expected[] = {
        {0, 1033, GetTextFromSeconds(1033)},
        {1, 6, "6"},
        {2, 200000, "03:20"},
        {3, 83000, "01:23"},
        {4, 172000, "02:52"},
        {5, 1.5, "1.50"},
        {6, 4, "4"},
        {7, 1, "1"},
        {8, 3, "3"},
        {9, 344000, "05:44"},
        {10, 600000, "10:00"},
        {11, 150000, "02:30"},
        {12, 3, "3"}, // Anna, Guest, Carla have tracks
        {13, 0, "0"},
        {14, 2, "2"},
        {15, 2, "2"},
        {16, 1, "1"},
    };
    // Index 0 counts whole seconds and the other lengths are in milliseconds: index 4 takes 1033 s
    // over 6 tracks, about 172.2 s, as 172000, and index 9 takes 1033 s over the three CDs that
    // have a length, about 344.3 s, as 344000 and 05:44; 1.5 at index 5 equals the 6 tracks of
    // index 1 over the 4 CDs of index 6.
    for (const SExpected& e : expected)
    {
        catalogsql::SStatisticResult r;
        ASSERT_TRUE(catalogsql::RunStatistic(m_db, e.index, r)) << e.index;
        EXPECT_TRUE(r.found) << e.index;
        EXPECT_DOUBLE_EQ(r.value, e.value) << e.index;
        EXPECT_EQ(r.text, e.text) << e.index;
    }

    // Longest CD, shown: exactly the CDs of that length.
    CSelection s;
    // listMode starts at -1 so the test can see that StatisticSelection sets it.
    int listMode = -1;
    // Statistic 10 with the longest length selects exactly the CDs of 600000 ms and sets listMode
    // 0 for a CD search; statistic 3 selects tracks and sets listMode 1.
    ASSERT_TRUE(catalogsql::StatisticSelection(10, 600000, s, listMode));
    EXPECT_EQ(listMode, 0);
    EXPECT_EQ(Found(s), Titles{"GreenXDay"});
    ASSERT_TRUE(catalogsql::StatisticSelection(3, 83000, s, listMode));
    EXPECT_EQ(listMode, 1);
    EXPECT_EQ(Found(s, FindTracks), Titles{"Blue/Intro"});
    // A count such as statistic 6 has no selection to show, so the call returns false.
    EXPECT_FALSE(catalogsql::StatisticSelection(6, 4, s, listMode));
}

TEST_F(CCatalogTest, StatisticsRoundEachLengthAndHaveNoValueOnAnEmptyCatalog)
{
    catalogsql::SStatisticResult r;
    // On an empty catalog the length statistics report found false instead of a zero value, while
    // the count at index 6 is found and reads 0.
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 2, r));
    EXPECT_FALSE(r.found);
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 0, r));
    EXPECT_FALSE(r.found);
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 6, r));
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.text, "0");
    // Indices run from 0 to 16; 17 makes RunStatistic fail.
    EXPECT_FALSE(catalogsql::RunStatistic(m_db, 17, r));

    // Each track length is rounded to whole seconds before summing, half up: 1499 ms gives 1 and
    // 1500 ms gives 2.
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO Lied (IDCD, dwLaenge) VALUES (1, 1499), (1, 1500)"));
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 0, r));
    EXPECT_EQ(r.value, 3); // 1 + 2 seconds
    // The zero-length CD is left out: the average of 100 and 101 seconds shows as 01:40, and the
    // minimum is 100000, not 0.
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (dwGesamtlaenge) VALUES (100000), (101000), (0)"));
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 9, r));
    EXPECT_EQ(r.text, "01:40");
    ASSERT_TRUE(catalogsql::RunStatistic(m_db, 11, r));
    EXPECT_EQ(r.value, 100000);
}

TEST_F(CSearchTest, LendingStatementsFindAndEndALending)
{
    // kLentCD takes a CD id and reports through found whether a lending row exists; the fixture
    // lends m_green but not m_blue.
    bool found = false;
    m_db.Abfrage(catalogsql::kLentCD, DbValues(m_green), &found);
    EXPECT_TRUE(found);
    m_db.Abfrage(catalogsql::kLentCD, DbValues(m_blue), &found);
    EXPECT_FALSE(found);
    // kDeleteLending removes the lending by the same CD id, after which the lookup finds nothing.
    ASSERT_TRUE(m_db.ExecuteSQL(catalogsql::kDeleteLending, DbValues(m_green)));
    m_db.Abfrage(catalogsql::kLentCD, DbValues(m_green), &found);
    EXPECT_FALSE(found);
}

}  // namespace MEL_FILE_LOCAL
