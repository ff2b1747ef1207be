/*
 * Tests the editor's rules as plain functions, with no window involved. CCoverViewTransform
 * converts between zoomed, scrolled client pixels and layout units of 0.1 mm. On top of that, free
 * functions decide which part of a box the pointer grabs, how drags resize or move a box inside
 * its area, and which element lies under the pointer. Smaller helpers pick cursors, format status
 * texts, split box text, place corner marks, convert fonts and map column menus and header widths.
 * Most tests run a table of cases and report each failing case's inputs.
 */
#include "CoverEditRules.h"
#include "CoverColumnMenu.h"
#include "CoverLayout.h"
#include "CoverViewTransform.h"
#include "JackoraIds.h"
#include "meldb/CD.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(CoverViewTransform, ZoomConversionsRoundHalfUpTowardZero)
{
    // WEtoVP divides by zoom / 100 and VPtoWE multiplies by it. Both add 0.5 and then truncate
    // toward zero: 125 at 200 % gives 62.5 + 0.5, so 63, and -25 at 200 % gives -50 + 0.5, cut to
    // -49.
    struct SCase
    {
        int zoom;
        int value;
        int toLayout; // WEtoVP
        int toZoomed; // VPtoWE
    } cases[] = {
        {100, 123, 123, 123}, {200, 125, 63, 250}, {30, -4, -12, 0}, // -13.33 + 0.5 drops to -12, not -13
        {200, -25, -12, -49}, {30, 100, 333, 30},
    };
    for (const SCase& c : cases)
    {
        CCoverViewTransform t(96, c.zoom);
        EXPECT_EQ(t.WEtoVP(c.value), c.toLayout) << c.zoom << " " << c.value;
        EXPECT_EQ(t.VPtoWE(c.value), c.toZoomed) << c.zoom << " " << c.value;
    }
}

TEST(CoverViewTransform, ClientPointsAndLayoutUnitsMeetAtEveryZoomAndScroll)
{
    // 36 mm from the left, 128 mm from the top of the page at 96 dpi.
    CCoverViewTransform plain(96, 100);
    // At 96 dpi a pixel is 254/96 of 0.1 mm, so 136 pixels make 359.8 units, shown as 36 mm, and
    // 484 make 1280.6, shown as 128 mm.
    EXPECT_EQ(CoverPointerStatus(plain.PointInVP(wxPoint(136, 484))), "X =  36 mm , Y =  128 mm");
    EXPECT_EQ(plain.PointInVP(wxPoint(0, 0)), wxPoint(0, 0));

    for (int zoom : {30, 100, 170, 200})
        for (wxPoint scroll : {wxPoint(0, 0), wxPoint(40, 300)})
        {
            CCoverViewTransform t(96, zoom, scroll);
            for (wxPoint layout : {wxPoint(360, -1280), wxPoint(1500, -2900), wxPoint(0, 0)})
            {
                const wxPoint client = t.PointInWE(layout);
                const wxPoint back = t.PointInVP(client);
                // One pixel is the most the round trip may lose.
                const int tolerance = static_cast<int>(254.0 / 96 * 100 / zoom) + 1;
                EXPECT_NEAR(back.x, layout.x, tolerance) << zoom;
                EXPECT_NEAR(back.y, layout.y, tolerance) << zoom;
            }
        }
    // Scrolling moves the client point, not the page point.
    CCoverViewTransform scrolled(96, 100, wxPoint(0, 100));
    // Scrolling 100 pixels down shows the same page point 100 pixels higher in the client area.
    EXPECT_EQ(scrolled.PointInWE(wxPoint(360, -1280)).y, plain.PointInWE(wxPoint(360, -1280)).y - 100);
}

TEST(CoverViewTransform, PageSizeFollowsTheZoom)
{
    // At 254 dpi one pixel is 0.1 mm, so the page reads 2100 by 2970 units and scales with the
    // zoom percentage.
    EXPECT_EQ(CCoverViewTransform(254, 100).GetPageSize(), wxSize(2100, 2970));
    EXPECT_EQ(CCoverViewTransform(254, 200).GetPageSize(), wxSize(4200, 5940));
    EXPECT_EQ(CCoverViewTransform(254, 30).GetPageSize(), wxSize(630, 891));
}

