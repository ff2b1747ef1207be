/*
 * Checks the in-memory layout and the picture holder. It covers the default design of a new
 * layout, zoom limits, choosing and removing the front picture, and deep copies that drop pointers
 * into the source. It also covers picture loading, which reads a file once and reports an
 * undecodable one once through a queued message box. Each test builds its own layout or holder and
 * writes its picture files to a temporary folder first.
 */
#include "CoverLayout.h"
#include "CoverPicture.h"
#include "ExpectMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <numeric>

namespace MEL_FILE_LOCAL {

TEST(CoverLayout, NewLayoutHasTheDefaultDesign)
{
    CCoverLayout layout;
    EXPECT_EQ(layout.GetViewMode(), CCoverLayout::kViewBoth);
    EXPECT_EQ(layout.GetZoom(), 100);
    EXPECT_EQ(layout.m_bBorders, 1);
    ASSERT_EQ(layout.m_Columns.size(), 5u);
    double sum = 0;
    for (const CCoverColumn& column : layout.m_Columns)
        sum += column.m_dWidth;
    // The five column widths are fractions that add up to the full width.
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_EQ(layout.m_Columns[2].m_nType, CCoverColumn::kDash);
    EXPECT_EQ(layout.m_Columns[3].m_Style.m_nHAlign, kAlignAppend);
    EXPECT_EQ(layout.m_Columns[4].m_Style.m_nHAlign, kAlignRight);
    ASSERT_EQ(layout.m_LabelTextBoxes.size(), 2u);
    EXPECT_EQ(layout.m_LabelTextBoxes[0].m_nKind, CCoverTextBox::kCDArtist);
    EXPECT_EQ(layout.m_LabelTextBoxes[1].m_rcBox, (SCoverRect{150, -850, 1050, -950}));
    EXPECT_EQ(layout.m_LabelTextBoxes[1].m_Style.m_nHAlign, kAlignCentre);
    EXPECT_EQ(layout.m_LabelTextBoxes[1].m_Style.m_Font.lfHeight, 80);
    EXPECT_EQ(layout.m_FrontTitleStyle.m_Font.lfHeight, 120);
    EXPECT_EQ(layout.m_FrontTitleStyle.m_nVAlign, kAlignBottom);
    EXPECT_EQ(layout.m_LeftSpineStyle.m_nVAlign, kAlignBottom);
    EXPECT_EQ(layout.m_FrontArtistStyle.m_Font.lfFaceName, "Times New Roman");
}

TEST(CoverLayout, ZoomIsClampedAndTellsSo)
{
    CCoverLayout layout;
    struct
    {
        int asked, set;
        bool result;
    } cases[] = {{10, 30, false}, {250, 200, false}, {200, 200, true}, {30, 30, true}, {29, 30, false}};
    for (auto c : cases)
    {
        EXPECT_EQ(layout.SetZoom(c.asked), c.result) << c.asked;
        EXPECT_EQ(layout.GetZoom(), c.set) << c.asked;
    }
}

TEST(CoverLayout, PictureChoiceAndRemoval)
{
    CCoverLayout layout;
    CCoverPicture holder;
    layout.m_pFrontPicture = &holder;
    layout.SetFrontPicture("/pics/a.bmp");
    EXPECT_EQ(layout.m_bFrontPicture, 1);
    // A cancelled choice leaves the area without a picture.
    layout.SetFrontPicture(wxString());
    EXPECT_EQ(layout.m_bFrontPicture, 0);
    EXPECT_TRUE(layout.m_strFrontPictureFile.empty());

    layout.SetFrontPicture("/pics/a.bmp");
    layout.ToggleFrontTextAndPicture();
    EXPECT_EQ(layout.m_bFrontTextAndPicture, 0);
    // Removing the picture also turns text over the picture back on.
    layout.RemoveFrontPicture();
    EXPECT_EQ(layout.m_bFrontPicture, 0);
    EXPECT_EQ(layout.m_bFrontTextAndPicture, 1);
}

TEST(CoverLayout, CopiesAreDeepAndPointNowhereIntoTheSource)
{
    CCoverLayout source;
    CCoverTextBox box(SCoverRect{0, 0, 100, -100});
    box.m_Lines = {"a", "b"};
    source.m_FrontTextBoxes.push_back(box);
    source.m_pSelectedTextBox = &source.m_FrontTextBoxes[0];
    source.m_pActiveRect = &source.m_rcFront;
    source.m_pMarkedRect = &source.m_rcBack;
    source.m_pActiveAreaRect = &source.m_rcBack;

    // The copy takes the boxes and columns by value and sets every selection and rectangle pointer
    // to null, since they would otherwise point into the source.
    CCoverLayout copy(source);
    copy.m_FrontTextBoxes[0].m_Lines[0] = "changed";
    copy.m_Columns.pop_back();
    EXPECT_EQ(source.m_FrontTextBoxes[0].m_Lines[0], "a");
    EXPECT_EQ(source.m_Columns.size(), 5u);
    EXPECT_EQ(static_cast<CCoverTextBox*>(copy.m_pSelectedTextBox), nullptr);
    EXPECT_EQ(static_cast<wxRect*>(copy.m_pActiveRect), nullptr);
    EXPECT_EQ(static_cast<wxRect*>(copy.m_pMarkedRect), nullptr);
    EXPECT_EQ(static_cast<wxRect*>(copy.m_pActiveAreaRect), nullptr);

    CCoverLayout assigned;
    assigned.m_pActiveRect = &assigned.m_rcLabel;
    // Assignment also drops the target's own pointers.
    assigned = source;
    EXPECT_EQ(static_cast<wxRect*>(assigned.m_pActiveRect), nullptr);
    EXPECT_EQ(assigned.m_FrontTextBoxes, source.m_FrontTextBoxes);
    // The source keeps its own.
    EXPECT_EQ(static_cast<wxRect*>(source.m_pActiveRect), &source.m_rcFront);
}

TEST(CoverPicture, LoadsOnceUntilMarkedNotLoaded)
{
    CTempDir dir;
    wxImage red(4, 3);
    red.SetRGB(wxRect(0, 0, 4, 3), 255, 0, 0);
    wxImage blue(2, 2);
    ASSERT_TRUE(red.SaveFile(dir.File("red.bmp"), wxBITMAP_TYPE_BMP));
    ASSERT_TRUE(blue.SaveFile(dir.File("blue.bmp"), wxBITMAP_TYPE_BMP));

    CCoverPicture holder;
    ASSERT_TRUE(holder.Load(dir.File("red.bmp")));
    // Load returns true for the second file but keeps the picture already held, 4 pixels wide,
    // until MarkNotLoaded clears it.
    EXPECT_TRUE(holder.Load(dir.File("blue.bmp")));
    EXPECT_EQ(holder.GetPicture()->GetWidth(), 4u);
    holder.MarkNotLoaded();
    ASSERT_TRUE(holder.Load(dir.File("blue.bmp")));
    EXPECT_EQ(holder.GetPicture()->GetWidth(), 2u);
}

TEST(CoverPicture, UndecodableFileIsReportedOnceAfterTheEvent)
{
    CTempDir dir;
    ASSERT_TRUE(WriteTestFile(dir.File("broken.jpg"), "this is no JPEG"));
    CCoverPicture holder;
    // Repeated paints ask again and again: no further attempt, no further report.
    for (int paint = 0; paint < 5; ++paint)
        EXPECT_FALSE(holder.Load(dir.File("broken.jpg")));
    // The failed decode is counted once, and no picture is held.
    EXPECT_EQ(holder.GetReportCount(), 1);
    EXPECT_EQ(holder.GetPicture(), nullptr);

    wxString message;
    // The report arrives as a pending event, so the message box shows only when events are
    // processed. Its message names the file.
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), CExpectMessageBox(&message));
    EXPECT_NE(message.Find("broken.jpg"), wxNOT_FOUND);

    // A missing file or another extension is not the user's news.
    EXPECT_FALSE(holder.Load(dir.File("missing.jpg")));
    // Neither a missing file nor a non-picture extension counts as a report.
    EXPECT_FALSE(holder.Load(dir.File("notes.txt")));
    EXPECT_EQ(holder.GetReportCount(), 1);
    // Chosen again, the picture is tried and told again.
    holder.MarkNotLoaded();
    EXPECT_FALSE(holder.Load(dir.File("broken.jpg")));
    // MarkNotLoaded allows a new attempt, which counts as the second report. The queued box is
    // then consumed, so no dialog is left pending.
    EXPECT_EQ(holder.GetReportCount(), 2);
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), CExpectMessageBox(nullptr));
}

}  // namespace MEL_FILE_LOCAL
