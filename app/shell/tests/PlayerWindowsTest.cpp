/*
 * Tests the player's side windows on their own and through the main frame's commands. These cover
 * the cover picture's lookup and window, the lyrics window and its caption, the CD-Extra tree, and
 * the drive chooser, which matches each drive's disc against the catalog. PlayerWindows gives the
 * test application a configuration whose cover folder lies in the test's temporary folder.
 * ViewWindowCommands adds a document manager and a main frame over a disc image named in
 * MELVORA_CD_DEVICES, and OpenWithDisc opens a catalog once its player has seen the disc. Commands
 * and their enabled states are driven through the frame's event handler, as a menu choice would
 * be.
 */
#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "DiscImageFixture.h"
#include "GridListCtrl.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "catalog/CDDataSheet.h"
#include "exchange/export/MelExportTextSheet.h"
#include "player/CDExtraDlg.h"
#include "player/ChooseDriveDlg.h"
#include "player/LyricsWnd.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/ViewCommands.h"
#include "ui/CommandIds.h"
#include "ui/CoverWnd.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <atomic>

namespace MEL_FILE_LOCAL {

namespace
{
// A solid picture of the given size, so that a test can compare a window's client size with it.
// The result is whether the BMP file was written.
bool WritePicture(const wxString& path, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 20, 20);
    return image.SaveFile(path, wxBITMAP_TYPE_BMP);
}

// Yields and sleeps 1 ms per round, for up to 10000 rounds. The condition is checked once more at
// the end, so a condition that turns true during the last round still counts.
template <typename Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 10000 && !condition(); ++i)
    {
        wxYield();
        wxMilliSleep(1);
    }
    return condition();
}

class PlayerWindows : public testing::Test
{
protected:
    PlayerWindows()
    {
        m_app.config = &m_config;
        m_config.m_ResetCDRomOnStop = 0;
        // The cover folder lies inside the temporary folder and is created here, so bare cover
        // names can be found in it.
        m_config.m_DefaultJackoraPath = m_dir.File("covers");
        wxFileName::Mkdir(m_config.m_DefaultJackoraPath);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
};
} // namespace

TEST_F(PlayerWindows, CoverIsLookedForByItsNameAndThenInTheCoverFolder)
{
    ASSERT_TRUE(WritePicture(m_dir.File("covers/front.bmp"), 40, 30));
    bool open = true;
    CViewCover cover(&open);
    // A bare name is taken from the cover folder.
    EXPECT_EQ(cover.LoadCover("front.bmp", false), 1);
    EXPECT_EQ(cover.GetFullName(), m_dir.File("covers/front.bmp"));
    // A folder that does not exist: the bare name in the cover folder.
    EXPECT_EQ(cover.LoadCover("/no/such/folder/front.bmp", false), 1);
    EXPECT_TRUE(cover.IsLoaded());
    // back.bmp exists nowhere, so the result is 0. The picture loaded before is no longer held
    // either.
    EXPECT_EQ(cover.LoadCover("/no/such/folder/back.bmp", false), 0);
    EXPECT_FALSE(cover.IsLoaded());
}

TEST_F(PlayerWindows, BareCoverNameWithoutCoverFolderIsTakenAsItStands)
{
    m_config.m_DefaultJackoraPath.clear();
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(WritePicture(m_dir.File("here.bmp"), 10, 10));
    // With no cover folder, the bare name is looked up relative to the working directory. The old
    // directory is restored afterwards, because EXPECT does not end the test.
    wxSetWorkingDirectory(m_dir.Path());
    CViewCover cover(nullptr);
    EXPECT_EQ(cover.LoadCover("here.bmp", false), 1);
    wxSetWorkingDirectory(previous);
}

TEST_F(PlayerWindows, CoverWindowTakesThePictureSizeAndClearsItsFlag)
{
    ASSERT_TRUE(WritePicture(m_dir.File("covers/front.bmp"), 120, 90));
    bool open = true;
    auto* missing = new CViewCover(&open);
    // Opening fails when the picture is missing and the call is not forced. The test then disposes
    // of the window itself.
    EXPECT_FALSE(missing->OpenCover("nothing.bmp", nullptr, false));
    missing->DetachOwner();
    delete missing;

    auto* cover = new CViewCover(&open);
    ASSERT_TRUE(cover->OpenCover("front.bmp", nullptr, false));
    // The window is sized to the 120 x 90 picture.
    EXPECT_EQ(cover->GetClientSize(), wxSize(120, 90));
    EXPECT_EQ(cover->GetTitle(), "CD-Cover");
    // Closing clears the flag handed to the constructor. Idle processing lets the deferred
    // destruction finish before the flag is used again.
    cover->Close(true);
    EXPECT_FALSE(open);
    wxTheApp->ProcessIdle();

    // Forced, the window opens without a picture.
    open = true;
    cover = new CViewCover(&open);
    // With the third argument true, the window opens even though no picture was found.
    EXPECT_TRUE(cover->OpenCover("nothing.bmp", nullptr, true));
    EXPECT_FALSE(cover->IsLoaded());
    cover->Destroy();
    EXPECT_FALSE(open);
    wxTheApp->ProcessIdle();
}

