/*
 * Tests the catalog statistics and the free SQL query against a small catalog set up by the
 * fixtures. The Statistics fixture inserts four CDs from a table, and each test works out its
 * expected figures from that same table, so the two stay in step when the table changes. The
 * statistics tests drive CCatalogStatistics directly and through CStatisticsDlg, which hands the
 * records to show to a callback. The SQL tests call RunSqlQuery and CSqlQuery directly and also
 * drive CSqlDlg, whose query runs off the GUI thread, so each dialog run is followed by
 * WaitForQuery before its result is read.
 */
#include "CDInfo.h"
#include "FreeSql.h"
#include "GridListCtrl.h"
#include "Misc.h"
#include "TimeText.h"
#include "catalog/CatalogStatistics.h"
#include "catalog/SqlDlg.h"
#include "catalog/SqlQuery.h"
#include "catalog/StatisticsDlg.h"
#include "ui/tests/DialogFixture.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <numeric>

namespace MEL_FILE_LOCAL {

namespace
{
// A small catalog whose figures the tests compute themselves.
class Statistics : public CCatalogDialogTest
{
protected:
    // One CD of the fixture: its stored length in ms, its track count, its sampler flag and the
    // lengths of the tracks inserted for it. The track count need not match the number of track
    // lengths.
    struct SCD
    {
        const char* title;
        long length;
        int tracks;
        int sampler;
        std::vector<long> trackLengths;
    };

