/*
 * Tests the catalog printer's column tables, its list and sheet print runs, preview paging and
 * cancelling. The CCatalogPrinter constructor loads the column tables from comma-separated texts
 * under the print key, and SaveColumns writes them back. The Stored and Store helpers read and
 * plant those texts directly, so faulty input can be checked. Print runs go to a
 * CRecordingSurface, whose page records show which pages were started and ended and whether the
 * document ended or was aborted. The preview test sets up the database itself with Select and
 * FindFirst before calling PrintCatalog page by page.
 */
#include "PrintFixture.h"

#include "FieldList.h"
#include "exchange/print/PrintColumns.h"
#include "exchange/print/PrintProgressDlg.h"

#include <wx/frame.h>
#include <wx/testing.h>

#include <algorithm>

namespace MEL_FILE_LOCAL {

namespace
{
// The registry key that the printer's settings are stored under. The tests read and write it
// directly.
const wxString kPrintKey = "SOFTWARE\\Korvel\\Melvora 2001\\Print";

// Copies only the first m_nCount entries, so leftovers past the count do not affect the
// comparison.
std::vector<int> Fields(const CPrintColumnTable& table)
{
    return std::vector<int>(table.m_nField.begin(), table.m_nField.begin() + table.m_nCount);
}
std::vector<int> Widths(const CPrintColumnTable& table)
{
    return std::vector<int>(table.m_nWidth.begin(), table.m_nWidth.begin() + table.m_nCount);
}

wxString Stored(const wxString& name)
{
    reg::CRegistryKey key;
    EXPECT_TRUE(key.Open(kPrintKey));
    // A missing value reads as "<absent>", which keeps it apart from an empty stored string.
    return key.QueryString(name).value_or("<absent>");
}

void Store(const wxString& name, const wxString& value)
{
    reg::CRegistryKey key;
    ASSERT_TRUE(key.Create(kPrintKey));
    key.SetString(name, value);
}

int StartedPages(const CRecordingSurface& surface)
{
    const auto& pages = surface.GetPages();
    // Counts only pages whose start was recorded. A preview draws on page 0 without starting it.
    return static_cast<int>(std::count_if(pages.begin(), pages.end(), [](const auto& p) { return p.started; }));
}
} // namespace

// Column tables of the settings store

TEST_F(CPrintTest, ColumnsWithoutPrintKeyAreTheDefaults)
{
    CCatalogPrinter printer(&m_db);
    // With no stored key, the list uses five columns in 35:35:10:10:10 and the track list uses
    // three columns in 200:200:100.
    EXPECT_EQ(Fields(printer.m_Columns), (std::vector<int>{5, 6, 2, 1, 8}));
    EXPECT_EQ(Widths(printer.m_Columns), (std::vector<int>{35, 35, 10, 10, 10}));
    EXPECT_EQ(Fields(printer.m_TrackColumns), (std::vector<int>{101, 100, 102}));
    EXPECT_EQ(Widths(printer.m_TrackColumns), (std::vector<int>{200, 200, 100}));
}

TEST_F(CPrintTest, ColumnsAreStoredAsTextsAndReloaded)
{
    {
        CCatalogPrinter printer(&m_db);
        printer.m_Columns.m_nCount = 0;
        printer.m_Columns.m_nField.fill(0);
        // Saving an empty table writes empty texts, while the untouched track table is written as
        // comma-and-blank separated lists.
        printer.SaveColumns();
    }
    EXPECT_EQ(Stored("PrintColumns"), "");
    EXPECT_EQ(Stored("ColumnFormat"), "");
    EXPECT_EQ(Stored("PrintTrackColumns"), "101, 100, 102");
    EXPECT_EQ(Stored("ColumnTrackWidth"), "200, 200, 100");
    EXPECT_EQ(Stored("ColumnTrackFormat"), "0, 0, 0");

    CCatalogPrinter reloaded(&m_db);
    // An empty table comes back as the default columns.
    EXPECT_EQ(Fields(reloaded.m_Columns), (std::vector<int>{5, 6, 2, 1, 8}));
    // Changes one field and one alignment so the save-and-reload round trip can be checked.
    reloaded.m_TrackColumns.m_nField[1] = 6;
    reloaded.m_TrackColumns.m_nFormat[2] = PrintColumnRight;
    reloaded.SaveColumns();
    CCatalogPrinter again(&m_db);
    EXPECT_EQ(Fields(again.m_TrackColumns), (std::vector<int>{101, 6, 102}));
    EXPECT_EQ(again.m_TrackColumns.m_nFormat[2], PrintColumnRight);
}

TEST_F(CPrintTest, StoredColumnsWithFaultsStayInsideTheTable)
{
    // No alignment list: the count is 0 and the defaults replace the first five entries.
    Store("PrintColumns", "7, 9, 11, 12, 10, 3");
    // A widths list is stored, but no alignment list, so the count is still 0.
    Store("ColumnWidth", "1,1,1,1,1,1");
    {
        CCatalogPrinter printer(&m_db);
        EXPECT_EQ(Fields(printer.m_Columns), (std::vector<int>{5, 6, 2, 1, 8}));
        // Entries past the five defaults keep what was read: the sixth stored field, 3.
        EXPECT_EQ(printer.m_Columns.m_nField[5], 3);
    }
    // More than 15 pieces: the rest is ignored.
    wxString seventeen;
    for (int i = 1; i <= 17; ++i)
        seventeen += wxString::Format("%d, ", i);
    Store("ColumnFormat", seventeen);
    // "x" gives 0, and the empty piece between the two commas is skipped, so 2 lands in the third
    // entry.
    Store("PrintColumns", "x, 6,,  2");
    {
        CCatalogPrinter printer(&m_db);
        EXPECT_EQ(printer.m_Columns.m_nCount, kMaxPrintColumns);
        EXPECT_EQ(printer.m_Columns.m_nField[0], 0); // no number
        EXPECT_EQ(printer.m_Columns.m_nField[1], 6);
        EXPECT_EQ(printer.m_Columns.m_nField[2], 2);
        // Seventeen pieces are cut to fifteen, and the fifteenth keeps its value.
        EXPECT_EQ(printer.m_Columns.m_nFormat[14], 15);
    }
    // A text too long for the buffer counts as empty.
    Store("ColumnFormat", wxString('0', 50) + wxString(' ', 60) + "1");
    CCatalogPrinter printer(&m_db);
    EXPECT_EQ(printer.m_Columns.m_nCount, 5);
}

TEST(PrintColumnTable, ColumnEndsDivideThePageInProportion)
{
    CPrintColumnTable table;
    table.m_nCount = 2;
    table.m_nWidth = {1, 1};
    // Ends are proportional to the widths, so 1:1 and 300:300 both split 2008 into 1004 and 2008.
    const std::vector<int> ones = table.ColumnEnds(2008);
    table.m_nWidth = {300, 300};
    EXPECT_EQ(table.ColumnEnds(2008), ones);
    EXPECT_EQ(ones, (std::vector<int>{1004, 2008}));
    // Widths that add up to 0 (a missing width list) give equal shares.
    table.m_nCount = 3;
    table.m_nWidth = {0, 0, 0};
    // With a width total of 0, each of the three columns gets 300 / 3 = 100.
    EXPECT_EQ(table.ColumnEnds(300), (std::vector<int>{100, 200, 300}));
}

TEST(PrintColumnTable, ChooserEditsKeepTheTableInsideFifteenColumns)
{
    CPrintColumnTable table;
    table.m_nCount = 5;
    table.m_nField = {5, 6, 2, 1, 8};
    table.m_nWidth = {35, 35, 10, 10, 10};
    // Widths that add up to 100 are scaled to 400: 35 becomes 140 and 10 becomes 40.
    table.ScaleWidthsTo(400);
    EXPECT_EQ(Widths(table), (std::vector<int>{140, 140, 40, 40, 40}));

    // Inserting puts a field 0 at the index and shifts the rest right.
    EXPECT_TRUE(table.InsertColumn(1));
    EXPECT_EQ(Fields(table), (std::vector<int>{5, 0, 6, 2, 1, 8}));
    // Index 6 equals the count of six, so it is refused rather than treated as an append.
    EXPECT_FALSE(table.InsertColumn(6)); // outside the table
    EXPECT_TRUE(table.DeleteColumn(0));
    EXPECT_EQ(Fields(table), (std::vector<int>{0, 6, 2, 1, 8}));
    // Deleting shifts the rest left and clears the freed slot past the new count.
    EXPECT_EQ(table.m_nField[5], 0);

    while (table.m_nCount < kMaxPrintColumns)
        ASSERT_TRUE(table.InsertColumn(0));
    EXPECT_FALSE(table.InsertColumn(0));
    EXPECT_EQ(table.m_nCount, kMaxPrintColumns);
    // Repeated inserts at 0 push the last original field, 8, into slot 14. Once the table is full,
    // a further insert fails and changes nothing.
    EXPECT_EQ(table.m_nField[14], 8);

    CPrintColumnTable zero;
    zero.m_nCount = 4;
    zero.ScaleWidthsTo(400);
    // An all-zero table of four columns gets equal shares: 400 / 4 = 100.
    EXPECT_EQ(Widths(zero), (std::vector<int>{100, 100, 100, 100}));
}

TEST(TrackColumnPositions, IntegerSharesOfAtMostTenColumns)
{
    struct SCase
    {
        std::vector<int> widths;
        std::vector<int> positions;
    };
    // Each case gives the column widths and the expected right edges in percent, with the last
    // edge always 100. For example, {1, 10, 1} sums to 12: 1 / 12 gives 8, and 11 / 12 gives 91.
    const SCase cases[] = {
        {{100, 100, 200}, {25, 50, 100}},
        {{30, 70}, {30, 100}},
        // A running sum of truncated floating shares ends at 99 here.
        {{1, 10, 1}, {8, 91, 100}},
        {{0, 0, 0}, {33, 66, 100}},
        {{0, 50, 50}, {0, 50, 100}},
        {{}, {}},
        // Twelve columns: the sheet has room for ten, which share the width.
        {{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    };
    for (const SCase& c : cases)
    {
        CFieldList fields;
        for (size_t i = 0; i < c.widths.size(); ++i)
        {
            // The field ids are arbitrary; only the widths set on each position matter for the
            // result.
            fields.Add(static_cast<unsigned>(100 + i));
            fields.SetColumnSize(static_cast<int>(i), c.widths[i]);
        }
        EXPECT_EQ(GetTrackColumnPositions(fields, CCatalogPrinter::kMaxSheetColumns), c.positions)
            << c.widths.size();
    }
}

// The lists

TEST_F(CPrintTest, ShortListHasTheFrameHeaderRowsAndEndBlock)
{
    Add({"Queen", "Innuendo"});
    Add({"Abba", "Gold", 19});
    // An 80-character title is too wide for its 35 percent column.
    Add({"Abba", wxString('W', 80), 2});
    // Sorting by key 5 ascending puts Abba before Queen.
    m_selection.SetSortKey(5, kSortAscending);
    CRecordingSurface surface;
    Print(surface, PrintShortCDList);

    ASSERT_EQ(surface.GetPageCount(), 1);
    EXPECT_TRUE(surface.GetPages()[0].started && surface.GetPages()[0].ended);
    EXPECT_TRUE(surface.IsDocStarted() && surface.IsDocEnded());
    EXPECT_FALSE(surface.IsDocAborted());
    EXPECT_EQ(surface.GetDocName(), "Melvora 2001 - Druck");
    const wxString text = surface.PageText(0);
    EXPECT_TRUE(text.Contains("Catalog-summary")) << text;
    EXPECT_TRUE(text.Contains("Sort by: ")) << text;
    EXPECT_TRUE(text.Contains("Page 1")) << text;
    EXPECT_TRUE(text.Contains("Artist | Title | Tracks | Total | Kauf...\n")) << text;
    EXPECT_TRUE(text.Contains("Abba | Gold | 19 | 19:19 | " + PrintedDate() + "\n")) << text;
    EXPECT_TRUE(text.Contains("End of list | 3 of 3 records printed")) << text;

    // The frame: 20 mm margins at 300 pixels per inch; columns in 35:35:10:10:10.
    const int left = 236;
    const int width = 2480 - 2 * 236;
    const auto* title = surface.FindText(0, "Catalog-summary");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 295);
    // "Catalog-summary" is 15 characters, each 33 units wide, centred on the width: 236 + (2008 -
    // 495) / 2 = 992.
    EXPECT_EQ(title->x, left + (width - 15 * 33) / 2); // 16 points: 67 units high, 33 wide
    EXPECT_EQ(surface.FindText(0, "Melvora 2001")->x, left);
    EXPECT_EQ(surface.FindText(0, "Queen")->x, left);
    EXPECT_EQ(surface.FindText(0, "Innuendo")->x, left + width * 35 / 100);
    // Rows are 42 * 5 / 4 = 52 units apart.
    EXPECT_EQ(surface.FindText(0, "WWW")->y - surface.FindText(0, "Gold")->y, 42 * 5 / 4);
    // The title cell too wide for its column ends in "...".
    const auto* cut = surface.FindText(0, "WWW");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->text.EndsWith("...")) << cut->text;
    // The cut cell, at 21 units a character, must end 10 units before the next column at 70
    // percent: 236 + 1405 - 10 = 1631.
    EXPECT_LE(cut->x + 21 * static_cast<int>(cut->text.length()), left + width * 70 / 100 - 10);
    // Rules: under the captions, and two above the end block.
    const auto lines = surface.Lines(0);
    // Three full-width rules are drawn, each with a pen width of 3.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
    {
        EXPECT_EQ(line.x, left);
        EXPECT_EQ(line.x2, left + width);
        EXPECT_EQ(line.penWidth, 3);
    }
}

TEST_F(CPrintTest, LongListsBreakIntoNumberedPagesAndKeepThePageRange)
{
    AddMany(150);
    CRecordingSurface all;
    Print(all, PrintShortCDList);
    const int pages = all.GetPageCount();
    ASSERT_GE(pages, 3);
    // Every page of a full run is started and ended with the surface.
    EXPECT_EQ(StartedPages(all), pages);
    for (int p = 0; p < pages; ++p)
    {
        EXPECT_TRUE(all.PageText(p).Contains(wxString::Format("Page %d\n", p + 1))) << p;
        EXPECT_TRUE(all.PageText(p).Contains("Artist | Title")) << p;
        EXPECT_TRUE(all.GetPages()[p].ended);
    }
    EXPECT_TRUE(all.PageText(pages - 1).Contains("150 of 150 records printed"));

    SPrintInfo second;
    // A range of only page 2 must reproduce page 2 of the full run, without the end block, which
    // belongs to the last page.
    second.fromPage = second.toPage = 2;
    CRecordingSurface range;
    Print(range, PrintShortCDList, &second);
    ASSERT_EQ(StartedPages(range), 1);
    EXPECT_EQ(range.PageText(0), all.PageText(1));
    EXPECT_FALSE(range.PageText(0).Contains("End of list"));

    SPrintInfo last;
    // With only fromPage set, the run goes to the end, so the single page printed is the last one
    // and carries the end block.
    last.fromPage = pages;
    CRecordingSurface tail;
    Print(tail, PrintShortCDList, &last);
    ASSERT_EQ(StartedPages(tail), 1);
    EXPECT_TRUE(tail.PageText(0).Contains("150 of 150 records printed"));
}

TEST_F(CPrintTest, LongListPrintsTheLabelledBlockOfEachCD)
{
    // Seven code letters are set, but the test expects lines only for A to E.
    Add({"Queen", "Innuendo", 3, "ABCDEFG", "Best of", 2});
    Add({"Abba", "Gold", 3, "", "", 0, true, "Live"});
    m_selection.SetSortKey(5, kSortDescending);
    CRecordingSurface surface;
    Print(surface, PrintLongCDList);
    const wxString text = surface.PageText(0);
    EXPECT_TRUE(text.Contains("Detailed Catalog-information")) << text;
    EXPECT_TRUE(text.Contains("CD-set: | Best of (#2)\n")) << text;
    // Only one '#' appears, from the first CD's set line. The second CD has no set, so it has no
    // set line.
    EXPECT_EQ(text.Freq('#'), 1) << text; // the CD without a set has no set line
    EXPECT_TRUE(text.Contains("Codes: | A: Favourite\nB: Borrowed\nC: \nD: \nE: \n")) << text;
    EXPECT_FALSE(text.Contains("F: ")) << text;
    EXPECT_TRUE(text.Contains("Codes: | <none>\n")) << text;
    EXPECT_TRUE(text.Contains("Comment: | Live\n")) << text;
    EXPECT_TRUE(text.Contains("Label: | EMI\n")) << text;
    EXPECT_TRUE(text.Contains("Kaufdatum: | " + PrintedDate() + "\n")) << text;
    EXPECT_TRUE(text.Contains("2 of 2 records printed")) << text;
}

// Stored dates never reach the paper raw: the lists, the sheets and the
// page headers print the desktop's date format.
TEST_F(CPrintTest, EveryDateIsPrintedInTheDesktopsFormat)
{
    Add({"Queen", "Innuendo"});
    const wxString today = CMisc::GetLocalDate(wxDateTime::Today());
    // The same check runs for both lists and for the sheets.
    for (int type : {PrintShortCDList, PrintLongCDList, PrintCDSheets})
    {
        CRecordingSurface surface;
        Print(surface, type);
        const wxString text = surface.PageText(0);
        EXPECT_TRUE(text.Contains(PrintedDate())) << type << text;
        // The raw stored form of the date must not appear on any of the three printouts.
        EXPECT_FALSE(text.Contains("19910204")) << type << text;
        EXPECT_TRUE(surface.FindText(0, today)) << type << text;
    }
}

// A tab (or line break) inside a value moves nothing: each cell starts in
// its own column, the value printed on one line with blanks.
TEST_F(CPrintTest, ATabInsideACellMovesNoOtherCell)
{
    // Both the title and the CD-set name contain a tab.
    Add({"Queen", "Live\tBerlin", 3, "", "Box\tSet", 1});
    CRecordingSurface surface;
    Print(surface, PrintShortCDList);
    const int left = 236;
    const int width = 2480 - 2 * 236;
    ASSERT_TRUE(surface.FindText(0, "Live Berlin"));
    EXPECT_EQ(surface.FindText(0, "Live Berlin")->x, left + width * 35 / 100);
    const int rowY = surface.FindText(0, "Live Berlin")->y;
    std::vector<int> cellsOfTheRow;
    for (const auto& item : surface.GetPages()[0].items)
        if (item.kind == CRecordingSurface::SItem::Text && item.y == rowY)
            cellsOfTheRow.push_back(item.x);
    // The five cells of the row start exactly at the column edges: 0, 35, 70, 80 and 90 percent of
    // the width.
    EXPECT_EQ(cellsOfTheRow, std::vector<int>({left, left + width * 35 / 100, left + width * 70 / 100,
                                               left + width * 80 / 100, left + width * 90 / 100}));

    CRecordingSurface details;
    Print(details, PrintLongCDList);
    const wxString text = details.PageText(0);
    EXPECT_TRUE(text.Contains("Title: | Live Berlin\n")) << text;
    EXPECT_TRUE(text.Contains("CD-set: | Box Set (#1)\n")) << text;
    // No tab survives anywhere in the detailed list.
    EXPECT_FALSE(text.Contains("\t")) << text;
}

TEST_F(CPrintTest, TrackListAndLentListPrintTheirRows)
{
    const long gold = Add({"Abba", "Gold", 2});
    Add({"Queen", "Innuendo", 3});
    {
        CCatalogPrinter printer(&m_db);
        // Three equal-width track columns: the track title, the CD title and the BPM.
        printer.m_TrackColumns.m_nCount = 3;
        printer.m_TrackColumns.m_nField = {101, 6, 104};
        printer.m_TrackColumns.m_nWidth = {1, 1, 1};
        printer.m_pSelection = &m_selection;
        CRecordingSurface surface;
        // Called directly with selection and database set. Preview is false and no progress
        // pointer is passed.
        printer.PrintCatalog(surface, nullptr, PrintTrackList, &m_db, false, nullptr);
        const wxString text = surface.PageText(0);
        EXPECT_TRUE(text.Contains("Track list")) << text;
        EXPECT_TRUE(text.Contains("Track-name | Title | BPM\n")) << text;
        EXPECT_TRUE(text.Contains("Innuendo 3 | Innuendo | 120\n")) << text;
        EXPECT_TRUE(text.Contains("Gold 1 | Gold | 0\n")) << text;
        // Two CDs with two and three tracks give five track rows.
        EXPECT_TRUE(text.Contains("5 of 5 records printed")) << text;
    }
    // Only Gold is marked as lent, so the lent list must leave Innuendo out.
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn) VALUES (?, 'Tom')", DbValues(gold)));
    CRecordingSurface lent;
    Print(lent, PrintLentCDs);
    const wxString text = lent.PageText(0);
    EXPECT_TRUE(text.Contains("Liste der ausgeliehenen CDs")) << text;
    EXPECT_TRUE(text.Contains("Abba | Gold")) << text;
    EXPECT_FALSE(text.Contains("Innuendo")) << text;
}

