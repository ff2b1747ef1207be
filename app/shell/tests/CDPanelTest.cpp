/*
 * Tests the main view's CD panel end to end. A real document frame opens an empty catalog while a
 * disc image of three audio tracks is the only drive and sound goes to a raw file. Each test opens
 * the view and waits until the player sees a disc. It then drives the panel's edits, grid and
 * commands and checks the catalog, the virtual CD or the player. Modal dialogs are answered by
 * scripted expectations, so any unexpected dialog fails the test. Helpers pump events until a
 * condition holds, send menu commands and read grid columns.
 */
#include "shell/MainCDDlg.h"

#include "Config.h"
#include "DataBase.h"
#include "DiscImageFixture.h"
#include "EventPump.h"
#include "Misc.h"
#include "Mp3Fixture.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "WmaFixture.h"
#include "audio/testing/WaveFixture.h"
#include "catalog/LyricsDlg.h"
#include "player/VirtualCDTrackOptionsDlg.h"
#include "shell/MainGridListCtrl.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/docmdi.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Pumps the windows (timers included) until the condition holds, at most 20 s.
bool WaitUntil(const std::function<bool()>& condition)
{
    // A 20-second bound on every wait makes a stuck player fail the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // wxYield handles pending events, timer events included, which the player needs in order
        // to advance; the short sleep keeps the loop from spinning.
        wxYield();
        wxMilliSleep(2);
    }
    return true;
}

// Sets the two options of the dialog and notes those it was opened with.
class CExpectTrackOptions : public wxExpectModalBase<CVirtualCDTrackOptionsDlg, CExpectTrackOptions>
{
public:
    CExpectTrackOptions(int option1, int option2, bool all, int* shown1)
        : m_option1(option1), m_option2(option2), m_all(all), m_shown1(shown1)
    {
    }

protected:
    int OnInvoked(CVirtualCDTrackOptionsDlg* dialog) const override
    {
        *m_shown1 = dialog->m_nOption1;
        dialog->m_nOption1 = m_option1;
        dialog->m_nOption2 = m_option2;
        dialog->m_bApplyToAll = m_all;
        // Returning OK makes the caller apply the three values set here.
        return wxID_OK;
    }

private:
    int m_option1;
    int m_option2;
    bool m_all;
    int* m_shown1;
};

