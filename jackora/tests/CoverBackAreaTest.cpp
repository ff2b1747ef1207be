/*
 * Checks how CCoverArea lays out and draws a cover's back and its two spines onto a
 * CRecordingCanvas, which keeps every text, shape and picture it receives so the tests can find
 * where each one landed. Each test stores a CD through the fixture, binds a CCoverLayout to it,
 * changes some layout fields and then calls DrawBack, which runs LayoutBack and then DrawBack on
 * an area placed at the layout's back origin. Positions are in 0.1 mm, with y below zero and
 * falling downward. The tests take each character of a 50-high font as 25 units wide. Expected
 * positions are worked out by hand from the column shares of the 1280-unit track list.
 */
#include "CoverArea.h"
#include "CoverPicture.h"
#include "CoverTestCD.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <wx/image.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The back of a layout at its default place (360, 100): the back without
// spines runs from x 425 to 1805, the list from 475 to 1755.
CCoverArea DrawBack(CCoverLayout& layout, CRecordingCanvas& canvas)
{
    CCoverArea area(canvas, layout.m_nBackX, layout.m_nBackY, 0, 0);
    area.LayoutBack(layout);
    area.DrawBack(layout);
    return area;
}

// Builds count identical tracks of 61000 ms each, for tests that care only about the number of
// rows and their spacing.
std::vector<STestTrack> Tracks(int count)
{
    std::vector<STestTrack> tracks;
    for (int i = 0; i < count; ++i)
        tracks.push_back({"Art", "Song", 61000});
    return tracks;
}

// A missing text maps to (-1, -1), which no drawn text has here, so a failed Find shows as a wrong
// position instead of a null dereference.
wxPoint At(const CCoverTextStyle* text)
{
    return text ? wxPoint(text->m_nX, text->m_nY) : wxPoint(-1, -1);
}
} // namespace

