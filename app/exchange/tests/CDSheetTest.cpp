/*
 * Tests CCatalogPrinter::PrintCDSheet, which prints the sheet for one CD, against a
 * CRecordingSurface that records each text, line and picture with its position. The fixture sets
 * four track-table fields with widths 10:40:40:10, which put the column edges at 10, 50, 90 and
 * 100 percent of the printable width, and it turns the cover picture off. Each test adds a CD,
 * loads it with Load, edits the loaded object, prints one page or all pages, and checks the page
 * text and pixel positions. The expected positions use a left edge of 236, a printable width of
 * 2008 (2480 - 2 * 236) and a first text line at 295.
 */
#include "PrintFixture.h"

#include "FieldList.h"
#include "Picture.h"

#include <wx/image.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CSheetTest : public CPrintTest
{
protected:
    CSheetTest()
    {
        // The widths add up to 100, so each one is the column's percent share of the width. For
        // example, 10 + 40 puts the title column at 50 percent, which is 236 + 1004 = 1240.
        m_config.m_ShowFieldsCD.Add(field::kTrackNumber, 10);
        m_config.m_ShowFieldsCD.Add(field::kTrackArtist, 40);
        m_config.m_ShowFieldsCD.Add(field::kTrackTitle, 40);
        m_config.m_ShowFieldsCD.Add(field::kBpm, 10);
        // The cover picture is off by default, so the positions in most tests assume no picture;
        // the cover tests switch it on.
        m_config.m_PrintJackora = 0;
    }

    // A CD of the catalog with its tracks, loaded as the main view holds it.
    CCD Load(long id)
    {
        // The CD is bound to the test database and filled by GetRecordFromID, tracks included, so
        // each test can change the loaded object before printing without touching the stored rows.
        CCD cd(&m_db);
        EXPECT_TRUE(cd.GetRecordFromID(id));
        return cd;
    }

    // Writes a solid-colour BMP of the given size into the test directory and returns its path.
    // Because the name is fixed, a second call overwrites the first file.
    wxString WriteCover(int width, int height)
    {
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 40, 90, 160);
        const wxString path = m_dir.File("cover.bmp");
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_BMP));
        return path;
    }
};

} // namespace

TEST_F(CSheetTest, OwnSheetHasHeadLineDataAndTrackTable)
{
    const long id = Add({"Queen", "Innuendo", 3, "AB", "Best of", 2});
    CCD cd = Load(id);
    // Only the second track (index 1) gets its own artist, so the first track shows the fallback
    // to the CD's artist.
    cd.GetTrack(1)->GetArtist()->m_szArtistName = "Guest";
    CRecordingSurface surface;
    CCatalogPrinter printer(&m_db, "Druck");
    bool more = true;
    // Passing a page number draws only that page into the surface and returns the sheet's page
    // count. The surface's document and pages are never started, which matches a preview.
    EXPECT_EQ(printer.PrintCDSheet(&cd, surface, 1, true, 1, &more), 1);
    EXPECT_FALSE(more);
    EXPECT_FALSE(surface.IsDocStarted());
    EXPECT_EQ(StartedPagesOf(surface), 0);
    const wxString text = surface.PageText(0);
    EXPECT_TRUE(text.StartsWith("Melvora 2001 | CD-info | ")) << text;
    EXPECT_TRUE(text.Contains("Sampler: | No\nCD-set: | Best of (#2)\nArtist: | Queen\nTitle: | Innuendo\n")) << text;
    EXPECT_TRUE(text.Contains("Total length: | 03:03\nCategory: | Rock\n")) << text;
    EXPECT_TRUE(text.Contains("Kaufdatum: | " + PrintedDate() + "\n")) << text;
    EXPECT_TRUE(text.Contains("Codes: | A: Favourite\nB: Borrowed\n")) << text;
    EXPECT_TRUE(text.Contains("No. | Track artist | Title | BPM\n")) << text;
    // Positions, not stored numbers; the CD's artist where a track has none; no BPM 0.
    EXPECT_TRUE(text.Contains("1. | Queen | Innuendo 1\n")) << text;
    EXPECT_TRUE(text.Contains("2. | Guest | Innuendo 2 | 120\n")) << text;
    // Column edges: 10, 50, 90 percent of the printable width.
    EXPECT_EQ(printer.m_nSheetColumns, 4);
    // The first column ends at 10 percent: 2008 / 10 = 200.
    EXPECT_EQ(printer.m_nSheetColumnRight[0], 2008 / 10);
    EXPECT_EQ(surface.FindText(0, "Innuendo 1")->x, 236 + 2008 * 50 / 100);
    // The data block advances by the data font's height, below two lines of head room.
    const int t = 54 + 54 / 5; // 13 points at 300 pixels per inch, as a character height
    // t is 54 + 10 = 64, so the first data line sits at 295 + 128 = 423.
    EXPECT_EQ(surface.FindText(0, "Sampler")->y, 295 + 2 * t);
    EXPECT_EQ(surface.FindText(0, "CD-set")->y, 295 + 3 * t);
}

