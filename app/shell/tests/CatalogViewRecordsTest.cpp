/*
 * Exercises the catalog view's tree, grid and commands against a test catalog holding two Abba CDs
 * in one set and one Queen CD. The CatalogViewRecords fixture opens it into a document with its
 * catalog window, view and tree. Tests select items or grid rows, send menu and update-UI events
 * to the frame, and answer dialogs and boxes through wxTEST_DIALOG, then read results from the
 * tree, the embedded editor and SQL. CatalogViewWithPlayer opens the catalog through a document
 * manager instead, so the player keeps its own copy of a CD that catalog edits and deletes must
 * respect.
 */
#include "catalog/CDDataSheet.h"
#include "catalog/CDPage.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogTreeItems.h"
#include "catalog/CatalogView.h"
#include "catalog/DupRecordDlg.h"
#include "catalog/EditCatDlg.h"
#include "catalog/EditArtistChange.h"
#include "catalog/EditArtistPropertiesDlg.h"
#include "catalog/LyricsDlg.h"
#include "catalog/TracksPage.h"
#include "catalog/VerleihInfo.h"

#include "CDArchive.h"
#include "DataBaseProgressDlg.h"
#include "EventPump.h"
#include "JackoraFrame.h"
#include "catalog/tests/CatalogTestCatalog.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/tests/CatalogWithDocManager.h"
#include "ui/CommandIds.h"
#include "ui/CoverWnd.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docmdi.h>
#include <wx/ffile.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace MEL_FILE_LOCAL {

using namespace cattree;

namespace
{
class CatalogViewRecords : public testing::Test
{
protected:
    CatalogViewRecords()
    {
        m_app.config = &m_config;
        // The program directory becomes the template catalog's folder, ending in a slash.
        m_app.programDirectory = wxFileName(TemplateCatalog()).GetPath() + "/";
        EXPECT_TRUE(m_doc.OnOpenDocument(m_catalog.m_path));
        m_wnd = m_doc.OpenCatalogWindow(nullptr);
        // The pointers are fetched in a chain so that a failed open leaves the rest null, which
        // tests assert before use.
        m_view = m_wnd ? m_wnd->GetView() : nullptr;
        m_tree = m_view ? m_view->GetTree() : nullptr;
    }

    // Closes the document, then runs idle processing so windows scheduled for deletion are gone
    // before the members are destroyed.
    ~CatalogViewRecords() override
    {
        m_doc.OnCloseDocument();
        wxTheApp->ProcessIdle();
    }

    // Sends a menu command with the frame as its source, as a menu click would; the handlers have
    // run when it returns.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_wnd);
        m_wnd->ProcessWindowEvent(event);
    }

    // Asks the frame's update-UI handlers about a command. A handler that never calls Enable
    // leaves GetSetEnabled false, and the command then counts as enabled. Otherwise the value the
    // handler set is returned.
    bool IsEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_wnd);
        m_wnd->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    // The child of parent whose text begins with text (opened first).
    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& text)
    {
        // Any parent but the root is expanded first, because the view reads a branch's children
        // only when it opens. The first child whose text begins with text is returned, so "Best
        // of" finds "Best of [2 CDs]". If none matches, an invalid id comes back.
        if (parent != m_tree->GetRootItem())
            m_tree->Expand(parent);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(parent, cookie); c.IsOk(); c = m_tree->GetNextChild(parent, cookie))
        {
            if (m_tree->GetItemText(c).StartsWith(text))
                return c;
        }
        return wxTreeItemId();
    }
    wxTreeItemId Root() { return m_tree->GetRootItem(); }
    // Lists the child texts without expanding, so a branch that was never opened gives an empty
    // list.
    std::vector<wxString> Texts(const wxTreeItemId& parent)
    {
        std::vector<wxString> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_tree->GetFirstChild(parent, cookie); c.IsOk(); c = m_tree->GetNextChild(parent, cookie))
            texts.push_back(m_tree->GetItemText(c));
        return texts;
    }
    // Runs any query that yields one integer, which is why CDOf can use it to read a CD's ID by
    // its title.
    long Count(const wxString& sql, const CDbValues& values = {}) { return m_doc.m_DataBase.AbfrageInt(sql, values); }
    long CDOf(const wxString& title) { return Count("SELECT IDCD FROM CD WHERE szTitel = ?", DbValues(title)); }

    // A fresh catalog file with one CD beside the fixture's.
    wxString OtherCatalog(const wxString& name)
    {
        // Creates the file from the template beside the fixture's catalog and reads all its tables
        // before a CCD is built on the new connection. It then writes one two-track CD under the
        // category Pop and returns the path, which the import and export tests copy from or into.
        wxString path = m_catalog.m_dir.File(name);
        EXPECT_TRUE(CDataBase::Create(path, TemplateCatalog()));
        CDataBase other;
        EXPECT_TRUE(other.Open(path, 0, 0));
        other.ReadAllTables();
        CCD cd(&other);
        cd.GetArtist()->m_szArtistName = "Björk";
        cd.m_szTitel = "Post";
        cd.GetCategory()->m_strName = "Pop";
        cd.SetTrackCount(2);
        cd.GetTrack(0)->m_szTitel = "Army of Me";
        cd.GetTrack(1)->m_szTitel = "Hyperballad";
        EXPECT_TRUE(cd.Write());
        return path;
    }

    // Members are built top to bottom and destroyed in reverse, so the document is torn down
    // before the test catalog, the config and the app.
    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
    CMelvoraDoc m_doc;
    CCatalogFrameWnd* m_wnd = nullptr;
    CCatalogView* m_view = nullptr;
    wxTreeCtrl* m_tree = nullptr;
};

using DriveSheet = CDriveDialog<CCDDataSheet>;

} // namespace