TEST_F(PlayerWindows, LyricsShowTheTrackAndItsCaption)
{
    CCD cd;
    cd.GetArtist()->m_szArtistName = "Band";
    cd.SetTrackCount(3);
    const char* lyrics[] = {"la la", "la la", "other words"};
    for (int i = 0; i < 3; ++i)
    {
        cd.GetTrack(i)->m_szTitel = wxString::Format("Song %d", i + 1);
        cd.GetTrack(i)->GetArtist()->m_szArtistName = wxString::Format("Singer %d", i + 1);
        cd.GetTrack(i)->m_szLiedtext = lyrics[i];
    }
    // Without a track (-1) the caption is plain. Track index 1 is "Song 2", named with the CD's
    // artist, or with the track's own artist when the CD is a sampler.
    EXPECT_EQ(LyricsCaption(-1, &cd), "Lyrics");
    EXPECT_EQ(LyricsCaption(1, &cd), "Lyrics (Band - Song 2)");
    cd.m_bCDSampler = true;
    EXPECT_EQ(LyricsCaption(1, &cd), "Lyrics (Singer 2 - Song 2)");
    cd.m_bCDSampler = false;

    bool open = true;
    auto* window = new CViewLyricsWnd(&open);
    ASSERT_TRUE(window->Create(nullptr));
    EXPECT_EQ(window->GetTitle(), "Lyrics");
    window->SetTrack(0, &cd);
    EXPECT_EQ(window->GetTextField()->GetValue(), "la la");
    EXPECT_EQ(window->GetTitle(), "Lyrics (Band - Song 1)");
    // The same text is not written again.
    window->GetTextField()->ChangeValue("edited");
    // Tracks 0 and 1 share the text "la la", so the edited field is kept. The title still changes
    // to the new track.
    window->SetTrack(1, &cd);
    EXPECT_EQ(window->GetTextField()->GetValue(), "edited");
    EXPECT_EQ(window->GetTitle(), "Lyrics (Band - Song 2)");
    window->SetTrack(2, &cd);
    EXPECT_EQ(window->GetTextField()->GetValue(), "other words");
    // -1 clears the text and returns to the plain title.
    window->SetTrack(-1, &cd);
    EXPECT_EQ(window->GetTextField()->GetValue(), "");
    EXPECT_EQ(window->GetTitle(), "Lyrics");
    window->Close(true);
    EXPECT_FALSE(open);
    wxTheApp->ProcessIdle();
}

TEST_F(PlayerWindows, CDExtraDialogListsTheDiscAndItsTracks)
{
    CCDExtra extra;
    extra.m_aArtist.push_back("Band");
    extra.m_aAlbumTitle.push_back("Album");
    CCDExtraDlg dialog(nullptr, nullptr);
    wxTreeCtrl* tree = dialog.GetTree();
    // Without a disc of CD-Extra texts only the root.
    EXPECT_EQ(tree->GetCount(), 1u);
    dialog.FillTree(&extra, 10);
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(root), "CD-Extra");
    // The root holds the "CD" node and ten more, which matches the count of 10 passed to FillTree.
    EXPECT_EQ(tree->GetChildrenCount(root, false), 11u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId disc = tree->GetFirstChild(root, cookie);
    EXPECT_EQ(tree->GetItemText(disc), "CD");
    // The disc node holds the artist and the album title and starts collapsed.
    EXPECT_EQ(tree->GetChildrenCount(disc, false), 2u);
    EXPECT_FALSE(tree->IsExpanded(disc));
}

