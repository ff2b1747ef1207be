/*
 * Drives the cover editor window end to end. A test opens it over a CD stored in a fresh catalog,
 * lets it paint, then feeds it hand-made mouse events, commands and answered dialogs, and reads
 * the layout and window state back. CJackoraFrameTest keeps each window it opens and destroys the
 * ones still open in TearDown, which also resets the data folder a test may point elsewhere. Paint
 * empties the layout's screen rectangles and waits until a paint fills them again. A test that
 * needs on-screen positions calls it after any change that moves them.
 */
#include "JackoraFrame.h"
#include "CoverColumnMenu.h"
#include "CoverEnterStringDlg.h"
#include "CoverTestCD.h"
#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "HoldingProcess.h"
#include "JackoraIds.h"
#include "JackoraView.h"
#include "KeyPresses.h"
#include "LogErrorsCollector.h"
#include "PrintDialogAnswer.h"
#include "SharedPrintData.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/headerctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The program's data folder: the layouts and templates the build writes
// beside the test program.
wxString BuildDataFolder()
{
    // GetPurePathName keeps the trailing separator (see PathHelpers), so a file name can be
    // appended directly, as in BuildDataFolder() + "default.cly".
    return CJackoraFrame::GetPurePathName(wxStandardPaths::Get().GetExecutablePath());
}

// Gives the window time to show and paint until the check holds, for a
// minute at most (a loaded machine, the sanitized build).
template <typename Check> bool WaitFor(Check check)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Yields so pending paint and idle events run, then sleeps 10 ms between checks.
    while (!check() && std::chrono::steady_clock::now() < deadline)
    {
        wxYield();
        wxMilliSleep(10);
    }
    // The check runs once more after the loop, so a success at the deadline still counts.
    return check();
}

// With left true the event reports the left button held, which turns a motion into a drag for the
// move, resize and band tests.
wxMouseEvent Mouse(wxEventType type, wxPoint at, bool left = false)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_leftDown = left;
    return event;
}

wxPoint Centre(const SCoverRect& client)
{
    // Midpoint of a rectangle; integer division rounds toward zero.
    return wxPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
}

// Answers a file dialog with a path and keeps the folder and the name it
// proposed.
class CExpectLayoutFile : public wxExpectModal<wxFileDialog>
{
public:
    CExpectLayoutFile(const wxString& path, wxString* folder, wxString* name)
        : wxExpectModal<wxFileDialog>(path), m_folder(folder), m_name(name)
    {
    }

protected:
    // Records the folder and name the dialog proposed before the base class answers it with the
    // path.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_folder = dialog->GetDirectory();
        *m_name = dialog->GetFilename();
        return wxExpectModal<wxFileDialog>::OnInvoked(dialog);
    }

private:
    wxString* m_folder;
    wxString* m_name;
};

class CJackoraFrameTest : public CCoverCatalogTest
{
protected:
    void TearDown() override
    {
        // Only frames still among the top-level windows are touched, since a test may already have
        // closed one, and a null from Open is never found there.
        for (CJackoraFrame* frame : m_frames)
            if (wxTopLevelWindows.Find(frame))
            {
                // Clears the modified flag before Destroy, which keeps a window with changes from
                // asking to save.
                frame->SetModified(false);
                frame->Destroy();
            }
        // Destroying a top-level window is deferred; yielding lets it happen before the data
        // folder is reset.
        wxYield();
        CJackoraFrame::SetDataFolder(wxString());
    }

    std::unique_ptr<CCD> SummerHits(bool sampler = false)
    {
        // Two tracks with lengths of 200 s and 356 s; with sampler true the CD is stored as a
        // sampler, which the binding test shows picks sampler.cly's columns.
        return StoreCD("Various Artists", "Summer Hits", sampler,
                       {{"Nena", "99 Luftballons", 200000}, {"Falco", "Jeanny", 356000}});
    }

    // An editor window as the program opens it, shown and painted.
    CJackoraFrame* Open(CCD& cd)
    {
        // EXPECT rather than ASSERT lets the caller go on; a null frame is still recorded and
        // TearDown skips it.
        CJackoraFrame* frame = CJackoraFrame::OpenCoverEditor(&cd, &m_db);
        m_frames.push_back(frame);
        EXPECT_TRUE(frame);
        return frame;
    }

    void Paint(CJackoraFrame* frame)
    {
        CCoverLayout& layout = frame->GetLayout();
        // Emptying both rectangles gives WaitFor something to watch: a paint sets at least one
        // again, so a non-empty one means a paint has run since this call.
        layout.m_rcLabel = layout.m_rcFront = wxRect();
        frame->GetView()->Refresh();
        frame->GetView()->Update();
        ASSERT_TRUE(WaitFor([&] { return !layout.m_rcFront.IsEmpty() || !layout.m_rcLabel.IsEmpty(); }));
    }

    // The event goes straight to the view's handlers, with no real pointer involved.
    void Send(CJackoraFrame* frame, wxMouseEvent event) { frame->GetView()->ProcessWindowEvent(event); }

    // Hovers a point until its element is found (the first move after a
    // change only brings marks to the screen).
    void Hover(CJackoraFrame* frame, wxPoint at)
    {
        Send(frame, Mouse(wxEVT_MOTION, at));
        // Same event twice at the same point.
        Send(frame, Mouse(wxEVT_MOTION, at));
    }

    std::vector<CJackoraFrame*> m_frames;
};

// Another instance of the program with the catalog open.
MEL_HOLDER(OpensCatalog, args, holdUntilEnd)
{
    // Runs in another process and keeps the catalog open until the test ends; holdUntilEnd is told
    // whether Open returned 1.
    CDataBase db;
    holdUntilEnd(db.Open(args.at(0)) == 1);
    return 0;
}
} // namespace

