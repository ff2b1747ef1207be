/*
 * Tests the catalog window of a document opened on a small test catalog of two artists, three CDs
 * and 51 tracks. The fixture sends menu commands and update-UI queries straight through the
 * window's handlers and reads the item count from the status bar's second field. The tests cover
 * switching between the artist tree and the CD and track lists, sorting and column widths kept per
 * list across windows, searches shown in a chosen mode, and refreshes that pump events while they
 * fill. Closing goes through the document and idle processing, which the destructor also runs so
 * each test ends with its window deleted.
 */
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogView.h"

#include "Selection.h"
#include "catalog/tests/CatalogTestCatalog.h"
#include "shell/MelvoraDoc.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/bookctrl.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CatalogWindow : public testing::Test
{
protected:
    CatalogWindow()
    {
        m_app.config = &m_config;
        // The document is opened before any test body, so every test starts with the test catalog
        // loaded and no window open.
        EXPECT_TRUE(m_doc.OnOpenDocument(m_catalog.m_path));
    }

    ~CatalogWindow() override
    {
        m_doc.OnCloseDocument();
        // Destroyed windows are deleted on idle; without this a window could outlive the document
        // it points to.
        wxTheApp->ProcessIdle(); // deletes the destroyed window
    }

    void Command(CCatalogFrameWnd* wnd, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(wnd);
        wnd->ProcessWindowEvent(event);
    }

    bool IsEnabled(CCatalogFrameWnd* wnd, int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(wnd);
        wnd->ProcessWindowEvent(event);
        // A handler that never sets the enabled state leaves the command enabled, so only an
        // explicit disable counts as disabled.
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    void ClickColumn(CCatalogGridCtrl* grid, int column)
    {
        // Simulates a header click with the grid's id, reaching the grid's own handler as a real
        // click would.
        wxListEvent event(wxEVT_LIST_COL_CLICK, grid->GetId());
        event.SetColumn(column);
        event.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(event);
    }

    static wxString CountText(CCatalogFrameWnd* wnd) { return wnd->GetStatusBar()->GetStatusText(1); }

    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
    CMelvoraDoc m_doc;
};
} // namespace

TEST_F(CatalogWindow, OpensOnceInTheArtistTreeAndSwitchesToItsLists)
{
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->IsShown());
    EXPECT_FALSE(wnd->GetParent()) << "a top-level window of its own";
    EXPECT_EQ(wnd->GetTitle(), "Katalog - [Sammlung.mvk]");
    EXPECT_EQ(m_doc.m_pCatalogWnd, wnd);
    // A second request returns the existing window rather than making another.
    EXPECT_EQ(m_doc.OpenCatalogWindow(nullptr), wnd) << "no second window";

    CCatalogView* view = wnd->GetView();
    EXPECT_EQ(view->GetShowMode(), ShowArtistTree);
    EXPECT_TRUE(view->GetTree()->IsShown());
    // Counting only the root's direct children gives the two artists, matching "2 Artist(s)".
    EXPECT_EQ(view->GetTree()->GetChildrenCount(view->GetTree()->GetRootItem(), false), 2u);
    EXPECT_EQ(CountText(wnd), "2 Artist(s)");

    Command(wnd, ID_CAT_CD_LIST);
    EXPECT_EQ(view->GetShowMode(), ShowCDList);
    EXPECT_FALSE(view->GetTree()->IsShown());
    EXPECT_TRUE(view->GetGrid()->IsShown());
    EXPECT_EQ(view->GetGrid()->GetItemCount(), 3);
    EXPECT_EQ(view->GetGrid()->GetColumnCount(), 3);
    EXPECT_EQ(CountText(wnd), "3 CD(s)");
    EXPECT_TRUE(IsEnabled(wnd, ID_CAT_SORT));

    Command(wnd, ID_CAT_TRACK_LIST);
    // The track list holds every track of the three CDs: 12 + 19 + 20 = 51.
    EXPECT_EQ(view->GetGrid()->GetItemCount(), 12 + 19 + 20);
    EXPECT_EQ(CountText(wnd), "51 Track(s)");

    Command(wnd, ID_CAT_ARTIST_OVERVIEW);
    EXPECT_TRUE(view->GetTree()->IsShown());
    // Sorting applies only to the lists, and the cancel command only while a fill runs.
    EXPECT_FALSE(IsEnabled(wnd, ID_CAT_SORT));
    EXPECT_FALSE(IsEnabled(wnd, ID_CAT_CANCEL)) << "no fill runs";
}

