/*
 * Drives the whole options sheet through its real windows. The fixture points the app and an
 * `SOptionsHost` at one test config, archive client and plug-in manager. `Run` shows the sheet
 * modally while a `wxExpectModal` specialisation runs a lambda on the open sheet and then ends it
 * with the chosen button. Further specialisations answer the proxy, fields and unknown plug-in
 * dialogs that pages open. The helpers send the button, checkbox, spin and book events that real
 * clicks would. The tests then check what reached the config, registry and archive after OK or
 * Cancel.
 */
#include "shell/options/OptionsSheet.h"
#include "CDArchive.h"
#include "Config.h"
#include "PlugInManager.h"
#include "shell/options/OptCDPlayer.h"
#include "shell/options/OptMisc.h"
#include "shell/options/OptSymbol.h"
#include "shell/options/OptionsCDArchivPage.h"
#include "shell/options/OptionsCDArchiveFieldsDlg.h"
#include "shell/options/OptionsCDArchiveProxyDlg.h"
#include "shell/options/OptionsPlugInsPage.h"
#include "shell/options/OptionsSoundsPage.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <functional>

// Runs a function on the sheet while it is shown, then ends it with a button.
template <> class wxExpectModal<COptionsSheet> : public wxExpectModalBase<COptionsSheet>
{
public:
    // `act` runs inside the modal loop, so it sees the sheet's pages as they are while shown.
    wxExpectModal(int button, std::function<void(COptionsSheet&)> act) : m_button(button), m_act(std::move(act)) {}

protected:
    // The returned id becomes the result of `ShowModal`, after `act` has made its changes.
    int OnInvoked(COptionsSheet* sheet) const override
    {
        m_act(*sheet);
        return m_button;
    }

private:
    int m_button;
    std::function<void(COptionsSheet&)> m_act;
};

