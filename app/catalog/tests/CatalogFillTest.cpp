/*
 * Tests the catalog list fill. A fixture runs CCatalogFill::Run over a small test catalog into a
 * CCatalogRows table, and a fake host records each progress, count and pump call, so each test can
 * check what the user would have seen. Tests steer the fill through the fixture's filter and
 * quick-search selections, the record folder and the host's onPump hook, which can abort the fill
 * or refuse to go on. Some tests attach an SQLite statement trace to see which queries the fill
 * chose, and compare its rows with those of the plain list statement run directly. The last tests
 * cover the column presets, the sort direction a column click picks and the row store on its own.
 */
#include "catalog/CatalogFill.h"
#include "catalog/CatalogColumns.h"

#include "CatalogQueries.h"
#include "CatalogTestCatalog.h"
#include "DbStatement.h"
#include "Selection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// Records what the fill shows; onPump runs at every pump.
class CFakeFillHost : public ICatalogFillHost
{
public:
    // ShowProgress sets progressShown and HideProgress clears it, so a test can check that a run
    // ends with the progress hidden, while progressLabel keeps the last label that was shown.
    void ShowProgress(const wxString& label) override
    {
        progressShown = true;
        progressLabel = label;
    }
    void HideProgress() override { progressShown = false; }
    void SetProgressRange(long count) override { range = count; }
    void SetProgressPos(long position) override { lastPosition = position; }
    void RowsArrived(long rows) override { shownRows = rows; }
    // The count rises before onPump is called, so the hook sees 1 at the first pump. Without a
    // hook the fill is told to go on; a false return is what stops the fill in the Quitting test.
    bool PumpMessages() override
    {
        ++pumps;
        return onPump ? onPump(pumps) : true;
    }
    bool IsWindowAlive() override { return true; }
    void SetCountText(const wxString& text) override { countText = text; }

    std::function<bool(int)> onPump;
    bool progressShown = false;
    wxString progressLabel;
    // range, lastPosition and shownRows start at -1, so a test can tell a value that was never set
    // from a real zero.
    long range = -1;
    long lastPosition = -1;
    long shownRows = -1;
    int pumps = 0;
    // Starts as a marker text, so a test can see that a fill never touched the count.
    wxString countText = "unchanged";
};

class CatalogFill : public testing::Test
{
protected:
    CatalogFill() { m_app.config = &m_config; }

    // An empty id list keeps the mode's standard columns from PrepareCatalogColumns. Otherwise the
    // listed field ids replace them in the given order, so cell c of each row is field ids[c].
    CCatalogFill::EResult Fill(int mode, std::initializer_list<unsigned> ids)
    {
        CFieldList columns;
        PrepareCatalogColumns(mode, columns);
        if (ids.size() > 0)
        {
            columns.RemoveAll();
            for (unsigned id : ids)
                columns.Add(id);
        }
        return m_fill.Run(m_catalog.m_db, mode, m_filter, m_quick, columns, m_recordFolder, m_rows, m_host);
    }

    // The statements the catalog runs from now on, as they start.
    std::vector<std::string>& TraceStatements()
    {
        // With SQLITE_TRACE_STMT the callback runs as each statement starts, and sqlite3_sql gives
        // its prepared text with the parameters unexpanded. The trace stays on the connection
        // until a test removes it with a null callback, and it writes into m_statements through
        // the context pointer.
        sqlite3_trace_v2(
            m_catalog.m_db.GetConnection().Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* out, void* statement, void*)
            {
                if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                    static_cast<std::vector<std::string>*>(out)->emplace_back(sql);
                return 0;
            },
            &m_statements);
        return m_statements;
    }

    // The ids in row order, which the tests compare with the IDLied order of the plain list
    // statement.
    std::vector<long> RowIds() const
    {
        std::vector<long> ids;
        for (long row = 0; row < m_rows.GetCount(); ++row)
            ids.push_back(m_rows.GetID(row));
        return ids;
    }

    std::vector<wxString> Row(long row, int columns) const
    {
        std::vector<wxString> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(m_rows.GetText(row, c));
        return cells;
    }

    CShellTestApp m_app;
    CConfig m_config;
    // Outlives the catalog, whose close may still be traced.
    std::vector<std::string> m_statements;
    CCatalogTestCatalog m_catalog;
    CSelection m_filter;
    CSelection m_quick;
    wxString m_recordFolder;
    CCatalogRows m_rows;
    CFakeFillHost m_host;
    // Declared last, so the fill is destroyed before the host, rows and catalog it was run on.
    CCatalogFill m_fill;
};
} // namespace