TEST_F(CatalogWindow, ColumnClicksSortAndWidthsAreKeptPerList)
{
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    Command(wnd, ID_CAT_CD_LIST);
    CCatalogGridCtrl* grid = wnd->GetView()->GetGrid();
    ClickColumn(grid, 1); // CD title
    EXPECT_EQ(grid->GetItemText(0, 1), "Gold");
    // A second click on the same column reverses the order, recorded in the filter as the first
    // sort field with a descending key.
    ClickColumn(grid, 1);
    EXPECT_EQ(grid->GetItemText(0, 1), "More Gold");
    EXPECT_EQ(wnd->m_Filter.m_Fields[0], field::kCDTitle);
    EXPECT_EQ(wnd->m_Filter.m_nSortKey[0], kSortDescending);

    grid->SetColumnWidth(0, 222);
    // Switching lists saves the current list's widths before the other list is shown.
    Command(wnd, ID_CAT_TRACK_LIST); // the CD list's widths are saved first
    grid->SetColumnWidth(2, 77);
    Command(wnd, ID_CAT_CD_LIST);
    EXPECT_EQ(grid->GetColumnWidth(0), 222);
    wnd->Close(true);
    wxTheApp->ProcessIdle();
    // Closing the window clears the document's pointer, so the next open makes a new window.
    EXPECT_EQ(m_doc.m_pCatalogWnd, nullptr) << "the window clears the document's pointer";

    // A new window has the saved filter, the sort and the track list's widths.
    wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_Filter.m_Fields[0], field::kCDTitle);
    Command(wnd, ID_CAT_TRACK_LIST);
    EXPECT_EQ(wnd->GetView()->GetGrid()->GetColumnWidth(2), 77);
}

TEST_F(CatalogWindow, ASearchWhileTheWindowIsOpenShowsItsSelectionInItsMode)
{
    CSelection search;
    search.m_strArtist = "Abba";
    // Opened by a search with false, the window shows the CD list of the matching artist and saves
    // the search under ViewSelection.
    EXPECT_TRUE(m_doc.ShowCatalogWindow(nullptr, search, false));
    CCatalogFrameWnd* wnd = m_doc.m_pCatalogWnd;
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetView()->GetShowMode(), ShowCDList);
    EXPECT_EQ(wnd->GetView()->GetGrid()->GetItemCount(), 2);
    CSelection saved;
    EXPECT_TRUE(saved.Restore(wxString(CConfig::kProductKey) + "\\ViewSelection"));
    EXPECT_EQ(saved.m_strArtist, "Abba");

    search.m_strArtist = "Queen";
    // With the window already open the call returns false and reuses it; true asks for the track
    // list.
    EXPECT_FALSE(m_doc.ShowCatalogWindow(nullptr, search, true));
    EXPECT_EQ(m_doc.m_pCatalogWnd, wnd);
    EXPECT_EQ(wnd->GetView()->GetShowMode(), ShowTrackList);
    EXPECT_EQ(wnd->GetView()->GetGrid()->GetItemCount(), 12);
    EXPECT_EQ(wnd->m_Filter.m_strArtist, "Queen");
    EXPECT_TRUE(IsEnabled(wnd, ID_CAT_CLEAR_FILTER));
    // Clearing the filter shows all 51 tracks and then disables itself, there being nothing left
    // to clear.
    Command(wnd, ID_CAT_CLEAR_FILTER);
    EXPECT_EQ(wnd->GetView()->GetGrid()->GetItemCount(), 51);
    EXPECT_FALSE(IsEnabled(wnd, ID_CAT_CLEAR_FILTER));
}

TEST_F(CatalogWindow, ASecondRefreshDuringAFillCancelsItAndRunsAfterIt)
{
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    Command(wnd, ID_CAT_CD_LIST);
    bool recordCommandsDuringFill = true;
    bool cancelDuringFill = false;
    // Runs while the fill lets input through after its first row.
    wnd->CallAfter(
        [&]
        {
            recordCommandsDuringFill = IsEnabled(wnd, ID_CAT_DELETE) || IsEnabled(wnd, ID_CAT_PROPERTIES);
            cancelDuringFill = IsEnabled(wnd, ID_CAT_CANCEL);
            // This second refresh during the first fill cancels it and is posted to run after it.
            Command(wnd, ID_CAT_REFRESH);
        });
    Command(wnd, ID_CAT_REFRESH);
    EXPECT_FALSE(recordCommandsDuringFill);
    EXPECT_TRUE(cancelDuringFill);
    // The first fill was cancelled after one row, so only one CD was counted.
    EXPECT_EQ(CountText(wnd), "1 CD(s)") << "the first fill stopped after its first row";
    wxTheApp->ProcessPendingEvents(); // the refresh posted for after the fill
    EXPECT_EQ(CountText(wnd), "3 CD(s)");
    EXPECT_TRUE(IsEnabled(wnd, ID_CAT_PROPERTIES));
}