TEST_F(CPrintTest, AnEmptySelectionPrintsNothingAndSaysSo)
{
    Add({"Abba", "Gold"});
    m_selection.m_strArtist = "Nobody";
    CRecordingSurface surface;
    wxString message;
    // The empty selection raises a message box. wxTEST_DIALOG answers it with OK and captures its
    // text.
    wxTEST_DIALOG(Print(surface, PrintShortCDList), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "No records found that match your selection. Print cancelled!");
    EXPECT_TRUE(surface.IsDocAborted());
    EXPECT_FALSE(surface.IsDocEnded());
    // The run started one page and the document, then aborted without ending either.
    ASSERT_EQ(StartedPages(surface), 1);
    EXPECT_FALSE(surface.GetPages()[0].ended);
}

TEST_F(CPrintTest, PreviewDrawsOnlyThePageAskedForAndSaysWhetherMoreFollow)
{
    AddMany(120);
    CRecordingSurface all;
    Print(all, PrintShortCDList);
    const int pages = all.GetPageCount();
    ASSERT_GE(pages, 2);

    CCatalogPrinter printer(&m_db, "Druck");
    printer.m_pSelection = &m_selection;
    // For preview the caller selects the records and positions on the first one before drawing any
    // page.
    m_db.Select(m_selection);
    m_db.FindFirst(nullptr, PrintFindMode(PrintShortCDList));
    for (int page = 1; page <= pages; ++page)
    {
        SPrintInfo info;
        info.currentPage = page;
        CRecordingSurface preview;
        bool more = true;
        // Preview draws only info.currentPage, starts neither document nor page, and reports in
        // more whether another page follows.
        printer.PrintCatalog(preview, &info, PrintShortCDList, &m_db, true, &more);
        EXPECT_FALSE(preview.IsDocStarted());
        EXPECT_EQ(StartedPages(preview), 0);
        // Each preview page must match the same page of the full run.
        EXPECT_EQ(preview.PageText(0), all.PageText(page - 1)) << page;
        EXPECT_EQ(more, page < pages) << page;
    }

    // Nothing found: one page with the header and the end block.
    m_selection.m_strArtist = "Nobody";
    m_db.Select(m_selection);
    m_db.FindFirst(nullptr, PrintFindMode(PrintShortCDList));
    CRecordingSurface empty;
    bool more = true;
    // With no info, the empty preview still draws one page with the header and "0 of 0".
    printer.PrintCatalog(empty, nullptr, PrintShortCDList, &m_db, true, &more);
    EXPECT_FALSE(more);
    EXPECT_TRUE(empty.PageText(0).Contains("0 of 0 records printed"));
}