TEST(CJackoraFrame, PathHelpers)
{
    struct SCase
    {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {
        {"", "", ""},
        {"/usr/bin/melvora", "/usr/bin/", "melvora"},
        {"C:\\Covers\\pop.cly", "C:\\Covers\\", "pop.cly"},
        {"pop.cly", "", "pop.cly"},
        {"/covers/", "/covers/", ""},
        {"\\pop.cly", "\\", "\\pop.cly"}, // a separator in front does not count
        {"C:pop.cly", "C:", "pop.cly"},
    };
    for (const SCase& c : cases)
    {
        // The folder is everything up to and including the last '/', '\\' or ':', and the file is
        // the rest, except that a separator at the very start stays in the file name, as
        // "\\pop.cly" shows.
        EXPECT_EQ(CJackoraFrame::GetPurePathName(c.path), c.folder) << c.path;
        EXPECT_EQ(CJackoraFrame::GetPureFileName(c.path), c.file) << c.path;
    }
}

TEST_F(CJackoraFrameTest, BindingCopiesTheRecordAndLoadsTheDefaultLayoutOfItsKind)
{
    CCoverLayout expectedDefault;
    ASSERT_TRUE(expectedDefault.Load(BuildDataFolder() + "default.cly"));
    CCoverLayout expectedSampler;
    ASSERT_TRUE(expectedSampler.Load(BuildDataFolder() + "sampler.cly"));
    // The catalog gets a caption for a user track field before binding.
    m_db.m_strTrackFields[2] = "Rating";

    CJackoraFrame frame;
    {
        auto cd = SummerHits();
        // The CD record is destroyed at the end of this block, so the checks below can only pass
        // on the frame's own copy.
        frame.BindDBToLayout(cd.get(), &m_db, true);
    } // the opener's record is gone; the editor keeps its own
    CCoverLayout& layout = frame.GetLayout();
    EXPECT_EQ(layout.m_pCD, &frame.GetCD());
    // The layout points at the frame's CD but is left without a catalog, although one was passed
    // to the binding.
    EXPECT_EQ(layout.m_pDataBase, nullptr);
    EXPECT_EQ(frame.GetCD().m_szTitel, "Summer Hits");
    EXPECT_EQ(frame.GetCD().GetTrackCount(), 2);
    EXPECT_EQ(layout.m_Columns, expectedDefault.m_Columns);
    EXPECT_EQ(layout.m_FrontTitleStyle.m_strText, "Summer Hits");
    EXPECT_EQ(layout.m_FrontArtistStyle.m_strText, "Various Artists");
    // Title and artist are both set, so the separator is " - "; the test after this one, with an
    // empty title, expects an empty one.
    EXPECT_EQ(layout.m_strSpineSeparator, " - ");
    EXPECT_FALSE(layout.m_LabelFormats.empty());

    auto sampler = SummerHits(true);
    CJackoraFrame samplerFrame;
    samplerFrame.BindDBToLayout(sampler.get(), &m_db, true);
    EXPECT_EQ(samplerFrame.GetLayout().m_Columns, expectedSampler.m_Columns);
}

TEST_F(CJackoraFrameTest, MissingDataFilesKeepTheDefaultsAndTellOfTheTemplatesOnEveryBinding)
{
    // A folder without default.cly, sampler.cly or coverfmt.def, so every data file is missing.
    CJackoraFrame::SetDataFolder(m_dir.Path());
    auto cd = StoreCD("Nena", "", false, {{"Nena", "Leuchtturm", 200000}});
    CJackoraFrame* frame = nullptr;
    wxString message;
    // The missing template file is reported in a message box while the window opens, and the
    // window still opens.
    wxTEST_DIALOG(frame = CJackoraFrame::OpenCoverEditor(cd.get(), &m_db), CExpectMessageBox(&message));
    ASSERT_TRUE(frame);
    m_frames.push_back(frame);
    EXPECT_TRUE(message.Contains("('coverfmt.def')")) << message;
    EXPECT_TRUE(message.Contains("Die Datei fehlt oder ist fehlerhaft !"));
    const CCoverLayout& layout = frame->GetLayout();
    // Built-in columns: three, with the title second at 11/14 and the third right-aligned.
    ASSERT_EQ(layout.m_Columns.size(), 3u);
    EXPECT_EQ(layout.m_Columns[1].m_nType, CCoverColumn::kTitle);
    EXPECT_DOUBLE_EQ(layout.m_Columns[1].m_dWidth, 11.0 / 14.0);
    EXPECT_EQ(layout.m_Columns[2].m_Style.m_nHAlign, kAlignRight);
    EXPECT_EQ(layout.m_strSpineSeparator, "");
    EXPECT_EQ(frame->GetTitle(), "CD-Cover");

    message.clear();
    // A new layout binds again and reports the missing templates again.
    wxTEST_DIALOG(frame->RunCommand(ID_JK_FILE_NEW), CExpectMessageBox(&message));
    EXPECT_FALSE(message.empty());
}

TEST_F(CJackoraFrameTest, MovedAndResizedBoxesSaveAndReloadAsTheyWere)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    // Label view, so the label's text boxes are painted and listed in m_LabelBoxesOnScreen.
    frame->RunCommand(ID_JK_TB_LABEL);
    Paint(frame);
    ASSERT_FALSE(layout.m_LabelBoxesOnScreen.empty());
    const SCoverRect before = layout.m_LabelTextBoxes[0].m_rcBox;
    const SCoverRect onScreen = layout.m_LabelBoxesOnScreen[0].m_rcBox;

    // Move: press inside, drag 20 pixels down, release.
    const wxPoint inside = Centre(onScreen);
    // Hovering makes the box under the pointer the selected one; the press then starts a move of
    // that box.
    Hover(frame, inside);
    ASSERT_EQ(layout.m_pSelectedTextBox, &layout.m_LabelTextBoxes[0]);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, inside, true));
    EXPECT_TRUE(frame->GetView()->IsMoving());
    Send(frame, Mouse(wxEVT_MOTION, inside + wxPoint(0, 20), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, inside + wxPoint(0, 20)));
    const SCoverRect moved = layout.m_LabelTextBoxes[0].m_rcBox;
    // The 20-pixel drag expressed in layout units through the view's transform, so the expected
    // shift holds at any zoom.
    const int step = frame->GetView()->GetTransform().PointInVP(wxPoint(0, 20)).y -
                     frame->GetView()->GetTransform().PointInVP(wxPoint(0, 0)).y;
    EXPECT_EQ(moved.top, before.top + step);
    EXPECT_EQ(moved.bottom, before.bottom + step);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    EXPECT_TRUE(frame->IsModified());

    // Resize from the right edge: a pixel inside it, dragged 30 to the right.
    Paint(frame);
    const SCoverRect now = layout.m_LabelBoxesOnScreen[0].m_rcBox;
    // Two pixels inside the right edge at half height, where a press starts a resize rather than a
    // move.
    const wxPoint edge((now.right - 2), (now.top + now.bottom) / 2);
    Hover(frame, edge);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, edge, true));
    EXPECT_TRUE(frame->GetView()->IsResizing());
    Send(frame, Mouse(wxEVT_MOTION, edge + wxPoint(30, 0), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, edge + wxPoint(30, 0)));
    const SCoverRect resized = layout.m_LabelTextBoxes[0].m_rcBox;
    // Resizing from the right edge changes only the right side.
    EXPECT_GT(resized.right, moved.right);
    EXPECT_EQ(resized.left, moved.left);
    EXPECT_EQ(resized.top, moved.top);

    layout.m_strFilePath = m_dir.File("moved.cly");
    // Saving goes to m_strFilePath, clears the modified flag and puts the file name in the title.
    ASSERT_TRUE(frame->SaveLayout(false));
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetTitle(), "moved.cly");
    CCoverLayout reloaded;
    ASSERT_TRUE(reloaded.Load(m_dir.File("moved.cly")));
    // Whole box and column lists are compared, so a field lost on save or load fails here.
    EXPECT_EQ(reloaded.m_LabelTextBoxes, layout.m_LabelTextBoxes);
    EXPECT_EQ(reloaded.m_Columns, layout.m_Columns);
    EXPECT_EQ(reloaded.m_FrontTextBoxes, layout.m_FrontTextBoxes);
}