TEST_F(CatalogViewRecords, TheTreeReadsCDsSetsAndTracksWhenTheyOpen)
{
    ASSERT_NE(m_tree, nullptr);
    // Only the artists sit on the top level, in this order.
    ASSERT_EQ(Texts(Root()), (std::vector<wxString>{"Abba", "Queen"}));
    wxTreeItemId abba = Child(Root(), "Abba");
    EXPECT_EQ(m_tree->GetItemImage(abba), ImageArtist);
    EXPECT_EQ(m_tree->GetChildrenCount(abba, false), 0u) << "nothing read until it opens";
    EXPECT_TRUE(m_tree->ItemHasChildren(abba)) << "but its button shows";

    // Both CDs of the set under one set item.
    wxTreeItemId set = Child(abba, "Best of");
    ASSERT_TRUE(set.IsOk());
    // Once Child has expanded it, Abba's branch holds a single set item whose text carries its CD
    // count.
    EXPECT_EQ(Texts(abba), std::vector<wxString>{"Best of [2 CDs]"});
    EXPECT_EQ(m_tree->GetItemImage(set), ImageCDSet);
    EXPECT_EQ(ItemKind(m_view->GetItemValue(set)), CDSetItem);
    wxTreeItemId gold = Child(set, "Gold");
    ASSERT_TRUE(gold.IsOk());
    EXPECT_TRUE(m_tree->GetItemText(gold).StartsWith("Gold [#0, 19 Tracks, "));

    // Item "2." is the second track, yet its item value holds 1, because tracks are counted from
    // zero there.
    wxTreeItemId track = Child(gold, "2.");
    ASSERT_TRUE(track.IsOk());
    EXPECT_EQ(m_tree->GetChildrenCount(gold, false), 19u);
    EXPECT_EQ(m_tree->GetItemText(track), "2. Abba - Gold 2 [01:02]") << "a sampler names the artist";
    EXPECT_EQ(m_view->GetItemValue(track), MakeItemData(TrackItem, 1));

    // Selecting a track shows its CD in the embedded editor at that track.
    m_tree->SelectItem(track);
    CCDDataSheet* editor = m_view->GetEmbeddedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsReadOnly());
    EXPECT_EQ(editor->GetCD()->m_szTitel, "Gold");
    // Page 2 of the sheet is the tracks page, and the current track is the same zero-based 1.
    EXPECT_EQ(editor->GetBookCtrl()->GetSelection(), 2);
    EXPECT_EQ(editor->GetTracksPage()->m_nCurTrack, 1);

    // Opening again reads nothing twice.
    m_tree->Collapse(gold);
    m_tree->Expand(gold);
    EXPECT_EQ(m_tree->GetChildrenCount(gold, false), 19u);
}

TEST_F(CatalogViewRecords, AnArtistsBranchListsItsCDsWithTracksByTitleAndSelectingOneReadsItWhole)
{
    ASSERT_NE(m_tree, nullptr);
    // One CD that sorts first, one without tracks, which the branch leaves out.
    m_catalog.Add("Queen", "A Night at the Opera", 1, 2600, "Rock", "", "", false, "");
    m_catalog.Add("Queen", "Jazz", 0, 0, "", "", "", false, "");
    m_catalog.Add("Yello", "Stella", 0, 0, "", "", "", false, "");
    // Rebuilds the tree from the database so the rows written by Add show up.
    m_view->RefreshCatalog();
    // An artist whose CDs all lack tracks is listed, but opens to nothing
    // and then shows no button.
    wxTreeItemId yello = Child(Root(), "Yello");
    ASSERT_TRUE(yello.IsOk());
    EXPECT_TRUE(m_tree->ItemHasChildren(yello));
    m_tree->Expand(yello);
    EXPECT_EQ(m_tree->GetChildrenCount(yello, false), 0u);
    EXPECT_FALSE(m_tree->ItemHasChildren(yello));
    wxTreeItemId queen = Child(Root(), "Queen");
    ASSERT_TRUE(queen.IsOk());
    m_tree->Expand(queen);
    // CDs sort by title, and Jazz, which has no tracks, is left out. The 2600 passed to Add shows
    // as the duration 43:20, since 43 × 60 + 20 = 2600.
    EXPECT_EQ(Texts(queen),
              (std::vector<wxString>{"A Night at the Opera [1 Track, 43:20]", "Innuendo [12 Tracks, 50:00]"}));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId cd = m_tree->GetFirstChild(queen, cookie); cd.IsOk(); cd = m_tree->GetNextChild(queen, cookie))
    {
        EXPECT_EQ(m_tree->GetItemImage(cd), ImageCD);
        // Each CD item's value pairs the CD kind with the CD's database ID, which is looked up
        // here by the title without its bracketed part.
        EXPECT_EQ(m_view->GetItemValue(cd), MakeItemData(CDItem, CDOf(WithoutCount(m_tree->GetItemText(cd)))));
        EXPECT_EQ(m_tree->GetChildrenCount(cd, false), 0u) << "nothing read until it opens";
        EXPECT_TRUE(m_tree->ItemHasChildren(cd));
    }

    // The editor gets the whole record: its category, medium and tracks.
    m_tree->SelectItem(Child(queen, "Innuendo"));
    CCDDataSheet* editor = m_view->GetEmbeddedEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetCD(), nullptr);
    EXPECT_EQ(editor->GetCD()->m_szTitel, "Innuendo");
    EXPECT_EQ(editor->GetCD()->GetCategory()->m_strName, "Rock");
    EXPECT_EQ(editor->GetCD()->GetMedium()->m_strName, "Vinyl");
    EXPECT_EQ(editor->GetCD()->GetTracks().size(), 12u);
    EXPECT_EQ(editor->GetCD()->GetTracks()[11].m_szTitel, "Innuendo 12");
}

TEST_F(CatalogViewRecords, CommandsAreOfferedForWhatIsSelected)
{
    wxTreeItemId abba = Child(Root(), "Abba");
    m_tree->SelectItem(abba);
    // An artist can be deleted, but upload, cover print and Show CD need a single CD.
    EXPECT_TRUE(IsEnabled(ID_CAT_DELETE));
    EXPECT_FALSE(IsEnabled(ID_CAT_UPLOAD));
    EXPECT_FALSE(IsEnabled(ID_CAT_PRINT_COVER));
    EXPECT_FALSE(IsEnabled(ID_CAT_CD_SHOW));
    wxTreeItemId set = Child(abba, "Best of");
    m_tree->SelectItem(set);
    // A set offers the menu delete but not ID_CAT_DELETE_CONTEXT.
    EXPECT_TRUE(IsEnabled(ID_CAT_DELETE));
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE_CONTEXT));
    wxTreeItemId gold = Child(set, "Gold");
    m_tree->SelectItem(gold);
    // A CD enables upload and Show CD, while lyrics are offered for a track and not for a CD.
    EXPECT_TRUE(IsEnabled(ID_CAT_UPLOAD));
    EXPECT_TRUE(IsEnabled(ID_CAT_CD_SHOW));
    EXPECT_FALSE(IsEnabled(ID_CAT_LYRICS));
    m_tree->SelectItem(Child(gold, "1."));
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE)) << "a track is not deleted from here";
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE_CONTEXT));
    EXPECT_FALSE(IsEnabled(ID_CAT_UPLOAD));
    EXPECT_TRUE(IsEnabled(ID_CAT_LYRICS));
    EXPECT_FALSE(IsEnabled(ID_CAT_PLAY_TRACK)) << "no recorded file";

    // Grid rows are selected with SetItemState, as a click would select them; in the CD list a
    // selected row allows delete and upload.
    Command(ID_CAT_CD_LIST);
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE)) << "no row selected";
    m_view->GetGrid()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(IsEnabled(ID_CAT_DELETE));
    EXPECT_TRUE(IsEnabled(ID_CAT_UPLOAD));
    // A track row allows lyrics but neither delete nor upload, the same as a track in the tree.
    Command(ID_CAT_TRACK_LIST);
    m_view->GetGrid()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE));
    EXPECT_FALSE(IsEnabled(ID_CAT_UPLOAD));
    EXPECT_TRUE(IsEnabled(ID_CAT_LYRICS));
}