TEST_F(CPrintTest, SheetsPerCDCountTheirContinuationPages)
{
    // These three track fields with widths 20:60:20 give the sheet's track table its captions:
    // No., Title and Length.
    m_config.m_ShowFieldsCD.Add(field::kTrackNumber, 20);
    m_config.m_ShowFieldsCD.Add(field::kTrackTitle, 60);
    m_config.m_ShowFieldsCD.Add(field::kTrackLength, 20);
    // 90 tracks make Gold's sheet two pages long; Innuendo's fits on one.
    Add({"Abba", "Gold", 90});
    Add({"Queen", "Innuendo", 3});
    m_selection.SetSortKey(5, kSortAscending);
    CRecordingSurface surface;
    Print(surface, PrintCDSheets);
    // Gold's two pages plus Innuendo's one make three started pages.
    ASSERT_EQ(StartedPages(surface), 3);
    EXPECT_TRUE(surface.PageText(0).Contains("Page 1\n"));
    EXPECT_TRUE(surface.PageText(0).Contains("- 2 -\n")) << surface.PageText(0);
    EXPECT_TRUE(surface.PageText(1).Contains("- Page 2 -\n")) << surface.PageText(1);
    EXPECT_TRUE(surface.PageText(1).Contains("No. | Title | Length\n")) << surface.PageText(1);
    EXPECT_TRUE(surface.PageText(1).Contains("90. | Gold 90 | 01:01\n")) << surface.PageText(1);
    // The next CD's sheet is page 3, and says so.
    EXPECT_TRUE(surface.PageText(2).Contains("Page 3\n")) << surface.PageText(2);
    EXPECT_TRUE(surface.PageText(2).Contains("Innuendo")) << surface.PageText(2);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(surface.GetPages()[p].ended) << p;
    EXPECT_TRUE(surface.IsDocEnded());
}