TEST_F(CJackoraFrameTest, ALostCaptureOrARightClickEndsTheDrag)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    frame->RunCommand(ID_JK_TB_LABEL);
    Paint(frame);
    const wxPoint inside = Centre(layout.m_LabelBoxesOnScreen[0].m_rcBox);
    Hover(frame, inside);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, inside, true));
    ASSERT_TRUE(frame->GetView()->IsMoving());
    wxMouseCaptureLostEvent lost;
    // A lost capture ends the move, so the later motion without the button leaves the box where it
    // was.
    frame->GetView()->ProcessWindowEvent(lost);
    EXPECT_FALSE(frame->GetView()->IsMoving());
    const SCoverRect kept = layout.m_LabelTextBoxes[0].m_rcBox;
    Send(frame, Mouse(wxEVT_MOTION, inside + wxPoint(0, 40)));
    EXPECT_EQ(layout.m_LabelTextBoxes[0].m_rcBox, kept);

    // A right click during a move leaves the box where it got to.
    Hover(frame, inside);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, inside, true));
    // A motion with the left button held moves the box 10 pixels' worth before the right press.
    Send(frame, Mouse(wxEVT_MOTION, inside + wxPoint(0, 10), true));
    const SCoverRect reached = layout.m_LabelTextBoxes[0].m_rcBox;
    EXPECT_NE(reached, kept);
    Send(frame, Mouse(wxEVT_RIGHT_DOWN, inside + wxPoint(0, 10), true));
    EXPECT_FALSE(frame->GetView()->IsMoving());
    // The right press ends the move without putting the box back where it started.
    EXPECT_EQ(layout.m_LabelTextBoxes[0].m_rcBox, reached);
}

TEST_F(CJackoraFrameTest, ARubberBandMakesANewBoxOfTheChosenKind)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    frame->RunCommand(ID_JK_TB_FRONT);
    Paint(frame);
    CJackoraView* view = frame->GetView();
    std::vector<CJackoraView::EPopup> shown;
    // The runner stands in for the popup menu: it records which popup was asked for and answers as
    // if the new-title item was picked, so no real menu opens.
    view->SetPopupRunner(
        [&](CJackoraView::EPopup popup, wxMenu&)
        {
            shown.push_back(popup);
            return ID_JK_NEW_TITLE;
        });
    const size_t boxes = layout.m_FrontTextBoxes.size();
    const wxRect front = layout.m_rcFront;
    const wxPoint start(front.x + 20, front.GetBottom() - 150);
    Hover(frame, start);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, start, true));
    // Pulled beyond the cover: the band stays inside it.
    Send(frame, Mouse(wxEVT_MOTION, wxPoint(front.GetRight() + 200, front.GetBottom() + 300), true));
    // The drag goes far past the front's bottom-right corner and the band is clamped to the cover;
    // it ends one pixel past GetRight and GetBottom, since those name the last pixel inside a
    // wxRect.
    EXPECT_EQ(view->GetBandRect().GetRight(), front.GetRight() + 1);
    EXPECT_EQ(view->GetBandRect().GetBottom(), front.GetBottom() + 1);
    Send(frame, Mouse(wxEVT_MOTION, start + wxPoint(100, 40), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, start + wxPoint(100, 40)));
    ASSERT_EQ(shown, std::vector<CJackoraView::EPopup>{CJackoraView::kNewBoxPopup});
    // Exactly one new-box popup, and one box added on release.
    ASSERT_EQ(layout.m_FrontTextBoxes.size(), boxes + 1);
    const CCoverTextBox& box = layout.m_FrontTextBoxes.back();
    EXPECT_EQ(box.m_nKind, CCoverTextBox::kCDTitle);
    EXPECT_TRUE(box.m_Lines.empty());
    // The new box's font is 80 tenths of a millimetre, 8 mm high.
    EXPECT_EQ(box.m_Style.m_Font.lfHeight, 80);
    // Relative to the front's top-left corner, inside it.
    EXPECT_GE(box.m_rcBox.left, 0);
    EXPECT_LE(box.m_rcBox.top, 0);
    // Box coordinates are relative to the front's top-left with y negative downwards, so top ≤ 0
    // is inside. The expected width is the 100-pixel drag taken as 96 dpi: 100·254/96 = 264 tenths
    // of a millimetre.
    EXPECT_NEAR(box.m_rcBox.right - box.m_rcBox.left, 100 * 254 / 96, 4);

    // A band without height opens nothing; nor does a press on the artist.
    shown.clear();
    // A band 60 pixels wide and 0 high, and a drag that starts on the front artist's rectangle,
    // must both open no popup.
    Paint(frame);
    Hover(frame, start);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, start, true));
    Send(frame, Mouse(wxEVT_MOTION, start + wxPoint(60, 0), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, start + wxPoint(60, 0)));
    const wxPoint artist(layout.m_rcFrontArtist.x + 2, layout.m_rcFrontArtist.y + 2);
    Hover(frame, artist);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, artist, true));
    Send(frame, Mouse(wxEVT_MOTION, artist + wxPoint(60, 60), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, artist + wxPoint(60, 60)));
    EXPECT_TRUE(shown.empty());
}