TEST_F(CatalogViewRecords, PropertiesOfATrackEditTheCDAtThatTrackAndRenameTheItem)
{
    wxTreeItemId queen = Child(Root(), "Queen");
    wxTreeItemId cd = Child(queen, "Innuendo");
    // "3." is the third track. The sheet opens on the tracks page at zero-based track 2, and
    // GetTrack(2) edits that same track, which is stored with wLiedNummer 3.
    wxTreeItemId track = Child(cd, "3.");
    m_tree->SelectItem(track);
    int shownTrack = -1;
    int page = -1;
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), DriveSheet(
                                                 [&](CCDDataSheet* sheet)
                                                 {
                                                     sheet->InitDialog();
                                                     page = sheet->GetBookCtrl()->GetSelection();
                                                     shownTrack = sheet->GetTracksPage()->m_nCurTrack;
                                                     sheet->GetCD()->GetTrack(2)->m_szTitel = "Headlong";
                                                     return wxID_OK;
                                                 }));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(shownTrack, 2);
    // OK both writes the track and renames its tree item.
    EXPECT_TRUE(m_tree->GetItemText(track).StartsWith("3. Headlong"));
    const long id = CDOf("Innuendo");
    EXPECT_EQ(m_doc.m_DataBase.Abfrage("SELECT szTitel FROM Lied WHERE IDCD = ? AND wLiedNummer = 3", DbValues(id)),
              "Headlong");

    // A changed track count leaves no rows of the old tracks behind.
    m_tree->SelectItem(cd);
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), DriveSheet(
                                                 [&](CCDDataSheet* sheet)
                                                 {
                                                     sheet->GetCD()->SetTrackCount(5);
                                                     return wxID_OK;
                                                 }));
    // The database now holds exactly five tracks for the CD, and the item text shows the new
    // count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(id)), 5);
    EXPECT_TRUE(m_tree->GetItemText(cd).StartsWith("Innuendo [5 Tracks"));

    // Cancel writes nothing.
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), DriveSheet(
                                                 [&](CCDDataSheet* sheet)
                                                 {
                                                     sheet->GetCD()->SetTrackCount(2);
                                                     return wxID_CANCEL;
                                                 }));
    // Still five rows after the cancelled change to two.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(id)), 5);
}

TEST_F(CatalogViewRecords, TheEmbeddedEditorShowsTheCDAsStoredAndNoCDThatTheTreeLost)
{
    wxTreeItemId innuendo = Child(Child(Root(), "Queen"), "Innuendo");
    m_tree->SelectItem(innuendo);
    CCDDataSheet* editor = m_view->GetEmbeddedEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetCD()->m_szTitel, "Innuendo");

    // Properties, OK: the editor beside the tree shows the new title.
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), DriveSheet(
                                                 [](CCDDataSheet* sheet)
                                                 {
                                                     sheet->GetCD()->m_szTitel = "Innuendo (Remastered)";
                                                     return wxID_OK;
                                                 }));
    // The embedded editor shows the new title both in its record and on its CD page.
    EXPECT_EQ(editor->GetCD()->m_szTitel, "Innuendo (Remastered)");
    EXPECT_EQ(editor->GetCDPage()->m_strTitle, "Innuendo (Remastered)");

    // A filter that hides the CD: the editor shows no CD any more.
    m_wnd->m_Filter.m_strArtist = "Abba";
    m_view->RefreshCatalog();
    ASSERT_EQ(Texts(Root()), std::vector<wxString>{"Abba"});
    // An editor CD ID of 0 means the editor shows no CD, and its page title is emptied as well.
    EXPECT_EQ(m_view->GetEditorCDID(), 0);
    EXPECT_TRUE(editor->GetCDPage()->m_strTitle.empty());

    // Deleting the CD it shows empties it too.
    m_wnd->m_Filter.Reset();
    m_view->RefreshCatalog();
    wxTreeItemId queen = Child(Root(), "Queen");
    m_tree->SelectItem(Child(queen, "Innuendo"));
    ASSERT_NE(m_view->GetEditorCDID(), 0);
    // The delete's confirmation is answered Yes.
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_YES));
    EXPECT_EQ(m_view->GetEditorCDID(), 0);
}

TEST_F(CatalogViewRecords, RenamingACDSetChecksForADuplicateName)
{
    // Puts a second set named Other set into the catalog for the first rename to collide with.
    m_catalog.m_db.GetIDFromCDSet("Other set");
    wxTreeItemId set = Child(Child(Root(), "Abba"), "Best of");
    m_tree->SelectItem(set);
    wxString message;
    // The rename dialog is followed by a message box. wxTEST_DIALOG expects them in this order and
    // captures the box's text.
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), CDriveDialog<CEditArtistChange>(
                                                  [](CEditArtistChange* dialog)
                                                  {
                                                      dialog->m_strNewName = "Other set";
                                                      return wxID_OK;
                                                  }),
                  CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("already exists"));
    // The set keeps its old name.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Best of'"), 1);

    // A free name is accepted without any box.
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), CDriveDialog<CEditArtistChange>(
                                                  [](CEditArtistChange* dialog)
                                                  {
                                                      dialog->m_strNewName = "Greatest";
                                                      return wxID_OK;
                                                  }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Greatest'"), 1);
}

TEST_F(CatalogViewRecords, DeletingTheLastCDOfASetRemovesTheSetItemAndArtistsGoWhole)
{
    // The IDs are read before the deletes, since afterwards no CD has those titles.
    const long gold = CDOf("Gold");
    const long moreGold = CDOf("More Gold");
    wxTreeItemId abba = Child(Root(), "Abba");
    wxTreeItemId set = Child(abba, "Best of");
    m_tree->SelectItem(Child(set, "Gold"));
    wxString question;
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_YES, &question));
    // The question names the artist and the title on separate lines.
    EXPECT_TRUE(question.Contains("Artist: Abba\nTitle: Gold"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE IDCD = ?", DbValues(gold)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(gold)), 0);
    // One CD is left under the set, so the set item stays.
    EXPECT_EQ(m_tree->GetChildrenCount(set, false), 1u);

    m_tree->SelectItem(Child(set, "More Gold"));
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_NO));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE IDCD = ?", DbValues(moreGold)), 1) << "No deletes nothing";
    // The second Yes deletes the set's last CD.
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_YES));
    EXPECT_EQ(Texts(abba), std::vector<wxString>{}) << "the empty set item went too";

    wxTreeItemId queen = Child(Root(), "Queen");
    m_tree->SelectItem(queen);
    // Deleting an artist asks with its name in quotes and takes its CD along. Of the three CDs,
    // the two Abba ones went above and Queen's one goes here, leaving 0.
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_YES, &question));
    EXPECT_TRUE(question.Contains("\"Queen\""));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 0);
    EXPECT_FALSE(Child(Root(), "Queen").IsOk());
}

