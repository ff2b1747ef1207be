#include "shell/MainFrame.h"
#include "CD.h"
#include "Config.h"
#include "JackoraFrame.h"
#include "MessageBoxes.h"
#include "FileReplacements.h"
#include "PlugInManager.h"
#include "PrinterSetupDlg.h"
#include "TempDir.h"
#include "player/SignalWnd.h"
#include "shell/ActiveView.h"
#include "shell/MainMenus.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/options/OptionsSheet.h"
#include "ui/CommandIds.h"
#include "ui/ClosesAfterPumps.h"
#include "ui/CommonCheckDlg.h"
#include "ui/ModalDialogs.h"
#include "ui/SoundFile.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// Answers the close notice with a button.
class CExpectCloseNotice : public wxExpectModalBase<CCommonCheckDlg, CExpectCloseNotice>
{
public:
    explicit CExpectCloseNotice(int button) : m_button(button) {}

protected:
    int OnInvoked(CCommonCheckDlg*) const override { return m_button; }

private:
    int m_button;
};

class MainFrameTest : public testing::Test
{
protected:
    MainFrameTest()
    {
        m_app.config = &m_config;
        m_manager = new wxDocManager;
        m_manager->SetMaxDocsOpen(10);
        new wxDocTemplate(m_manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        SMainFrameHost host;
        host.config = &m_config;
        host.plugIns = &m_plugIns;
        host.updateCheckBusy = &m_busy;
        host.openDocument = [this](const wxString& path) { return m_manager->CreateDocument(path, wxDOC_SILENT); };
        m_frame = new CMainFrame(m_manager, "Melvora 2001", host);
        m_frameAlive = m_frame;
        m_app.mainWindow = m_frame;
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    ~MainFrameTest() override
    {
        m_manager->CloseDocuments(true);
        if (m_frameAlive)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete m_manager;
    }

    void SetTools(int count, const wxString& command = "true", const wxString& folder = wxString())
    {
        m_config.m_ToolCount = count;
        for (int i = 0; i < count; ++i)
            m_config.m_Tools[static_cast<size_t>(i)] = {command, wxString::Format("Tool %d", i + 1), folder};
    }

    wxString OpenCatalog(const wxString& name)
    {
        const wxString path = m_dir.File(name);
        EXPECT_TRUE(WriteEmptyCatalog(path));
        EXPECT_NE(m_manager->CreateDocument(path, wxDOC_SILENT), nullptr);
        return path;
    }

    // The sample plug-in, read by the frame's host and switched on.
    void SwitchOnSamplePlugIn()
    {
        const wxString sample =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/plug-ins/levelbars.so";
        ASSERT_TRUE(wxCopyFile(sample, m_plugInDir.File("levelbars.so")));
        ASSERT_TRUE(m_plugIns.ReadPlugIns(m_plugInDir.Path()));
        ASSERT_EQ(m_plugIns.GetPlugInCount(), 1);
        ASSERT_TRUE(m_plugIns.SetActive(0, true));
    }

    // The modules remembered as switched on, for the next start.
    static wxString RememberedPlugIns()
    {
        reg::CRegistryKey key;
        return key.Open(CPlugInManager::kDefaultRegistryKey) ? key.QueryString("Active").value_or("") : wxString();
    }

    static wxMenu* Extras(wxMenuBar* bar)
    {
        return bar->GetMenu(bar->GetMenuCount() > 6 ? kExtrasPopupWithCatalog : kExtrasPopupWithoutCatalog);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CPlugInManager m_plugIns;
    std::atomic<bool> m_busy{false};
    CTempDir m_dir;
    CTempDir m_plugInDir;
    wxDocManager* m_manager = nullptr;
    CMainFrame* m_frame = nullptr;
    wxWeakRef<CMainFrame> m_frameAlive;
};
} // namespace

TEST_F(MainFrameTest, StartsWithTheMenuWithoutCatalogToolbarsAndStatusPanes)
{
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(2), "&Extras");
    EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 6);
    wxStatusBar* status = m_frame->GetStatusBar();
    const wxString clock = status->GetStatusText(5);
    EXPECT_FALSE(clock.empty());
    wxRect pane;
    ASSERT_TRUE(status->GetFieldRect(5, pane));
    EXPECT_GE(pane.width, status->GetTextExtent(clock).x) << clock << " " << status->GetStatusWidth(5);
    EXPECT_TRUE(m_frame->GetAuiManager().GetPane("Standard").IsShown());
    EXPECT_TRUE(m_frame->GetAuiManager().GetPane("VirtualCD").IsShown());
    ASSERT_NE(m_frame->GetDriveCombo(), nullptr);
    EXPECT_GE(m_frame->GetDriveCombo()->GetCount(), 1u);
    EXPECT_EQ(GetActiveCDView(), nullptr);
    EXPECT_EQ(GetActiveCatalogDoc(), nullptr);
    // The prompt of an entry is its command's string.
    EXPECT_EQ(bar->FindItem(ID_OPTIONS)->GetHelp(), "Change the options of the program.");
}