// A dialog's OK refills the lists right after its modal loop has ended; the
// fill's event pumping must not end the program's loop then.
TEST_F(CatalogWindow, ARefillRightAfterAModalLoopKeepsTheMainLoopRunning)
{
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    Command(wnd, ID_CAT_CD_LIST); // the list fill pumps events as it reads
    // A loop of its own stands for the program's main loop, and its exit code 7 shows which call
    // ended it.
    wxGUIEventLoop mainLoop;
    bool laterEventRan = false;
    wxTheApp->CallAfter(
        [&]
        {
            wxGUIEventLoop modal;
            wxTheApp->CallAfter([&] { modal.Exit(); });
            modal.Run();
            // The refresh comes right after the modal loop ended; the fill's pumping must not end
            // mainLoop, or the later CallAfter would never run and Run would not return 7.
            wxWakeUpIdle();
            Command(wnd, ID_CAT_REFRESH);
            wxTheApp->CallAfter(
                [&]
                {
                    laterEventRan = true;
                    mainLoop.Exit(7);
                });
        });
    EXPECT_EQ(mainLoop.Run(), 7);
    EXPECT_TRUE(laterEventRan);
    EXPECT_GT(wnd->GetView()->GetGrid()->GetItemCount(), 0) << "the refill ran";
}

TEST_F(CatalogWindow, ClosingTheCatalogClosesItsWindow)
{
    // A weak reference becomes null once the window is really deleted, which plain pointers could
    // not show.
    wxWeakRef<CCatalogFrameWnd> wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_TRUE(wnd);
    m_doc.OnCloseDocument();
    EXPECT_EQ(m_doc.m_pCatalogWnd, nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wnd);
}

TEST_F(CatalogWindow, ClosingDuringAFillEndsTheFillFirst)
{
    wxWeakRef<CCatalogFrameWnd> wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_TRUE(wnd);
    Command(wnd, ID_CAT_TRACK_LIST);
    bool closedDuringFill = false;
    // The close runs from inside the fill, which must keep the window alive until it has unwound
    // from the stack.
    wnd->CallAfter(
        [&]
        {
            wnd->Close(true);
            wxTheApp->ProcessIdle(); // the window must outlive the fill on the stack
            closedDuringFill = wnd && !wnd->IsShown();
        });
    Command(wnd, ID_CAT_REFRESH);
    // The window was hidden but still existed during the fill; only the idle after the fill
    // deletes it.
    EXPECT_TRUE(closedDuringFill);
    EXPECT_EQ(m_doc.m_pCatalogWnd, nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wnd);
}

TEST_F(CatalogWindow, ReopensWhereItWasWithItsToolbarWhereItWas)
{
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    const wxRect placed(50, 60, 640, 480);
    wnd->SetSize(placed);
    wxAuiManager* aui = wxAuiManager::GetManager(wnd->GetAuiToolBar());
    ASSERT_NE(aui, nullptr);
    // The toolbar is docked to the left, so the reopened window can be checked for its placement
    // and dock side.
    aui->GetPane(wnd->GetAuiToolBar()).Left();
    aui->Update();
    wnd->Close(true);
    wxTheApp->ProcessIdle();

    wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetRect(), placed);
    aui = wxAuiManager::GetManager(wnd->GetAuiToolBar());
    ASSERT_NE(aui, nullptr);
    EXPECT_EQ(aui->GetPane(wnd->GetAuiToolBar()).dock_direction, wxAUI_DOCK_LEFT);
}

TEST_F(CatalogWindow, CatalogEditOfTheMainWindowOpensItThroughTheDocument)
{
    wxCommandEvent edit(wxEVT_MENU, ID_EDIT_CATALOG);
    // The edit command reaches the document's own handler, which opens the window on the artist
    // tree.
    EXPECT_TRUE(m_doc.ProcessEvent(edit));
    ASSERT_NE(m_doc.m_pCatalogWnd, nullptr);
    EXPECT_TRUE(m_doc.m_pCatalogWnd->IsShown());
    EXPECT_EQ(m_doc.m_pCatalogWnd->GetView()->GetShowMode(), ShowArtistTree);
}