TEST_F(CatalogViewRecords, DeletingInTheCDListRemovesTheRow)
{
    Command(ID_CAT_CD_LIST);
    CCatalogGridCtrl* grid = m_view->GetGrid();
    ASSERT_EQ(grid->GetItemCount(), 3);
    // Row 1 is selected, and its ID is read before the delete removes the row.
    grid->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const long id = grid->GetSelectedID();
    wxTEST_DIALOG(Command(ID_CAT_DELETE), CExpectBox(wxID_YES));
    // The 3 rows become 2, and only that CD left the database.
    EXPECT_EQ(grid->GetItemCount(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE IDCD = ?", DbValues(id)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 2);
}

TEST_F(CatalogViewRecords, LendingStoresOneRowWithIsoDatesAndNullWithoutReturnDate)
{
    m_tree->SelectItem(Child(Child(Root(), "Queen"), "Innuendo"));
    const long id = CDOf("Innuendo");
    bool returnEnabled = true;
    // Returns a driver for the lending dialog. The inner lambda copies to, because the driver runs
    // inside wxTEST_DIALOG after lend has returned. returnEnabled is captured by reference and
    // outlives the driver.
    auto lend = [&](const wxString& to)
    {
        return CDriveDialog<CVerleihInfo>(
            [&, to](CVerleihInfo* dialog)
            {
                // Records whether the return control was enabled when the dialog showed.
                returnEnabled = dialog->FindWindow(CVerleihInfo::ID_RETURN)->IsEnabled();
                static_cast<wxTextCtrl*>(dialog->FindWindow(CVerleihInfo::ID_LENT_TO))->SetValue(to);
                // Validation and the data transfer decide the result, the way a wxDialog's OK
                // button does.
                return dialog->Validate() && dialog->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
            });
    };
    wxTEST_DIALOG(Command(ID_CAT_LENT), lend("Anna"));
    EXPECT_FALSE(returnEnabled) << "a CD that is not lent cannot come back";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VerlieheneCDs WHERE IDCD = ?", DbValues(id)), 1);
    // A missing return date is stored as NULL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VerlieheneCDs WHERE IDCD = ? AND RueckgabeTermin IS NULL", DbValues(id)), 1);
    const wxString lentOn = m_doc.m_DataBase.Abfrage("SELECT VerliehenAm FROM VerlieheneCDs WHERE IDCD = ?", DbValues(id));
    // The lending date is stored as today's date in YYYYMMDD form.
    EXPECT_EQ(lentOn, wxDateTime::Today().Format("%Y%m%d"));

    // On the second lending the CD is already lent, so return is enabled. The one row is updated
    // with the new borrower rather than a second row being added.
    wxTEST_DIALOG(Command(ID_CAT_LENT), lend("Bert"));
    EXPECT_TRUE(returnEnabled);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VerlieheneCDs WHERE IDCD = ?", DbValues(id)), 1);
    EXPECT_EQ(m_doc.m_DataBase.Abfrage("SELECT VerliehenAn FROM VerlieheneCDs WHERE IDCD = ?", DbValues(id)), "Bert");
}

TEST_F(CatalogViewRecords, AnUploadWithoutAnArchivePostponedGoesIntoTheQueue)
{
    // An archive on a loopback port that is bound but never listens.
    const int reserved = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(reserved, 0);
    // Port 0 lets bind choose a free port, which getsockname then reads back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(reserved, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    CCDArchive archive;
    // The archive list is emptied so this loopback entry is the only one.
    archive.m_Archives.clear();
    CCDArchiveEntry entry;
    entry.m_bActive = true;
    entry.m_strSource = "127.0.0.1";
    entry.m_nPort = port;
    entry.m_nType = kArchiveCddbSockets;
    archive.m_Archives.push_back(entry);
    // The view gets a pointer to this local archive, which lives until the test ends.
    m_view->SetArchive(&archive);

    m_tree->SelectItem(Child(Child(Root(), "Queen"), "Innuendo"));
    // The box is answered Yes. Afterwards the upload is found queued as one Queue row for the CD
    // with action 1 and an empty identity.
    wxTEST_DIALOG(Command(ID_CAT_UPLOAD), CExpectBox(wxID_YES));
    const long id = CDOf("Innuendo");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Queue WHERE Q_lIDCD = ? AND Q_lAction = 1 AND Q_sIdentity = ''",
                    DbValues(id)),
              1);
    close(reserved);
}

TEST_F(CatalogViewRecords, DeletingARecordedFileAsksOnlyWhenItExistsAndClearsTheName)
{
    const wxString file = m_catalog.m_dir.File("take.wav");
    // Writes a file and stores its path as track 1's recorded file.
    wxFFile(file, "w").Write("RIFF");
    const long id = CDOf("Innuendo");
    ASSERT_TRUE(m_doc.m_DataBase.ExecuteSQL("UPDATE Lied SET szNameRecDatei = ? WHERE IDCD = ? AND wLiedNummer = 1",
                                            DbValues(file, id)));
    wxTreeItemId cd = Child(Child(Root(), "Queen"), "Innuendo");
    wxTreeItemId track = Child(cd, "1.");
    // A recorded track gets its own picture, and playing it is offered.
    EXPECT_EQ(m_tree->GetItemImage(track), ImageRecordedTrack);
    m_tree->SelectItem(track);
    EXPECT_TRUE(IsEnabled(ID_CAT_PLAY_TRACK));
    wxString question;
    // The question names the file. Yes removes the file from disk, resets the picture and empties
    // the stored name.
    wxTEST_DIALOG(Command(ID_CAT_DELETE_WAVE), CExpectBox(wxID_YES, &question));
    EXPECT_TRUE(question.Contains(file));
    EXPECT_FALSE(wxFileExists(file));
    EXPECT_EQ(m_tree->GetItemImage(track), ImageTrack);
    EXPECT_EQ(m_doc.m_DataBase.Abfrage("SELECT szNameRecDatei FROM Lied WHERE IDCD = ? AND wLiedNummer = 1",
                                       DbValues(id)),
              "");

    // A file already gone from the disk: no question, the name is cleared.
    ASSERT_TRUE(m_doc.m_DataBase.ExecuteSQL(
        "UPDATE Lied SET szNameRecDatei = '/nowhere/gone.wav' WHERE IDCD = ? AND wLiedNummer = 2", DbValues(id)));
    Command(ID_CAT_TRACK_LIST);
    CCatalogGridCtrl* grid = m_view->GetGrid();
    // The grid row of track 2 is found through the view's rows by the track's ID.
    const long row = m_view->GetRows().FindID(
        Count("SELECT IDLied FROM Lied WHERE IDCD = ? AND wLiedNummer = 2", DbValues(id)));
    ASSERT_GE(row, 0);
    grid->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_FALSE(IsEnabled(ID_CAT_DELETE_WAVE)) << "no red row without its file";
}