TEST_F(CCoverCatalogTest, SamplerRowsFollowTheDefaultColumns)
{
    auto cd = StoreCD("Various", "Hits", true, {{"Nena", "99 Luftballons", 200000}, {"Falco", "Jeanny", 356000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    CRecordingCanvas canvas;
    CCoverArea area = DrawBack(layout, canvas);

    // The left spine is 65 wide, the back between the spines is 1380 wide, and all three run from
    // -100 down to -1280.
    EXPECT_EQ(area.GetFirstRect(), (SCoverRect{360, -100, 425, -1280}));
    EXPECT_EQ(area.GetSecondRect(), (SCoverRect{1805, -100, 1870, -1280}));
    EXPECT_EQ(area.GetThirdRect(), (SCoverRect{425, -100, 1805, -1280}));

    // Row 1 at 5 mm below the top; the number left, artist, " - " and title
    // one after another with 2.5 mm gaps, the length right-aligned.
    EXPECT_EQ(At(canvas.Find("01")), wxPoint(475, -150));
    // 566 is 475 plus 1280 / 14 = 91.4 rounded: the number column's share ends there and the
    // artist's column begins.
    EXPECT_EQ(At(canvas.Find("Nena")), wxPoint(566, -150));
    // "Nena" takes 4 × 25 = 100, then a 25 gap, " - " at 75 and another 25 gap, which gives 791.
    EXPECT_EQ(At(canvas.Find("99 Luftballons")), wxPoint(566 + 100 + 25 + 75 + 25, -150));
    // 200000 ms is 3:20. The length column starts at 1572 and takes 2/14 of 1280, about 183, so
    // the 175 wide text ends at the list's end, 1755.
    EXPECT_EQ(At(canvas.Find("(03:20)")), wxPoint(1572 + 183 - 175, -150));
    // Row 2 one pitch (50 + 4) lower.
    EXPECT_EQ(At(canvas.Find("02")), wxPoint(475, -204));
    EXPECT_EQ(At(canvas.Find("Falco")), wxPoint(566, -204));
    EXPECT_EQ(At(canvas.Find("(05:56)")), wxPoint(1580, -204));
    std::vector<wxPoint> dashes;
    for (const CCoverTextStyle& text : canvas.m_Texts)
        if (text.m_strText == " - ")
            dashes.push_back(At(&text));
    // "Falco" is one character longer than "Nena", so its dash lies 25 further right: 566 + 125 +
    // 25 = 716.
    EXPECT_EQ(dashes, (std::vector<wxPoint>{{691, -150}, {691 + 25, -204}}));
    EXPECT_EQ(canvas.Find("01")->m_Font.lfHeight, 50);

    // Spines: artist - title along both, upwards on the left from 5 mm above
    // the bottom, downwards on the right from 5 mm below the top.
    std::vector<const CCoverTextStyle*> spines;
    for (const CCoverTextStyle& text : canvas.m_Texts)
        if (text.m_strText == "Various - Hits")
            spines.push_back(&text);
    ASSERT_EQ(spines.size(), 2u);
    // 372 is 360 plus half of 65 - 40, which centres the 40-high spine text across the 65-wide
    // spine. -1230 is 50 above the bottom.
    EXPECT_EQ(At(spines[0]), wxPoint(372, -1230));
    EXPECT_EQ(spines[0]->m_Font.lfEscapement, -900);
    // 1858 is 1805 + 12.5 + 40 rounded: the text turned the other way is anchored on the far side
    // of its height.
    EXPECT_EQ(At(spines[1]), wxPoint(1858, -150));
    EXPECT_EQ(spines[1]->m_Font.lfEscapement, 900);
    EXPECT_EQ(spines[1]->m_Font.lfHeight, 40);

    // Shapes: left spine, back, right spine.
    ASSERT_EQ(canvas.m_Shapes.size(), 3u);
    // Index 0 is the left spine, so the back is drawn between the two spines.
    EXPECT_EQ(canvas.m_Shapes[1].rect, area.GetThirdRect());
    EXPECT_EQ(canvas.m_Shapes[2].rect, area.GetSecondRect());
}

TEST_F(CCoverCatalogTest, OrdinaryCDWithTheThreeColumnsOfItsDefaultLayout)
{
    auto cd = StoreCD("Kraftwerk", "Computerwelt", false, {{"", "Nummern", 199000}});
    CCoverLayout layout;
    ASSERT_TRUE(layout.Load("default.cly"));
    Bind(layout, *cd, m_db);
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    EXPECT_EQ(At(canvas.Find("01")), wxPoint(475, -150));
    EXPECT_EQ(At(canvas.Find("Nummern")), wxPoint(566, -150));
    EXPECT_EQ(At(canvas.Find("(03:19)")), wxPoint(1580, -150));
    // Five texts means the empty artist adds neither an artist text nor a " - ", and the title
    // starts at 566, the column's own start.
    EXPECT_EQ(canvas.m_Texts.size(), 2u + 3u); // two spines, three columns
}

TEST_F(CCoverCatalogTest, ManyTracksShareTheBacksHeight)
{
    auto cd = StoreCD("A", "B", false, Tracks(30));
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    // (1180 - 100 - 116) / 30 = 32.1: text 32 high, rows 36 apart.
    EXPECT_EQ(At(canvas.Find("30")), wxPoint(475, -150 - 29 * 36));
    EXPECT_EQ(canvas.Find("30")->m_Font.lfHeight, 32);
}

TEST_F(CCoverCatalogTest, TwentyTracksKeepTheLineHeight)
{
    auto cd = StoreCD("A", "B", false, Tracks(20));
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    // 20 rows of 50 with gaps of 4 fit inside the margins, so the height stays 50, and row 20 lies
    // 19 pitches of 54 below row 1: -150 - 1026.
    EXPECT_EQ(At(canvas.Find("20")).y, -100 - 1076);
    EXPECT_EQ(canvas.Find("20")->m_Font.lfHeight, 50);

    layout.m_nBackListVAlign = kAlignBottom;
    // Clearing the texts leaves Find only the rows of the bottom-aligned drawing.
    canvas.m_Texts.clear();
    DrawBack(layout, canvas);
    // 20 rows of 54 and 96 of margin in 1180: 4 units lower.
    EXPECT_EQ(At(canvas.Find("01")).y, -150 - 4);
}

TEST_F(CCoverCatalogTest, NoTracksNoRows)
{
    auto cd = StoreCD("A", "B", false, {});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    EXPECT_EQ(canvas.m_Texts.size(), 2u); // the spines
}

TEST_F(CCoverCatalogTest, LongTitlesStayInsideTheirRunAndTheBack)
{
    auto cd = StoreCD("A", "B", true, {{"Artist", std::string(60, 'T').c_str(), 1000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    // The default shares already fill the whole list, so this extra column begins at its right
    // end, 1755.
    CCoverColumn tail(CCoverColumn::kFreeText, kAlignLeft, 0.1);
    tail.m_Style.m_strText = "beyond";
    layout.m_Columns.push_back(tail); // starts where the list ends
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    const CCoverTextStyle* title = nullptr;
    for (const CCoverTextStyle& text : canvas.m_Texts)
        if (text.m_strText.EndsWith("..."))
            title = &text;
    ASSERT_NE(title, nullptr);
    // The run of artist, " - " and title is 1006 wide from 566.
    const int titleEnd = title->m_nX + static_cast<int>(title->m_strText.length()) * 25;
    // The cut title must end within the run of 11/14 of 1280, about 1006, and at most two
    // characters short of it.
    EXPECT_LE(titleEnd, 566 + 1006);
    EXPECT_GT(titleEnd, 566 + 1006 - 25 - 25);
    EXPECT_EQ(canvas.Find("beyond"), nullptr);
}

TEST_F(CCoverCatalogTest, RightAlignedListEndsEveryRowAtTheSamePlace)
{
    auto cd = StoreCD("A", "B", false, {{"", "Short", 1000}, {"", "A much longer title", 1000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_Columns = {CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14),
                        CCoverColumn(CCoverColumn::kTitle, kAlignLeft, 13.0 / 14)};
    // The two shares add up to 1, so the list spans 475 to 1755, and right alignment ends every
    // row's run at 1755 whatever its length.
    layout.m_nBackListHAlign = kAlignRight;
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    for (const char* title : {"Short", "A much longer title"})
    {
        const CCoverTextStyle* text = canvas.Find(title);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_nX + static_cast<int>(text->m_strText.length()) * 25, 1755) << title;
    }
}

TEST_F(CCoverCatalogTest, SpineAlignmentsAndTheirTexts)
{
    // With an empty artist the spine text is just the title, with no " - ".
    auto cd = StoreCD("", "Only Title", false, {});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_LeftSpineStyle.m_nVAlign = kAlignTop;
    layout.m_RightSpineStyle.m_nVAlign = kAlignBottom;
    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    ASSERT_EQ(canvas.m_Texts.size(), 2u);
    // At the spines' height of 40 each character is 20 wide.
    const int length = 10 * 20; // "Only Title"
    EXPECT_EQ(canvas.m_Texts[0].m_strText, "Only Title");
    // Left: ends 5 mm below the top; right: ends 5 mm above the bottom.
    EXPECT_EQ(canvas.m_Texts[0].m_nY + length, -100 - 50);
    // The right spine's text runs downward, so its y minus its length is where it ends: 50 above
    // the bottom at -1280.
    EXPECT_EQ(canvas.m_Texts[1].m_nY - length, -100 - 1180 + 50);

    // A spine edited last gives its text to the other.
    layout.m_bLeftSpineArtistTitle = 0;
    layout.m_LeftSpineStyle.m_strText = "typed";
    layout.m_bLeftSpineEditedLast = 1;
    canvas.m_Texts.clear();
    DrawBack(layout, canvas);
    // Index 1 is the right spine, which now shows the text typed on the left spine.
    EXPECT_EQ(canvas.m_Texts[1].m_strText, "typed");
}

TEST_F(CCoverCatalogTest, BackPictureUnderTheSpinesWithoutTexts)
{
    auto cd = StoreCD("A", "B", false, Tracks(2));
    CTempDir dir;
    // A 4 × 4 image saved to a temporary file gives SetBackPicture a real file to load.
    wxImage(4, 4).SaveFile(dir.File("back.bmp"), wxBITMAP_TYPE_BMP);
    CCoverPicture holder;
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    layout.m_pBackPicture = &holder;
    layout.SetBackPicture(dir.File("back.bmp"));
    CCoverTextBox box(SCoverRect{0, 0, 200, -100});
    box.m_bTransparent = 0;
    box.m_Lines = {"note"};
    layout.m_BackTextBoxes.push_back(box);

    CRecordingCanvas canvas;
    DrawBack(layout, canvas);
    ASSERT_EQ(canvas.m_Pictures.size(), 1u);
    // The picture covers both spines and the back, one unit past their right and bottom edges,
    // 1870 and -1280.
    EXPECT_EQ(canvas.m_Pictures[0], (SCoverRect{360, -100, 1871, -1281}));
    EXPECT_NE(canvas.Find("note"), nullptr);
    // The box's rect is relative to the back, so it moves by the back's left edge of 425.
    EXPECT_EQ(canvas.m_Shapes.back().rect, (SCoverRect{425, -100, 625, -200})); // boxes start at the back

    layout.ToggleBackTextAndPicture();
    // A fresh canvas drops the first drawing's shapes and pictures as well as its texts.
    canvas = CRecordingCanvas();
    DrawBack(layout, canvas);
    EXPECT_TRUE(canvas.m_Texts.empty());
    EXPECT_EQ(canvas.m_Shapes.size(), 4u); // three areas and the box
}

TEST(CoverColumnText, EveryColumnType)
{
    CTrack track;
    track.GetArtist()->m_szArtistName = "Artist";
    track.m_szTitel = "Title";
    // 61999 ms shows as (01:01), so lengths are cut to whole seconds rather than rounded.
    track.m_dwLaenge = 61999;
    track.m_wBpm = 120;
    track.m_szKennzeichen = "AB";
    track.m_szKommentar = "Comment";
    track.m_szFeld[4] = "Field 5";
    CCoverColumn free(CCoverColumn::kFreeText, kAlignLeft, 0.1);
    free.m_Style.m_strText = "free";
    struct
    {
        int type;
        const char* text;
    } cases[] = {{0, "08"}, {1, "Artist"},  {2, "Title"}, {3, "(01:01)"}, {4, ""},         {5, "0120"},
                 {6, "AB"}, {7, "Comment"}, {8, ""},      {12, ""},       {17, "Field 5"}, {18, " - "}};
    // Index 7 shows as 08, so numbers count from 1 with two digits. Types 4, 8 and 12 give empty
    // text for this track, and 18 is the fixed separator.
    for (auto c : cases)
        EXPECT_EQ(CCoverArea::GetColumnText(CCoverColumn(c.type, kAlignLeft, 0.1), 7, track), c.text) << c.type;
    EXPECT_EQ(CCoverArea::GetColumnText(free, 0, track), "free");
    // Minutes do not roll over into hours: 3600000 ms stays (60:00).
    EXPECT_EQ(CCoverArea::FormatLength(3600000), "(60:00)");
}

TEST_F(CCoverCatalogTest, AColumnReachingPastTheListIsCutNotDropped)
{
    auto cd = StoreCD("A", "B", false, {{"", "Song", 230000}});
    CCoverLayout layout;
    Bind(layout, *cd, m_db);
    // Each case changes only the title's share. The number and length columns keep 1/14 and 2/14
    // of the 1280-unit list.
    struct SCase
    {
        double titleShare;
        const char* length; // as drawn; null: not drawn
    } cases[] = {
        {11.0 / 14, "(03:50)"}, // the shares add up to the list
        {11.5 / 14, "(0..."},   // half a column too wide: cut to the rest of the length column
        {13.0 / 14, nullptr},   // the length's column starts where the list ends
    };
    for (const SCase& c : cases)
    {
        layout.m_Columns = {CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14),
                            CCoverColumn(CCoverColumn::kTitle, kAlignLeft, c.titleShare),
                            CCoverColumn(CCoverColumn::kLength, kAlignRight, 2.0 / 14)};
        CRecordingCanvas canvas;
        DrawBack(layout, canvas);
        const CCoverTextStyle* length = nullptr;
        for (const CCoverTextStyle& text : canvas.m_Texts)
            if (text.m_strText.StartsWith("(") && !text.m_strText.empty())
                length = &text;
        if (!c.length)
        {
            EXPECT_EQ(length, nullptr) << c.titleShare;
            continue;
        }
        ASSERT_NE(length, nullptr) << c.titleShare;
        // At 11.5/14 the length column starts near 475 + 12.5/14 × 1280 ≈ 1618, leaving about 137
        // up to 1755. The five characters of "(0..." take 125, so they fit.
        EXPECT_EQ(length->m_strText, c.length);
        // Right-aligned at the list's end.
        EXPECT_EQ(length->m_nX + static_cast<int>(length->m_strText.length()) * 25, 1755) << c.titleShare;
    }
}

}  // namespace MEL_FILE_LOCAL