// The sheet's track table draws every cell in its own column: a tab in a
// title moves neither the title's nor the next cell.
TEST_F(CSheetTest, ATabInATrackTitleStaysInItsColumn)
{
    const long id = Add({"Queen", "Innuendo", 2});
    CCD cd = Load(id);
    // The tab is printed as a blank, as the expected text "Intro Live" shows.
    cd.GetTrack(1)->m_szTitel = "Intro\tLive";
    CRecordingSurface surface;
    CCatalogPrinter printer(&m_db, "Druck");
    printer.PrintCDSheet(&cd, surface, 1, true, 1, nullptr);
    const auto* title = surface.FindText(0, "Intro Live");
    ASSERT_TRUE(title) << surface.PageText(0);
    // The title column starts at 50 percent: 236 + 1004 = 1240.
    EXPECT_EQ(title->x, 236 + 2008 * 50 / 100);
    const auto* bpm = surface.FindText(0, "120");
    ASSERT_TRUE(bpm);
    EXPECT_EQ(bpm->y, title->y);
    // BPM starts at 90 percent: 236 + 1807 = 2043, on the same row as the title.
    EXPECT_EQ(bpm->x, 236 + 2008 * 90 / 100);
}

TEST_F(CSheetTest, LongTrackListsContinueOnNumberedPages)
{
    CCD cd = Load(Add({"Abba", "Gold", 120}));
    CCatalogPrinter printer(&m_db);
    CRecordingSurface all;
    // A page of -1 prints every page into one surface and returns how many there are. A 120-track
    // CD needs at least two.
    const int pages = printer.PrintCDSheet(&cd, all, 1, true, -1, nullptr);
    ASSERT_GE(pages, 2);
    // Page by page, as the framework asks: the same breaks, more until the last.
    for (int page = 1; page <= pages; ++page)
    {
        CRecordingSurface one;
        bool more = false;
        // Each single-page call must return the same total, so the page breaks do not depend on
        // which page is asked for.
        EXPECT_EQ(printer.PrintCDSheet(&cd, one, 1, true, page, &more), pages);
        EXPECT_EQ(more, page < pages) << page;
        const wxString text = one.PageText(0);
        if (page < pages)
        {
            // The foot of every page but the last announces the next page number.
            EXPECT_TRUE(text.Contains(wxString::Format("- %d -\n", page + 1))) << text;
        }
        if (page > 1)
        {
            // Continuation pages begin with their own page marker and repeat the table captions,
            // but not the CD's data block.
            EXPECT_TRUE(text.StartsWith(wxString::Format("- Page %d -\n", page))) << text;
            EXPECT_TRUE(text.Contains("No. | Track artist | Title | BPM\n")) << text;
            EXPECT_FALSE(text.Contains("Sampler")) << text;
        }
    }
    CRecordingSurface last;
    printer.PrintCDSheet(&cd, last, 1, true, pages, nullptr);
    EXPECT_TRUE(last.PageText(0).Contains("120. | Abba | Gold 120"));
}