TEST_F(CatalogViewRecords, ExportAndImportCopyBetweenCatalogFiles)
{
    // Export of the filter's CDs into a new file made from the template.
    m_wnd->m_Filter.m_strArtist = "Abba";
    const wxString target = m_catalog.m_dir.File("Export.mvk");
    wxString message;
    // The EXPECT sits inside wxTEST_DIALOG so the result is checked while the closing box is
    // answered and its text captured.
    wxTEST_DIALOG(EXPECT_TRUE(m_view->ExportCDsTo(target)), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "2 CDs added.\n0 CDs updated.");
    {
        // Scoped so this connection to the exported file ends before the file is exported into
        // again.
        CDataBase other;
        ASSERT_TRUE(other.Open(target, 0, 0));
        EXPECT_EQ(other.AbfrageInt("SELECT COUNT(*) FROM CD"), 2);
        EXPECT_EQ(other.AbfrageInt("SELECT COUNT(*) FROM Lied"), 39);
    }
    // Again: the duplicate question, answered for all.
    int asked = 0;
    wxString askedArtist;
    wxTEST_DIALOG(m_view->ExportCDsTo(target), CDriveDialog<CDupRecordDlg>(
                                                   [&](CDupRecordDlg* dlg)
                                                   {
                                                       ++asked;
                                                       askedArtist = dlg->m_strArtist;
                                                       return CDupRecordDlg::ID_YES_ALL;
                                                   }),
                  CExpectBox(wxID_OK, &message));
    // Yes to all, given at the first duplicate, answers the second one too, which gives one
    // question and two updates.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedArtist, "Abba");
    EXPECT_EQ(message, "0 CDs added.\n2 CDs updated.");

    // The open catalog is neither source nor target.
    wxTEST_DIALOG(EXPECT_FALSE(m_view->ExportCDsTo(m_catalog.m_path)), CExpectBox(wxID_OK));
    wxTEST_DIALOG(EXPECT_FALSE(m_view->ImportCDsFrom(m_catalog.m_path)), CExpectBox(wxID_OK));
    // Still 3 CDs, because neither refused copy touched the catalog.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 3);

    // Import of every CD of another catalog, with its category; the view shows it.
    m_wnd->m_Filter.Reset();
    const wxString source = OtherCatalog("Quelle.mvk");
    wxTEST_DIALOG(EXPECT_TRUE(m_view->ImportCDsFrom(source)), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "1 CDs added.\n0 CDs updated.");
    // The count is the 3 CDs plus the imported one; the category it brought is now in the open
    // catalog, and its artist is on the tree.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 4);
    EXPECT_NE(m_doc.m_DataBase.GetIDFromCategory("Pop"), 0);
    EXPECT_TRUE(Child(Root(), "Björk").IsOk());
}

TEST_F(CatalogViewRecords, ACopyStoppedByTheSessionsEndOrCancelLeavesTheTargetAsItWas)
{
    // Each source repeats its first CD last: the repeat's question comes
    // once the run has added a CD, its artist and its category to the target.
    m_catalog.Add("Queen", "Innuendo", 12, 3000, "Rock", "Vinyl", "", false, "");
    const wxString source = OtherCatalog("Quelle.mvk");
    const wxString existing = OtherCatalog("Vorhanden.mvk");
    {
        // Moves every CD of the source to Trip-Hop, then writes a second Post with two tracks.
        CDataBase other;
        ASSERT_TRUE(other.Open(source, 0, 0));
        other.ReadAllTables();
        // A category the open catalog lacks.
        ASSERT_TRUE(other.AddCategory("Trip-Hop"));
        ASSERT_TRUE(other.ExecuteSQL("UPDATE CD SET IDKategorie = ?", DbValues(other.GetIDFromCategory("Trip-Hop"))));
        CCD again(&other);
        again.GetArtist()->m_szArtistName = "Björk";
        again.m_szTitel = "Post";
        again.SetTrackCount(2);
        ASSERT_TRUE(again.Write());
    }
    // Takes a snapshot of a catalog: the row counts of five tables plus the connection's category
    // and media counts. A stopped run must leave both the stored rows and those counts as they
    // were.
    auto state = [](CDataBase& db)
    {
        std::vector<long> counts;
        for (const char* table : {"CD", "Lied", "Artist", "Kategorie", "Medium"})
            counts.push_back(db.AbfrageInt(wxString("SELECT COUNT(*) FROM ") + table));
        counts.push_back(db.GetCategoryCount());
        counts.push_back(db.GetMediaCount());
        return counts;
    };
    // Opens a fresh connection to the file, so the snapshot reflects what was actually written to
    // it.
    auto fileState = [&](const wxString& path)
    {
        CDataBase db;
        EXPECT_TRUE(db.Open(path, 0, 0));
        db.ReadAllTables();
        return state(db);
    };

    using Stop = void (*)();
    // Captureless lambdas convert to the plain function pointer Stop. sessionEnd stops the event
    // pump for the session's end.
    const Stop sessionEnd = [] { CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd); };
    // Clicks Cancel on the copy's progress window by sending the button's event. Exactly one shown
    // progress window with a Cancel button must exist.
    const Stop cancel = []
    {
        int clicked = 0;
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* progress = dynamic_cast<CDataBaseProgressDlg*>(window);
            auto* button = progress ? wxDynamicCast(progress->FindWindow(wxID_CANCEL), wxButton) : nullptr;
            if (!button || !progress->IsShown())
                continue;
            EXPECT_EQ(button->GetLabel(), wxGetStockLabel(wxID_CANCEL));
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
            ++clicked;
        }
        EXPECT_EQ(clicked, 1) << "the copy's progress window with its Cancel";
    };
    // Each case gives a direction, a path and the way the run is stopped at the duplicate
    // question.
    const struct
    {
        const char* name;
        bool import;
        wxString path;
        Stop stop;
    } cases[] = {
        {"import, the session's end", true, source, sessionEnd},
        {"import, Cancel", true, source, cancel},
        {"export into a new file, the session's end", false, m_catalog.m_dir.File("Neu.mvk"), sessionEnd},
        {"export into another catalog, Cancel", false, existing, cancel},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The baseline is the open catalog for an import and the existing file otherwise. For the
        // export into a new file only the file's absence is checked.
        const std::vector<long> before = c.import ? state(m_doc.m_DataBase) : fileState(existing);
        int asked = 0;
        // No box follows: the user's Cancel needs no answer, the session's end waits for none.
        wxTEST_DIALOG(c.import ? m_view->ImportCDsFrom(c.path) : m_view->ExportCDsTo(c.path),
                      CDriveDialog<CDupRecordDlg>(
                          [&](CDupRecordDlg*)
                          {
                              ++asked;
                              c.stop();
                              return int(CDupRecordDlg::ID_YES);
                          }));
        EXPECT_EQ(asked, 1);
        // The event pump is no longer running after the stopped copy.
        EXPECT_FALSE(CEventPump::IsRunning());
        if (c.import)
        {
            // An import leaves the open catalog as it was, without a Trip-Hop category.
            EXPECT_EQ(state(m_doc.m_DataBase), before);
            EXPECT_EQ(m_doc.m_DataBase.GetIDFromCategory("Trip-Hop"), 0);
        }
        else if (c.path == existing)
            EXPECT_EQ(fileState(existing), before);
        else
            EXPECT_FALSE(wxFileExists(c.path)) << "the catalog the stopped export made stayed";
    }

    // A plain quit waits for the copy, which runs to its end.
    wxString message;
    // StopRunningEarly with no argument is the plain quit, and the copy completes. Of the source's
    // two Post CDs the first is added and the repeat updates it. The catalog, at 4 CDs after the
    // second Innuendo, then holds 5.
    wxTEST_DIALOG(m_view->ImportCDsFrom(source), CDriveDialog<CDupRecordDlg>(
                                                     [](CDupRecordDlg*)
                                                     {
                                                         CEventPump::StopRunningEarly();
                                                         return int(CDupRecordDlg::ID_YES);
                                                     }),
                  CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "1 CDs added.\n1 CDs updated.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 5);
    EXPECT_NE(m_doc.m_DataBase.GetIDFromCategory("Trip-Hop"), 0);
}