TEST_F(PlayerWindows, DriveDialogListsTheDrivesWithTheCatalogsDiscs)
{
    const wxString first = WriteDiscImage(m_dir.Path(), "one", {SDiscTrack::Audio(2)});
    const wxString second = WriteDiscImage(m_dir.Path(), "two", {SDiscTrack::Audio(3), SDiscTrack::Audio(2)});
    // The two image paths, joined with ':', become the drives. The catalog's CD takes the identity
    // read from the second image, so only that drive should show catalog data.
    wxSetEnv("MELVORA_CD_DEVICES", first + ":" + second);
    const wxString path = m_dir.File("Musik.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    CDataBase db;
    ASSERT_TRUE(db.Open(path));
    CCD known(&db);
    known.m_szTitel = "Known Album";
    known.GetArtist()->m_szArtistName = "Known Band";
    known.GetIdentity()->m_szIdentity = CChooseDriveDlg::ReadDiscIdentity(second);
    ASSERT_FALSE(known.GetIdentity()->m_szIdentity.empty());
    ASSERT_TRUE(known.Write());

    // Device 1 is the second drive, and the dialog opens with it selected.
    m_config.m_CDDevice = 1;
    {
        CChooseDriveDlg dialog(&db, nullptr);
        wxListCtrl* list = dialog.GetList();
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(dialog.GetSelectedDrive(), 1);
        // The discs are read while the dialog is open, so the list is checked only after reading
        // has ended.
        ASSERT_TRUE(WaitFor([&] { return !dialog.IsReading(); }));
        EXPECT_EQ(list->GetItemText(0, 0), first);
        // The first disc is unknown to the catalog, so its artist and album columns stay empty.
        EXPECT_EQ(list->GetItemText(0, 1), "");
        EXPECT_EQ(list->GetItemText(0, 2), "");
        EXPECT_EQ(list->GetItemText(1, 1), "Known Band");
        EXPECT_EQ(list->GetItemText(1, 2), "Known Album");
    }
    wxUnsetEnv("MELVORA_CD_DEVICES");
}

namespace
{
// The main frame with a catalog open and a disc image in its only drive.
class ViewWindowCommands : public PlayerWindows
{
protected:
    ViewWindowCommands()
    {
        // Two 2-track audio images. The template ties .mvk files to the catalog document and view
        // so that CreateDocument builds both, and the manager owns the template.
        wxSetEnv("MELVORA_CD_DEVICES", WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(2), SDiscTrack::Audio(2)}));
        m_manager = new wxDocManager;
        new wxDocTemplate(m_manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        SMainFrameHost host;
        host.config = &m_config;
        host.plugIns = &m_plugIns;
        host.updateCheckBusy = &m_busy;
        m_frame = new CMainFrame(m_manager, "Melvora 2001", host);
        m_app.mainWindow = m_frame;
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    // The order matters: documents are closed before the frame is destroyed, idle processing
    // completes the deferred destruction, and the top window is cleared before the manager is
    // deleted.
    ~ViewWindowCommands() override
    {
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete m_manager;
        wxUnsetEnv("MELVORA_CD_DEVICES");
    }

    // Unlike the shared fixture, this returns nullptr when the player has not seen the disc in
    // time. The view is activated so that the frame's commands reach it.
    CMelvoraView* OpenWithDisc()
    {
        const wxString path = m_dir.File("Musik.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(path));
        wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
        if (view && !WaitFor([&] { return view->GetPlayer() && view->GetPlayer()->m_bCDPresent; }))
            return nullptr;
        if (view)
            view->Activate(true);
        return view;
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    // When no handler sets the state, the command counts as enabled.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        m_frame->GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    CPlugInManager m_plugIns;
    std::atomic<bool> m_busy{false};
    wxDocManager* m_manager = nullptr;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(ViewWindowCommands, CoverCommandOpensAndClosesTheWindow)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    CViewCommands& commands = view->GetCommands();
    // Without a cover file name the command is off and does nothing.
    EXPECT_FALSE(Enabled(ID_CD_COVER));
    Command(ID_CD_COVER);
    EXPECT_FALSE(commands.IsCoverWndOpen());

    // A missing picture: message 361 names the file, the window stays closed.
    view->GetCurrentCD().m_szBildDatei = "missing.jpg";
    wxString message;
    wxTEST_DIALOG(Command(ID_CD_COVER), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("'missing.jpg'"));
    EXPECT_FALSE(commands.IsCoverWndOpen());

    ASSERT_TRUE(WritePicture(m_dir.File("covers/front.bmp"), 50, 50));
    view->GetCurrentCD().m_szBildDatei = "front.bmp";
    EXPECT_TRUE(Enabled(ID_CD_COVER));
    Command(ID_CD_COVER);
    ASSERT_TRUE(commands.IsCoverWndOpen());
    ASSERT_NE(commands.GetCoverWnd(), nullptr);
    // The same command toggles the window: the second call closes it.
    Command(ID_CD_COVER);
    EXPECT_FALSE(commands.IsCoverWndOpen());

    // Closed by its own box, the next command opens a new one.
    Command(ID_CD_COVER);
    ASSERT_NE(commands.GetCoverWnd(), nullptr);
    // Closing the window by its own close box also clears the open state, so the next command
    // opens a fresh window.
    commands.GetCoverWnd()->Close(true);
    EXPECT_FALSE(commands.IsCoverWndOpen());
    wxTheApp->ProcessIdle();
    Command(ID_CD_COVER);
    EXPECT_TRUE(commands.IsCoverWndOpen());
    // It goes with the view.
    m_manager->CloseDocuments(true);
    wxTheApp->ProcessIdle();
}

TEST_F(ViewWindowCommands, LyricsWindowFollowsTheTrack)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    CViewCommands& commands = view->GetCommands();
    view->GetCurrentCD().GetTrack(1)->m_szLiedtext = "second song";
    view->GetCurrentCD().GetTrack(1)->m_szTitel = "Two";
    Command(ID_LYRICS);
    ASSERT_TRUE(commands.IsLyricsWndOpen());
    commands.SetLyricsTrack(1);
    EXPECT_EQ(commands.GetLyricsWnd()->GetTextField()->GetValue(), "second song");
    // The disc's CD has no artist name, so the caption shows an empty name before " - Two".
    EXPECT_EQ(commands.GetLyricsWnd()->GetTitle(), "Lyrics ( - Two)");
    Command(ID_LYRICS);
    EXPECT_FALSE(commands.IsLyricsWndOpen());
}

TEST_F(ViewWindowCommands, GridLinesVolumeSourceAndCommandStates)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    m_config.m_ShowGrid = 1;
    // Each command flips the grid setting between 1 and 0.
    Command(ID_GRID_LINES);
    EXPECT_EQ(m_config.m_ShowGrid, 0);
    Command(ID_GRID_LINES);
    EXPECT_EQ(m_config.m_ShowGrid, 1);

    Command(ID_VOLUME_LINEIN);
    // The test expects the numbers these two commands store as the volume device.
    EXPECT_EQ(m_config.m_VolumeDevice, 2);
    Command(ID_VOLUME_MASTER);
    EXPECT_EQ(m_config.m_VolumeDevice, 10);

    // A disc of an image is present and no CD-Extra.
    EXPECT_TRUE(Enabled(ID_PAUSE));
    EXPECT_TRUE(Enabled(ID_TRACK_INFO));
    EXPECT_TRUE(Enabled(ID_PRINT_CATALOG));
    EXPECT_FALSE(Enabled(ID_CDEXTRA_INFO));
    // With shuffle on, the A-B command is off.
    view->GetPlayer()->m_bShuffle = true;
    EXPECT_FALSE(Enabled(ID_AB));

    // Recording without a disc says so.
    view->GetPlayer()->m_bCDPresent = false;
    EXPECT_FALSE(Enabled(ID_PAUSE));
    wxString message;
    wxTEST_DIALOG(Command(ID_RECORD), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "No CD in your CDROM drive.");
}

TEST_F(ViewWindowCommands, NewCatalogCDIsAddedWithoutTouchingTheCurrentOne)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    auto& db = static_cast<CMelvoraDoc*>(view->GetDocument())->m_DataBase;
    const long current = view->GetCurrentCD().m_IDCD;
    wxTEST_DIALOG(Command(ID_NEW_CD), wxExpectDismissableModal<CCDDataSheet>(wxID_CANCEL));
    // The catalog file starts empty. Cancel adds no CD and OK adds one, and the CD shown in the
    // player keeps its id either way.
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 0);
    wxTEST_DIALOG(Command(ID_NEW_CD), wxExpectDismissableModal<CCDDataSheet>(wxID_OK));
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 1);
    EXPECT_EQ(view->GetCurrentCD().m_IDCD, current);
}

TEST_F(ViewWindowCommands, ExportRunsTheTextExportWizard)
{
    ASSERT_NE(OpenWithDisc(), nullptr);
    // The export command runs the text export wizard, which is cancelled here.
    wxTEST_DIALOG(Command(ID_EXPORT), wxExpectDismissableModal<CMelExportTextSheet>(wxID_CANCEL));
}

}  // namespace MEL_FILE_LOCAL