// The toolbar's drive list: each drive once, in the order of the drive
// numbers, and the virtual CD once as the last entry.
TEST_F(MainFrameTest, TheDriveListShowsEachDriveOnceAndTheVirtualCDLast)
{
    wxSetEnv("MELVORA_CD_DEVICES", "/dev/sr0:/dev/sr1");
    SMainFrameHost host;
    host.config = &m_config;
    host.plugIns = &m_plugIns;
    host.updateCheckBusy = &m_busy;
    auto* frame = new CMainFrame(m_manager, "Melvora 2001", host);
    wxUnsetEnv("MELVORA_CD_DEVICES");
    wxComboBox* combo = frame->GetDriveCombo();
    ASSERT_NE(combo, nullptr);
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < combo->GetCount(); ++i)
        entries.push_back(combo->GetString(i));
    EXPECT_EQ(entries, (std::vector<wxString>{get_string(339) + " 1 (/dev/sr0)", get_string(339) + " 2 (/dev/sr1)",
                                              get_string(564)}));
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->SetTopWindow(m_frame);
}

// The clock pane follows the time every second, also once a catalog's view
// is active (the frame hands its events to the view first).
TEST_F(MainFrameTest, TheClockPaneFollowsTheTimeEverySecond)
{
    wxDateTime now(15, wxDateTime::Dec, 2026, 10, 15, 0);
    m_frame->SetClock([&now] { return now; });
    wxStatusBar* status = m_frame->GetStatusBar();
    auto tick = [&]
    {
        m_frame->GetClockTimer().Notify();
        return status->GetStatusText(5);
    };
    EXPECT_TRUE(tick().Contains("15")) << tick();
    now += wxTimeSpan::Minutes(1);
    EXPECT_TRUE(tick().Contains("16")) << tick();

    OpenCatalog("Musik.mvk");
    ASSERT_NE(GetActiveCDView(), nullptr);
    now += wxTimeSpan::Minutes(31);
    EXPECT_TRUE(tick().Contains("47")) << tick();
    EXPECT_TRUE(m_frame->GetClockTimer().IsRunning());
}

TEST_F(MainFrameTest, ToolsAreListedOnceAfterCustomize)
{
    SetTools(6);
    m_frame->RebuildToolsMenu();
    m_frame->RebuildToolsMenu();
    wxMenu* extras = Extras(m_frame->GetMenuBar());
    ASSERT_EQ(extras->GetMenuItemCount(), 2u + 1u + 6u);
    EXPECT_TRUE(extras->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(extras->FindItemByPosition(3)->GetItemLabelText(), "Tool 1");
    EXPECT_EQ(extras->FindItemByPosition(8)->GetId(), ID_TOOL_FIRST + 5);

    SetTools(20);
    m_frame->RebuildToolsMenu();
    ASSERT_EQ(extras->GetMenuItemCount(), 2u + 1u + 20u);
    EXPECT_EQ(extras->FindItemByPosition(22)->GetId(), ID_TOOL_FIRST + 19);

    SetTools(0);
    m_frame->RebuildToolsMenu();
    EXPECT_EQ(extras->GetMenuItemCount(), 2u);
}

TEST_F(MainFrameTest, ACatalogWindowCarriesTheCatalogMenu)
{
    SetTools(2);
    const wxString path = OpenCatalog("Musik.mvk");
    CMelvoraView* view = GetActiveCDView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(GetActiveCatalogDoc(), nullptr);
    EXPECT_EQ(GetActiveCatalogDoc()->GetFilename(), path);
    wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuCount(), 8u);
    wxMenu* extras = Extras(bar);
    ASSERT_EQ(extras->GetMenuItemCount(), size_t(kFirstToolWithCatalog) + 3u);
    EXPECT_EQ(extras->FindItemByPosition(kFirstToolWithCatalog + 2)->GetId(), ID_TOOL_FIRST + 1);

    // Its prompts show in the main window's status bar.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ID_FIND_CD);
    highlight.SetEventObject(view->GetFrame());
    view->GetFrame()->ProcessWindowEvent(highlight);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Find CDs in the catalog.");
}