TEST_F(CatalogViewRecords, TheCoverWindowIsOnePerViewAndClosesWithTheCatalog)
{
    m_tree->SelectItem(Child(Child(Root(), "Queen"), "Innuendo"));
    Command(ID_CAT_COVER);
    // A weak reference empties when its window is destroyed, which the checks below rely on.
    wxWeakRef<CViewCover> cover = m_view->GetCoverWnd();
    ASSERT_TRUE(cover);
    Command(ID_CAT_COVER);
    EXPECT_EQ(m_view->GetCoverWnd(), cover.get()) << "no second window";

    // Close followed by idle processing destroys the frame, and the view forgets its pointer.
    cover->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_view->GetCoverWnd(), nullptr);
    m_tree->SelectItem(Child(Child(Root(), "Abba"), "Best of")); // touches no closed window

    Command(ID_CAT_COVER);
    cover = m_view->GetCoverWnd();
    ASSERT_TRUE(cover);
    // Closing the catalog destroys its cover window too.
    m_doc.OnCloseDocument();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(cover);
}

TEST_F(CatalogViewRecords, LabelsAreEditedInPlace)
{
    // Starts an in-place edit of item and returns the text shown for editing, then types text and
    // ends the edit. A cancel of true discards the edit as Esc would. Returns "(no edit)" if the
    // tree opened no edit control.
    auto edit = [this](const wxTreeItemId& item, const wxString& text, bool cancel)
    {
        m_tree->SelectItem(item);
        Command(ID_CAT_EDIT_LABEL);
        wxTextCtrl* control = m_tree->GetEditControl();
        if (!control)
            return wxString("(no edit)");
        const wxString shown = control->GetValue();
        control->SetValue(text);
        m_tree->EndEditLabel(item, cancel);
        return shown;
    };

    // A CD set shows its bare name; confirming keeps the count, Esc the old text.
    wxTreeItemId abba = Child(Root(), "Abba");
    wxTreeItemId set = Child(abba, "Best of");
    // The edit shows the bare set name, and cancelling keeps the item text.
    EXPECT_EQ(edit(set, "Hits", true), "Best of");
    EXPECT_EQ(m_tree->GetItemText(set), "Best of [2 CDs]");
    edit(set, "Hits", false);
    // Confirming renames both the set and the item, and the count suffix is kept.
    EXPECT_EQ(m_tree->GetItemText(set), "Hits [2 CDs]");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Hits'"), 1);

    // A CD's title, also an empty one.
    wxTreeItemId cd = Child(Child(Root(), "Queen"), "Innuendo");
    // An empty title is stored, and the item text then starts with the space before the bracket.
    EXPECT_EQ(edit(cd, "", false), "Innuendo");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE szTitel = ''"), 1);
    EXPECT_TRUE(m_tree->GetItemText(cd).StartsWith(" [12 Tracks"));

    // An artist renamed to another artist's name hands over its CDs.
    wxTreeItemId queen = Child(Root(), "Queen");
    EXPECT_EQ(edit(queen, "Abba", false), "Queen");
    // Abba now has 3 CDs: its own two plus the one Queen had.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE IDArtist = ?", DbValues(m_doc.m_DataBase.GetIDFromArtist("Abba"))),
              3);
    EXPECT_EQ(m_tree->GetItemText(queen), "Abba") << "both items stay until the next refresh";

    // The placeholder of a closed branch is not edited.
    m_tree->Collapse(abba);
    EXPECT_TRUE(IsEnabled(ID_CAT_EDIT_LABEL));
}

TEST_F(CatalogViewRecords, ShowCDAndLyricsAreReadOnly)
{
    const long id = CDOf("Innuendo");
    ASSERT_TRUE(m_doc.m_DataBase.ExecuteSQL("UPDATE Lied SET szLiedtext = 'Lyrics' WHERE IDCD = ? AND wLiedNummer = 4",
                                            DbValues(id)));
    wxTreeItemId track = Child(Child(Child(Root(), "Queen"), "Innuendo"), "4.");
    // Show CD on the fourth track opens read-only on the tracks page at zero-based track 3.
    m_tree->SelectItem(track);
    bool readOnly = false;
    int page = -1;
    int shownTrack = -1;
    wxTEST_DIALOG(Command(ID_CAT_CD_SHOW), DriveSheet(
                                               [&](CCDDataSheet* sheet)
                                               {
                                                   readOnly = sheet->IsReadOnly();
                                                   page = sheet->GetBookCtrl()->GetSelection();
                                                   shownTrack = sheet->GetTracksPage()->m_nCurTrack;
                                                   // A change made in the read-only sheet and confirmed
                                                   // with OK is not stored, so the title still finds
                                                   // the same ID.
                                                   sheet->GetCD()->m_szTitel = "changed";
                                                   return wxID_OK;
                                               }));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(shownTrack, 3);
    EXPECT_EQ(CDOf("Innuendo"), id) << "nothing is written";

    wxString lyrics;
    bool editable = true;
    wxTEST_DIALOG(Command(ID_CAT_LYRICS), CDriveDialog<CLyricsDlg>(
                                              [&](CLyricsDlg* dialog)
                                              {
                                                  // The lyrics of the selected track appear in an edit
                                                  // control that cannot be edited.
                                                  dialog->InitDialog();
                                                  lyrics = dialog->GetEdit()->GetValue();
                                                  editable = dialog->GetEdit()->IsEditable();
                                                  return wxID_CANCEL;
                                              }));
    EXPECT_FALSE(editable);
    EXPECT_EQ(lyrics, "Lyrics");
}