TEST_F(CatalogFill, CDListCellsFollowTheirFieldIds)
{
    // Sorting by CD title puts Gold first and Innuendo second. Row(1, 14) then checks every cell
    // in the order of the ids passed, with empty strings where the CD has no value.
    m_filter.SetSortKey(field::kCDTitle, kSortAscending);
    ASSERT_EQ(Fill(ShowCDList, {5, 6, 1, 2, 3, 4, 7, 8, 9, 11, 12, 50, 101, 111}), CCatalogFill::Completed);
    ASSERT_EQ(m_rows.GetCount(), 3);
    // The date is converted through the catalog itself, so the expected cell does not depend on
    // its date format.
    const wxString date = m_catalog.m_db.DateShort2Long("19910204");
    EXPECT_EQ(Row(1, 14), (std::vector<wxString>{"Queen", "Innuendo", "50:00", "12", "", "No", "Rock", date, "AB", "",
                                                 "Vinyl", "EMI", "", ""}));
    EXPECT_EQ(Row(0, 6), (std::vector<wxString>{"Abba", "Gold", "75:00", "19", "Best of", "Yes"}));
    EXPECT_NE(m_rows.GetID(0), 0);
    EXPECT_EQ(m_host.countText, "3 CD(s)");
    EXPECT_FALSE(m_host.progressShown);
    // After the run the progress is hidden, but the label it showed stays recorded.
    EXPECT_EQ(m_host.progressLabel, "Search ... (ESC = Cancel)...");
    EXPECT_EQ(m_host.shownRows, 3);
    EXPECT_FALSE(m_fill.IsRunning());
}

TEST_F(CatalogFill, TrackListReadsTheTrackOrTheCDColumnByTheStatement)
{
    m_quick.m_strArtist = "Queen";
    m_filter.SetSortKey(field::kTrackNumber, kSortAscending);
    // Only track fields: the plain statement, titles of the tracks.
    ASSERT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
    ASSERT_EQ(m_rows.GetCount(), 12);
    EXPECT_EQ(Row(0, 3), (std::vector<wxString>{"Queen", "Innuendo 1", "01:01"}));
    EXPECT_EQ(m_host.countText, "12 Track(s)");
    // A CD column joins the CD: each title comes from its own table.
    ASSERT_EQ(Fill(ShowTrackList, {101, 6, 105, 9, 2}), CCatalogFill::Completed);
    EXPECT_EQ(Row(1, 5), (std::vector<wxString>{"Innuendo 2", "Innuendo", "T", "AB", "12"}));
}

TEST_F(CatalogFill, RecordedFilesAreFoundInTheRecordFolderAndOnlyWhenTheyExist)
{
    ASSERT_TRUE(wxMkdir(m_catalog.m_dir.File("rec")));
    ASSERT_TRUE(WriteTestFile(m_catalog.m_dir.File("rec/one.wav"), "RIFF"));
    ASSERT_TRUE(WriteTestFile(m_catalog.m_dir.File("full.wav"), "RIFF"));
    // Tracks 1 to 4 get a bare name that exists in the record folder, a full path that exists, a
    // bare name that does not exist and a full path that does not exist. Track 5 keeps no name,
    // which gives the five expectations below.
    const wxString names[] = {"one.wav", m_catalog.m_dir.File("full.wav"), "gone.wav", m_catalog.m_dir.File("x.wav")};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE Lied SET szNameRecDatei = ? WHERE wLiedNummer = ?",
                                              DbValues(names[i], i + 1)));
    m_recordFolder = m_catalog.m_dir.File("rec"); // no trailing separator
    m_quick.m_strTitle = "Innuendo";
    m_filter.SetSortKey(field::kTrackNumber, kSortAscending);
    ASSERT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
    // The quick search keeps only Innuendo's tracks, and the sort by track number makes row i
    // track i + 1.
    EXPECT_TRUE(m_rows.IsMarked(0)) << "a name without a folder is looked for in the record folder";
    EXPECT_TRUE(m_rows.IsMarked(1));
    EXPECT_FALSE(m_rows.IsMarked(2));
    EXPECT_FALSE(m_rows.IsMarked(3));
    EXPECT_FALSE(m_rows.IsMarked(4)) << "no recorded file";
}