TEST_F(CSheetTest, TheCoverKeepsItsProportionsAndTheTextMovesAroundIt)
{
    const long id = Add({"Queen", "Innuendo", 3});
    CCD cd = Load(id);
    // A 400 by 300 cover has a 4:3 aspect ratio. At 40 percent of the 4000-pixel width it becomes
    // 1600 by 1200.
    cd.m_szBildDatei = WriteCover(400, 300);
    m_config.m_PrintJackora = 1;
    m_config.m_PrintJackoraSize = 40;
    m_config.m_PrintJackoraAlign = 0;
    m_config.m_PrintTextUnderJackora = 1;
    CCatalogPrinter printer(&m_db);
    // The surface is 4000 printable pixels wide plus both margins, at 300 pixels per inch, so the
    // picture size works out to whole numbers.
    CRecordingSurface under(wxSize(4000 + 2 * 236, 6000), wxSize(300, 300));
    printer.PrintCDSheet(&cd, under, 1, true, 1, nullptr);
    const CRecordingSurface::SItem* picture = nullptr;
    for (const auto& item : under.GetPages()[0].items)
        picture = item.kind == CRecordingSurface::SItem::Picture ? &item : picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rect.GetSize(), wxSize(1600, 1200));
    EXPECT_EQ(picture->rect.x, 236);
    const int t = 54 + 54 / 5;
    // When the text goes under the picture, the data block moves down by the picture's height plus
    // one line: 295 + 128 + 1200 + 64 = 1687.
    EXPECT_EQ(under.FindText(0, "Sampler")->y, 295 + 2 * t + 1200 + t);

    // Beside the text, at the right: the artist and title lines end before it.
    m_config.m_PrintTextUnderJackora = 0;
    m_config.m_PrintJackoraAlign = 2;
    // A 200-character title cannot fit beside a right-aligned picture, so it has to be cut short.
    cd.m_szTitel = wxString('T', 200);
    CRecordingSurface beside(wxSize(4000 + 2 * 236, 6000), wxSize(300, 300));
    printer.PrintCDSheet(&cd, beside, 1, true, 1, nullptr);
    EXPECT_EQ(beside.FindText(0, "Sampler")->y, 295 + 2 * t);
    const auto* title = beside.FindText(0, "TTT");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text.EndsWith("..."));
    // The test assumes 27 pixels a character for this line. The cut title must end at or before
    // 236 + 4000 - 1600 = 2636, where the picture begins.
    EXPECT_LE(title->x + 27 * static_cast<int>(title->text.length()), 236 + 4000 - 1600);
    // The track table starts below the picture.
    EXPECT_GE(beside.FindText(0, "No.")->y, 295 + 2 * t - t + 1200 + t);
}

TEST_F(CSheetTest, APictureThatDoesNotLoadIsLeftOutQuietly)
{
    CCD cd = Load(Add({"Queen", "Innuendo", 3}));
    const wxString broken = m_dir.File("broken.jpg");
    // The file holds plain text, so loading it as an image fails.
    ASSERT_TRUE(WriteTestFile(broken, "no picture"));
    cd.m_szBildDatei = broken;
    m_config.m_PrintJackora = 1;
    CCatalogPrinter printer(&m_db);
    CRecordingSurface surface;
    // No message box comes up from inside a page (the testing hook would fail).
    printer.PrintCDSheet(&cd, surface, 1, true, 1, nullptr);
    for (const auto& item : surface.GetPages()[0].items)
        EXPECT_NE(item.kind, CRecordingSurface::SItem::Picture);
    const int t = 54 + 54 / 5;
    // The failed picture takes no room, so the data block stays at 423, the same as with the
    // picture turned off.
    EXPECT_EQ(surface.FindText(0, "Sampler")->y, 295 + 2 * t);
}

TEST_F(CSheetTest, AFieldListLongerThanTheTableKeepsTenColumns)
{
    // Eight more fields of width 10 on top of the fixture's four give twelve, more than the
    // sheet's column limit.
    for (unsigned id : {105u, 106u, 150u, 151u, 152u, 153u, 154u, 102u})
        m_config.m_ShowFieldsCD.Add(id, 10);
    ASSERT_EQ(m_config.m_ShowFieldsCD.GetSize(), 12);
    CCD cd = Load(Add({"Queen", "Innuendo", 2}));
    CCatalogPrinter printer(&m_db);
    CRecordingSurface surface;
    printer.PrintCDSheet(&cd, surface, 1, true, -1, nullptr);
    EXPECT_EQ(printer.m_nSheetColumns, CCatalogPrinter::kMaxSheetColumns);
    // Only kMaxSheetColumns columns are laid out, and the last of them still ends at the full
    // width of 2008.
    EXPECT_EQ(printer.m_nSheetColumnRight[9], 2008);
}

}  // namespace MEL_FILE_LOCAL