TEST_F(CJackoraFrameTest, ZoomStepsStopAtTheirLimits)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    // In zoom mode a left click zooms in and the vertical wheel steps by 10 per notch of 120. Both
    // stop at the limits, 30 and 200.
    frame->RunCommand(ID_JK_VIEW_ZOOM);
    EXPECT_TRUE(layout.GetZoomMode());
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_JK_VIEW_ZOOM));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_JK_VIEW_BOTH)); // the mode's radio mark stays
    layout.SetZoom(190);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, wxPoint(100, 100)));
    // From 190 a click reaches 200 and a second click stays there.
    EXPECT_EQ(layout.GetZoom(), 200);
    Send(frame, Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true));
    Send(frame, Mouse(wxEVT_LEFT_UP, wxPoint(100, 100)));
    EXPECT_EQ(layout.GetZoom(), 200);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Zoom: 200");
    layout.SetZoom(30);
    wxMouseEvent wheel = Mouse(wxEVT_MOUSEWHEEL, wxPoint(100, 100));
    wheel.m_wheelRotation = -120;
    Send(frame, wheel);
    EXPECT_EQ(layout.GetZoom(), 30);
    // The status bar pads the zoom to three digits, so 30 shows as "030"; one notch up from the
    // limit gives 40.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Zoom: 030");
    wheel.m_wheelRotation = 120;
    Send(frame, wheel);
    EXPECT_EQ(layout.GetZoom(), 40);
}

TEST_F(CJackoraFrameTest, ClosingWithChangesAsksToSave)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    frame->RunCommand(ID_JK_VIEW_BORDERS);
    ASSERT_TRUE(frame->IsModified());
    wxString message;
    // Cancel at the save question keeps the window open.
    wxTEST_DIALOG(frame->Close(), CExpectMessageBox(&message, wxID_CANCEL));
    EXPECT_TRUE(message.Contains("gespeichert"));
    EXPECT_TRUE(wxTopLevelWindows.Find(frame));

    frame->GetLayout().m_strFilePath = m_dir.File("closing.cly");
    wxTEST_DIALOG(frame->Close(), CExpectMessageBox(&message, wxID_YES));
    // Yes saves to the layout's path and closes; closing is deferred, so the test waits until the
    // frame leaves the top-level list.
    WaitFor([&] { return !wxTopLevelWindows.Find(frame); });
    EXPECT_FALSE(wxTopLevelWindows.Find(frame));
    CCoverLayout saved;
    ASSERT_TRUE(saved.Load(m_dir.File("closing.cly")));
    // The borders toggle turned m_bBorders off, and that value reached the saved file.
    EXPECT_EQ(saved.m_bBorders, 0);
}

TEST_F(CJackoraFrameTest, ColumnMenuIsPreparedAndItsCommandsKeepTheShares)
{
    // A caption for the first user field; the menu shows it in place of the numbered generic label
    // that a user field without a caption gets.
    m_db.m_strTrackFields[0] = "Rating";
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    CJackoraView* view = frame->GetView();
    // Three columns whose shares add up to 14/14.
    layout.m_Columns = {CCoverColumn(0, kAlignLeft, 1.0 / 14), CCoverColumn(2, kAlignLeft, 11.0 / 14),
                        CCoverColumn(3, kAlignRight, 2.0 / 14)};

    view->SetClickedColumn(0);
    std::unique_ptr<wxMenu> menu(view->BuildPopup(CJackoraView::kColumnPopup));
    EXPECT_FALSE(menu->IsEnabled(ID_JK_COL_APPEND));
    EXPECT_TRUE(menu->IsEnabled(ID_JK_COL_DELETE));
    EXPECT_TRUE(menu->IsChecked(22831)); // type: track number
    EXPECT_TRUE(menu->IsChecked(ID_JK_COL_LEFT));
    EXPECT_EQ(menu->GetLabelText(22838), "Rating");            // user field 1 has a caption
    EXPECT_EQ(menu->GetLabel(22842), "&3. benutzerdef. Feld"); // user field 3 has none

    // Deleting the middle column leaves the others' shares as they were.
    view->SetClickedColumn(1);
    // Deleting a column does not spread its share to the others: the two left keep 1/14 and 2/14,
    // 3/14 in all.
    view->RunPopupCommand(ID_JK_COL_DELETE);
    ASSERT_EQ(layout.m_Columns.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.m_Columns[0].m_dWidth, 1.0 / 14);
    EXPECT_DOUBLE_EQ(layout.m_Columns[1].m_dWidth, 2.0 / 14);

    // A new column comes after the clicked one with 5/14; a free one asks
    // for its text and a cancelled question adds nothing.
    view->SetClickedColumn(0);
    // The added column goes right after the clicked one.
    view->RunPopupCommand(22812);
    ASSERT_EQ(layout.m_Columns.size(), 3u);
    EXPECT_EQ(layout.m_Columns[1].m_nType, CCoverColumn::kArtist);
    EXPECT_DOUBLE_EQ(layout.m_Columns[1].m_dWidth, 5.0 / 14);
    wxTEST_DIALOG(view->RunPopupCommand(ID_JK_COL_NEW_FREE),
                  wxExpectDismissableModal<CCoverEnterStringDlg>(wxID_CANCEL));
    EXPECT_EQ(layout.m_Columns.size(), 3u);

    // The same add command is repeated until there are ten columns; the menu then disables its
    // new-column item at position 1.
    while (layout.m_Columns.size() < 10)
        view->RunPopupCommand(22812);
    menu.reset(view->BuildPopup(CJackoraView::kColumnPopup));
    EXPECT_FALSE(menu->FindItemByPosition(1)->IsEnabled()); // "Neue Spalte"
    // With one column left, delete is disabled in the menu and does nothing when run directly.
    layout.m_Columns.resize(1);
    view->SetClickedColumn(0);
    menu.reset(view->BuildPopup(CJackoraView::kColumnPopup));
    EXPECT_FALSE(menu->IsEnabled(ID_JK_COL_DELETE));
    view->RunPopupCommand(ID_JK_COL_DELETE);
    EXPECT_EQ(layout.m_Columns.size(), 1u);
}