TEST_F(CatalogFill, CancelKeepsTheRowsReadSoFarAndCountsThem)
{
    // 250 tracks: the fill pumps after its 1st, 101st and 201st row.
    for (int i = 0; i < 10; ++i)
        m_catalog.Add("Many", wxString::Format("Box %d", i), 25, 1000, "", "", "", false, "");
    m_quick.m_strArtist = "Many";
    m_host.onPump = [this](int pump)
    {
        if (pump == 3)
            m_fill.Abort(); // Esc while the third batch is shown
        return true;
    };
    EXPECT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Aborted);
    EXPECT_EQ(m_host.pumps, 3);
    EXPECT_EQ(m_rows.GetCount(), 201);
    EXPECT_EQ(m_host.countText, "201 Track(s)");
    EXPECT_EQ(m_host.range, 250);
    EXPECT_FALSE(m_host.progressShown);
    EXPECT_FALSE(m_fill.IsRunning());

    // The next fill runs to its end.
    m_host.onPump = nullptr;
    // The abort does not carry over, so the same fill without a hook completes.
    EXPECT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
    EXPECT_EQ(m_host.countText, "250 Track(s)");
}

// The progress range is the number of rows; a count of its own passes over
// the catalog a second time, so where that costs as much as the search the
// list's own statement gives it. 3,960 tracks, every 15th a "Hit": a search
// for them reads all tracks and keeps few, with or without a sort of its
// whole result; a list of every track, or a search that keeps nearly every
// track it reads, is counted. Each gives the rows of the plain statement.
TEST_F(CatalogFill, TheRowCountComesFromTheListStatementWhereACountWouldReadTheCatalogAgain)
{
    for (int i = 0; i < 40; ++i)
        m_catalog.Add("Many", wxString::Format("Box %d", i), 99, 1000, "", "", "", false, "");
    // The titles are set by id modulo 15, so the hits lie spread over the table.
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE Lied SET szTitel = 'Hit' WHERE IDLied % 15 = 0"));
    std::vector<std::string>& statements = TraceStatements();
    // Counts the traced statements that begin with the given text; countedRows counts those that
    // carry the window count COUNT(*) OVER ().
    auto ran = [&](const char* start)
    {
        return std::count_if(statements.begin(), statements.end(),
                             [start](const std::string& sql) { return sql.starts_with(start); });
    };
    auto countedRows = [&] { return std::count_if(statements.begin(), statements.end(), [](const std::string& sql)
                                                   { return sql.find("COUNT(*) OVER ()") != std::string::npos; }); };

    struct SCase
    {
        const char* name;
        const char* track;  // quick search by track title
        bool sorted;        // by track title, which no index gives
        bool countedByItself;
    };
    for (const SCase& c : {SCase{"selective search", "Hit", false, true},
                           SCase{"selective search, sorted", "Hit", true, true},
                           SCase{"every track", "", false, false},
                           SCase{"search keeping nearly every track", "Box", false, false}})
    {
        SCOPED_TRACE(c.name);
        m_quick.Reset();
        m_quick.m_strTrackName = c.track;
        // A fresh selection drops the sort key of the sorted case before the next case is set up.
        m_filter = CSelection();
        if (c.sorted)
            m_filter.SetSortKey(field::kTrackTitle, kSortAscending);
        CFieldList columns;
        PrepareCatalogColumns(ShowTrackList, columns);
        const CSqlText sql = catalogsql::TrackListStatement(m_catalog.m_db, m_filter, m_quick, false).sql;
        CDbStatement plain(m_catalog.m_db.GetConnection(), sql.GetSql());
        ASSERT_TRUE(plain.Bind(sql.GetValues()));
        std::vector<long> expected;
        while (plain.Step())
            expected.push_back(static_cast<long>(plain.GetInt(plain.ColumnIndex("IDLied"))));
        // More than two pump intervals of rows, so each case reaches several pumps.
        ASSERT_GT(expected.size(), 2u * CCatalogFill::kPumpEvery);

        // Only the statements of this case's fill are counted, and the pump counter and range are
        // reset for the same reason.
        statements.clear();
        long rangeAtFirstPump = -1;
        m_host.range = -1;
        m_host.pumps = 0;
        m_host.onPump = [&](int pump)
        {
            if (pump == 1)
                rangeAtFirstPump = m_host.range;
            return true;
        };
        ASSERT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
        EXPECT_EQ(RowIds(), expected);
        EXPECT_EQ(m_host.range, static_cast<long>(expected.size()));
        // A selective search gets its range from the window count in its own statement, with no
        // separate COUNT query. A list that reads nearly every track runs exactly one separate
        // count instead.
        EXPECT_EQ(ran("SELECT COUNT(*) FROM ("), c.countedByItself ? 0 : 1);
        EXPECT_EQ(countedRows(), c.countedByItself ? 1 : 0);
        if (c.sorted) // the sorted result is whole before its first row
        {
            EXPECT_EQ(rangeAtFirstPump, static_cast<long>(expected.size()));
        }
    }
    // Removes the trace, so later statements no longer write into m_statements.
    sqlite3_trace_v2(m_catalog.m_db.GetConnection().Handle(), 0, nullptr, nullptr);
}

