/*
 * Drives the main frame's modal sheets and its shortcut table through wxTEST_DIALOG expectation
 * classes that click buttons and tick boxes inside a sheet, then checks the frame's menus, the
 * config, the tray icon and the settings store. The fixture builds a document manager with the
 * catalog template and a shown CMainFrame wired to one config and plug-in manager. Its destructor
 * closes the documents, destroys the frame and lets idle processing delete it before the manager
 * goes, then removes the shortcut file. WaitUntil pumps events until the player has found the disc
 * image.
 */
#include "Config.h"
#include "DiscImageFixture.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "shell/AutoPlay.h"
#include "shell/MainCDDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainGridListCtrl.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/customize/AddTool.h"
#include "shell/customize/CustomTools.h"
#include "shell/customize/CustomTrackInfos.h"
#include "shell/customize/CustomizeSheet.h"
#include "shell/options/OptMisc.h"
#include "shell/options/OptSymbol.h"
#include "shell/options/OptionsSheet.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>

namespace MEL_FILE_LOCAL {

namespace
{
// Adds a tool on the tools page and confirms the sheet.
class CExpectToolAdded : public wxExpectModalBase<CCustomizeSheet, CExpectToolAdded>
{
public:
    // OnInvoked is const and can return only the button, so the page the sheet opened on is
    // written through this pointer into the test.
    explicit CExpectToolAdded(int* firstPage) : m_firstPage(firstPage) {}

protected:
    int OnInvoked(CCustomizeSheet* sheet) const override
    {
        *m_firstPage = sheet->GetBookCtrl()->GetSelection();
        CCustomTools* page = sheet->GetToolsPage();
        // The click goes through the button's own event handling. The New button opens CAddTool
        // modally, so the nested wxTEST_DIALOG must wrap the click for its expectation to answer
        // that dialog.
        wxCommandEvent click(wxEVT_BUTTON, CCustomTools::kNew);
        click.SetEventObject(page->FindWindow(CCustomTools::kNew));
        wxTEST_DIALOG(page->FindWindow(CCustomTools::kNew)->ProcessWindowEvent(click), CExpectCommand());
        return wxID_OK;
    }

private:
    class CExpectCommand : public wxExpectModalBase<CAddTool, CExpectCommand>
    {
    protected:
        int OnInvoked(CAddTool* dialog) const override
        {
            // ChangeValue fills the command without sending a text event. Only the command is
            // given, and the test then finds the tool in the menu labelled "true".
            wxStaticCast(dialog->FindWindow(CAddTool::kCommand), wxTextCtrl)->ChangeValue("/usr/bin/true %1");
            return wxID_OK;
        }
    };
    int* m_firstPage;
};

// Shows the BPM after the title on the track-field page and confirms.
class CExpectBpmShown : public wxExpectModalBase<CCustomizeSheet, CExpectBpmShown>
{
protected:
    int OnInvoked(CCustomizeSheet* sheet) const override
    {
        CCustomTrackInfos* page = sheet->GetTrackInfosPage();
        // The customize command sent to the view must open the sheet on the track-info page, not
        // on its first page.
        EXPECT_EQ(sheet->GetBookCtrl()->GetCurrentPage(), page);
        auto* available = wxStaticCast(page->FindWindow(CCustomTrackInfos::kAvailable), wxListBox);
        // Selecting BPM in the available list and pressing Add appends it to the shown fields; the
        // test then expects id 104 after the three ids already shown.
        available->SetSelection(available->FindString("BPM"));
        wxCommandEvent add(wxEVT_BUTTON, CCustomTrackInfos::kAdd);
        add.SetEventObject(page->FindWindow(CCustomTrackInfos::kAdd));
        page->FindWindow(CCustomTrackInfos::kAdd)->ProcessWindowEvent(add);
        return wxID_OK;
    }
};

// Ticks AutoPlay and the tray icon in the options sheet, then ends it.
class CExpectAutoPlayAndTray : public wxExpectModalBase<COptionsSheet, CExpectAutoPlayAndTray>
{
public:
    explicit CExpectAutoPlayAndTray(int button) : m_button(button) {}

protected:
    int OnInvoked(COptionsSheet* sheet) const override
    {
        // Each pair is a page index and the checkbox id on that page; the ints keep the two enum
        // types in one pair type.
        for (auto [page, box] : {std::pair{int(COptionsSheet::kMiscPage), int(COptMisc::kAutoPlay)},
                                 std::pair{int(COptionsSheet::kSymbolPage), int(COptSymbol::kInTaskbar)}})
        {
            // ChangeSelection sends no page-changed event, so the test sends one itself, as a
            // user's click on the tab would.
            sheet->GetBookCtrl()->ChangeSelection(static_cast<size_t>(page));
            wxBookCtrlEvent opened(wxEVT_BOOKCTRL_PAGE_CHANGED, sheet->GetBookCtrl()->GetId(), page);
            sheet->GetBookCtrl()->ProcessWindowEvent(opened);
            auto* check = wxStaticCast(sheet->GetOptionsPage(page)->FindWindow(box), wxCheckBox);
            // SetValue alone sends no checkbox event, so the page learns of the tick only through
            // the event built below with its int set to 1.
            check->SetValue(true);
            wxCommandEvent ticked(wxEVT_CHECKBOX, box);
            ticked.SetInt(1);
            ticked.SetEventObject(check);
            check->ProcessWindowEvent(ticked);
        }
        // The ticks are made either way; only this button decides whether they take effect.
        return m_button;
    }

private:
    int m_button;
};

bool WaitUntil(const std::function<bool()>& condition)
{
    // The deadline is 20 seconds; past it the function returns false instead of waiting on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // wxYield lets pending events and timers run between checks, and the 2 ms sleep keeps the
        // loop from spinning at full speed.
        wxYield();
        wxMilliSleep(2);
    }
    return true;
}

class FrameSheetsTest : public testing::Test
{
protected:
    FrameSheetsTest()
    {
        // The test app and the frame's host share the one m_config, so tests can set values before
        // a command and read them back after it.
        m_app.config = &m_config;
        m_manager = new wxDocManager;
        // The template registers itself with the manager, which owns it; the pointer is not kept.
        new wxDocTemplate(m_manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        SMainFrameHost host;
        host.config = &m_config;
        host.plugIns = &m_plugIns;
        m_frame = new CMainFrame(m_manager, "Melvora 2001", host);
        m_app.mainWindow = m_frame;
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    ~FrameSheetsTest() override
    {
        // Order matters: documents close while the frame stands, ProcessIdle carries out the
        // frame's delayed deletion, and only then is the manager deleted.
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete m_manager;
        // Removing the shortcut file lets the next test start with no keys of the user's, as the
        // first shortcut test expects.
        wxRemoveFile(CShortcutTable::DefaultFile());
    }

    CShellTestApp m_app;
    CConfig m_config;
    CPlugInManager m_plugIns;
    CTempDir m_dir;
    wxDocManager* m_manager = nullptr;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(FrameSheetsTest, TheUsersKeysComeBackAtTheNextStart)
{
    // With no file, loading fails and the frame keeps the default keys, one entry per
    // MainAccelerators element.
    EXPECT_FALSE(m_frame->LoadShortcutTable());
    EXPECT_EQ(m_frame->GetShortcuts().GetCount(), static_cast<int>(MainAccelerators().size()));

    CShortcutTable table;
    // Removing the first key of ID_FILE_OPEN leaves its menu label with no key text after the tab.
    table.RemoveAt(table.EntriesOf(ID_FILE_OPEN).front());
    table.AssignKey(wxACCEL_CTRL, 'K', ID_OPTIONS);
    ASSERT_TRUE(table.Save(CShortcutTable::DefaultFile()));
    ASSERT_TRUE(m_frame->LoadShortcutTable());
    EXPECT_EQ(m_frame->GetShortcuts().EntriesOf(ID_OPTIONS).size(), 1u);
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_EQ(bar->FindItem(ID_OPTIONS)->GetItemLabel(), "&Optionen...\tCtrl+K");
    EXPECT_EQ(bar->FindItem(ID_FILE_OPEN)->GetItemLabel(), wxString::FromUTF8("Katalog ö&ffnen..."));

    // A catalog's window opened later shows the same keys.
    const wxString path = m_dir.File("Keys.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    ASSERT_NE(m_manager->CreateDocument(path, wxDOC_SILENT), nullptr);
    // CreateCatalogMenuBar returns a new bar owned by the caller, hence the delete below.
    wxMenuBar* catalogBar = m_frame->CreateCatalogMenuBar();
    EXPECT_EQ(catalogBar->FindItem(ID_OPTIONS)->GetItemLabel(), "&Optionen...\tCtrl+K");
    EXPECT_EQ(catalogBar->FindItem(ID_PLAY)->GetItemLabel(), "&Play\tShift+F2");
    delete catalogBar;
}

TEST_F(FrameSheetsTest, ToolsAddedInTheSheetAppearInTheExtrasMenu)
{
    int firstPage = -1;
    wxCommandEvent command(wxEVT_MENU, ID_CUSTOMIZE);
    wxTEST_DIALOG(m_frame->ProcessWindowEvent(command), CExpectToolAdded(&firstPage));
    EXPECT_EQ(firstPage, 0);
    ASSERT_EQ(m_config.m_ToolCount, 1);
    wxMenuItem* tool = m_frame->GetMenuBar()->FindItem(ID_TOOL_FIRST);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetItemLabelText(), "true");
    // Confirming writes the settings.
    CConfig stored;
    stored.ReadRegistry();
    EXPECT_EQ(stored.m_ToolCount, 1);
    EXPECT_EQ(stored.m_Tools[0].Command, "/usr/bin/true %1");
}

TEST_F(FrameSheetsTest, TheTrackFieldPageChangesTheGridsColumns)
{
    // Drive 0 is the disc image named in MELVORA_CD_DEVICES, and SDL's disk audio writes to a
    // file; ids 103, 101 and 102 give the grid three columns.
    m_config.m_CDDevice = 0;
    m_config.m_ShowFieldsCD = CFieldList(CUIntArray{103, 101, 102});
    wxSetEnv("SDL_DISKAUDIOFILE", m_dir.File("out.raw"));
    wxSetEnv("MELVORA_CD_DEVICES", WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(2), SDiscTrack::Audio(3)}));
    const wxString path = m_dir.File("Grid.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
    auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
    ASSERT_NE(view, nullptr);
    // The player finds the disc only after events have run, so the test waits for m_bCDPresent.
    ASSERT_TRUE(WaitUntil([&] { return view->GetPlayer()->m_bCDPresent; }));
    CGridListCtrl* grid = view->GetCDPanel()->GetGrid();
    ASSERT_EQ(grid->GetColumnCount(), 3);

    wxCommandEvent command(wxEVT_MENU, ID_CUSTOMIZE_TITLE);
    wxTEST_DIALOG(view->ProcessEventLocally(command), CExpectBpmShown());
    // BPM's id 104 is appended after the fields already shown, and the grid gains a fourth column
    // headed BPM.
    EXPECT_EQ(m_config.m_ShowFieldsCD.GetIds(), (CUIntArray{103, 101, 102, 104}));
    ASSERT_EQ(grid->GetColumnCount(), 4);
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(grid->GetColumn(3, header));
    EXPECT_EQ(header.GetText(), "BPM");
    // Documents close before the device variable is unset.
    m_manager->CloseDocuments(true);
    wxUnsetEnv("MELVORA_CD_DEVICES");
}

TEST_F(FrameSheetsTest, OptionsRegisterAutoPlayAndShowTheTrayIconOnlyOnOk)
{
    m_config.m_AutoPlay = 0;
    m_config.m_SymbolInTaskbar = 0;
    // The run starts with both settings off and no AutoPlay registration.
    ASSERT_FALSE(CAutoPlay::NamesProgram(CAutoPlay::kCDType));
    // Cancel ends the sheet after both boxes were ticked, yet neither the registration nor the
    // tray icon appears.
    wxTEST_DIALOG(m_frame->RunOptionsSheet(COptionsSheet::kCDPlayerPage), CExpectAutoPlayAndTray(wxID_CANCEL));
    EXPECT_FALSE(CAutoPlay::NamesProgram(CAutoPlay::kCDType));
    EXPECT_FALSE(m_frame->HasTrayIcon());

    wxTEST_DIALOG(m_frame->RunOptionsSheet(COptionsSheet::kCDPlayerPage), CExpectAutoPlayAndTray(wxID_OK));
    EXPECT_EQ(m_config.m_AutoPlay, 1);
    EXPECT_TRUE(CAutoPlay::NamesProgram(CAutoPlay::kCDType));
    EXPECT_TRUE(m_frame->HasTrayIcon());

    // Whatever ends the sheet, the icon follows the setting.
    m_config.m_SymbolInTaskbar = 0;
    wxTEST_DIALOG(m_frame->RunOptionsSheet(COptionsSheet::kCDPlayerPage),
                  wxExpectDismissableModal<COptionsSheet>(wxID_CANCEL));
    EXPECT_FALSE(m_frame->HasTrayIcon());
    // Undoes the AutoPlay registration made by the confirmed run.
    CAutoPlay::RestoreStandardCDPlayer();
}

}  // namespace MEL_FILE_LOCAL