// The catalog's menu bar stands in the main window as soon as the catalog
// has opened, not from the next idle time on: a menu opened meanwhile from
// the main window's own bar closed under the user's keys.
TEST_F(MainFrameTest, TheCatalogsMenuBarShowsAsSoonAsTheCatalogOpens)
{
    OpenCatalog("Musik.mvk");
    CMelvoraView* view = GetActiveCDView();
    ASSERT_NE(view, nullptr);
    wxMenuBar* catalogBar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    ASSERT_NE(catalogBar, nullptr);
    EXPECT_TRUE(catalogBar->IsShown());
    EXPECT_FALSE(m_frame->GetMenuBar()->IsShown());
}

TEST_F(MainFrameTest, RecentCatalogsStandInPlaceOfThePlaceholder)
{
    auto fileMenuIds = [this]
    {
        std::vector<int> ids;
        wxMenu* file = m_frame->GetMenuBar()->GetMenu(0);
        for (size_t i = 0; i < file->GetMenuItemCount(); ++i)
            ids.push_back(file->FindItemByPosition(i)->GetId());
        return ids;
    };
    m_frame->RebuildRecentFiles();
    const std::vector<int> empty = fileMenuIds();
    ASSERT_EQ(empty.size(), 10u);
    EXPECT_EQ(empty[7], ID_FILE_MRU_FILE1);
    EXPECT_FALSE(m_frame->GetMenuBar()->FindItem(ID_FILE_MRU_FILE1)->IsEnabled());

    m_manager->GetFileHistory()->AddFileToHistory("/tmp/a.mvk");
    m_manager->GetFileHistory()->AddFileToHistory("/tmp/b & c.mvk");
    m_frame->RebuildRecentFiles();
    const wxMenuItem* first = m_frame->GetMenuBar()->FindItem(wxID_FILE1);
    m_frame->RebuildRecentFiles();
    // GTK keeps the height of a menu changed while it opens and scrolls it.
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(wxID_FILE1), first) << "an unchanged list is left alone";
    const std::vector<int> two = fileMenuIds();
    ASSERT_EQ(two.size(), 11u);
    EXPECT_EQ(two[6], wxID_SEPARATOR);
    EXPECT_EQ(two[7], wxID_FILE1);
    EXPECT_EQ(two[8], wxID_FILE2);
    EXPECT_EQ(two[9], wxID_SEPARATOR);
    EXPECT_EQ(two[10], ID_APP_EXIT);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(wxID_FILE1)->GetItemLabelText(), "1 /tmp/b & c.mvk");
}

// Cancels the options sheet, keeping the page it opened on.
class CExpectOptionsSheet : public wxExpectModalBase<COptionsSheet, CExpectOptionsSheet>
{
public:
    explicit CExpectOptionsSheet(int* page) : m_page(page) {}

protected:
    int OnInvoked(COptionsSheet* sheet) const override
    {
        *m_page = sheet->GetBookCtrl()->GetSelection();
        return wxID_CANCEL;
    }

private:
    int* m_page;
};

TEST_F(MainFrameTest, TheOptionsCommandOpensTheSheetOnItsFirstPage)
{
    int page = -1;
    wxCommandEvent command(wxEVT_MENU, ID_OPTIONS);
    wxTEST_DIALOG(m_frame->ProcessWindowEvent(command), CExpectOptionsSheet(&page));
    EXPECT_EQ(page, COptionsSheet::kCDPlayerPage);
}

// Druckereinrichtung is the printer setup, not a command still to come.
TEST_F(MainFrameTest, ThePrinterSetupCommandOpensTheSetup)
{
    wxCommandEvent command(wxEVT_MENU, ID_FILE_PRINT_SETUP);
    wxTEST_DIALOG(m_frame->ProcessWindowEvent(command), wxExpectDismissableModal<CPrinterSetupDlg>(wxID_CANCEL));
}