// The tracks of each artist lie spread over the catalog, so that the order
// the list streams them in (by artist) differs from their order in the
// table, which the rest of a selective search reads after its first screen.
TEST_F(CatalogFill, ASelectiveTrackSearchEndsInTheOrderItStartedWithEveryTrackOnce)
{
    // (cd * 3) % 8 cycles through all eight bands, since 3 and 8 share no factor: discs 0 to 7 go
    // to bands 0, 3, 6, 1, 4, 7, 2 and 5. Each band's discs therefore lie eight apart in the
    // table.
    for (int cd = 0; cd < 80; ++cd)
        m_catalog.Add(wxString::Format("Band %d", (cd * 3) % 8), wxString::Format("Disc %d", cd), 25, 1000, "", "", "",
                      false, "");
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE Lied SET szTitel = 'Hit ' || IDLied WHERE IDLied % 29 = 0"));
    // ANALYZE gives the planner the statistics its choice of plan is checked against below.
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("ANALYZE"));
    std::vector<std::string>& statements = TraceStatements();

    struct SCase
    {
        const char* name;
        const char* artist; // quick search by artist besides the track
        bool restOfTheTracks; // read in table order after the first screen
    };
    for (const SCase& c : {SCase{"track title alone", "", true}, SCase{"track title and artist", "Band", false}})
    {
        SCOPED_TRACE(c.name);
        m_quick.Reset();
        // A lower-case "hit" finds titles stored as "Hit …".
        m_quick.m_strTrackName = "hit";
        m_quick.m_strArtist = c.artist;
        const CSqlText sql = catalogsql::TrackListStatement(m_catalog.m_db, m_filter, m_quick, false).sql;
        ASSERT_EQ(catalogsql::TrackListStreamOrder(m_catalog.m_db, sql), (std::vector<wxString>{"IDArtist", "IDLied"}))
            << "the plan the search is made for: the artists, then each one's tracks";
        CDbStatement plain(m_catalog.m_db.GetConnection(), sql.GetSql());
        ASSERT_TRUE(plain.Bind(sql.GetValues()));
        std::vector<long> expected;
        while (plain.Step())
            expected.push_back(static_cast<long>(plain.GetInt(plain.ColumnIndex("IDLied"))));
        ASSERT_GT(expected.size(), static_cast<size_t>(CCatalogFill::kFirstScreenRows + 1));
        // Confirms that the streamed order differs from the table order, so a fill that appended
        // the rest in table order would fail the row comparison.
        ASSERT_FALSE(std::is_sorted(expected.begin(), expected.end()));

        statements.clear();
        m_host.range = -1;
        ASSERT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
        EXPECT_EQ(RowIds(), expected);
        EXPECT_EQ(m_host.range, static_cast<long>(expected.size()));
        const bool restRan = std::any_of(statements.begin(), statements.end(), [](const std::string& statement)
                                         { return statement.find("FROM Lied CROSS JOIN Artist") != std::string::npos; });
        EXPECT_EQ(restRan, c.restOfTheTracks);
    }
    sqlite3_trace_v2(m_catalog.m_db.GetConnection().Handle(), 0, nullptr, nullptr);
}