TEST_F(CatalogViewRecords, ArtistPropertiesSetTheItemsTextAndPicture)
{
    wxTreeItemId queen = Child(Root(), "Queen");
    m_tree->SelectItem(queen);
    wxTEST_DIALOG(Command(ID_CAT_PROPERTIES), CDriveDialog<CEditArtistPropertiesDlg>(
                                                  [](CEditArtistPropertiesDlg* dialog)
                                                  {
                                                      // Fills the dialog's controls by their IDs. The
                                                      // choice indices 1 and 3 are stored as nGroup and
                                                      // nSex, as the query below checks.
                                                      dialog->InitDialog();
                                                      static_cast<wxTextCtrl*>(dialog->FindWindow(1123))
                                                          ->SetValue("Queen + Paul Rodgers");
                                                      static_cast<wxChoice*>(dialog->FindWindow(1370))->SetSelection(1);
                                                      static_cast<wxChoice*>(dialog->FindWindow(1371))->SetSelection(3);
                                                      return dialog->Confirm() ? wxID_OK : wxID_CANCEL;
                                                  }));
    // The item takes the new name and a different picture.
    EXPECT_EQ(m_tree->GetItemText(queen), "Queen + Paul Rodgers");
    EXPECT_EQ(m_tree->GetItemImage(queen), ImageArtistGroupMixed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Artist WHERE szArtistName = 'Queen + Paul Rodgers' AND nGroup = 1 "
                    "AND nSex = 3"),
              1);
}

namespace
{
// The catalog opened by the document manager with its main view, as the
// program has it.
class CatalogViewWithPlayer : public CatalogWithDocManager
{
protected:
    // Closes the fixture's own connection to the catalog before each test opens the file through
    // the document manager.
    CatalogViewWithPlayer() { m_catalog.m_db.Close(); }

    // m_view is null if a test stopped before it found the view.
    ~CatalogViewWithPlayer() override
    {
        if (m_view)
            m_view->GetCurrentCD().m_IDCD = 0; // nothing of the test's to save
    }

    CMelvoraView* m_view = nullptr;
};
} // namespace

TEST_F(CatalogViewWithPlayer, ACDInThePlayerIsNotDeletedAloneOrWithItsArtist)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    m_view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    CCatalogFrameWnd* wnd = doc->OpenCatalogWindow(m_view);
    ASSERT_NE(wnd, nullptr);
    CDataBase& db = doc->m_DataBase;
    // Makes Innuendo and Queen the player's current CD and artist by their IDs.
    const long id = db.AbfrageInt("SELECT IDCD FROM CD WHERE szTitel = 'Innuendo'");
    m_view->GetCurrentCD().m_IDCD = id;
    m_view->GetCurrentCD().m_IDArtist = db.GetIDFromArtist("Queen");

    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    wxTreeItemIdValue cookie;
    // Walks the top level until it reaches the Queen item.
    wxTreeItemId queen = tree->GetFirstChild(tree->GetRootItem(), cookie);
    while (queen.IsOk() && tree->GetItemText(queen) != "Queen")
        queen = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(queen.IsOk());
    tree->Expand(queen);
    // Queen's first and only CD, Innuendo.
    wxTreeItemId cd = tree->GetFirstChild(queen, cookie);
    tree->SelectItem(cd);
    auto command = [wnd](int commandId)
    {
        wxCommandEvent event(wxEVT_MENU, commandId);
        event.SetEventObject(wnd);
        wnd->ProcessWindowEvent(event);
    };
    wxString message;
    // Deleting that CD only shows a notice and deletes nothing.
    wxTEST_DIALOG(command(ID_CAT_DELETE), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("currently in a CD-ROM drive")) << message;
    tree->SelectItem(queen);
    // Deleting its artist is confirmed first, then refused with the same notice; both the CD and
    // the item stay.
    wxTEST_DIALOG(command(ID_CAT_DELETE), CExpectBox(wxID_YES), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("currently in a CD-ROM drive")) << message;
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE IDCD = ?", DbValues(id)), 1);
    EXPECT_TRUE(tree->GetItemText(queen) == "Queen");
}

TEST_F(CatalogViewRecords, TheCoverEditorOpensOnItsOwnCopyOfTheSelectedCD)
{
    wxTreeItemId gold = Child(Child(Child(Root(), "Abba"), "Best of"), "Gold");
    m_tree->SelectItem(gold);
    ASSERT_TRUE(IsEnabled(ID_CAT_PRINT_COVER));
    // Counts the top-level windows so that exactly one new window is expected.
    const size_t before = wxTopLevelWindows.GetCount();
    Command(ID_CAT_PRINT_COVER);
    CJackoraFrame* editor = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<CJackoraFrame*>(window))
            editor = frame;
    ASSERT_TRUE(editor);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before + 1);
    EXPECT_EQ(editor->GetCD().m_szTitel, "Gold");
    EXPECT_EQ(editor->GetLayout().m_FrontArtistStyle.m_strText, "Abba");
    EXPECT_GT(editor->GetCD().GetTrackCount(), 0);
    // The catalog may close first; the editor still has its record.
    m_doc.OnCloseDocument();
    // Update after the close still finds the layout pointing at the editor's own CD.
    editor->Update();
    EXPECT_EQ(editor->GetLayout().m_pCD, &editor->GetCD());
    // Destroy and idle processing remove the frame before teardown.
    editor->Destroy();
    wxTheApp->ProcessIdle();
}