TEST(CoverEditRules, GrabZonesOfABox)
{
    const SCoverRect box{100, -100, 500, -400}; // 400 wide, 300 high
    const SCoverRect narrow{0, 0, 50, -300};
    // Points are relative to the box's top-left corner, with y falling below zero. The edge zones
    // reach 30 units inward, so (30, -30) still grabs the corner and (31, -31) is inside.
    struct SCase
    {
        const SCoverRect* box;
        wxPoint at;
        SCoverGrab expected;
    } cases[] = {
        {&box, {25, -25}, {.topLeft = true, .top = true, .left = true}},
        {&box, {200, -150}, {.interior = true}},
        {&box, {390, -150}, {.right = true}},
        {&box, {200, -290}, {.bottom = true}},
        {&box, {385, -295}, {.bottomRight = true, .bottom = true, .right = true}},
        {&box, {380, -20}, {.topRight = true, .top = true, .right = true}},
        {&box, {10, -280}, {.bottomLeft = true, .bottom = true, .left = true}},
        {&box, {31, -31}, {.interior = true}},
        {&box, {30, -30}, {.topLeft = true, .top = true, .left = true}},
        // No more than 60 units wide: both side zones at once.
        {&narrow, {25, -150}, {.left = true, .right = true}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CheckGrab(c.at, *c.box), c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(ChooseCoverCursor(false, CheckGrab({25, -25}, box)), ECoverCursor::NorthWestSouthEast);
}

TEST(CoverEditRules, ResizeKeepsTheLimitsOfEachEdge)
{
    const SCoverRect box{100, -100, 500, -400};
    // The box may not leave x 0 to 1380 or y 0 down to -1180.
    constexpr int w = 1380;
    constexpr int h = -1180;
    // A left drag keeps the box at least 30 wide and a right drag at least 80. Top and bottom
    // drags keep it at least 80 high, and every edge stops at the area's border.
    struct SCase
    {
        SCoverGrab grab;
        wxPoint d;
        SCoverRect expected;
    } cases[] = {
        {{.left = true}, {60, 0}, {160, -100, 500, -400}},
        {{.left = true}, {500, 0}, {470, -100, 500, -400}}, // 30 units left by a left drag
        {{.left = true}, {-200, 0}, {0, -100, 500, -400}},
        {{.right = true}, {-500, 0}, {100, -100, 180, -400}}, // 80 units left by a right drag
        {{.right = true}, {2000, 0}, {100, -100, 1380, -400}},
        {{.top = true}, {0, -500}, {100, -320, 500, -400}},
        {{.top = true}, {0, 200}, {100, 0, 500, -400}},
        {{.bottom = true}, {0, 500}, {100, -100, 500, -180}},
        {{.bottom = true}, {0, -2000}, {100, -100, 500, -1180}},
        {{.topLeft = true, .top = true, .left = true}, {-50, 30}, {50, -70, 500, -400}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ResizeBox(box, box, c.grab, c.d, w, h), c.expected) << c.d.x << "," << c.d.y;
}

TEST(CoverEditRules, MoveKeepsTheSizeInsideTheArea)
{
    const SCoverRect box{100, -100, 500, -400};
    // The whole box is clamped and keeps its 400 by 300 size: a drag too far up leaves its top at
    // 0, and one too far down leaves its bottom at -1180.
    struct SCase
    {
        wxPoint d;
        SCoverRect expected;
    } cases[] = {
        {{50, -20}, {150, -120, 550, -420}},   {{2000, 0}, {980, -100, 1380, -400}}, // flush with the right edge
        {{-200, 0}, {0, -100, 400, -400}},     {{0, 300}, {100, 0, 500, -300}},
        {{0, -2000}, {100, -880, 500, -1180}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(MoveBox(box, c.d, 1380, -1180), c.expected) << c.d.x << "," << c.d.y;
}

TEST(CoverEditRules, BandEndIsClampedIntoTheArea)
{
    // The rect spans x 100 to 300 and y 50 to 150. Points are clamped to x + width and y + height,
    // one beyond what wxRect's GetRight and GetBottom report.
    const wxRect area(100, 50, 200, 100);
    EXPECT_EQ(ClampIntoRect({150, 80}, area), wxPoint(150, 80));
    EXPECT_EQ(ClampIntoRect({10, 500}, area), wxPoint(100, 150));
    EXPECT_EQ(ClampIntoRect({900, -5}, area), wxPoint(300, 50));
}

namespace
{
CCoverTextBox ScreenBox(int left, int top, int right, int bottom)
{
    CCoverTextBox box;
    box.m_rcBox = SCoverRect{left, top, right, bottom};
    return box;
}

// Client-area rects for every element. Each text-box list holds as many boxes as it has rects on
// screen, and the label's hole sits at its centre.
CCoverLayout LookupLayout()
{
    CCoverLayout layout;
    layout.m_rcLeftSpine = wxRect(100, 400, 20, 400);
    layout.m_rcBack = wxRect(120, 400, 500, 400);
    layout.m_rcRightSpine = wxRect(620, 400, 20, 400);
    layout.m_rcFront = wxRect(120, 20, 360, 360);
    layout.m_rcFrontArtist = wxRect(140, 40, 100, 20);
    layout.m_rcFrontTitle = wxRect(140, 80, 100, 20);
    layout.m_rcLabel = wxRect(100, 100, 400, 400);
    layout.m_rcLabelHole = wxRect(250, 250, 100, 100);
    layout.m_BackTextBoxes.resize(2);
    layout.m_BackBoxesOnScreen = {ScreenBox(200, 500, 400, 600), ScreenBox(300, 550, 450, 700)};
    layout.m_LabelTextBoxes.resize(1);
    layout.m_LabelBoxesOnScreen = {ScreenBox(280, 280, 320, 320)}; // inside the hole
    return layout;
}
} // namespace

TEST(CoverEditRules, FindsTheElementUnderThePointer)
{
    CCoverLayout layout = LookupLayout();
    // areaRect is the element whose rect holds the hit, box the index of the hit text box or -1,
    // and code the area FindCoverElement reports.
    struct SCase
    {
        int mode;
        wxPoint at;
        ECoverElement active;
        ECoverElement area;
        int box;
        int code;
    } cases[] = {
        {CCoverLayout::kViewBoth, {110, 500}, ECoverElement::LeftSpine, ECoverElement::LeftSpine, -1, 1},
        {CCoverLayout::kViewBoth, {630, 500}, ECoverElement::RightSpine, ECoverElement::RightSpine, -1, 1},
        {CCoverLayout::kViewBoth, {150, 450}, ECoverElement::Back, ECoverElement::Back, -1, 1},
        {CCoverLayout::kViewBoth, {250, 520}, ECoverElement::Box, ECoverElement::Back, 0, 1},
        // Overlapping boxes: the later one lies on top.
        {CCoverLayout::kViewBoth, {350, 580}, ECoverElement::Box, ECoverElement::Back, 1, 1},
        {CCoverLayout::kViewBoth, {150, 200}, ECoverElement::Front, ECoverElement::Front, -1, 0},
        {CCoverLayout::kViewBoth, {150, 50}, ECoverElement::FrontArtist, ECoverElement::Front, -1, 0},
        {CCoverLayout::kViewBoth, {150, 90}, ECoverElement::FrontTitle, ECoverElement::Front, -1, 0},
        {CCoverLayout::kViewFront, {150, 450}, ECoverElement::None, ECoverElement::None, -1, 4},
        {CCoverLayout::kViewBack, {150, 50}, ECoverElement::None, ECoverElement::None, -1, 4},
        // The label: the ring only, but a box in the hole is still found.
        {CCoverLayout::kViewLabel, {300, 130}, ECoverElement::Label, ECoverElement::Label, -1, 3},
        {CCoverLayout::kViewLabel, {300, 260}, ECoverElement::None, ECoverElement::None, -1, 4},
        {CCoverLayout::kViewLabel, {105, 105}, ECoverElement::None, ECoverElement::None, -1, 4},
        {CCoverLayout::kViewLabel, {300, 300}, ECoverElement::Box, ECoverElement::Label, 0, 3},
    };
    // (105, 105) lies inside the label's rect but about 276 from its centre (300, 300), beyond the
    // half width 200, so the ring is tested as round. (300, 260) lies in the hole.
    for (const SCase& c : cases)
    {
        layout.m_nViewMode = c.mode;
        const SCoverHit hit = FindCoverElement(layout, c.at, CCoverLayout::kAreaNone);
        EXPECT_EQ(hit.active, c.active) << c.mode << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(hit.areaRect, c.area) << c.mode << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(hit.box, c.box) << c.mode << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(hit.area, c.code) << c.mode << " " << c.at.x << "," << c.at.y;
    }
    // Nothing found keeps the area of the element before; zoom mode finds nothing.
    layout.m_nViewMode = CCoverLayout::kViewBoth;
    // (5, 5) lies outside every rect, so the area passed in, kAreaBack, comes back unchanged.
    EXPECT_EQ(FindCoverElement(layout, {5, 5}, CCoverLayout::kAreaBack).area, CCoverLayout::kAreaBack);
    layout.m_bZoomMode = 1;
    EXPECT_EQ(FindCoverElement(layout, {150, 450}, CCoverLayout::kAreaNone).active, ECoverElement::None);

    EXPECT_EQ(ElementOfClientRect(layout, &layout.m_rcFrontTitle), ECoverElement::FrontTitle);
    // ClientRectOf returns the address of the layout's own member, and ElementOfClientRect maps
    // such an address back to its element.
    EXPECT_EQ(ClientRectOf(layout, ECoverElement::LeftSpine), &layout.m_rcLeftSpine);
    EXPECT_EQ(CoverAreaOf(ECoverElement::RightSpine), CCoverLayout::kAreaBack);
}

TEST(CoverEditRules, CursorsInTheirOrder)
{
    // An empty grab gives the arrow, or the zoom cursor in zoom mode. An edge grab picks the
    // cursor of its axis, and a corner grab picks a diagonal.
    EXPECT_EQ(ChooseCoverCursor(false, {}), ECoverCursor::Arrow);
    EXPECT_EQ(ChooseCoverCursor(true, {}), ECoverCursor::Zoom);
    EXPECT_EQ(ChooseCoverCursor(false, {.interior = true}), ECoverCursor::Move);
    EXPECT_EQ(ChooseCoverCursor(false, {.left = true}), ECoverCursor::WestEast);
    EXPECT_EQ(ChooseCoverCursor(false, {.bottom = true}), ECoverCursor::NorthSouth);
    EXPECT_EQ(ChooseCoverCursor(false, {.topRight = true, .top = true, .right = true}),
              ECoverCursor::NorthEastSouthWest);
}

TEST(CoverEditRules, StatusTexts)
{
    EXPECT_EQ(CoverZoomStatus(30), "Zoom: 030");
    EXPECT_EQ(CoverZoomStatus(200), "Zoom: 200");
    // Units are cut to whole millimetres, 2099 to 209, and y is shown without its sign.
    EXPECT_EQ(CoverPointerStatus({2099, -2969}), "X =  209 mm , Y =  296 mm");
}

TEST(CoverEditRules, BoxLinesDropEmptyLinesAndCarriageReturns)
{
    CCD cd;
    cd.m_szTitel = "Summer Hits";
    cd.GetArtist()->m_szArtistName = "Nena";
    // A box of the default kind shows its own text split into lines. The CD kinds show the CD's
    // title or artist instead.
    CCoverTextBox box;
    struct SCase
    {
        const char* text;
        std::vector<wxString> lines;
    } cases[] = {
        {"one\r\n\r\ntwo", {"one", "two"}},
        {"", {""}},
        {"single", {"single"}},
        {"a\nb\n", {"a", "b"}},
    };
    // Empty lines and a trailing line feed give no entry and CR is stripped, yet an empty text
    // still yields one empty line.
    for (const SCase& c : cases)
    {
        box.m_Style.m_strText = c.text;
        EXPECT_EQ(CoverBoxLines(box, &cd), c.lines) << c.text;
    }
    box.m_nKind = CCoverTextBox::kCDTitle;
    EXPECT_EQ(CoverBoxLines(box, &cd), std::vector<wxString>{"Summer Hits"});
    box.m_nKind = CCoverTextBox::kCDArtist;
    EXPECT_EQ(CoverBoxLines(box, &cd), std::vector<wxString>{"Nena"});
}

TEST(CoverEditRules, CornerMarksLieOutsideTheCornersAndTheirSquaresCoverThem)
{
    const SCoverRect r{100, -100, 300, -200};
    const auto marks = CoverCornerMarks(r);
    // marks[0] belongs to the top-left corner and marks[2] to the bottom-right. Their second
    // points lie 10 units outside the corner on both axes.
    EXPECT_EQ(marks[0][1], wxPoint(90, -90));
    EXPECT_EQ(marks[2][1], wxPoint(310, -210));
    CCoverViewTransform t(96, 150, wxPoint(10, 20));
    const wxRect client = t.RectInWE(r);
    const auto squares = CoverCornerMarkSquares(client, t);
    // Every point of every mark, taken to client pixels at zoom 150 with a scroll offset, must
    // fall inside at least one square.
    for (const auto& mark : marks)
        for (const wxPoint& point : mark)
        {
            const wxPoint at = t.PointInWE(point);
            bool covered = false;
            for (const wxRect& square : squares)
                covered = covered || square.Contains(at);
            EXPECT_TRUE(covered) << at.x << "," << at.y;
        }
}

TEST(CoverEditRules, FontChangeKeepsTheFieldsTheDialogDoesNotShow)
{
    SCoverLogFont font;
    // A negative height is a character height in 0.1 mm. The other fields hold values that the
    // conversion must carry through unchanged.
    font.lfHeight = -80;
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    font.lfCharSet = 238;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 34;
    font.lfOutPrecision = 3;
    const SCoverLogFont before = font;
    wxFont chosen = CoverFontToWx(font);
    // 80 units are 8 mm, and 80 × 72 / 254 ≈ 22.68 points.
    EXPECT_NEAR(chosen.GetFractionalPointSize(), 80 * 72.0 / 254, 0.01);
    chosen.SetWeight(wxFONTWEIGHT_BOLD);
    chosen.SetStyle(wxFONTSTYLE_ITALIC);
    chosen.SetFractionalPointSize(12);
    CoverFontFromWx(chosen, font);
    EXPECT_EQ(font.lfHeight, -42); // 12 pt in 0.1 mm, still a character height
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfEscapement, before.lfEscapement);
    EXPECT_EQ(font.lfOrientation, before.lfOrientation);
    EXPECT_EQ(font.lfCharSet, before.lfCharSet);
    EXPECT_EQ(font.lfQuality, before.lfQuality);
    EXPECT_EQ(font.lfPitchAndFamily, before.lfPitchAndFamily);
    EXPECT_EQ(font.lfOutPrecision, before.lfOutPrecision);
}

TEST(CoverColumnMenu, MenuItemsTypesAndCaptions)
{
    struct SCase
    {
        int id;
        int type;
    } cases[] = {{22831, 0},  {22811, 0},  {22841, 2},  {22845, 2},  {22862, 6},  {22865, 6},
                 {22844, 17}, {22848, 17}, {22840, 18}, {22924, 19}, {22923, 19}, {12345, 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(CoverColumnTypeFromMenuId(c.id), c.type) << c.id;

    std::array<wxString, 5> captions{"Rating", "", "", "", ""};
    CCoverColumn column(CCoverColumn::kUserField1, kAlignLeft, 0.5);
    // A user field with a caption shows that caption. With an empty caption it gets a numbered
    // name, so types 15 and 16 become #3 and #4.
    EXPECT_EQ(CoverColumnCaption(column, captions), "Rating");
    column.m_nType = 15;
    EXPECT_EQ(CoverColumnCaption(column, captions), "benutzerdef. #3");
    // Item text for field index 2 counts from 1 and carries a mnemonic. A captioned field shows
    // only its caption.
    EXPECT_EQ(CoverUserFieldItemText(2, captions), "&3. benutzerdef. Feld");
    EXPECT_EQ(CoverUserFieldItemText(0, captions), "Rating");
    column.m_nType = 16;
    EXPECT_EQ(CoverColumnCaption(column, captions), "benutzerdef. #4");
    column.m_nType = CCoverColumn::kEmpty; // unknown: shown as the separator
    EXPECT_EQ(CoverColumnCaption(column, captions), "-");
    column.m_nType = CCoverColumn::kFreeText;
    column.m_Style.m_strText = "Notes";
    EXPECT_EQ(CoverColumnCaption(column, captions), "Notes");
    column.m_nType = CCoverColumn::kLength;
    EXPECT_EQ(CoverColumnCaption(column, captions), wxString::FromUTF8("Länge"));

    EXPECT_EQ(CoverColumnAlignmentFromMenuId(ID_JK_COL_LEFT), kAlignLeft);
    EXPECT_EQ(CoverColumnAlignmentFromMenuId(ID_JK_COL_RIGHT), kAlignRight);
    EXPECT_EQ(CoverColumnAlignmentFromMenuId(ID_JK_COL_APPEND), kAlignAppend);
    EXPECT_EQ(CoverColumnAlignmentFromMenuId(ID_JK_COL_CENTRE), kAlignCentre);
}

TEST(CoverColumnMenu, HeaderWidthsAndSharesGoBothWays)
{
    std::vector<CCoverColumn> columns{CCoverColumn(0, kAlignLeft, 1.0 / 14), CCoverColumn(3, kAlignRight, 2.0 / 14)};
    // Each share times the 1400 header width gives the item width: 1/14 gives 100 and 2/14 gives
    // 200. The way back divides, so 350 / 1400 = 0.25.
    EXPECT_EQ(CoverHeaderItemWidths(columns, 1400), (std::vector<int>{100, 200}));
    CoverColumnSharesFromHeader(columns, {350, 700}, 1400);
    EXPECT_DOUBLE_EQ(columns[0].m_dWidth, 0.25);
    EXPECT_DOUBLE_EQ(columns[1].m_dWidth, 0.5);
    // A header without width leaves the shares as they were.
    CoverColumnSharesFromHeader(columns, {0, 0}, 0);
    EXPECT_DOUBLE_EQ(columns[0].m_dWidth, 0.25);
    EXPECT_DOUBLE_EQ(columns[1].m_dWidth, 0.5);
}

TEST(CoverColumnMenu, AResizedHeaderItemTradesWidthWithItsNeighbours)
{
    struct SCase
    {
        // Within a 1400 header, a resized item first takes free room, then takes from the next
        // column, or from the one before for the last column. It never grows past the header.
        std::vector<int> widths;
        size_t column;
        int width;
        std::vector<int> result;
    } cases[] = {
        {{100, 1100, 200}, 1, 1200, {100, 1200, 100}}, // wider: from the next column
        {{100, 1100, 200}, 1, 1500, {0, 1400, 0}},     // beyond the header: all there is
        {{100, 1100, 200}, 2, 300, {100, 1000, 300}},  // the last column: from the one before
        {{100, 1100, 200}, 1, 900, {100, 900, 400}},   // narrower: to the next column
        {{100, 1100, 200}, 2, 100, {100, 1200, 100}},  // the last narrower: to the one before
        {{100, 900, 200}, 0, 450, {450, 750, 200}},    // free room first, then the neighbours
        {{1400}, 0, 2000, {1400}},                     // a single column keeps the header
    };
    // In the free-room case the widths add up to 1200, leaving 200 free. Widening column 0 by 350
    // takes those 200 and then 150 from column 1, leaving it at 750.
    for (const SCase& c : cases)
        EXPECT_EQ(CoverResizeHeaderItem(c.widths, c.column, c.width, 1400), c.result) << c.column << " " << c.width;
}

}  // namespace MEL_FILE_LOCAL