// The program's frame and catalog template with a disc image of three tracks
// as the only drive.
class CDPanel : public testing::Test
{
protected:
    CDPanel()
    {
        m_app.config = &m_config;
        m_config.m_CDDevice = 0;
        m_config.m_ResetCDRomOnStop = 0;
        // The column field lists for the disc and the virtual CD; the tests rely on their counts,
        // five and four.
        m_config.m_ShowFieldsCD = CFieldList(CUIntArray{103, 100, 101, 102, 104});
        m_config.m_ShowFieldsVirtualCD = CFieldList(CUIntArray{103, 101, 102, 111});
        // Sound goes to a file in the temp folder through SDL's disk audio output, so playing
        // needs no sound device.
        wxSetEnv("SDL_DISKAUDIOFILE", m_dir.File("out.raw"));
        wxSetEnv(
            "MELVORA_CD_DEVICES",
            WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(2), SDiscTrack::Audio(3), SDiscTrack::Audio(4)}));
        m_manager = std::make_unique<wxDocManager>();
        // Once created, the template belongs to the manager, so the pointer is not kept.
        new wxDocTemplate(m_manager.get(), "Katalog", "*.mvk", wxString(), "mvk", "Melvora.Document", "View",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        m_frame = new wxDocMDIParentFrame(m_manager.get(), nullptr, wxID_ANY, "Melvora 2001", wxDefaultPosition,
                                          wxSize(900, 700));
        wxTheApp->SetTopWindow(m_frame);
        m_app.mainWindow = m_frame;
        m_frame->Show();
        m_catalog = m_dir.File("Musik.mvk");
        // Every test starts from an empty catalog file.
        EXPECT_TRUE(WriteEmptyCatalog(m_catalog));
    }

    ~CDPanel() override
    {
        // Documents are closed without asking, before the frame is destroyed.
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        // The frame goes before its document manager.
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        wxUnsetEnv("MELVORA_CD_DEVICES");
        // Events still queued by the closed windows are handled before the next test.
        wxTheApp->ProcessPendingEvents();
    }

    // The view once it has recognised the disc (or the virtual CD).
    CMelvoraView* OpenView()
    {
        // Silent creation opens the catalog without prompts; it gives null on failure, and then
        // there is nothing to wait for.
        wxDocument* doc = m_manager->CreateDocument(m_catalog, wxDOC_SILENT);
        auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
        if (view)
        {
            // Disc detection happens while events are pumped; on timeout the test is marked
            // failed, but the view is still returned.
            EXPECT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
        }
        return view;
    }

    static void Command(CMelvoraView* view, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The view's own handlers take the command, as they would a menu selection.
        view->ProcessEventLocally(event);
    }

    static CDataBase& Catalog(CMelvoraView* view) { return static_cast<CMelvoraDoc*>(view->GetDocument())->m_DataBase; }

    static void Select(CGridListCtrl* grid, std::initializer_list<long> rows)
    {
        // Clears every selection first, so that only the given rows end up selected.
        for (long row = 0; row < grid->GetItemCount(); ++row)
            grid->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            grid->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    wxString Wave(const wxString& name, int ms)
    {
        const wxString path = m_dir.File(name);
        EXPECT_TRUE(
            WriteTestFile(path, audio::test::MakeWave16(audio::test::MakeRamp(static_cast<size_t>(ms) * 441 / 10))));
        return path;
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    wxString m_catalog;
    std::unique_ptr<wxDocManager> m_manager;
    wxDocMDIParentFrame* m_frame = nullptr;
};

wxArrayString Paths(std::initializer_list<wxString> paths)
{
    wxArrayString list;
    for (const wxString& path : paths)
        list.push_back(path);
    return list;
}

// The texts of one column, from top to bottom.
std::vector<wxString> Column(CGridListCtrl* grid, int column)
{
    std::vector<wxString> texts;
    for (long row = 0; row < grid->GetItemCount(); ++row)
        texts.push_back(grid->GetItemText(row, column));
    return texts;
}
} // namespace

TEST_F(CDPanel, DiscRecordShowsAndItsEditsReachTheCatalog)
{
    {
        // The block ends this handle's life before the view opens the same catalog.
        CDataBase db;
        ASSERT_TRUE(db.Open(m_catalog, 0, 0));
        ASSERT_TRUE(db.AddCategory("Pop"));
    }
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CMainCDDlg* panel = view->GetCDPanel();
    CGridListCtrl* grid = panel->GetGrid();
    // Three rows for the three tracks and five columns for the five disc fields.
    ASSERT_EQ(grid->GetItemCount(), 3);
    ASSERT_EQ(grid->GetColumnCount(), 5);
    EXPECT_EQ(Column(grid, 0), (std::vector<wxString>{"1.", "2.", "3."}));
    EXPECT_TRUE(grid->IsColumnEditable(2));
    EXPECT_FALSE(grid->IsColumnEditable(1)); // no sampler: the CD artist in every row
    EXPECT_TRUE(panel->GetTitleEdit()->IsEnabled());

    // ChangeValue sets the text without events; SaveCurrentCD then picks up every edit at once.
    panel->GetArtistEdit()->ChangeValue("Abba");
    panel->GetTitleEdit()->ChangeValue("Gold");
    // An archive number containing a quote and SQL text must be stored and read back unchanged.
    panel->GetArchiveEdit()->ChangeValue("A-17'; DROP TABLE CD");
    panel->GetCategoryCombo()->SetStringSelection("Pop");
    grid->SetItem(0, 2, "Waterloo");
    grid->SetItem(0, 4, "120 bpm");
    // The catalog's date field name is set on the open database and must survive the save.
    Catalog(view).m_strDateField = "Kaufdatum";
    ASSERT_TRUE(view->SaveCurrentCD());

    CDataBase db;
    ASSERT_TRUE(db.Open(m_catalog, 1, 0));
    ASSERT_TRUE(db.ReadAllTables());
    EXPECT_EQ(db.m_strDateField, "Kaufdatum");
    CCD stored(&db);
    // The stored CD is found by the identity of the disc in the drive.
    ASSERT_TRUE(stored.Find(view->GetVirtualCD().GetIdentity()));
    EXPECT_EQ(stored.m_szTitel, "Gold");
    EXPECT_EQ(stored.GetArtist()->m_szArtistName, "Abba");
    EXPECT_EQ(stored.m_szArchivNummer, "A-17'; DROP TABLE CD");
    EXPECT_EQ(stored.GetCategory()->m_strName, "Pop");
    ASSERT_EQ(stored.GetTrackCount(), 3);
    EXPECT_EQ(stored.GetTrack(0)->m_szTitel, "Waterloo");
    // "120 bpm" in the tempo column is stored as the number 120.
    EXPECT_EQ(stored.GetTrack(0)->m_wBpm, 120);
    // The number is the stored CD's own: leaving the field is no complaint.
    EXPECT_EQ(db.CheckArchiveNumber("A-17'; DROP TABLE CD"), stored.m_IDCD);
    EXPECT_TRUE(panel->OnArchiveLeft());
}