    // Inserts the CDs in table order, so m_ids[i] belongs to m_CDs[i]. The first track of each CD
    // gets the CD's artist and the rest a second artist, so two artists have tracks. One identity
    // on the first CD, two CD sets and one lent CD on the second give the later figures something
    // to count.
    Statistics()
    {
        for (const SCD& cd : m_CDs)
        {
            long id = InsertCD("Abba", cd.title, cd.length, cd.tracks, cd.sampler);
            m_ids.push_back(id);
            for (size_t i = 0; i < cd.trackLengths.size(); ++i)
                InsertTrack(id, cd.trackLengths[i], i == 0 ? "Abba" : "Track Artist");
        }
        EXPECT_TRUE(m_db.ExecuteSQL("INSERT INTO Identity (IDCD, szIdentity) VALUES (?, 'disc')", DbValues(m_ids[0])));
        EXPECT_TRUE(m_db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES ('Box'), ('Live')"));
        EXPECT_TRUE(
            m_db.ExecuteSQL("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn) VALUES (?, 'Eva')", DbValues(m_ids[1])));
    }

    // In table order this gives 1499, 1500, 200000, 0, 61000.
    std::vector<long> AllTrackLengths() const
    {
        std::vector<long> all;
        for (const SCD& cd : m_CDs)
            all.insert(all.end(), cd.trackLengths.begin(), cd.trackLengths.end());
        return all;
    }

    // The exact sum in ms of the lengths above 0.
    static long ExactMilliseconds(const std::vector<long>& lengths)
    {
        // For the fixture's tracks the sum is 1499 + 1500 + 200000 + 0 + 61000 = 263999 ms. A zero
        // or negative length adds nothing.
        long sum = 0;
        for (long l : lengths)
            sum += std::max(l, 0L);
        return sum;
    }

    // Sum and count of the rounded seconds of the lengths above 0.
    static std::pair<long, long> Seconds(const std::vector<long>& lengths)
    {
        long sum = 0, count = 0;
        for (long l : lengths)
            if (l > 0)
            {
                // Half a second rounds up: 1499 gives 1 and 1500 gives 2. The fixture's tracks
                // come to 1 + 2 + 200 + 61 = 264 s over 4 tracks, with the 0 ms track left out.
                sum += (l + 500) / 1000;
                ++count;
            }
        return {sum, count};
    }

    // The 1499 and 1500 ms tracks sit on the rounding boundary, and Mix has a 0 ms track and a
    // negative sampler flag. Leer has neither length nor tracks, and Mix and Gold II share the
    // longest length of 101000 ms.
    const std::vector<SCD> m_CDs = {{"Gold", 100000, 3, 0, {1499, 1500, 200000}},
                                    {"Mix", 101000, 5, -1, {0, 61000}},
                                    {"Leer", 0, 0, 1, {}},
                                    {"Gold II", 101000, 4, 0, {}}};
    std::vector<long> m_ids;
};

TEST_F(Statistics, FiguresMatchTheCatalog)
{
    const std::vector<long> tracks = AllTrackLengths();
    std::vector<long> cdLengths, trackCounts;
    for (const SCD& cd : m_CDs)
    {
        cdLengths.push_back(cd.length);
        trackCounts.push_back(cd.tracks);
    }
    // The tracks give 264 s over 4; the CDs give 100 + 101 + 101 = 302 s over 3, with Leer's 0
    // left out.
    const auto [trackSeconds, positiveTracks] = Seconds(tracks);
    const auto [cdSeconds, positiveCDs] = Seconds(cdLengths);
    // The smallest length above 0, or LONG_MAX if there is none. It gives 1499 for the tracks and
    // 100000 for the CDs.
    auto positiveMin = [](const std::vector<long>& v)
    {
        long m = LONG_MAX;
        for (long x : v)
            if (x > 0)
                m = std::min(m, x);
        return m;
    };
    // Any nonzero flag counts, -1 included, so Mix and Leer make 2.
    const long samplers = std::count_if(m_CDs.begin(), m_CDs.end(), [](const SCD& cd) { return cd.sampler != 0; });
    // Taken over all four CDs, Leer included: (3 + 5 + 0 + 4) / 4 = 3.00.
    const double averageTracks =
        std::accumulate(trackCounts.begin(), trackCounts.end(), 0.0) / static_cast<double>(trackCounts.size());

    // One expected text per statistic index, in the order Run takes them. The averages divide
    // rounded seconds as integers: 264 / 4 = 66 s per track and 302 / 3 = 100 s per CD. Only the
    // total rounds the exact 263999 ms sum. The track count is 5 because the 0 ms track is counted
    // there.
    const wxString expected[CCatalogStatistics::kCount] = {
        GetTextFromSeconds(static_cast<int>(CCatalogStatistics::RoundedSeconds(ExactMilliseconds(tracks)))),
        wxString::Format("%zu", tracks.size()),
        CMisc::Long2Time(*std::max_element(tracks.begin(), tracks.end())),
        CMisc::Long2Time(positiveMin(tracks)),
        CMisc::Long2Time(trackSeconds / positiveTracks * 1000),
        wxString::Format("%.2f", averageTracks),
        wxString::Format("%zu", m_CDs.size()),
        wxString::Format("%ld", samplers),
        wxString::Format("%ld", *std::max_element(trackCounts.begin(), trackCounts.end())),
        CMisc::Long2Time(cdSeconds / positiveCDs * 1000),
        CMisc::Long2Time(*std::max_element(cdLengths.begin(), cdLengths.end())),
        CMisc::Long2Time(positiveMin(cdLengths)),
        "2", // Abba and Track Artist have tracks
        "2",
        "1",
        wxString::Format("%zu", m_CDs.size() - 1),
        "1",
    };
    CCatalogStatistics statistics(m_db);
    for (int i = 0; i < CCatalogStatistics::kCount; ++i)
        EXPECT_EQ(statistics.Run(i).m_strText, expected[i]) << "statistic " << i;

    // The rounding the figures rest on: 1499 ms is 1 s, 1500 ms 2 s; 100 s and 101 s average to 100 s.
    EXPECT_EQ(CCatalogStatistics::RoundedSeconds(1499), 1);
    EXPECT_EQ(CCatalogStatistics::RoundedSeconds(1500), 2);
    // Index 9 is the average CD length: 302 s over 3 CDs truncates to 100 s.
    EXPECT_EQ(statistics.Run(9).m_strText, "01:40");
}

// The dialog passes the selection behind an extreme value to its callback. The test runs that
// CSelection against the catalog and reads back the CDs it matches.
TEST_F(Statistics, ExtremesListTheRecordsWithTheExtremeValue)
{
    CSelection shown;
    int shownMode = -1;
    CStatisticsDlg dialog(&m_db, m_strPath, nullptr,
                          [&](const CSelection& selection, int mode)
                          {
                              shown = selection;
                              shownMode = mode;
                          });
    EXPECT_FALSE(dialog.FindWindow(CStatisticsDlg::ID_RUN)->IsEnabled());
    dialog.ChooseStatistic(10); // longest CD
    EXPECT_TRUE(dialog.FindWindow(CStatisticsDlg::ID_RUN)->IsEnabled());
    dialog.RunStatistic();
    ASSERT_TRUE(dialog.CanShow());
    dialog.ShowRecords();
    // Mode 0 marks a CD statistic and mode 1 a track statistic. The range is closed at 101000 on
    // both ends, so CDs of exactly that length match.
    EXPECT_EQ(shownMode, 0);
    EXPECT_EQ(shown.m_lCDLengthFrom, 101000);
    EXPECT_EQ(shown.m_lCDLengthTo, 101000);
    m_db.Select(shown);
    std::vector<wxString> titles;
    CCDInfo row;
    for (int found = m_db.FindFirst(&row, FindCDs); found > 0; found = m_db.FindNext(&row))
        titles.push_back(row.m_strTitel);
    // Sorted because the row order of the query is not part of what is tested.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<wxString>{"Gold II", "Mix"}));

    // Statistic 1 is a count; choosing it drops the earlier result.
    dialog.ChooseStatistic(1);
    EXPECT_FALSE(dialog.CanShow()) << "another entry clears the result";
    EXPECT_TRUE(dialog.GetResult()->GetValue().empty());
    dialog.RunStatistic();
    EXPECT_FALSE(dialog.CanShow()) << "a count lists nothing";

    dialog.ChooseStatistic(2); // longest track
    dialog.RunStatistic();
    dialog.ShowRecords();
    EXPECT_EQ(shownMode, 1);
    EXPECT_EQ(shown.m_lTrackLengthFrom, 200000);
}

// The callback opens the catalog window, so ShowRecords must end the modal loop before calling it.
TEST_F(Statistics, ShowEndsTheModalDialogBeforeTheCatalogWindowOpens)
{
    // Starts true so that a callback that never ran cannot pass the second check; shown covers
    // that case.
    bool shownWhileModal = true;
    bool shown = false;
    CStatisticsDlg dialog(&m_db, m_strPath, nullptr,
                          [&](const CSelection&, int)
                          {
                              shown = true;
                              shownWhileModal = dialog.IsModal();
                          });
    dialog.ChooseStatistic(10); // longest CD
    dialog.RunStatistic();
    ASSERT_TRUE(dialog.CanShow());
    // A real modal run: the click comes from inside its loop.
    dialog.CallAfter([&dialog] { dialog.ShowRecords(); });
    dialog.ShowModal();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(shownWhileModal) << "the catalog window would open behind a modal dialog";
}

using EmptyCatalogStatistics = CCatalogDialogTest;

// The total length of all tracks is their exact sum, rounded once: tracks
// rounded one by one would add up to half a second each.
TEST_F(EmptyCatalogStatistics, TheTotalTrackLengthIsRoundedOnce)
{
    struct SCase
    {
        std::vector<long> lengths;
        int seconds;
    };
    // 4 × 1500 = 6000 ms is 6 s, while each 1500 rounded alone gives 2. 3 × 499 = 1497 ms is 1 s,
    // where each alone rounds to 0. 2999 ms gives 3, and 0 + 500 gives 1.
    const SCase cases[] = {
        {{1500, 1500, 1500, 1500}, 6}, // not 8
        {{499, 499, 499}, 1},          // not 0
        {{1499, 1500}, 3},
        {{0, 500}, 1},
    };
    CStatisticsDlg dialog(&m_db, m_strPath, nullptr);
    for (const SCase& c : cases)
    {
        // Only the tracks are cleared between cases, so each sum holds just that case's lengths.
        // The earlier CDs stay, but without tracks.
        ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Lied"));
        const long id = InsertCD("Abba", "Gold");
        for (long length : c.lengths)
            InsertTrack(id, length, "Abba");
        dialog.ChooseStatistic(0);
        dialog.RunStatistic();
        EXPECT_EQ(dialog.GetResult()->GetValue(), GetTextFromSeconds(c.seconds)) << c.seconds;
    }
}

TEST_F(EmptyCatalogStatistics, SayThereAreNoValues)
{
    CCatalogStatistics statistics(m_db);
    // Text 39601 from the string table is what a statistic without values shows.
    const wxString none = CStringTable::Get(39601, false);
    // Lengths, extremes and averages have no value on no rows, and no records to show.
    for (int i : {0, 2, 3, 4, 5, 8, 9, 10, 11})
    {
        SStatisticResult r = statistics.Run(i);
        EXPECT_EQ(r.m_strText, none) << i;
        EXPECT_FALSE(r.m_bCanShow) << i;
    }
    for (int i : {1, 6, 7, 12, 13, 14, 15, 16})
        EXPECT_EQ(statistics.Run(i).m_strText, "0") << i;
}

using SqlQuery = CCatalogDialogTest;

// Waits until the query's rows (or its end) reached the dialog, for a
// minute at most.
void WaitForQuery(CSqlDlg& dialog)
{
    // Polls every 2 ms. ProcessPendingEvents lets queued events reach the dialog while the test
    // holds the GUI thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dialog.IsQueryRunning())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ADD_FAILURE() << "the query still runs after a minute";
            return;
        }
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(2);
    }
}

void RunAndWait(CSqlDlg& dialog)
{
    dialog.RunQuery();
    WaitForQuery(dialog);
}

TEST_F(SqlQuery, RunsOneSelectAndNothingElse)
{
    InsertCD("Abba", "Gold", 100000, 3);
    struct SCase
    {
        const char* statement;
        ESqlRun run;
        size_t rows;
    };
    // Leading spaces, tabs and newlines still make a select, and an empty statement does nothing.
    // Update and delete are turned away. Two statements or an unknown table are refused with an
    // error text. A select that matches nothing gives SqlNoRows.
    const SCase cases[] = {
        {"   select szTitel, cAnzahlLieder from cd", SqlRows, 1},
        {"\n\tSELECT * FROM Artist", SqlRows, 1},
        {"", SqlNothing, 0},
        {"update cd set szTitel = 'x'", SqlNotSelect, 0},
        {"delete from cd", SqlNotSelect, 0},
        {"select * from cd; delete from cd", SqlRefused, 0},
        {"select * from keine_tabelle", SqlRefused, 0},
        {"select * from cd where 0", SqlNoRows, 0},
    };
    for (const SCase& c : cases)
    {
        SSqlResult result;
        wxString error;
        EXPECT_EQ(RunSqlQuery(m_db, c.statement, result, error), c.run) << c.statement;
        EXPECT_EQ(result.m_Rows.size(), c.rows) << c.statement;
        EXPECT_EQ(error.empty(), c.run != SqlRefused) << c.statement;
    }
    // The delete after the select in one statement did not run either.
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM CD"), 1) << "nothing was changed";
}

TEST_F(SqlQuery, DialogShowsTheResultAndKeepsItWhenNothingIsFound)
{
    InsertCD("Abba", "Gold", 100000, 3);
    InsertCD("Abba", "The Album", 90000, 9);
    CSqlDlg dialog(&m_db, nullptr);
    EXPECT_EQ(dialog.GetStatementBox()->GetString(1), "select * from lied where szTitel like '%the%'");
    CGridListCtrl* grid = dialog.GetResultGrid();

    dialog.GetStatementBox()->SetValue("  select * from cd");
    RunAndWait(dialog);
    EXPECT_GT(grid->GetColumnCount(), 5);
    EXPECT_EQ(grid->GetItemCount(), 2);
    EXPECT_EQ(dialog.GetCountLabel()->GetLabel(), wxString::FromUTF8("2 gefundene Einträge"));

    dialog.GetStatementBox()->SetValue("select szTitel, cAnzahlLieder from cd order by szTitel");
    RunAndWait(dialog);
    // A second query with fewer columns replaces the column set instead of adding to it.
    ASSERT_EQ(grid->GetColumnCount(), 2) << "no stale columns";
    EXPECT_EQ(grid->GetItemText(1, 0), "The Album");
    EXPECT_EQ(grid->GetItemText(1, 1), "9");

    wxString message;
    dialog.GetStatementBox()->SetValue("select * from cd where szTitel = 'fehlt'");
    // wxTEST_DIALOG expects a message box during the run, answers it with OK and captures its
    // text.
    wxTEST_DIALOG(RunAndWait(dialog), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "Keinen Datensatz gefunden.");
    EXPECT_EQ(grid->GetItemCount(), 2) << "the previous result stays";

    dialog.GetStatementBox()->SetValue("update cd set szTitel = ''");
    wxTEST_DIALOG(RunAndWait(dialog), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "Kein select.");
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE szTitel = ''"), 0);
}

TEST_F(SqlQuery, AnEndlessQueryCanBeStopped)
{
    InsertCD("Abba", "Gold", 100000, 3);
    CSqlDlg dialog(&m_db, nullptr);
    dialog.GetStatementBox()->SetValue("select * from cd");
    RunAndWait(dialog);
    // The recursive CTE never ends, so the query runs until it is stopped.
    dialog.GetStatementBox()->SetValue(
        "select count(*) from (with recursive r(n) as (select 1 union all select n + 1 from r) select n from r)");
    dialog.RunQuery();
    EXPECT_TRUE(dialog.IsQueryRunning()) << "the rows come off the GUI thread";
    dialog.RunQuery(); // the run button stops it
    WaitForQuery(dialog);
    EXPECT_EQ(dialog.GetResultGrid()->GetItemCount(), 1) << "the previous result stays";
    // A stopped query clears the count label but leaves the grid of the earlier run.
    EXPECT_EQ(dialog.GetCountLabel()->GetLabel(), "");

    // Closed while a query runs: the query ends with the dialog.
    auto running = std::make_unique<CSqlDlg>(&m_db, nullptr);
    running->GetStatementBox()->SetValue(
        "select count(*) from (with recursive r(n) as (select 1 union all select n + 1 from r) select n from r)");
    running->RunQuery();
    EXPECT_TRUE(running->IsQueryRunning());
    running.reset();
}

TEST_F(SqlQuery, HugeValuesAndEndlessRowsStayBounded)
{
    // A value past the length limit ends at once instead of filling memory:
    // printf stops at the limit, other functions fail.
    SSqlResult result;
    wxString error;
    // zeroblob builds the whole 2000000-byte value, which is past the limit, so the run is
    // refused.
    EXPECT_EQ(RunSqlQuery(m_db, "select zeroblob(2000000)", result, error), SqlRefused);
    EXPECT_TRUE(error.Contains("too big")) << error;
    ASSERT_EQ(RunSqlQuery(m_db, "select printf('%.*c', 2000000, 'x')", result, error), SqlRows);
    ASSERT_EQ(result.m_Rows.size(), 1u);
    // printf's output is cut at kMaxValueBytes and the row is kept.
    EXPECT_LE(result.m_Rows[0][0].length(), static_cast<size_t>(CFreeSql::kMaxValueBytes));
    ASSERT_EQ(RunSqlQuery(m_db, "select printf('%.*c', 1000, 'x')", result, error), SqlRows);
    ASSERT_EQ(result.m_Rows.size(), 1u);
    EXPECT_EQ(result.m_Rows[0][0].length(), 1000u);

    // The grid keeps kMaxSqlRows rows and says that there were more.
    const char* const counting = "select n from (with recursive r(n) as (select 1 union all select n + 1 from r) "
                                 "select n from r limit %d)";
    // Exactly kMaxSqlRows rows are kept without the cut flag. One row more keeps the same count
    // and sets m_bCut.
    for (size_t rows : {kMaxSqlRows, kMaxSqlRows + 1})
    {
        SSqlResult many;
        EXPECT_EQ(RunSqlQuery(m_db, wxString::Format(counting, static_cast<int>(rows)), many, error), SqlRows) << rows;
        EXPECT_EQ(many.m_Rows.size(), kMaxSqlRows) << rows;
        EXPECT_EQ(many.m_bCut, rows > kMaxSqlRows) << rows;
    }
    CSqlDlg dialog(&m_db, nullptr);
    dialog.GetStatementBox()->SetValue(wxString::Format(counting, static_cast<int>(kMaxSqlRows) * 3));
    RunAndWait(dialog);
    // Three times the limit still fills only kMaxSqlRows grid rows, and the label says so.
    EXPECT_EQ(dialog.GetResultGrid()->GetItemCount(), static_cast<int>(kMaxSqlRows));
    EXPECT_EQ(dialog.GetCountLabel()->GetLabel(),
              wxString::Format(wxString::FromUTF8("Nur die ersten %d gefundenen Einträge werden gezeigt"),
                               static_cast<int>(kMaxSqlRows)));
}

TEST_F(SqlQuery, StopIsHeardBetweenRows)
{
    // A query too short for SQLite's own progress check still stops.
    CSqlQuery query;
    wxString error;
    // Prepare already answers SqlRows for a select; no row has been fetched yet.
    ASSERT_EQ(query.Prepare(m_db, "select 1, 2", error), SqlRows);
    query.Stop();
    SSqlResult result;
    // A Stop made before Fetch is seen before the first row, so nothing is collected.
    EXPECT_EQ(query.Fetch(result, error), SqlStopped);
    EXPECT_TRUE(result.m_Rows.empty());
}
} // namespace

}  // namespace MEL_FILE_LOCAL