TEST_F(CJackoraFrameTest, SpineCommandsFollowTheChangeBothFlag)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    frame->RunCommand(ID_JK_TB_BACK);
    Paint(frame);
    // Installs a runner that picks the given item, hovers the spine's centre so the spine is the
    // element under the pointer, then presses and releases the right button there.
    auto rightClick = [&](const wxRect& spine, int id)
    {
        frame->GetView()->SetPopupRunner([id](CJackoraView::EPopup, wxMenu&) { return id; });
        const wxPoint at(spine.x + spine.width / 2, spine.y + spine.height / 2);
        Hover(frame, at);
        Send(frame, Mouse(wxEVT_RIGHT_DOWN, at));
        Send(frame, Mouse(wxEVT_RIGHT_UP, at));
    };

    // Change-both off: only the right spine's artist-title flag changes.
    layout.m_bChangeBothSpines = 0;
    // Both spines start with the flag on; with change-both off, the click toggles only the right
    // spine's flag and marks that spine as edited last.
    layout.m_bLeftSpineArtistTitle = layout.m_bRightSpineArtistTitle = 1;
    rightClick(layout.m_rcRightSpine, ID_JK_SPINE_ARTIST_TITLE);
    EXPECT_EQ(layout.m_bRightSpineArtistTitle, 0);
    EXPECT_EQ(layout.m_bLeftSpineArtistTitle, 1);
    EXPECT_EQ(layout.m_bRightSpineEditedLast, 1);

    // Turning change-both on from the right spine takes the left one's flag.
    rightClick(layout.m_rcRightSpine, ID_JK_SPINE_BOTH);
    EXPECT_EQ(layout.m_bChangeBothSpines, 1);
    EXPECT_EQ(layout.m_bRightSpineArtistTitle, 1);

    // With both: an alignment of the left spine applies to the right one.
    rightClick(layout.m_rcLeftSpine, ID_JK_SPINE_BOTTOM);
    EXPECT_EQ(layout.m_LeftSpineStyle.m_nVAlign, kAlignBottom);
    EXPECT_EQ(layout.m_RightSpineStyle.m_nVAlign, kAlignBottom);
    // With change-both off again, a top alignment of the left spine leaves the right one at
    // bottom.
    layout.m_bChangeBothSpines = 0;
    rightClick(layout.m_rcLeftSpine, ID_JK_SPINE_TOP);
    EXPECT_EQ(layout.m_LeftSpineStyle.m_nVAlign, kAlignTop);
    EXPECT_EQ(layout.m_RightSpineStyle.m_nVAlign, kAlignBottom);
}

TEST_F(CJackoraFrameTest, RemovingTheOnlyLabelBoxEmptiesBothLists)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    // Only one label box, so removing it leaves none.
    layout.m_LabelTextBoxes.resize(1);
    frame->RunCommand(ID_JK_TB_LABEL);
    Paint(frame);
    // Starts at a different popup, so the check below fails unless the text-box popup was
    // requested.
    CJackoraView::EPopup shown = CJackoraView::kLabelPopup;
    frame->GetView()->SetPopupRunner(
        [&](CJackoraView::EPopup popup, wxMenu& menu)
        {
            shown = popup;
            EXPECT_FALSE(menu.IsEnabled(ID_JK_TB_FRAME)); // a transparent box has no frame colour
            return ID_JK_TB_REMOVE;
        });
    const wxPoint inside = Centre(layout.m_LabelBoxesOnScreen[0].m_rcBox);
    Hover(frame, inside);
    Send(frame, Mouse(wxEVT_RIGHT_DOWN, inside));
    EXPECT_EQ(shown, CJackoraView::kTextBoxPopup);
    EXPECT_TRUE(layout.m_LabelTextBoxes.empty());
    // The on-screen list empties with the layout's, so no screen entry outlives its box.
    EXPECT_TRUE(layout.m_LabelBoxesOnScreen.empty());
}