TEST_F(CDPanel, AnotherCDsArchiveNumberAndABadDateAreRefused)
{
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(m_catalog, 0, 0));
        // Another CD already holds archive number B-1.
        CCD other(&db);
        other.m_szTitel = "Other";
        other.m_szArchivNummer = "B-1";
        ASSERT_TRUE(other.Write());
    }
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CMainCDDlg* panel = view->GetCDPanel();
    panel->GetArchiveEdit()->ChangeValue("B-1");
    bool accepted = true;
    // A duplicate archive number shows a message box and refuses to let the focus leave the field.
    wxTEST_DIALOG(accepted = panel->OnArchiveLeft(), CExpectBox(wxID_OK));
    EXPECT_FALSE(accepted);
    // Day 32 and month 13 make the date invalid.
    panel->GetDateEdit()->ChangeValue("32.13.20");
    wxTEST_DIALOG(accepted = panel->OnDateLeft(), CExpectBox(wxID_OK));
    EXPECT_FALSE(accepted);
}

TEST_F(CDPanel, SamplerTextStandsInForTheArtistAndGoesAgain)
{
    // With the sampler text option on, ticking the sampler box replaces the artist with that text
    // and locks the field.
    m_config.m_SamplerUseText = 1;
    m_config.m_SamplerText = "Various";
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CMainCDDlg* panel = view->GetCDPanel();
    panel->GetArtistEdit()->ChangeValue("Abba");
    panel->GetSamplerCheck()->SetValue(true);
    // SetValue sends no click event, so the handler is called directly.
    panel->OnSamplerClicked();
    EXPECT_EQ(panel->GetArtistEdit()->GetValue(), "Various");
    EXPECT_FALSE(panel->GetArtistEdit()->IsEditable());
    EXPECT_EQ(view->GetCurrentCD().GetArtist()->m_szArtistName, "Various");
    EXPECT_TRUE(panel->GetGrid()->IsColumnEditable(1)); // a sampler's track artists

    // Unticking brings back the artist typed before.
    panel->GetSamplerCheck()->SetValue(false);
    panel->OnSamplerClicked();
    EXPECT_EQ(panel->GetArtistEdit()->GetValue(), "Abba");
    EXPECT_TRUE(panel->GetArtistEdit()->IsEditable());
    EXPECT_EQ(view->GetCurrentCD().GetArtist()->m_szArtistName, "Abba");
    EXPECT_FALSE(panel->GetGrid()->IsColumnEditable(1));
}