namespace
{
// The real progress window; Cancel is pressed once page 3 is reached.
class CCancellingProgress : public CPrintProgressDlg
{
public:
    // Forwards the text, then queues a Cancel button click once the text ends in " 3". The click
    // is handled later, while the printer processes events.
    void SetPage(const wxString& text) override
    {
        CPrintProgressDlg::SetPage(text);
        if (text.EndsWith(" 3"))
        {
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(FindWindow(wxID_CANCEL));
            GetEventHandler()->QueueEvent(click.Clone());
        }
    }
};
} // namespace

TEST_F(CPrintTest, ALongRunIsCancelledFromItsProgressWindow)
{
    // 10000 records make many more pages than the cancel allows, so the cancel is what stops the
    // run.
    AddMany(10000);
    wxFrame main(nullptr, wxID_ANY, "main");
    // The main window is set so the run can disable it during printing and enable it again
    // afterwards.
    m_app.mainWindow = &main;
    CCancellingProgress progress;
    CCatalogPrinter printer(&m_db, "Druck");
    printer.m_pSelection = &m_selection;
    printer.SetProgress(&progress);
    CRecordingSurface surface;
    const int pages = printer.PrintCatalog(surface, nullptr, PrintShortCDList, &m_db, false, nullptr);
    EXPECT_TRUE(printer.m_bCancel);
    EXPECT_TRUE(surface.IsDocAborted());
    EXPECT_FALSE(surface.IsDocEnded());
    // The run stops soon after page 3: more than two pages but fewer than ten.
    EXPECT_GE(pages, 3);
    EXPECT_LT(pages, 10);
    // After the cancel, the main window is enabled again and the progress window is hidden.
    EXPECT_TRUE(main.IsEnabled());
    EXPECT_FALSE(progress.IsShown());
    // Cleared because the frame is a local that is destroyed when the test returns.
    m_app.mainWindow = nullptr;
}

}  // namespace MEL_FILE_LOCAL