TEST_F(CJackoraFrameTest, ToolbarShowsTheViewModeAndBordersAgainstTheMenu)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    wxToolBar* toolbar = frame->GetToolBar();
    wxMenuBar* menu = frame->GetMenuBar();
    // Borders start on. In each pass the menu check follows m_bBorders, the toolbar tool shows the
    // opposite state, and the toolbar command then toggles it.
    for (bool borders : {true, false})
    {
        EXPECT_EQ(frame->GetLayout().m_bBorders != 0, borders);
        // Runs the update-UI handlers that set the menu checks and tool states.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_EQ(menu->IsChecked(ID_JK_VIEW_BORDERS), borders);
        EXPECT_EQ(toolbar->GetToolState(ID_JK_TB_BORDERS), !borders);
        frame->RunCommand(ID_JK_TB_BORDERS);
    }
    // Choosing the label view from the menu presses the label tool and releases the both-areas
    // tool.
    frame->RunCommand(ID_JK_VIEW_LABEL);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(toolbar->GetToolState(ID_JK_TB_LABEL));
    EXPECT_FALSE(toolbar->GetToolState(ID_JK_TB_BOTH));
    EXPECT_TRUE(menu->IsChecked(ID_JK_VIEW_LABEL));
}

TEST_F(CJackoraFrameTest, LayoutsAreSavedInTheUsersFolderNeverInTheProgramsFolder)
{
    // The program's folder as an installed program has it: read-only.
    const wxString program = m_dir.File("program/");
    ASSERT_TRUE(wxFileName::Mkdir(program));
    for (const char* name : {"default.cly", "sampler.cly", "coverfmt.def"})
        ASSERT_TRUE(wxCopyFile(BuildDataFolder() + name, program + name));
    // 0555 makes the copied folder read-only for everyone, as an installed program's folder is; it
    // is set back to 0755 at the end of the test.
    ASSERT_EQ(chmod(program.fn_str(), 0555), 0);
    CJackoraFrame::SetDataFolder(program);
    // Kept to show later that the program's default.cly is never rewritten.
    const std::string programsDefault = ReadTestFile(program + "default.cly");
    const wxString users = CJackoraFrame::GetUserLayoutFolder();

    // Save As of the default layout proposes its name in the user's folder.
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    // Without a user copy, the editor loads default.cly from the program folder.
    EXPECT_EQ(frame->GetLayout().m_strFilePath, program + "default.cly");
    frame->GetLayout().m_bBorders = 0;
    wxString folder;
    wxString name;
    // Save As proposes the user's folder with the same name, and the answer saves there.
    wxTEST_DIALOG(frame->RunCommand(ID_JK_FILE_SAVE_AS), CExpectLayoutFile(users + "default.cly", &folder, &name));
    EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(), users);
    EXPECT_EQ(name, "default.cly");
    EXPECT_EQ(ReadTestFile(program + "default.cly"), programsDefault);

    // The user's copy is the default layout from then on.
    CJackoraFrame* second = Open(*cd);
    EXPECT_EQ(second->GetLayout().m_strFilePath.ToStdString(), (users + "default.cly").ToStdString());
    EXPECT_EQ(second->GetLayout().m_bBorders, 0);

    // Without the user's copy, Save of the program's layout asks for a new
    // place, and the program's folder is refused when chosen there.
    ASSERT_TRUE(wxRemoveFile(users + "default.cly"));
    CJackoraFrame* third = Open(*cd);
    wxString message;
    // Save of the program's layout opens the file dialog proposing the user's folder. Choosing the
    // program folder brings a failure message and writes no file.
    wxTEST_DIALOG(third->RunCommand(ID_JK_FILE_SAVE), CExpectLayoutFile(program + "mine.cly", &folder, &name),
                  CExpectMessageBox(&message));
    EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(), users);
    EXPECT_FALSE(wxFileExists(program + "mine.cly"));
    EXPECT_TRUE(message.StartsWith("Speichern fehlgeschlagen !")) << message;
    EXPECT_EQ(ReadTestFile(program + "default.cly"), programsDefault);
    chmod(program.fn_str(), 0755);
}

TEST_F(CJackoraFrameTest, OnlyTheVerticalWheelZooms)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CCoverLayout& layout = frame->GetLayout();
    frame->RunCommand(ID_JK_VIEW_ZOOM);
    wxMouseEvent wheel = Mouse(wxEVT_MOUSEWHEEL, wxPoint(100, 100));
    wheel.m_wheelRotation = 120;
    // A horizontal wheel leaves the zoom at 100; the same rotation on the vertical axis steps it
    // to 110.
    wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    Send(frame, wheel);
    EXPECT_EQ(layout.GetZoom(), 100);
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    Send(frame, wheel);
    EXPECT_EQ(layout.GetZoom(), 110);
}

TEST_F(CJackoraFrameTest, AWidenedColumnTakesItsRoomFromItsNeighbours)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    Paint(frame);
    CJackoraView* view = frame->GetView();
    // Waits until the view has its header control, which the test resizes through.
    ASSERT_TRUE(WaitFor([&] { return view->GetHeader() != nullptr; }));
    CCoverLayout& layout = frame->GetLayout();
    ASSERT_EQ(layout.m_Columns.size(), 3u); // number, title, length
    const double lengthShare = layout.m_Columns[2].m_dWidth;

    // The title dragged half into the length's column: the length keeps the
    // other half, and the columns still fill the list exactly.
    wxHeaderCtrlSimple* header = view->GetHeader();
    // The test sends the header's end-of-resize event itself, as a finished drag would.
    wxHeaderCtrlEvent resized(wxEVT_HEADER_END_RESIZE, header->GetId());
    resized.SetEventObject(header);
    resized.SetColumn(1);
    // Pixel widths of the header items from the shares and the header's width; the title gets its
    // own width plus half of the length column's.
    const std::vector<int> items = CoverHeaderItemWidths(layout.m_Columns, view->GetHeaderRect().width);
    resized.SetWidth(items[1] + items[2] / 2);
    header->ProcessWindowEvent(resized);

    double shares = 0;
    for (const CCoverColumn& column : layout.m_Columns)
        shares += column.m_dWidth;
    // Shares are rebuilt from whole header pixels, so they sum to 1 only within 0.003; the length
    // keeps about half its share and the number column is untouched.
    EXPECT_NEAR(shares, 1.0, 0.003); // whole pixels of the header
    EXPECT_NEAR(layout.m_Columns[2].m_dWidth, lengthShare / 2, 0.002);
    EXPECT_NEAR(layout.m_Columns[0].m_dWidth, 1.0 / 14, 0.002);
}