TEST_F(CDPanel, GridLinesCommandKeepsTheDeleteKey)
{
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CGridListCtrl* grid = view->GetCDPanel()->GetGrid();
    // Grid lines start on in the settings; the first command turns them off and the second turns
    // them on again, and the delete-key flag stays throughout.
    m_config.m_ShowGrid = 1;
    Command(view, ID_GRID_LINES);
    EXPECT_EQ(grid->GetFlags(), static_cast<unsigned long>(GRIDLIST_DELETE_KEY));
    Command(view, ID_GRID_LINES);
    EXPECT_EQ(grid->GetFlags(), static_cast<unsigned long>(GRIDLIST_DELETE_KEY | GRIDLIST_GRID_LINES));
}

TEST_F(CDPanel, VirtualCDIsBuiltReorderedSavedLoadedAndPlayed)
{
    // Four playable files in three formats spread over three folder levels; the text file must be
    // skipped and the link back to "more" must not send the folder walk round in a cycle.
    const wxString a = Wave("a.wav", 2000);
    const wxString b = m_dir.File("b.mp3");
    ASSERT_TRUE(WriteTestFile(b, mp3test::MakeMp3(2000)));
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("more/deep"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wmatest::SWmaShape shape;
    shape.ms = 2000;
    ASSERT_TRUE(wmatest::WriteWma(m_dir.File("more/c.wma"), shape));
    Wave("more/deep/d.wav", 2000);
    ASSERT_TRUE(WriteTestFile(m_dir.File("more/notes.txt"), "no sound"));
    ASSERT_EQ(symlink(m_dir.File("more").utf8_str(), m_dir.File("more/deep/loop").utf8_str()), 0);

    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // Switching stores the virtual mode in the settings; the player then has to detect the virtual
    // disc.
    view->SwitchToVirtualCD();
    EXPECT_EQ(m_config.m_VirtualCD, 1);
    ASSERT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
    CVirtualCD& disc = view->GetVirtualCD();
    CGridListCtrl* grid = view->GetCDPanel()->GetGrid();
    // The title edit is hidden for a virtual CD.
    EXPECT_FALSE(view->GetCDPanel()->GetTitleEdit()->IsShown());

    view->AddVirtualCDFiles(Paths({a, b}));
    view->AddVirtualCDFolder(m_dir.File("more"));
    // Four tracks: the text file adds none and the link adds no duplicates.
    ASSERT_EQ(disc.GetNumberOfTracks(), 4);
    ASSERT_EQ(grid->GetColumnCount(), 4);
    EXPECT_EQ(Column(grid, 3), (std::vector<wxString>{"a", "b", "c", "d"}));

    // c and d up past b, keeping their order.
    Select(grid, {2, 3});
    Command(view, ID_VCD_MOVE_UP);
    EXPECT_EQ(Column(grid, 3), (std::vector<wxString>{"a", "c", "d", "b"}));
    // The numbers in the first column are renewed after the move.
    EXPECT_EQ(Column(grid, 0), (std::vector<wxString>{"1.", "2.", "3.", "4."}));
    EXPECT_EQ(CMisc::GetPureFileName(disc.GetFilename(1)), "c");

    Select(grid, {1});
    int shown = -1;
    // The dialog opens with option 1 of the selected track, which is 0; values 7 and 3 are applied
    // to all four tracks.
    wxTEST_DIALOG(Command(view, ID_VCD_PLAY_SETTINGS), CExpectTrackOptions(7, 3, true, &shown));
    EXPECT_EQ(shown, 0);
    for (int track = 0; track < 4; ++track)
    {
        EXPECT_EQ(disc.GetTrackOption(track, 1), 7u);
        EXPECT_EQ(disc.GetTrackOption(track, 2), 3u);
    }

    const wxString saved = m_dir.File("list.mvc");
    // Saved under a name without an extension, the file gets ".mvc".
    view->SaveVirtualCDFile(m_dir.File("list"));
    ASSERT_TRUE(wxFileExists(saved));
    Command(view, ID_SELECT_ALL_TRACKS);
    // Deleting every track empties the disc and the grid before the file is loaded back.
    Command(view, ID_VCD_DELETE_MARKED);
    EXPECT_EQ(disc.GetNumberOfTracks(), 0);
    EXPECT_EQ(grid->GetItemCount(), 0);
    // Loading restores both the order and the per-track options.
    ASSERT_TRUE(view->LoadVirtualCDFile(saved));
    ASSERT_EQ(disc.GetNumberOfTracks(), 4);
    EXPECT_EQ(Column(grid, 3), (std::vector<wxString>{"a", "c", "d", "b"}));
    EXPECT_EQ(disc.GetTrackOption(3, 1), 7u);

    // A file that is no virtual CD: message 584, the list stays.
    ASSERT_TRUE(WriteTestFile(m_dir.File("bad.mvc"), "fmt=mvc1\nCount=1\n"));
    bool loaded = true;
    // The file claims one track but names none; loading fails with a message and the list stays as
    // it was.
    wxTEST_DIALOG(loaded = view->LoadVirtualCDFile(m_dir.File("bad.mvc")), CExpectBox(wxID_OK));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(disc.GetNumberOfTracks(), 4);

    // Played from the first track on, the CD moves on to the next file.
    // No lead time, so that one track ends before the next begins.
    for (int track = 0; track < 4; ++track)
        disc.SetTrackOption(track, 1, 0);
    view->GetPlayer()->PlayTrack(0);
    int maxTrack = 0;
    // Tracks count from 0, so reaching 2 means the player has moved on twice by itself.
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            maxTrack = std::max(maxTrack, view->GetPlayer()->m_nCurrentTrack);
            return maxTrack >= 2;
        }));
    EXPECT_TRUE(view->GetPlayer()->m_bPlaying);
}