// The player's form keeps its own copy of the CD in the drive: an edit in the
// catalog must reach it, or the save at closing writes the old values back.
TEST_F(CatalogViewWithPlayer, AnEditInTheCatalogReachesTheCDInThePlayerAndSurvivesItsSave)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    m_view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    CDataBase& db = doc->m_DataBase;
    const long id = db.AbfrageInt("SELECT IDCD FROM CD WHERE szTitel = 'Innuendo'");
    // Loads Innuendo into the player's current CD, marks a disc as present and fills the player's
    // form.
    ASSERT_TRUE(m_view->GetCurrentCD().GetRecordFromID(id));
    m_view->GetPlayer()->m_bCDPresent = true;
    m_view->ShowCDData();

    CCatalogFrameWnd* wnd = doc->OpenCatalogWindow(m_view);
    ASSERT_NE(wnd, nullptr);
    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId queen = tree->GetFirstChild(tree->GetRootItem(), cookie);
    while (queen.IsOk() && tree->GetItemText(queen) != "Queen")
        queen = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(queen.IsOk());
    tree->Expand(queen);
    const wxTreeItemId cd = tree->GetFirstChild(queen, cookie);
    ASSERT_TRUE(tree->GetItemText(cd).StartsWith("Innuendo"));
    tree->SelectItem(cd);
    wxCommandEvent event(wxEVT_MENU, ID_CAT_PROPERTIES);
    event.SetEventObject(wnd);
    // The properties sheet renames the CD and is confirmed.
    wxTEST_DIALOG(wnd->ProcessWindowEvent(event), CDriveDialog<CCDDataSheet>(
                                                      [](CCDDataSheet* sheet)
                                                      {
                                                          sheet->GetCD()->m_szTitel = "Innuendo (Remaster)";
                                                          return wxID_OK;
                                                      }));
    ASSERT_EQ(db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)), "Innuendo (Remaster)");
    EXPECT_EQ(m_view->GetCurrentCD().m_szTitel, "Innuendo (Remaster)") << "the player shows the edit";

    // Saving the player's copy keeps the new title.
    EXPECT_TRUE(m_view->SaveCurrentCD());
    EXPECT_EQ(db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)), "Innuendo (Remaster)");
    // The present flag is cleared again before teardown.
    m_view->GetPlayer()->m_bCDPresent = false;
}

// The other writes of the catalog window reach the player's copy as well: a
// title typed in the tree, an artist renamed there. The save of the player
// resolves the artist by name, so an old copy would bring the old name back.
TEST_F(CatalogViewWithPlayer, InPlaceRenamesReachTheCDInThePlayerAndSurviveItsSave)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    m_view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    CDataBase& db = doc->m_DataBase;
    const long id = db.AbfrageInt("SELECT IDCD FROM CD WHERE szTitel = 'Innuendo'");
    ASSERT_TRUE(m_view->GetCurrentCD().GetRecordFromID(id));
    m_view->GetPlayer()->m_bCDPresent = true;
    m_view->ShowCDData();

    CCatalogFrameWnd* wnd = doc->OpenCatalogWindow(m_view);
    ASSERT_NE(wnd, nullptr);
    wxTreeCtrl* tree = wnd->GetView()->GetTree();
    // Renames item in place through the menu command and a confirmed edit. An ASSERT inside the
    // lambda returns only from the lambda.
    auto rename = [&](const wxTreeItemId& item, const wxString& text)
    {
        tree->SelectItem(item);
        wxCommandEvent event(wxEVT_MENU, ID_CAT_EDIT_LABEL);
        event.SetEventObject(wnd);
        wnd->ProcessWindowEvent(event);
        wxTextCtrl* control = tree->GetEditControl();
        ASSERT_NE(control, nullptr);
        control->SetValue(text);
        tree->EndEditLabel(item, false);
    };
    wxTreeItemIdValue cookie;
    wxTreeItemId queen = tree->GetFirstChild(tree->GetRootItem(), cookie);
    while (queen.IsOk() && tree->GetItemText(queen) != "Queen")
        queen = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(queen.IsOk());
    tree->Expand(queen);
    const wxTreeItemId cd = tree->GetFirstChild(queen, cookie);
    ASSERT_TRUE(tree->GetItemText(cd).StartsWith("Innuendo"));

    // The title typed in the tree reaches the player's copy, and so does the artist renamed there.
    rename(cd, "Innuendo (Live)");
    EXPECT_EQ(m_view->GetCurrentCD().m_szTitel, "Innuendo (Live)");
    rename(queen, "Queen & Friends");
    EXPECT_EQ(m_view->GetCurrentCD().GetArtist()->m_szArtistName, "Queen & Friends");

    EXPECT_TRUE(m_view->SaveCurrentCD());
    EXPECT_EQ(db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)), "Innuendo (Live)");
    EXPECT_EQ(db.Abfrage("SELECT szArtistName FROM Artist INNER JOIN CD ON CD.IDArtist = Artist.IDArtist "
                         "WHERE CD.IDCD = ?",
                         DbValues(id)),
              "Queen & Friends");
    // After the save, no track of the CD is linked to an artist still named Queen.
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM Lied INNER JOIN Artist ON Artist.IDArtist = Lied.IDArtist "
                            "WHERE Lied.IDCD = ? AND Artist.szArtistName = 'Queen'",
                            DbValues(id)),
              0)
        << "no track went back to the old name";
    m_view->GetPlayer()->m_bCDPresent = false;
}

// Renaming a category changes a name the player's record holds; its save
// looks the category up by name, so an old copy would lose the CD's category.
TEST_F(CatalogViewWithPlayer, ACategoryRenamedWhileItsCDPlaysStaysTheCDsCategory)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    m_view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    CDataBase& db = doc->m_DataBase;
    // A Rock category holds Innuendo, which is then loaded into the player.
    ASSERT_TRUE(db.AddCategory("Rock"));
    const long id = db.AbfrageInt("SELECT IDCD FROM CD WHERE szTitel = 'Innuendo'");
    ASSERT_TRUE(db.ExecuteSQL("UPDATE CD SET IDKategorie = ? WHERE IDCD = ?", DbValues(db.GetIDFromCategory("Rock"), id)));
    ASSERT_TRUE(m_view->GetCurrentCD().GetRecordFromID(id));
    m_view->GetPlayer()->m_bCDPresent = true;
    m_view->ShowCDData();

    // Drives the category dialog by renaming through the database and reloading the categories,
    // then confirming.
    class CRenameRock : public wxExpectModalBase<CEditCatDlg>
    {
    public:
        explicit CRenameRock(CDataBase& db) : m_db(db) {}

    protected:
        int OnInvoked(CEditCatDlg*) const override
        {
            // As the dialog's rename does it.
            EXPECT_TRUE(m_db.UpdateCategory("Rock", "Rock & Pop"));
            EXPECT_TRUE(m_db.ReadAllCategories());
            return wxID_OK;
        }

    private:
        CDataBase& m_db;
    };
    wxCommandEvent command(wxEVT_MENU, ID_CATALOG_CATEGORIES);
    // The categories command is handled by the document, so the event is sent there.
    wxTEST_DIALOG(doc->ProcessEvent(command), CRenameRock(db));

    // The player's copy carries the new name, and its save keeps the CD in that category.
    EXPECT_EQ(m_view->GetCurrentCD().GetCategory()->m_strName, "Rock & Pop");
    EXPECT_TRUE(m_view->SaveCurrentCD());
    EXPECT_EQ(db.Abfrage("SELECT szKategorie FROM Kategorie INNER JOIN CD ON CD.IDKategorie = Kategorie.IDKategorie "
                         "WHERE CD.IDCD = ?",
                         DbValues(id)),
              "Rock & Pop");
}

}  // namespace MEL_FILE_LOCAL