TEST_F(CJackoraFrameTest, TheWindowShowsItsScrollBarsAndGermanMenus)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    using OverlayGetter = int (*)(void*);
    // Looked up at run time in the GTK already loaded in the process; null means the function is
    // not there.
    auto overlay = reinterpret_cast<OverlayGetter>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_overlay_scrolling"));
    ASSERT_NE(overlay, nullptr);
    // Overlay scrolling off means the scroll bars stay drawn instead of appearing only on use.
    EXPECT_FALSE(overlay(frame->GetView()->GetHandle()));
    // BeforeFirst('\t') drops the accelerator text after the tab.
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(ID_JK_FILE_NEW).BeforeFirst('\t'), "Standard Cover&layout");

    // On the work area whatever its size, decorations included.
    const wxRect work(0, 30, 1400, 970);
    struct SCase
    {
        wxRect frame;
        wxRect placed;
    } cases[] = {
        {{200, 276, 980, 760}, {200, 240, 980, 760}}, // reaching below: moved up
        {{100, 100, 980, 760}, {100, 100, 980, 760}}, // on it: stays
        {{-50, 0, 1600, 1200}, {0, 30, 1400, 970}},   // larger: shrunk
    };
    // The first frame reaches 276 + 760 = 1036, past the work area's bottom at 30 + 970 = 1000, so
    // it moves up 36 to 240. The third is larger than the work area and takes its size and place.
    for (const SCase& c : cases)
        EXPECT_EQ(CJackoraFrame::FitOnWorkArea(c.frame, work), c.placed) << c.frame.y;
}

TEST_F(CJackoraFrameTest, TheAreaMenusShareOneHandlerAndKeepTheirItems)
{
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    CJackoraView* view = frame->GetView();
    CCoverLayout& layout = frame->GetLayout();
    struct SCase
    {
        CJackoraView::EPopup popup;
        int area;
        std::vector<const char*> items; // in menu order, separators as ""
        // The command ids of each area's insert, remove and text-and-picture items.
        int insert, remove, textAndPicture;
    } cases[] = {
        {CJackoraView::kFrontPopup,
         CCoverLayout::kAreaFront,
         {"&Interpret", "&CD Titel", "", "&Grafik einfügen...", "Grafik &entfernen", "&Text und Grafik", "",
          "&Rahmen...", "Hinter&grund..."},
         ID_JK_FRONT_INSERT_PICTURE,
         ID_JK_FRONT_REMOVE_PICTURE,
         ID_JK_FRONT_TEXT_AND_PICTURE},
        {CJackoraView::kBackPopup,
         CCoverLayout::kAreaBack,
         {"&Vertikal", "&Horizontal", "", "&Grafik einfügen...", "Grafik &entfernen", "Nur &Rückseite",
          "Rückseite && &Seitenbereiche", "&Text und Grafik", "", "&Rahmen...", "Hinter&grund..."},
         ID_JK_BACK_INSERT_PICTURE,
         ID_JK_BACK_REMOVE_PICTURE,
         ID_JK_BACK_TEXT_AND_PICTURE},
        {CJackoraView::kLabelPopup,
         CCoverLayout::kAreaLabel,
         {"&Grafik einfügen...", "Grafik &entfernen", "&Text und Grafik", "", "&Rahmen...", "Hinter&grund..."},
         ID_JK_LABEL_INSERT_PICTURE,
         ID_JK_LABEL_REMOVE_PICTURE,
         ID_JK_LABEL_TEXT_AND_PICTURE},
    };
    const wxString picture = m_dir.File("cover.png");
    for (const SCase& c : cases)
    {
        std::unique_ptr<wxMenu> menu(view->BuildPopup(c.popup));
        std::vector<wxString> items;
        // Item labels in menu order, including separators, whose label is empty.
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.push_back(item->GetItemLabel());
        std::vector<wxString> expected;
        for (const char* item : c.items)
            expected.push_back(wxString::FromUTF8(item));
        EXPECT_EQ(items, expected) << c.area;
        // With no picture yet, remove is disabled.
        EXPECT_FALSE(menu->IsEnabled(c.remove)) << c.area;

        // Insert asks for the file in a dialog; the area then records the path and has-picture.
        wxTEST_DIALOG(view->RunPopupCommand(c.insert), wxExpectModal<wxFileDialog>(picture));
        // This one fields object is read after each later command, so the checks rely on its
        // members following the layout.
        CCoverLayout::SAreaFields fields = layout.AreaFields(c.area);
        EXPECT_EQ(fields.pictureFile, picture) << c.area;
        EXPECT_EQ(fields.hasPicture, 1) << c.area;
        // The text-and-picture toggle turns the flag to 0; removing the picture clears the path
        // and has-picture and sets the flag back to 1.
        view->RunPopupCommand(c.textAndPicture);
        EXPECT_EQ(fields.textAndPicture, 0) << c.area;
        view->RunPopupCommand(c.remove);
        EXPECT_EQ(fields.hasPicture, 0) << c.area;
        EXPECT_TRUE(fields.pictureFile.empty()) << c.area;
        EXPECT_EQ(fields.textAndPicture, 1) << c.area;
    }
    // The items only one area has.
    view->RunPopupCommand(ID_JK_FRONT_TITLE);
    EXPECT_EQ(layout.m_bFrontShowTitle, 0);
    view->RunPopupCommand(ID_JK_BACK_RIGHT);
    EXPECT_EQ(layout.m_nBackListHAlign, kAlignRight);
    view->RunPopupCommand(ID_JK_BACK_PICTURE_BACK);
    EXPECT_EQ(layout.m_bBackPictureSpines, 0);
}