TEST_F(CatalogWindow, BuildsTheCDDataEditorOnlyBesideTheTreeWhichKeepsItsWidth)
{
    // Opened on a list: no editor, whichever list is shown.
    ASSERT_TRUE(m_doc.ShowCatalogWindow(nullptr, CSelection(), false));
    CCatalogFrameWnd* wnd = m_doc.m_pCatalogWnd;
    CCatalogView* view = wnd->GetView();
    EXPECT_EQ(view->GetShowMode(), ShowCDList);
    Command(wnd, ID_CAT_TRACK_LIST);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(view->GetEmbeddedEditor(), nullptr);

    // The tree keeps the editor's room from the start; selecting a CD shows it there.
    Command(wnd, ID_CAT_ARTIST_OVERVIEW);
    wxTreeCtrl* tree = view->GetTree();
    const int treeWidth = tree->GetSize().x;
    // The tree leaves over 100 pixels of the view for the editor even before one exists.
    EXPECT_LT(treeWidth, view->GetClientSize().x - 100);
    wxTreeItemIdValue cookie;
    // The last artist in the tree is Queen and its first CD is Innuendo, so selecting that CD
    // fills the editor with it.
    wxTreeItemId queen = tree->GetLastChild(tree->GetRootItem());
    ASSERT_EQ(tree->GetItemText(queen), "Queen");
    tree->Expand(queen);
    wxTreeItemId innuendo = tree->GetFirstChild(queen, cookie);
    ASSERT_TRUE(innuendo.IsOk());
    tree->SelectItem(innuendo);
    CCDDataSheet* editor = view->GetEmbeddedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetCD()->m_szTitel, "Innuendo");
    EXPECT_TRUE(editor->GetBookCtrl()->IsShown());
    EXPECT_EQ(tree->GetSize().x, treeWidth);
    // The editor sits at the tree's right edge, and the tree keeps its width when it appears.
    EXPECT_EQ(editor->GetBookCtrl()->GetPosition().x, treeWidth);

    Command(wnd, ID_CAT_CD_LIST);
    EXPECT_FALSE(editor->GetBookCtrl()->IsShown());
}

TEST_F(CatalogWindow, ATreeLongerThanAScreenIsLaidOutWholeOnceFilled)
{
    // Filled with its updates locked after its first screen: the lock goes
    // with the fill, and every artist has its place.
    m_catalog.m_db.BeginTransaction();
    // 150 more artists, in one transaction, make the tree longer than a screen; with the two in
    // the catalog that is 152.
    for (int i = 0; i < 150; ++i)
        m_catalog.Add(wxString::Format("Band %03d", i), "Live", 1, 60, "", "", "", false, "");
    m_catalog.m_db.CommitTransaction();
    CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
    ASSERT_NE(wnd, nullptr);
    // F5 once the window is on the screen, so that its first screen is painted during the fill.
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield();
    Command(wnd, ID_CAT_REFRESH);
    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    // The fill must release its lock on updates once it ends.
    EXPECT_FALSE(tree->IsFrozen());
    wxTheApp->ProcessIdle();
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_EQ(tree->GetChildrenCount(root, false), 152u);
    wxTreeItemIdValue cookie;
    wxRect first, last;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetFirstChild(root, cookie), first));
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetLastChild(root), last));
    // With every item laid out, the last of 152 rows sits 151 row heights below the first.
    EXPECT_EQ(last.y - first.y, 151 * first.height);
}

TEST_F(CatalogWindow, ATreeWindowBuildsItsEditorAfterItsFirstScreenWithoutMovingTheTree)
{
    // On fresh settings, then with the width of the editor before it known.
    for (const char* settings : {"fresh", "width known"})
    {
        SCOPED_TRACE(settings);
        CCatalogFrameWnd* wnd = m_doc.OpenCatalogWindow(nullptr);
        ASSERT_NE(wnd, nullptr);
        CCatalogView* view = wnd->GetView();
        EXPECT_EQ(view->GetEmbeddedEditor(), nullptr) << "not before the tree's first screen";
        const int treeWidth = view->GetTree()->GetSize().x;
        EXPECT_LT(treeWidth, view->GetClientSize().x - 100) << "its room is kept";
        // Nothing selected: the empty editor comes once the window has handled its events.
        for (int i = 0; i < 50 && !view->GetEmbeddedEditor(); ++i)
            wxTheApp->Yield();
        CCDDataSheet* editor = view->GetEmbeddedEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->GetBookCtrl()->IsShown());
        EXPECT_EQ(view->GetTree()->GetSize().x, treeWidth);
        EXPECT_EQ(editor->GetBookCtrl()->GetPosition().x, treeWidth);
        // The editor takes the rest of the view's width, no less than its best width, and the tree
        // does not move.
        EXPECT_EQ(editor->GetBookCtrl()->GetSize().x, view->GetClientSize().x - treeWidth);
        EXPECT_GE(editor->GetBookCtrl()->GetSize().x, editor->GetBookCtrl()->GetBestSize().x);
        wnd->Close(true);
        wxTheApp->ProcessIdle();
        ASSERT_EQ(m_doc.m_pCatalogWnd, nullptr);
    }
}

}  // namespace MEL_FILE_LOCAL