TEST_F(CDPanel, AddingFilesOrAFolderStopsAtTheSessionsEndWhileAPlainQuitWaits)
{
    // Three half-second waves as single files and three more in a folder.
    const wxArrayString files = Paths({Wave("a.wav", 500), Wave("b.wav", 500), Wave("c.wav", 500)});
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("more"), wxS_DIR_DEFAULT));
    for (const char* name : {"d.wav", "e.wav", "f.wav"})
        Wave(wxString("more/") + name, 500);
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->SwitchToVirtualCD();
    ASSERT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
    CVirtualCD& disc = view->GetVirtualCD();

    using Stop = void (*)();
    // Each case queues a stop that arrives while the first file is being added; "added" is how
    // many tracks that call still adds.
    const struct
    {
        const char* name;
        Stop stop;
        int added;
    } stops[] = {
        // Comes in with the first file's events: nothing is added.
        {"the session's end", [] { CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd); }, 0},
        {"a plain quit", [] { CEventPump::StopRunningEarly(); }, 3},
    };
    for (const auto& stop : stops)
    {
        SCOPED_TRACE(stop.name);
        int before = disc.GetNumberOfTracks();
        // The stop runs only once the adding pumps events, so it lands in the middle of the add.
        wxTheApp->CallAfter(stop.stop);
        view->AddVirtualCDFiles(files);
        // A session end aborts with 0 new tracks, while a plain quit still lets all 3 be added
        // before the call returns.
        EXPECT_EQ(disc.GetNumberOfTracks() - before, stop.added) << "single files";
        before = disc.GetNumberOfTracks();
        wxTheApp->CallAfter(stop.stop);
        view->AddVirtualCDFolder(m_dir.File("more"));
        EXPECT_EQ(disc.GetNumberOfTracks() - before, stop.added) << "a folder";
        // In either case the pump is not left running afterwards.
        EXPECT_FALSE(CEventPump::IsRunning());
    }
}