// Save As (F12) onto a catalog in use, the one this process has open or one
// another instance holds, is refused with the program's message, and the
// catalog stays byte for byte.
TEST_F(CJackoraFrameTest, SaveAsOntoACatalogInUseIsRefused)
{
    CFakeAppServices app;
    // Gives the program its string table, so messages can be compared with CStringTable entries by
    // id.
    app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    const wxString other = m_dir.File("other.mvk");
    ASSERT_EQ(CDataBase::Create(other, "template.org"), 1);
    // A child process holds the second catalog open for the rest of the test.
    CHoldingProcess instance(OpensCatalog, {other});
    ASSERT_TRUE(instance.Holds());
    for (const wxString& catalog : {m_dir.File("covers.mvk"), other})
    {
        SCOPED_TRACE(catalog);
        const std::string bytes = ReadTestFile(catalog);
        wxString folder, name, message;
        // F12 is Save As: the file dialog is answered with the catalog's path, and the refusal's
        // message box is captured.
        wxTEST_DIALOG(PressKey(frame, WXK_F12), CExpectLayoutFile(catalog, &folder, &name),
                      CExpectMessageBox(&message));
        EXPECT_EQ(message, wxString::Format(CStringTable::Get(39992, false), catalog));
        // Bytes compared before and after show the refused save left the file as it was.
        EXPECT_TRUE(ReadTestFile(catalog) == bytes) << "the catalog was replaced";
        EXPECT_NE(frame->GetLayout().m_strFilePath, catalog);
    }
    CCD reread(&m_db);
    // The catalog open here is read again to show it still works.
    EXPECT_TRUE(reread.GetRecordFromID(cd->m_IDCD)) << "the open catalog still reads";
}

// "Print to File" onto the catalog open here is refused as Save As refuses
// it: the job is cancelled before GTK writes its file.
TEST_F(CJackoraFrameTest, PrintingToFileOntoTheOpenCatalogIsRefused)
{
    CFakeAppServices app;
    app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    const wxString catalog = m_dir.File("covers.mvk");
    const std::string bytes = ReadTestFile(catalog);
    // Collects every message box shown while the print runs.
    CAnswerMessageBoxes boxes;
    {
        // Answers the print dialog with print-to-file onto the open catalog, and GTK's own replace
        // question with Return, so it is the program that must refuse.
        CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), catalog);
        CKeyAtMessageBox replace(WXK_RETURN); // GTK asks before it replaces a file
        frame->RunCommand(ID_JK_FILE_PRINT);
        ASSERT_TRUE(answer.HasPrinted()) << "no print dialog";
        EXPECT_TRUE(replace.GetMessage().Contains("covers.mvk")) << replace.GetMessage();
    }
    // Exactly one message, the same refusal that Save As shows.
    EXPECT_EQ(boxes.messages, std::vector<wxString>{wxString::Format(CStringTable::Get(39992, false), catalog)});
    EXPECT_TRUE(ReadTestFile(catalog) == bytes) << "the catalog was replaced";
}

// A cover printed into a file in a folder that is not there, or under a
// file that is no folder, names the file and the system's reason.
TEST_F(CJackoraFrameTest, PrintingIntoAFileThatCannotBeWrittenSaysWhichAndWhy)
{
    CFakeAppServices app;
    app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    // A plain file named "plain" makes "plain/cover.pdf" fail with ENOTDIR, while "missing/" does
    // not exist and gives ENOENT.
    ASSERT_TRUE(WriteTestFile(m_dir.File("plain"), "no folder"));
    const struct
    {
        wxString file;
        int error;
    } targets[] = {{m_dir.File("missing/cover.pdf"), ENOENT}, {m_dir.File("plain/cover.pdf"), ENOTDIR}};
    for (const auto& target : targets)
    {
        // The path as wxFileName renders it, the form the expected message is built with.
        const wxString file = wxFileName(target.file).GetFullPath();
        CLogErrorsCollector log;
        CAnswerMessageBoxes boxes;
        {
            CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), file);
            frame->RunCommand(ID_JK_FILE_PRINT);
            ASSERT_TRUE(answer.HasPrinted()) << "no print dialog";
        }
        // One message box naming the file and the system's text for the error, and nothing in the
        // wx error log.
        EXPECT_EQ(boxes.messages, std::vector<wxString>{wxString::Format(CStringTable::Get(47565, false), file,
                                                                         wxSysErrorMsgStr(target.error))});
        EXPECT_EQ(log.errors, std::vector<wxString>{});
    }
}

// The editor's printer setup is the program's: the printer and file chosen
// there are what the cover's print dialog offers, and where it prints.
TEST_F(CJackoraFrameTest, TheCoverPrintsOnThePrinterChosenInTheSetup)
{
    struct SFirstPrinterAfterwards
    {
        // Resets the shared print data when the test ends, even after a failed assertion, so later
        // tests do not print into this file.
        ~SFirstPrinterAfterwards() { SharedPrintDialogData() = wxPrintDialogData(); }
    } restore;
    auto cd = SummerHits();
    CJackoraFrame* frame = Open(*cd);
    const wxString pdf = m_dir.File("cover.pdf");
    {
        // Fresh print data for the answer, so the file path reaches the shared data only through
        // the setup dialog.
        wxPrintData elsewhere; // the file is typed into the setup, not carried in
        CPrintToFileAnswer answer(elsewhere, pdf);
        frame->RunCommand(ID_JK_FILE_PRINT_SETUP);
        ASSERT_TRUE(answer.HasPrinted()) << "no setup dialog";
    }
    // The setup only chooses the printer; it prints nothing.
    EXPECT_FALSE(wxFileExists(pdf)) << "the setup printed";
    // Accepts the print dialog as offered, so the printer and file used are the ones the setup
    // chose.
    CPrintAsOfferedAnswer answer;
    frame->RunCommand(ID_JK_FILE_PRINT);
    EXPECT_EQ(answer.GetPrinter(), "Print to File");
    EXPECT_TRUE(wxFileExists(pdf)) << "the cover went elsewhere";
}

}  // namespace MEL_FILE_LOCAL