TEST_F(MainFrameTest, CommandsStillToComeSaySoPlainly)
{
    for (int id : {int(ID_STATISTICS), int(ID_HELP_CONTENTS), int(ID_PLAY)})
    {
        wxString message;
        wxCommandEvent command(wxEVT_MENU, id);
        wxTEST_DIALOG(m_frame->ProcessWindowEvent(command), CExpectBox(wxID_OK, &message));
        EXPECT_EQ(message, CStringTable::Get(39990, false)) << id;
    }
    // The application's own commands still reach it.
    int handled = 0;
    auto handler = [&handled](wxCommandEvent&) { ++handled; };
    wxTheApp->Bind(wxEVT_MENU, handler, ID_FILE_NEW);
    wxCommandEvent command(wxEVT_MENU, ID_FILE_NEW);
    m_frame->ProcessWindowEvent(command);
    wxTheApp->Unbind(wxEVT_MENU, handler, ID_FILE_NEW);
    EXPECT_EQ(handled, 1);
}

TEST_F(MainFrameTest, ToolsStartWithoutAShellAndTheCatalogAsOneArgument)
{
    const wxString catalog = OpenCatalog("My Catalog.mvk");
    SetTools(1, "cp %1 copied.mvk", m_dir.Path());
    ASSERT_TRUE(m_frame->StartTool(0));
    wxStopWatch watch;
    while (!wxFileExists(m_dir.File("copied.mvk")) && watch.Time() < 10000)
        wxMilliSleep(20);
    EXPECT_TRUE(wxFileExists(m_dir.File("copied.mvk")));

    SetTools(1, "\"" + m_dir.File("no such program") + "\" %1");
    wxString message;
    bool started = true;
    wxTEST_DIALOG(started = m_frame->StartTool(0), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(started);
    EXPECT_EQ(message, "The application '\"" + m_dir.File("no such program") +
                           "\" %1' could not be started. Check the path statement. Error code: 2");
}

TEST_F(MainFrameTest, ClosingKeepsThePlacementUnlessCancelled)
{
    CConfig::WriteGlobalRegistryKeyString("MainToolbarState", "untouched");
    OpenCatalog("Musik.mvk");
    m_config.m_OnExit = 1;
    bool closing = true;
    wxTEST_DIALOG(closing = m_frame->PrepareClose(), CExpectCloseNotice(wxID_CANCEL));
    EXPECT_FALSE(closing);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("MainToolbarState", ""), "untouched");

    wxTEST_DIALOG(closing = m_frame->PrepareClose(), CExpectCloseNotice(wxID_OK));
    EXPECT_TRUE(closing);
    EXPECT_TRUE(CConfig::ReadGlobalRegistryKeyString("MainToolbarState", "").Contains("Standard"));
    unsigned char placement[44] = {};
    ASSERT_TRUE(CConfig::ReadGlobalRegistryKeyBinary("MainWindow", "", placement, 44));
    EXPECT_EQ(placement[0], 44);
}

// The floating windows (oscilloscope, meters, volume) reach into the frame
// and the documents as they close: they go while both are still there.
TEST_F(MainFrameTest, ClosingEndsTheFloatingWindowsWhileTheFrameStillStands)
{
    OpenCatalog("Musik.mvk");
    auto ownerTold = std::make_shared<bool>(false);
    auto documentsAtDeletion = std::make_shared<size_t>(0);
    auto* meter = new CSignalWnd(nullptr, [ownerTold] { *ownerTold = true; });
    ASSERT_TRUE(meter->Create(m_frame));
    wxWeakRef<wxTopLevelWindow> floating(meter);
    wxDocManager* manager = m_manager;
    meter->Bind(wxEVT_DESTROY,
                [documentsAtDeletion, manager](wxWindowDestroyEvent& event)
                {
                    *documentsAtDeletion = manager->GetDocumentsVector().size();
                    event.Skip();
                });
    EXPECT_TRUE(m_frame->Close(true));
    EXPECT_FALSE(floating) << "deleted before the frame";
    EXPECT_EQ(*documentsAtDeletion, 1u) << "while the documents were open";
    EXPECT_TRUE(*ownerTold);
}