TEST_F(CDPanel, DeletingKeepsThePlayingTrack)
{
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->SwitchToVirtualCD();
    ASSERT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
    view->AddVirtualCDFiles(Paths({Wave("1.wav", 3000), Wave("2.wav", 3000), Wave("3.wav", 3000)}));
    CVirtualCD& disc = view->GetVirtualCD();
    ASSERT_EQ(disc.GetNumberOfTracks(), 3);
    // Track 1 is playing; rows 0 and 1 are then selected for deletion.
    view->GetPlayer()->PlayTrack(1);
    ASSERT_TRUE(view->GetPlayer()->m_bPlaying);
    Select(view->GetCDPanel()->GetGrid(), {0, 1});
    view->DeleteMarkedTracks();
    ASSERT_EQ(disc.GetNumberOfTracks(), 2);
    EXPECT_EQ(CMisc::GetPureFileName(disc.GetFilename(0)), "2");
    // Only row 0 goes, so 2 tracks remain; the playing file "2" survives and becomes track 0.
    EXPECT_EQ(view->GetPlayer()->m_nCurrentTrack, 0);
}

TEST_F(CDPanel, EditedTitleOfAVirtualTrackGoesToTheTagAsAllowed)
{
    const wxString song = m_dir.File("song.mp3");
    ASSERT_TRUE(WriteTestFile(song, mp3test::MakeMp3(500)));
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->SwitchToVirtualCD();
    ASSERT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
    view->AddVirtualCDFiles(Paths({song, Wave("plain.wav", 500)}));
    CMainCDDlg* panel = view->GetCDPanel();
    CGridListCtrl* grid = panel->GetGrid();
    const int title = 1;

    // Never: the cell gets its old text back.
    CConfig::WriteGlobalRegistryKeyInt("EditMP3Tags", 2);
    // The cell is changed first, as an in-place edit would leave it, and then the handler is told.
    grid->SetItem(0, title, "Changed");
    panel->OnTrackTextEdited(0, title, "Changed");
    EXPECT_EQ(grid->GetItemText(0, title), "");

    // Always: the tag is written without a question.
    CConfig::WriteGlobalRegistryKeyInt("EditMP3Tags", 1);
    grid->SetItem(0, title, "Changed");
    panel->OnTrackTextEdited(0, title, "Changed");
    EXPECT_EQ(grid->GetItemText(0, title), "Changed");
    // A fresh virtual CD reads the title from the file itself, which shows that the tag was
    // written.
    CVirtualCD check;
    check.OpenVirtual();
    ASSERT_EQ(check.AddFile(song), 0);
    EXPECT_EQ(check.GetTitle(0), "Changed");

    // A WAV file has no tag: message 587, the old text again.
    grid->SetItem(1, title, "Nope");
    wxString message;
    wxTEST_DIALOG(panel->OnTrackTextEdited(1, title, "Nope"), CExpectBox(wxID_OK, &message));
    // The message names the file that has no tag.
    EXPECT_TRUE(message.Contains("plain.wav"));
    EXPECT_EQ(grid->GetItemText(1, title), "");
}

namespace
{
// Notes that the lyrics dialog was run and cancels it.
class CExpectLyrics : public wxExpectModalBase<CLyricsDlg, CExpectLyrics>
{
protected:
    // Cancelling leaves nothing to check beyond the dialog having appeared.
    int OnInvoked(CLyricsDlg*) const override { return wxID_CANCEL; }
};
} // namespace

TEST_F(CDPanel, LyricsCellOpensTheLyricsOfItsTrack)
{
    // Three columns with the lyrics field last, so column 2 holds the lyrics cell.
    m_config.m_ShowFieldsCD = CFieldList(CUIntArray{103, 101, 109});
    CMelvoraView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CMainCDDlg* panel = view->GetCDPanel();
    ASSERT_EQ(panel->GetGrid()->GetColumnCount(), 3);
    // A click on row 1's lyrics cell must open the lyrics dialog.
    wxTEST_DIALOG(panel->OnCellClicked(1, 2), CExpectLyrics());
    // Other cells open nothing (an unexpected dialog would fail the test).
    panel->OnCellClicked(1, 1);
}

}  // namespace MEL_FILE_LOCAL