// Answers the proxy dialog with a server and port of its own.
template <> class wxExpectModal<COptionsCDArchiveProxyDlg> : public wxExpectModalBase<COptionsCDArchiveProxyDlg>
{
public:
    wxExpectModal(wxString server, int port) : m_server(std::move(server)), m_port(port) {}

protected:
    int OnInvoked(COptionsCDArchiveProxyDlg* dialog) const override
    {
        // The own-proxy radio must be set for the server and port to count.
        // `TransferDataFromWindow` copies the three controls into the dialog's data before OK is
        // returned.
        wxStaticCast(dialog->FindWindow(COptionsCDArchiveProxyDlg::kOwnProxy), wxRadioButton)->SetValue(true);
        wxStaticCast(dialog->FindWindow(COptionsCDArchiveProxyDlg::kServer), wxTextCtrl)->ChangeValue(m_server);
        wxStaticCast(dialog->FindWindow(COptionsCDArchiveProxyDlg::kPort), wxSpinCtrl)->SetValue(m_port);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    wxString m_server;
    int m_port;
};

// Ticks the fields dialog's boxes of a list and confirms it, keeping what it showed first.
template <> class wxExpectModal<COptionsCDArchiveFieldsDlg> : public wxExpectModalBase<COptionsCDArchiveFieldsDlg>
{
public:
    wxExpectModal(std::vector<int> tick, std::array<bool, 6>* shown) : m_tick(std::move(tick)), m_shown(shown) {}

protected:
    int OnInvoked(COptionsCDArchiveFieldsDlg* dialog) const override
    {
        // Filling the boxes first lets the test record what the dialog showed from the archive's
        // current mask, before this helper ticks anything.
        dialog->TransferDataToWindow();
        for (std::size_t i = 0; i < 6; ++i)
            (*m_shown)[i] = wxStaticCast(dialog->FindWindow(COptionsCDArchiveFieldsDlg::kBoxes[i]), wxCheckBox)->GetValue();
        for (int id : m_tick)
            wxStaticCast(dialog->FindWindow(id), wxCheckBox)->SetValue(true);
        dialog->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    std::vector<int> m_tick;
    // Points at the test's array, which must outlive the dialog call.
    std::array<bool, 6>* m_shown;
};

namespace MEL_FILE_LOCAL {

// Cancels a dialog of a class the test does not know (a plug-in's own).
class CExpectAnyDialog : public wxExpectModalBase<wxDialog, CExpectAnyDialog>
{
protected:
    // Matches any `wxDialog`, so a plug-in module's own settings window is closed without knowing
    // its class.
    int OnInvoked(wxDialog*) const override { return wxID_CANCEL; }
};

namespace
{
template <typename T> T* Control(wxWindow* page, int id)
{
    // `FindWindow` searches the page's children by id. The cast assumes the control there has the
    // named type.
    return wxStaticCast(page->FindWindow(id), T);
}

// Sends the button event to the control itself, with the control as its object, so the page's
// handler runs as for a real click.
void Click(wxWindow* page, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->FindWindow(id)->ProcessWindowEvent(event);
}

// `SetValue` sends no event, so the checkbox event is built and sent by hand. The int carries the
// new state for handlers that read it from the event.
void Tick(wxWindow* page, int id, bool value)
{
    auto* box = Control<wxCheckBox>(page, id);
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(value ? 1 : 0);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}

// A sheet on the test's settings and archive client.
class OptionsSheetTest : public testing::Test
{
protected:
    // App and host share the one config, so what the sheet stores is seen directly. The archive
    // client is replaced by three entries, one, two and three, in that order.
    OptionsSheetTest()
    {
        app.config = &config;
        host.config = &config;
        host.archive = &archive;
        host.plugIns = &plugIns;
        archive.m_Archives.clear();
        for (const char* source : {"one.example", "two.example", "three.example"})
        {
            CCDArchiveEntry entry;
            entry.m_strSource = source;
            archive.m_Archives.push_back(entry);
        }
    }

    // The sheet is built on the stack with the test's host and a starting page. The returned value
    // is whatever button `act`'s expectation ended it with.
    int Run(int firstPage, int button, std::function<void(COptionsSheet&)> act)
    {
        COptionsSheet sheet("Options", nullptr, firstPage, host);
        int result = 0;
        wxTEST_DIALOG(result = sheet.ShowModal(), wxExpectModal<COptionsSheet>(button, std::move(act)));
        return result;
    }

    // `ChangeSelection` switches pages without a page-changed event. `SelectPage` then sends that
    // event so the sheet counts the page as opened.
    static void Open(COptionsSheet& sheet, int page)
    {
        sheet.GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
        SelectPage(sheet, page);
    }
    static void SelectPage(COptionsSheet& sheet, int page)
    {
        wxBookCtrlEvent event(wxEVT_BOOKCTRL_PAGE_CHANGED, sheet.GetBookCtrl()->GetId(), page);
        sheet.GetBookCtrl()->ProcessWindowEvent(event);
    }

    CShellTestApp app;
    CConfig config;
    CCDArchive archive;
    CPlugInManager plugIns{"Software\\Test\\PlugIns"};
    SOptionsHost host;
};
} // namespace

// Changes on two pages, including a stored symbol page, must all be dropped when the sheet is
// cancelled.
TEST_F(OptionsSheetTest, CancelLeavesEverySettingAsItWas)
{
    config.m_ShowSymbol = 5;
    config.m_SymbolInTaskbar = 0;
    config.m_OnExit = 0;
    // A full copy taken before the run, so each field can be compared afterwards.
    const CConfig before = config;
    EXPECT_EQ(Run(0, wxID_CANCEL,
                  [](COptionsSheet& sheet) {
                      Control<wxRadioBox>(sheet.GetOptionsPage(COptionsSheet::kCDPlayerPage), 1087)->SetSelection(3);
                      Open(sheet, COptionsSheet::kSymbolPage);
                      wxWindow* symbol = sheet.GetOptionsPage(COptionsSheet::kSymbolPage);
                      Tick(symbol, COptSymbol::kInTaskbar, true);
                      // 105 is one of the symbol boxes; ticking it changes the mask the page would
                      // store.
                      Tick(symbol, 105, true);
                      symbol->TransferDataFromWindow();
                  }),
              wxID_CANCEL);
    EXPECT_EQ(config.m_ShowSymbol, before.m_ShowSymbol);
    EXPECT_EQ(config.m_SymbolInTaskbar, before.m_SymbolInTaskbar);
    EXPECT_EQ(config.m_OnExit, before.m_OnExit);
}

// The symbol box is ticked, but its page is never opened through `Open`, so `m_ShowSymbol` stays
// 0. The first page is stored. The radio choice 2 becomes `m_OnExit`, and the typed "1:15" stores
// 75. The spin's `SetValue` sends no event, so it does not rewrite the edit.
TEST_F(OptionsSheetTest, OkStoresOnlyThePagesThatWereOpened)
{
    config.m_ShowSymbol = 0;
    EXPECT_EQ(Run(0, wxID_OK,
                  [](COptionsSheet& sheet) {
                      wxWindow* player = sheet.GetOptionsPage(COptionsSheet::kCDPlayerPage);
                      Control<wxRadioBox>(player, 1087)->SetSelection(2);
                      Control<wxSpinButton>(player, COptCDPlayer::kIntroStartSpin)->SetValue(10);
                      Control<wxTextCtrl>(player, COptCDPlayer::kIntroStartEdit)->ChangeValue("1:15");
                      Tick(sheet.GetOptionsPage(COptionsSheet::kSymbolPage), 100, true);
                  }),
              wxID_OK);
    EXPECT_EQ(config.m_OnExit, 2);
    EXPECT_EQ(config.m_IntroStart, 75);
    EXPECT_EQ(config.m_ShowSymbol, 0);
}

// Real spin events at positions 0 and then 31 rewrite the edit each time. The last leaves "00:30",
// which stores 30.
TEST_F(OptionsSheetTest, IntroSpinRewritesTheEdit)
{
    Run(0, wxID_OK, [](COptionsSheet& sheet) {
        wxWindow* player = sheet.GetOptionsPage(COptionsSheet::kCDPlayerPage);
        auto* spin = Control<wxSpinButton>(player, COptCDPlayer::kIntroStartSpin);
        for (int position : {0, 31})
        {
            spin->SetValue(position);
            wxSpinEvent event(wxEVT_SPIN, spin->GetId());
            event.SetPosition(position);
            event.SetEventObject(spin);
            spin->ProcessWindowEvent(event);
        }
        EXPECT_EQ(Control<wxTextCtrl>(player, COptCDPlayer::kIntroStartEdit)->GetValue(), "00:30");
    });
    EXPECT_EQ(config.m_IntroStart, 30);
}

// The host callback records each registration request. Answering No keeps the box ticked, and
// Cancel registers nothing. Answering Yes and pressing OK asks once to drop the program's own
// registration and stores 0.
TEST_F(OptionsSheetTest, SwitchingAutoPlayOffAsksAndRegistersOnlyOnOk)
{
    config.m_AutoPlay = 1;
    std::vector<bool> registered;
    host.registerAutoPlay = [&registered](bool own) { registered.push_back(own); };
    Run(COptionsSheet::kMiscPage, wxID_CANCEL, [](COptionsSheet& sheet) {
        wxWindow* misc = sheet.GetOptionsPage(COptionsSheet::kMiscPage);
        wxTEST_DIALOG(Tick(misc, COptMisc::kAutoPlay, false), CExpectBox(wxID_NO));
        EXPECT_TRUE(Control<wxCheckBox>(misc, COptMisc::kAutoPlay)->GetValue());
    });
    EXPECT_TRUE(registered.empty());
    Run(COptionsSheet::kMiscPage, wxID_OK, [](COptionsSheet& sheet) {
        wxWindow* misc = sheet.GetOptionsPage(COptionsSheet::kMiscPage);
        wxTEST_DIALOG(Tick(misc, COptMisc::kAutoPlay, false), CExpectBox(wxID_YES));
    });
    EXPECT_EQ(registered, std::vector<bool>{false});
    EXPECT_EQ(config.m_AutoPlay, 0);
}

// With the global key at 1 the warning box is enabled. Ticking it and pressing OK writes the key
// back to 0, and the chosen ID3 entry 2 is stored.
TEST_F(OptionsSheetTest, TheTagWarningIsSwitchedOnAgainOnOk)
{
    CConfig::WriteGlobalRegistryKeyInt("EditMP3Tags", 1);
    Run(COptionsSheet::kSoundsPage, wxID_OK, [](COptionsSheet& sheet) {
        wxWindow* sounds = sheet.GetOptionsPage(COptionsSheet::kSoundsPage);
        EXPECT_TRUE(sounds->FindWindow(COptionsSoundsPage::kWarning)->IsEnabled());
        Tick(sounds, COptionsSoundsPage::kWarning, true);
        Control<wxChoice>(sounds, COptionsSoundsPage::kID3Version)->SetSelection(2);
    });
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("EditMP3Tags", 1), 0);
    EXPECT_EQ(config.m_VirtualCDID3Version, 2);
}

// Archive list edits go straight into the client archive, so moves and deletes survive Cancel. So
// do the proxy and field choices made in their own dialogs.
TEST_F(OptionsSheetTest, ArchiveListIsEditedInTheClientAndStaysAfterCancel)
{
    archive.m_nTakeOverFields = 0;
    Run(COptionsSheet::kCDArchivePage, wxID_CANCEL, [](COptionsSheet& sheet) {
        auto* page = static_cast<COptionsCDArchivPage*>(sheet.GetOptionsPage(COptionsSheet::kCDArchivePage));
        // `FillList` refills the list and selects the given row; row 1 is "two.example".
        page->FillList(1);
        Click(page, COptionsCDArchivPage::kUp);
        EXPECT_EQ(page->GetSelectedRow(), 0);
        EXPECT_FALSE(page->FindWindow(COptionsCDArchivPage::kUp)->IsEnabled());
        EXPECT_TRUE(page->FindWindow(COptionsCDArchivPage::kDown)->IsEnabled());

        page->FillList(2);
        wxString asked;
        // The delete question names the entry. After deleting, no row is selected, so Change is
        // disabled.
        wxTEST_DIALOG(Click(page, COptionsCDArchivPage::kDelete), CExpectBox(wxID_YES, &asked));
        EXPECT_TRUE(asked.Contains("three.example"));
        EXPECT_FALSE(page->FindWindow(COptionsCDArchivPage::kChange)->IsEnabled());

        wxTEST_DIALOG(Click(page, COptionsCDArchivPage::kProxy),
                      wxExpectModal<COptionsCDArchiveProxyDlg>("proxy.example", 8080));
        // `m_nTakeOverFields` starts at 0, so every box must show unticked. The two ticked boxes
        // are expected to give mask 40.
        std::array<bool, 6> shown{};
        wxTEST_DIALOG(Click(page, COptionsCDArchivPage::kFields),
                      wxExpectModal<COptionsCDArchiveFieldsDlg>({1204, 1288}, &shown));
        for (bool box : shown)
            EXPECT_FALSE(box);
    });
    ASSERT_EQ(archive.m_Archives.size(), 2u);
    EXPECT_EQ(archive.m_Archives[0].m_strSource, "two.example");
    EXPECT_EQ(archive.m_Archives[1].m_strSource, "one.example");
    EXPECT_EQ(archive.m_nProxyMode, 1);
    EXPECT_EQ(archive.m_strProxy, "proxy.example:8080");
    EXPECT_EQ(archive.m_nTakeOverFields, 40);
}

// Info on a catalog file that cannot be opened shows a box starting "Could not find" and naming
// the path.
TEST_F(OptionsSheetTest, ArchiveInfoOfAnUnreadableCatalogFileSaysSo)
{
    archive.m_Archives.resize(1);
    archive.m_Archives[0].m_nType = kArchiveCatalogFile;
    archive.m_Archives[0].m_strSource = "/nonexistent/archive.mvk";
    Run(COptionsSheet::kCDArchivePage, wxID_CANCEL, [](COptionsSheet& sheet) {
        auto* page = static_cast<COptionsCDArchivPage*>(sheet.GetOptionsPage(COptionsSheet::kCDArchivePage));
        page->FillList(0);
        wxString message;
        wxTEST_DIALOG(Click(page, COptionsCDArchivPage::kInfo), CExpectBox(wxID_OK, &message));
        EXPECT_TRUE(message.Contains("/nonexistent/archive.mvk"));
        EXPECT_TRUE(message.StartsWith("Could not find"));
    });
}

TEST_F(OptionsSheetTest, PlugInsAreReadAndShownFromTheirPage)
{
    // A plug-ins folder next to the test executable, which must hold at least one library with a
    // module.
    const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/plug-ins";
    int reads = 0;
    host.plugInsRead = [&reads] { ++reads; };
    Run(COptionsSheet::kPlugInsPage, wxID_OK, [&folder](COptionsSheet& sheet) {
        auto* page = static_cast<COptionsPlugInsPage*>(sheet.GetOptionsPage(COptionsSheet::kPlugInsPage));
        Control<wxTextCtrl>(page, COptionsPlugInsPage::kFolder)->ChangeValue(folder);
        // Reading fills the library choice. The choice events are sent by hand, since
        // `SetSelection` alone sends none, so the module choice and then the version text are
        // filled.
        Click(page, COptionsPlugInsPage::kRead);
        auto* libraries = Control<wxChoice>(page, COptionsPlugInsPage::kLibrary);
        ASSERT_GT(libraries->GetCount(), 0u);
        libraries->SetSelection(0);
        wxCommandEvent library(wxEVT_CHOICE, COptionsPlugInsPage::kLibrary);
        page->ProcessWindowEvent(library);
        auto* modules = Control<wxChoice>(page, COptionsPlugInsPage::kModule);
        ASSERT_GT(modules->GetCount(), 0u);
        modules->SetSelection(0);
        wxCommandEvent module(wxEVT_CHOICE, COptionsPlugInsPage::kModule);
        page->ProcessWindowEvent(module);
        EXPECT_FALSE(Control<wxTextCtrl>(page, COptionsPlugInsPage::kVersion)->GetValue().empty());
        // The module's own settings dialog.
        wxTEST_DIALOG(Click(page, COptionsPlugInsPage::kSettings), CExpectAnyDialog());
    });
    // The host is told of the read once. OK stores the folder typed on the page.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(config.m_PlugInDirectory, folder);
}

}  // namespace MEL_FILE_LOCAL