TEST_F(MainFrameTest, ClosingEndsTheCoverEditorsWhichMayKeepTheirChanges)
{
    OpenCatalog("Musik.mvk");
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->GetDocumentsVector().front());
    ASSERT_NE(doc, nullptr);
    CCD cd(&doc->m_DataBase);
    wxWeakRef<CJackoraFrame> editor(CJackoraFrame::OpenCoverEditor(&cd, &doc->m_DataBase));
    ASSERT_TRUE(editor);
    editor->SetModified();

    bool closed = true;
    wxTEST_DIALOG(closed = m_frame->Close(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_FALSE(closed) << "the layout's changes keep the program";
    EXPECT_TRUE(editor);
    EXPECT_FALSE(m_frame->IsBeingDeleted());

    wxTEST_DIALOG(closed = m_frame->Close(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(editor) << "deleted before the frame, while the catalog stands";
}

// Answers the close notice after running what came while it was asked.
class CCloseNoticeMeanwhile : public wxExpectModalBase<CCommonCheckDlg, CCloseNoticeMeanwhile>
{
public:
    CCloseNoticeMeanwhile(int button, std::function<void()> meanwhile)
        : m_button(button), m_meanwhile(std::move(meanwhile))
    {
    }

protected:
    int OnInvoked(CCommonCheckDlg*) const override
    {
        m_meanwhile();
        return m_button;
    }

private:
    int m_button;
    std::function<void()> m_meanwhile;
};

// The close runs once: a second close while the first asks (a second click,
// a quit from outside) or after it has run does nothing, and commands that
// come once it has begun open nothing. A refused close lets the next one
// run in full.
TEST_F(MainFrameTest, TheCloseRunsOnceWhateverElseComes)
{
    OpenCatalog("Musik.mvk");
    m_config.m_OnExit = 1;
    int asked = 0;
    bool closed = true;
    wxTEST_DIALOG(closed = m_frame->Close(), CCloseNoticeMeanwhile(wxID_CANCEL, [&] { ++asked; }));
    EXPECT_FALSE(closed);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u) << "the refused close closed the catalog";

    bool secondClosed = true;
    auto meanwhile = [&]
    {
        ++asked;
        secondClosed = m_frame->Close();
        // Not run, so no box of its own: one would fail the test as a
        // dialog nobody expected.
        wxCommandEvent command(wxEVT_MENU, ID_STATISTICS);
        m_frame->ProcessWindowEvent(command);
    };
    wxTEST_DIALOG(closed = m_frame->Close(), CCloseNoticeMeanwhile(wxID_OK, meanwhile));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(secondClosed);
    EXPECT_EQ(asked, 2) << "the second close asked again";
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    ASSERT_TRUE(wxPendingDelete.Member(m_frame));

    // After the close: neither a close nor a forced one runs it again.
    EXPECT_FALSE(m_frame->Close());
    m_frame->Close(true);
    wxCommandEvent command(wxEVT_MENU, ID_STATISTICS);
    m_frame->ProcessWindowEvent(command);
    EXPECT_EQ(asked, 2);
}

// A close refused by a catalog (its archive work still runs) asks before
// anything acts: the plug-ins, the floating windows and the catalog stay,
// and the next close remembers the plug-ins switched on.
TEST_F(MainFrameTest, ARefusedCloseLeavesTheProgramWhole)
{
    SwitchOnSamplePlugIn();
    OpenCatalog("Musik.mvk");
    auto* view = dynamic_cast<CMelvoraView*>(m_manager->GetDocumentsVector().front()->GetFirstView());
    ASSERT_NE(view, nullptr);
    auto* meter = new CSignalWnd(nullptr, [] {});
    ASSERT_TRUE(meter->Create(m_frame));
    wxWeakRef<wxTopLevelWindow> floating(meter);

    view->m_bArchiveBusy = true;
    EXPECT_FALSE(m_frame->Close());
    EXPECT_TRUE(m_plugIns.IsActive(0)) << "the plug-ins were closed";
    EXPECT_TRUE(floating) << "the floating window was closed";
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u);

    view->m_bArchiveBusy = false;
    EXPECT_TRUE(m_frame->Close());
    EXPECT_EQ(m_plugIns.GetPlugInCount(), 0);
    EXPECT_TRUE(RememberedPlugIns().Contains("levelbars.so")) << RememberedPlugIns();
}

// The session asks whether it may end: Abbrechen in the exit question
// refuses; an agreed query writes the settings and what is switched on but
// keeps the plug-ins running for a session that goes on. The session's end
// (a forced close) asks nothing again; a user's close after a session that
// went on asks anew.
TEST_F(MainFrameTest, TheSessionsQueryAsksOnceAndKeepsThePlugInsRunning)
{
    SwitchOnSamplePlugIn();
    OpenCatalog("Musik.mvk");
    m_config.m_OnExit = 1;
    auto query = [this](int answer)
    {
        wxCloseEvent event(wxEVT_QUERY_END_SESSION);
        event.SetCanVeto(true);
        wxTEST_DIALOG(m_frame->OnQueryEndSession(event), CExpectCloseNotice(answer));
        return !event.GetVeto();
    };
    EXPECT_FALSE(query(wxID_CANCEL));
    EXPECT_TRUE(RememberedPlugIns().empty());

    EXPECT_TRUE(query(wxID_OK));
    EXPECT_TRUE(m_plugIns.IsActive(0)) << "the plug-ins went with a session that goes on";
    EXPECT_TRUE(RememberedPlugIns().Contains("levelbars.so")) << RememberedPlugIns();
    EXPECT_TRUE(CConfig::ReadGlobalRegistryKeyString("MainToolbarState", "").Contains("Standard"));

    // The session went on after all: the user's close asks again.
    bool closed = true;
    wxTEST_DIALOG(closed = m_frame->Close(), CExpectCloseNotice(wxID_CANCEL));
    EXPECT_FALSE(closed);

    EXPECT_TRUE(query(wxID_OK));
    int asked = 0;
    wxTEST_DIALOG(m_frame->Close(true), CCloseNoticeMeanwhile(wxID_OK, [&] { ++asked; }).Optional());
    EXPECT_EQ(asked, 0) << "the session's end asked the exit question again";
    EXPECT_EQ(m_plugIns.GetPlugInCount(), 0);
    EXPECT_TRUE(RememberedPlugIns().Contains("levelbars.so")) << RememberedPlugIns();
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

// The session ends while the options sheet runs on the stack of its command
// with the frame as its parent: the sheet ends first, and the frame goes
// only after its ShowModal has returned. Deleted from inside the sheet's
// loop, the frame deleted the sheet from under it.
TEST_F(MainFrameTest, TheSessionsEndDuringADialogEndsItFirst)
{
    WatchModalDialogs(); // as the program does
    CClosesAfterPumps closesAfterPumps;
    OpenCatalog("Musik.mvk");
    bool ended = false;
    wxTimer sessionEnds;
    sessionEnds.Bind(wxEVT_TIMER,
                     [&](wxTimerEvent&)
                     {
                         for (wxWindow* window : wxTopLevelWindows)
                             if (auto* sheet = dynamic_cast<COptionsSheet*>(window); sheet && sheet->IsModal())
                             {
                                 sessionEnds.Stop();
                                 ended = true;
                                 m_frame->Close(true);
                                 return;
                             }
                     });
    sessionEnds.Start(20);
    // A sheet left open ends as aborted, so that a fault fails.
    wxTimer failSafe;
    failSafe.Bind(wxEVT_TIMER,
                  [](wxTimerEvent&)
                  {
                      for (wxWindow* window : wxTopLevelWindows)
                          if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                              dialog->EndModal(wxID_ABORT);
                  });
    failSafe.StartOnce(10000);
    EXPECT_EQ(m_frame->RunOptionsSheet(0), wxID_CANCEL);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(m_frameAlive) << "the frame went while its sheet ran";
    EXPECT_FALSE(m_frame->IsBeingDeleted() || wxPendingDelete.Member(m_frame)) << "closed inside the sheet";

    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (!m_frameAlive || wxPendingDelete.Member(m_frame))
                       loop.Exit();
               });
    check.Start(10);
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
    giveUp.StartOnce(10000);
    loop.Run();
    EXPECT_TRUE(!m_frameAlive || wxPendingDelete.Member(m_frame)) << "the session's end never closed the frame";
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

// The close's values (settings, toolbars, placement, open windows, plug-ins,
// the catalog's view) reach the settings file in one write.
TEST_F(MainFrameTest, TheCloseWritesTheSettingsFileOnce)
{
    SwitchOnSamplePlugIn();
    OpenCatalog("Musik.mvk");
    CConfig::WriteGlobalRegistryKeyInt("ShowVolumeWnd", 1); // the file exists
    CFileReplacements replaced(reg::GetStoreFile());
    ASSERT_TRUE(replaced.IsWatching());
    EXPECT_TRUE(m_frame->Close());
    EXPECT_EQ(replaced.Count(), 1);
    EXPECT_TRUE(RememberedPlugIns().Contains("levelbars.so"));
}

TEST_F(MainFrameTest, ADoubleClickOnTheSoundFilePaneStopsTheSoundFile)
{
    audio::test::CDiskOutput output(m_dir.File("out.raw"));
    ASSERT_TRUE(WriteTestFile(m_dir.File("tone.wav"), audio::test::MakeWave16(audio::test::MakeRamp(5 * 44100))));
    ASSERT_TRUE(PlaySoundFile(m_dir.File("tone.wav"), false));
    wxStopWatch watch;
    while (!IsSoundFilePlaying() && watch.Time() < 10000)
        wxMilliSleep(10);
    ASSERT_TRUE(IsSoundFilePlaying());

    wxStatusBar* bar = m_frame->GetStatusBar();
    wxRect check, sound;
    ASSERT_TRUE(bar->GetFieldRect(2, check));
    ASSERT_TRUE(bar->GetFieldRect(1, sound));
    wxMouseEvent elsewhere(wxEVT_LEFT_DCLICK);
    elsewhere.SetPosition(check.GetPosition() + wxPoint(3, 3));
    elsewhere.SetEventObject(bar);
    bar->ProcessWindowEvent(elsewhere);
    EXPECT_TRUE(IsSoundFilePlaying());

    wxMouseEvent onPane(wxEVT_LEFT_DCLICK);
    onPane.SetPosition(sound.GetPosition() + wxPoint(3, 3));
    onPane.SetEventObject(bar);
    bar->ProcessWindowEvent(onPane);
    EXPECT_FALSE(IsSoundFilePlaying());
    StopSoundFile();
}

TEST_F(MainFrameTest, TheToolbarLayoutComesBack)
{
    m_frame->GetAuiManager().GetPane("VirtualCD").Hide();
    m_frame->GetAuiManager().Update();
    ASSERT_TRUE(m_frame->PrepareClose());

    SMainFrameHost host;
    host.config = &m_config;
    auto* second = new CMainFrame(m_manager, "Melvora 2001", host);
    EXPECT_FALSE(second->GetAuiManager().GetPane("VirtualCD").IsShown());
    EXPECT_TRUE(second->GetAuiManager().GetPane("Standard").IsShown());
    second->Destroy();
}

TEST_F(MainFrameTest, PlayerCommandsOfTheFrameGoToTheActiveView)
{
    OpenCatalog("Musik.mvk");
    CMelvoraView* view = GetActiveCDView();
    ASSERT_NE(view, nullptr);
    std::vector<int> commands;
    auto onCommand = [&commands](wxCommandEvent& event) { commands.push_back(event.GetId()); };
    view->Bind(wxEVT_MENU, onCommand, ID_STOP);
    view->Bind(wxEVT_MENU, onCommand, ID_EJECT);
    std::vector<std::pair<int, long>> choices;
    view->Bind(
        wxEVT_COMBOBOX,
        [&choices](wxCommandEvent& event) { choices.emplace_back(event.GetInt(), event.GetExtraLong()); }, ID_DRIVE);

    // The exit settings: 2 stops, 3 ejects, 1 asks.
    m_config.m_OnExit = 2;
    EXPECT_TRUE(m_frame->PrepareClose());
    m_config.m_OnExit = 3;
    EXPECT_TRUE(m_frame->PrepareClose());
    m_config.m_OnExit = 1;
    wxTEST_DIALOG(m_frame->PrepareClose(), CExpectCloseNotice(CCommonCheckDlg::kStopAndExit));
    EXPECT_EQ(commands, (std::vector<int>{ID_STOP, ID_EJECT, ID_STOP}));

    // The drive combo: the last entry is the virtual CD.
    wxComboBox* combo = m_frame->GetDriveCombo();
    const int last = static_cast<int>(combo->GetCount()) - 1;
    for (int entry : {0, last})
    {
        wxCommandEvent chosen(wxEVT_COMBOBOX, ID_DRIVE);
        chosen.SetInt(entry);
        chosen.SetEventObject(combo);
        combo->ProcessWindowEvent(chosen);
    }
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0], std::make_pair(0, last == 0 ? 1L : 0L));
    EXPECT_EQ(choices[1], std::make_pair(last, 1L));
}

}  // namespace MEL_FILE_LOCAL