TEST_F(CatalogFill, WithAPumpIntervalInputGoesThroughAtTheFirstRowTheFirstScreenAndThenByTime)
{
    // 250 tracks; the rows shown at each pump tell when it came.
    for (int i = 0; i < 10; ++i)
        m_catalog.Add("Many", wxString::Format("Box %d", i), 25, 1000, "", "", "", false, "");
    m_quick.m_strArtist = "Many";
    std::vector<long> shownAtPump;
    m_host.onPump = [&](int)
    {
        shownAtPump.push_back(m_host.shownRows);
        return true;
    };
    // An interval longer than the fill: only the first row and the first screen.
    m_fill.SetPumpInterval(std::chrono::hours(1));
    EXPECT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
    // With an hour-long interval the only pumps come at the first row and right after the first
    // screen.
    EXPECT_EQ(shownAtPump, (std::vector<long>{1, CCatalogFill::kFirstScreenRows + 1}));
    EXPECT_EQ(m_host.range, 250) << "the progress range does not wait for a pump";
    EXPECT_EQ(m_host.countText, "250 Track(s)");

    // An interval that has always passed: every 100 records besides.
    shownAtPump.clear();
    m_fill.SetPumpInterval(std::chrono::nanoseconds(1));
    EXPECT_EQ(Fill(ShowTrackList, {}), CCatalogFill::Completed);
    // An interval of one nanosecond has always passed, so the pumps every 100 rows come as well,
    // after rows 101 and 201.
    EXPECT_EQ(shownAtPump, (std::vector<long>{1, CCatalogFill::kFirstScreenRows + 1, 101, 201}));
}

TEST_F(CatalogFill, QuittingStopsTheFillAtOnceAndLeavesTheWindowAlone)
{
    // Refusing at the first pump ends the fill as Quitting, before it writes any count text.
    m_host.onPump = [](int) { return false; };
    EXPECT_EQ(Fill(ShowCDList, {}), CCatalogFill::Quitting);
    EXPECT_EQ(m_host.countText, "unchanged");
    EXPECT_FALSE(m_fill.IsRunning());
}

TEST_F(CatalogFill, AStatementThatCannotRunLeavesAnEmptyListAndTheCountAsItWas)
{
    ASSERT_EQ(Fill(ShowCDList, {}), CCatalogFill::Completed);
    m_host.countText = "3 CD(s)";
    // With the database closed the list statement cannot run: the rows of the earlier fill are
    // cleared, the host is told 0 rows, and the count text stays as it was.
    m_catalog.m_db.Close();
    EXPECT_EQ(Fill(ShowCDList, {}), CCatalogFill::NotStarted);
    EXPECT_EQ(m_rows.GetCount(), 0);
    EXPECT_EQ(m_host.shownRows, 0);
    EXPECT_EQ(m_host.countText, "3 CD(s)");
    EXPECT_FALSE(m_host.progressShown);
    EXPECT_FALSE(m_fill.IsRunning());
}

TEST_F(CatalogFill, ArtistsComeInTheirSortOrderAndHonourTheQuickSearch)
{
    std::vector<wxString> names;
    // Collects the artist names in callback order; the two int arguments are ignored.
    auto add = [&](long id, const wxString& name, int, int)
    {
        EXPECT_NE(id, 0);
        names.push_back(name);
    };
    EXPECT_EQ(m_fill.RunArtists(m_catalog.m_db, m_filter, m_quick, add, m_host), CCatalogFill::Completed);
    // Artists come sorted by name, and a quick search by CD title keeps only the artists with a
    // matching CD.
    EXPECT_EQ(names, (std::vector<wxString>{"Abba", "Queen"}));
    EXPECT_EQ(m_host.countText, "2 Artist(s)");
    names.clear();
    m_quick.m_strTitle = "Innuendo";
    EXPECT_EQ(m_fill.RunArtists(m_catalog.m_db, m_filter, m_quick, add, m_host), CCatalogFill::Completed);
    EXPECT_EQ(names, std::vector<wxString>{"Queen"});
    EXPECT_EQ(m_host.countText, "1 Artist(s)");
}

TEST(CatalogColumns, EachListModeHasItsStandardColumnsAndName)
{
    CFieldList columns;
    // The id added here is gone afterwards, so preparing the columns replaces the list instead of
    // extending it.
    columns.Add(7);
    EXPECT_EQ(PrepareCatalogColumns(ShowCDList, columns), "CatalogViewCDColumns");
    EXPECT_EQ(columns.GetIds(), (CUIntArray{5, 6, 1}));
    EXPECT_EQ(columns.GetType(), CFieldList::kTypeCDFields);
    EXPECT_EQ(PrepareCatalogColumns(ShowTrackList, columns), "CatalogViewTrackColumns");
    EXPECT_EQ(columns.GetIds(), (CUIntArray{100, 101, 102}));
    EXPECT_EQ(columns.GetStandardFields().GetIds(), (CUIntArray{100, 101, 102}));
    // The artist tree has no column preset: the name is empty and the list is emptied.
    EXPECT_EQ(PrepareCatalogColumns(ShowArtistTree, columns), "");
    EXPECT_TRUE(columns.IsEmpty());
}

TEST(CatalogColumns, AClickOnTheAscendingFirstSortColumnTurnsItDescending)
{
    struct SCase
    {
        std::vector<std::pair<unsigned, int>> keys;
        unsigned clicked;
        int expected;
    } cases[] = {
        {{}, 6, kSortAscending},
        {{{6, kSortAscending}}, 6, kSortDescending},
        {{{6, kSortDescending}}, 6, kSortAscending},
        {{{5, kSortAscending}, {6, kSortAscending}}, 6, kSortAscending},
    };
    for (const SCase& c : cases)
    {
        CSelection filter;
        // The keys are set from last to first. The fourth case expects ascending for column 6,
        // which is ascending but not the first key, so only the first key's direction is turned.
        for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it)
            filter.SetSortKey(it->first, it->second);
        EXPECT_EQ(ColumnClickSortDirection(filter, c.clicked), c.expected) << c.clicked;
    }
}

TEST(CatalogRows, CellsComeBackAsAddedAndUnknownCellsAreEmpty)
{
    CCatalogRows rows;
    // The third argument marks the row; the second row is added without it and comes back
    // unmarked.
    rows.Add(7, {wxString::FromUTF8("Ä\x1f"), "", "x"}, true);
    rows.Add(9, {"last"});
    // The control character \x1f comes back as a space.
    EXPECT_EQ(rows.GetText(0, 0), wxString::FromUTF8("Ä "));
    EXPECT_EQ(rows.GetText(0, 1), "");
    EXPECT_EQ(rows.GetText(0, 2), "x");
    EXPECT_EQ(rows.GetText(0, 3), "");
    EXPECT_EQ(rows.GetText(1, 0), "last");
    EXPECT_EQ(rows.GetText(1, 1), "");
    // Missing cells and rows out of range read as empty, and GetID gives 0 for a row out of range.
    EXPECT_EQ(rows.GetText(2, 0), "");
    EXPECT_TRUE(rows.IsMarked(0));
    EXPECT_FALSE(rows.IsMarked(1));
    EXPECT_EQ(rows.FindID(9), 1);
    EXPECT_EQ(rows.GetID(5), 0);
}

}  // namespace MEL_FILE_LOCAL
