/*
 * Runs the real customize property sheet modally. Each test opens it on a page, runs a callback
 * while it is shown through the wxWidgets dialog expectation mechanism, then ends it with OK or
 * Cancel and checks the config, the shortcut file and the tables handed back. The helper functions
 * send the same command events a user's clicks and choices would, so the pages' own handlers run.
 * Sound files, tools and Standard are written into the config as they change, even when the sheet
 * is cancelled. Track field orders and shortcuts are stored only on OK, and shortcuts never touch
 * the host's own table.
 */
#include "shell/customize/CustomizeSheet.h"
#include "Config.h"
#include "TempDir.h"
#include "shell/customize/AddTool.h"
#include "shell/customize/CustomShortCutsPage.h"
#include "shell/customize/CustomSound.h"
#include "shell/customize/CustomTools.h"
#include "shell/customize/CustomTrackInfos.h"
#include "shell/customize/HotKeyCtrl.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>

// Runs a function on the sheet while it is shown, then ends it with a button.
template <> class wxExpectModal<CCustomizeSheet> : public wxExpectModalBase<CCustomizeSheet>
{
public:
    wxExpectModal(int button, std::function<void(CCustomizeSheet&)> act) : m_button(button), m_act(std::move(act)) {}

protected:
    // Called while the sheet is modal. The callback runs first, and the returned button id then
    // ends the modal loop.
    int OnInvoked(CCustomizeSheet* sheet) const override
    {
        m_act(*sheet);
        return m_button;
    }

private:
    int m_button;
    std::function<void(CCustomizeSheet&)> m_act;
};

// Types a command line into the new-tool dialog and confirms it.
template <> class wxExpectModal<CAddTool> : public wxExpectModalBase<CAddTool>
{
public:
    explicit wxExpectModal(wxString command) : m_command(std::move(command)) {}

protected:
    int OnInvoked(CAddTool* dialog) const override
    {
        // ChangeValue sets the text without a change event, which is enough here because only the
        // command the dialog holds on OK is needed.
        wxStaticCast(dialog->FindWindow(CAddTool::kCommand), wxTextCtrl)->ChangeValue(m_command);
        return wxID_OK;
    }

private:
    wxString m_command;
};

namespace MEL_FILE_LOCAL {

namespace
{
// Finds a child of the page by id and casts it to the expected control type. The id must exist on
// that page.
template <typename T> T* Control(wxWindow* page, int id)
{
    return wxStaticCast(page->FindWindow(id), T);
}

// The button event is sent through the window itself, so the page's handler runs even when the
// button is disabled. One test depends on that.
void Click(wxWindow* page, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->FindWindow(id)->ProcessWindowEvent(event);
}

// SetSelection raises no event, so the list event is sent by hand with the index in its int, as a
// user's selection would carry.
void Select(wxListBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetInt(index);
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
}

// Same as Select, for a choice control and its choice event.
void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(index);
    event.SetEventObject(choice);
    choice->ProcessWindowEvent(event);
}

// Typing into an edit: its text and the change event.
void Type(wxTextCtrl* edit, const wxString& text)
{
    // Unlike ChangeValue, SetValue sends the text change event the pages react to.
    edit->SetValue(text);
}

class CustomizeSheetTest : public testing::Test
{
protected:
    // The host points at the test's config and shortcut table, uses a file in the temporary
    // directory, and records a copy of each table it is asked to apply.
    CustomizeSheetTest()
    {
        app.config = &config;
        host.config = &config;
        host.shortcuts = &shortcuts;
        host.shortcutFile = dir.File("melvora.mac");
        host.applyShortcuts = [this](const CShortcutTable& table) { applied.push_back(table); };
    }

    // A fresh sheet is built on every run, so each run starts from the current config. The
    // returned value is the button that closed it.
    int Run(int firstPage, int button, std::function<void(CCustomizeSheet&)> act)
    {
        CCustomizeSheet sheet(nullptr, firstPage, host);
        int result = 0;
        wxTEST_DIALOG(result = sheet.ShowModal(), wxExpectModal<CCustomizeSheet>(button, std::move(act)));
        return result;
    }

    static int ShownPage(CCustomizeSheet& sheet) { return sheet.GetBookCtrl()->GetSelection(); }

    CShellTestApp app;
    CConfig config;
    CTempDir dir;
    CShortcutTable shortcuts;
    std::vector<CShortcutTable> applied;
    SCustomizeHost host;
};
} // namespace

TEST_F(CustomizeSheetTest, OpensAtTheAskedPage)
{
    const struct
    {
        int asked;
        int shown;
    } cases[] = {{0, 0}, {CCustomizeSheet::kSoundPage, 1}, {CCustomizeSheet::kTrackInfosPage, 3}, {9, 3}};
    for (const auto& c : cases)
    {
        int shown = -1;
        Run(c.asked, wxID_CANCEL, [&shown](CCustomizeSheet& sheet) { shown = ShownPage(sheet); });
        EXPECT_EQ(shown, c.shown) << c.asked;
    }
}

TEST_F(CustomizeSheetTest, SoundFilesAreTakenAsTypedAndShowInTheTree)
{
    config.m_Events[2] = "/sounds/stop.wav";
    const wxString chosen = dir.File("drawer.wav");
    const int result =
        Run(CCustomizeSheet::kSoundPage, wxID_CANCEL,
            [&](CCustomizeSheet& sheet)
            {
                CCustomSound* page = sheet.GetSoundPage();
                auto* tree = Control<wxTreeCtrl>(page, CCustomSound::kEvents);
                auto* edit = Control<wxTextCtrl>(page, CCustomSound::kFile);
                // Each tree item corresponds to an event slot.
                EXPECT_EQ(tree->GetItemText(page->ItemOf(3)), "Open draw");
                EXPECT_EQ(tree->GetItemImage(page->ItemOf(2)), CCustomSoundModel::kImageWithFile);
                EXPECT_EQ(tree->GetItemImage(page->ItemOf(3)), CCustomSoundModel::kImageWithoutFile);
                // Nothing selected: nothing to edit or try.
                EXPECT_FALSE(edit->IsEnabled());
                EXPECT_FALSE(page->FindWindow(CCustomSound::kBrowse)->IsEnabled());

                // Selecting a slot fills the edit from the config, and test is enabled because the
                // slot has a file.
                tree->SelectItem(page->ItemOf(2));
                EXPECT_EQ(edit->GetValue(), "/sounds/stop.wav");
                EXPECT_TRUE(page->FindWindow(CCustomSound::kTest)->IsEnabled());
                // An emptied edit clears the config slot at once. The image switches and test
                // turns off, while stop stays on.
                Type(edit, wxString());
                EXPECT_TRUE(config.m_Events[2].empty());
                EXPECT_EQ(tree->GetItemImage(page->ItemOf(2)), CCustomSoundModel::kImageWithoutFile);
                EXPECT_FALSE(page->FindWindow(CCustomSound::kTest)->IsEnabled());
                EXPECT_TRUE(page->FindWindow(CCustomSound::kStop)->IsEnabled());

                tree->SelectItem(page->ItemOf(3));
                // The file dialog returns the chosen path, which goes into the edit, the config
                // slot and the tree image.
                wxTEST_DIALOG(Click(page, CCustomSound::kBrowse), wxExpectModal<wxFileDialog>(chosen));
                EXPECT_EQ(edit->GetValue(), chosen);
                EXPECT_EQ(tree->GetItemImage(page->ItemOf(3)), CCustomSoundModel::kImageWithFile);
                // A cancelled file dialog changes nothing.
                wxTEST_DIALOG(Click(page, CCustomSound::kBrowse), wxExpectDismissableModal<wxFileDialog>(wxID_CANCEL));
                // The cancelled dialog leaves the edit as it was.
                EXPECT_EQ(edit->GetValue(), chosen);
            });
    // The page writes at once; a cancelled sheet keeps it.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(config.m_Events[3], chosen);
    EXPECT_TRUE(config.m_Events[2].empty());
}

TEST_F(CustomizeSheetTest, ToolsAreAddedEditedAndDeleted)
{
    Run(CCustomizeSheet::kToolsPage, wxID_OK,
        [](CCustomizeSheet& sheet)
        {
            CCustomTools* page = sheet.GetToolsPage();
            auto* list = Control<wxListBox>(page, CCustomTools::kList);
            // No tool is selected, so the edit fields are off.
            EXPECT_FALSE(page->FindWindow(CCustomTools::kMenuText)->IsEnabled());
            // A new tool is selected at once, and its fields show the typed command, the derived
            // menu text and an empty start directory.
            wxTEST_DIALOG(Click(page, CCustomTools::kNew), wxExpectModal<CAddTool>("C:\\Tools\\Editor.exe"));
            ASSERT_EQ(list->GetCount(), 1u);
            EXPECT_EQ(list->GetString(0), "&Editor");
            EXPECT_EQ(list->GetSelection(), 0);
            EXPECT_EQ(Control<wxTextCtrl>(page, CCustomTools::kCommand)->GetValue(), "C:\\Tools\\Editor.exe");
            EXPECT_EQ(Control<wxTextCtrl>(page, CCustomTools::kMenuText)->GetValue(), "&Editor");
            EXPECT_TRUE(Control<wxTextCtrl>(page, CCustomTools::kInitDir)->GetValue().empty());

            wxTEST_DIALOG(Click(page, CCustomTools::kNew), wxExpectModal<CAddTool>("gimp %1"));
            // Typing a menu text renames the tool's list entry.
            Type(Control<wxTextCtrl>(page, CCustomTools::kMenuText), "&Bilder");
            Type(Control<wxTextCtrl>(page, CCustomTools::kInitDir), "/home/music");
            EXPECT_EQ(list->GetString(1), "&Bilder");
            EXPECT_EQ(list->GetSelection(), 1);
            // Up keeps the moved tool selected. At index 0 Up turns off and Down stays on.
            Click(page, CCustomTools::kUp);
            EXPECT_EQ(list->GetString(0), "&Bilder");
            EXPECT_EQ(list->GetSelection(), 0);
            EXPECT_FALSE(page->FindWindow(CCustomTools::kUp)->IsEnabled());
            EXPECT_TRUE(page->FindWindow(CCustomTools::kDown)->IsEnabled());
        });
    // On OK the config holds both tools in list order.
    ASSERT_EQ(config.m_ToolCount, 2);
    EXPECT_EQ(config.m_Tools[0].Command, "gimp %1");
    EXPECT_EQ(config.m_Tools[0].MenuText, "&Bilder");
    EXPECT_EQ(config.m_Tools[0].InitDir, "/home/music");
    EXPECT_EQ(config.m_Tools[1].MenuText, "&Editor");

    // With the count lowered to 1, only the first tool, gimp, is listed.
    config.m_ToolCount = 1;
    Run(CCustomizeSheet::kToolsPage, wxID_CANCEL,
        [](CCustomizeSheet& sheet)
        {
            CCustomTools* page = sheet.GetToolsPage();
            auto* list = Control<wxListBox>(page, CCustomTools::kList);
            Select(list, 0);
            EXPECT_EQ(Control<wxTextCtrl>(page, CCustomTools::kCommand)->GetValue(), "gimp %1");
            // Deleting the only tool empties and disables the fields, and the config count drops
            // even though this run is cancelled.
            Click(page, CCustomTools::kDelete);
            EXPECT_EQ(list->GetCount(), 0u);
            EXPECT_TRUE(Control<wxTextCtrl>(page, CCustomTools::kCommand)->GetValue().empty());
            EXPECT_FALSE(page->FindWindow(CCustomTools::kCommand)->IsEnabled());
            EXPECT_FALSE(page->FindWindow(CCustomTools::kDelete)->IsEnabled());
        });
    EXPECT_EQ(config.m_ToolCount, 0);
}

TEST_F(CustomizeSheetTest, NewIsDisabledWithTwentyTools)
{
    // All twenty slots are filled, which is the most the array takes.
    config.m_ToolCount = 20;
    for (int i = 0; i < 20; ++i)
        config.m_Tools[static_cast<size_t>(i)] = {"true", wxString::Format("T%d", i), wxString()};
    Run(CCustomizeSheet::kToolsPage, wxID_OK,
        [](CCustomizeSheet& sheet)
        {
            CCustomTools* page = sheet.GetToolsPage();
            EXPECT_FALSE(page->FindWindow(CCustomTools::kNew)->IsEnabled());
            // Even a click that gets through opens no dialog and adds nothing.
            Click(page, CCustomTools::kNew);
            // The New handler checks for a full list itself, so the click neither opens a dialog
            // nor adds a tool.
            EXPECT_EQ(Control<wxListBox>(page, CCustomTools::kList)->GetCount(), 20u);
            Select(Control<wxListBox>(page, CCustomTools::kList), 4);
            // Deleting tool 4 frees a slot, so New is enabled again, and the later tools shift
            // down.
            Click(page, CCustomTools::kDelete);
            EXPECT_TRUE(page->FindWindow(CCustomTools::kNew)->IsEnabled());
        });
    EXPECT_EQ(config.m_ToolCount, 19);
    EXPECT_EQ(config.m_Tools[4].MenuText, "T5");
}

TEST_F(CustomizeSheetTest, TrackFieldsAreStoredForTheShownKindOnlyOnOk)
{
    config.m_ShowFieldsCD = CFieldList({103, 101});
    config.m_ShowFieldsVirtualCD = CFieldList({103, 111});
    // With a virtual CD on the host, the page opens on kind 1, the virtual CD kind.
    host.virtualCD = true;
    auto addLength = [](CCustomizeSheet& sheet)
    {
        CCustomTrackInfos* page = sheet.GetTrackInfosPage();
        EXPECT_EQ(Control<wxChoice>(page, CCustomTrackInfos::kKind)->GetSelection(), 1);
        for (int id :
             {CCustomTrackInfos::kAdd, CCustomTrackInfos::kRemove, CCustomTrackInfos::kUp, CCustomTrackInfos::kDown})
            EXPECT_FALSE(page->FindWindow(id)->IsEnabled()) << id;
        auto* available = Control<wxListBox>(page, CCustomTrackInfos::kAvailable);
        // The virtual CD list shows 103 and 111, so 100, 101 and 102 are available, and index 2 is
        // 102.
        EXPECT_EQ(available->GetString(2), "Length");
        Select(available, 2);
        EXPECT_TRUE(page->FindWindow(CCustomTrackInfos::kAdd)->IsEnabled());
        // Add appends 102 to give 103, 111, 102, and Up then makes it 103, 102, 111.
        Click(page, CCustomTrackInfos::kAdd);
        auto* shown = Control<wxListBox>(page, CCustomTrackInfos::kShown);
        ASSERT_EQ(shown->GetCount(), 3u);
        Select(shown, 2);
        Click(page, CCustomTrackInfos::kUp);
        EXPECT_EQ(shown->GetString(1), "Length");
        EXPECT_EQ(shown->GetSelection(), 1);
        // A double click without a selection does nothing.
        available->SetSelection(wxNOT_FOUND);
        // With no selection, a double click on the available list adds nothing.
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, CCustomTrackInfos::kAvailable);
        click.SetEventObject(available);
        available->ProcessWindowEvent(click);
        EXPECT_EQ(shown->GetCount(), 3u);
    };
    // A cancelled sheet leaves the stored order, while OK stores it for the shown kind only.
    Run(CCustomizeSheet::kTrackInfosPage, wxID_CANCEL, addLength);
    EXPECT_EQ(config.m_ShowFieldsVirtualCD.GetIds(), (CUIntArray{103, 111}));
    Run(CCustomizeSheet::kTrackInfosPage, wxID_OK, addLength);
    EXPECT_EQ(config.m_ShowFieldsVirtualCD.GetIds(), (CUIntArray{103, 102, 111}));
    EXPECT_EQ(config.m_ShowFieldsCD.GetIds(), (CUIntArray{103, 101}));

    // "Standard" of the CD's list stays even though the sheet is cancelled.
    Run(CCustomizeSheet::kTrackInfosPage, wxID_CANCEL,
        [](CCustomizeSheet& sheet)
        {
            CCustomTrackInfos* page = sheet.GetTrackInfosPage();
            // Choosing kind 0 loads the CD's two stored fields. Standard then writes the default
            // four to the config at once.
            Choose(Control<wxChoice>(page, CCustomTrackInfos::kKind), 0);
            EXPECT_EQ(Control<wxListBox>(page, CCustomTrackInfos::kShown)->GetCount(), 2u);
            Click(page, CCustomTrackInfos::kStandard);
            EXPECT_EQ(Control<wxListBox>(page, CCustomTrackInfos::kShown)->GetCount(), 4u);
        });
    EXPECT_EQ(config.m_ShowFieldsCD.GetIds(), (CUIntArray{103, 100, 101, 102}));
}

TEST_F(CustomizeSheetTest, AKeyAssignedHereIsSavedAndAppliedOnOk)
{
    auto assign = [](CCustomizeSheet& sheet)
    {
        CCustomShortCutsPage* page = sheet.GetShortCutsPage();
        auto* menus = Control<wxChoice>(page, CCustomShortCutsPage::kMenus);
        // The menus choice starts at the first menu.
        EXPECT_EQ(menus->GetSelection(), 0);
        EXPECT_EQ(menus->GetString(0), "Datei");
        Choose(menus, menus->FindString("Funktionen"));
        auto* commands = Control<wxListBox>(page, CCustomShortCutsPage::kCommands);
        EXPECT_EQ(commands->GetString(0), "Allgemein:Play");
        // Assign stays off until a command is selected.
        EXPECT_FALSE(page->FindWindow(CCustomShortCutsPage::kAssign)->IsEnabled());
        Select(commands, 0);
        // The description shows the first line of the command's string.
        EXPECT_EQ(Control<wxStaticText>(page, CCustomShortCutsPage::kDescription)->GetLabel(),
                  CStringTable::Get(CommandNumber(ID_PLAY), false).BeforeFirst('\n'));
        auto* keys = Control<wxListBox>(page, CCustomShortCutsPage::kKeys);
        ASSERT_EQ(keys->GetCount(), 1u);
        EXPECT_EQ(keys->GetString(0), "Umsch+F2");
        // The key is put into the hot key field directly rather than typed.
        Control<CHotKeyCtrl>(page, CCustomShortCutsPage::kNewKey)->SetKey(wxACCEL_CTRL, 'N');
        // The new key is appended after Play's default key. Ctrl+N is taken away from File New, as
        // the applied table shows.
        Click(page, CCustomShortCutsPage::kAssign);
        ASSERT_EQ(keys->GetCount(), 2u);
        EXPECT_EQ(keys->GetString(1), "Strg+N");
        // Delete stays off until a key is selected, and deleting index 0 removes the default
        // Shift+F2.
        EXPECT_FALSE(page->FindWindow(CCustomShortCutsPage::kDelete)->IsEnabled());
        Select(keys, 0);
        Click(page, CCustomShortCutsPage::kDelete);
        ASSERT_EQ(keys->GetCount(), 1u);
        EXPECT_EQ(keys->GetString(0), "Strg+N");
    };
    // A cancelled sheet neither applies a table nor writes the file.
    Run(0, wxID_CANCEL, assign);
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(wxFileExists(host.shortcutFile));

    // OK applies the edited table once and saves it to the host's file.
    Run(0, wxID_OK, assign);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].EntriesOf(ID_FILE_NEW).empty());
    ASSERT_EQ(applied[0].EntriesOf(ID_PLAY).size(), 1u);
    // Loading into an empty table shows that the file alone holds what was applied.
    CShortcutTable saved(std::vector<SAccelerator>{});
    ASSERT_TRUE(saved.Load(host.shortcutFile));
    EXPECT_EQ(saved.GetCount(), applied[0].GetCount());
    const SAccelerator& play = saved.GetAt(saved.EntriesOf(ID_PLAY).front());
    EXPECT_EQ(play.flags, wxACCEL_CTRL);
    EXPECT_EQ(play.key, 'N');
    // The program's table itself is the caller's to change.
    EXPECT_EQ(shortcuts.EntriesOf(ID_FILE_NEW).size(), 1u);
}

TEST_F(CustomizeSheetTest, ResetAsksFirst)
{
    // A one-entry table makes a reset to the defaults clearly visible in the count.
    shortcuts = CShortcutTable(std::vector<SAccelerator>{{wxACCEL_CTRL, 'Q', ID_PLAY}});
    Run(0, wxID_OK,
        [](CCustomizeSheet& sheet)
        {
            CCustomShortCutsPage* page = sheet.GetShortCutsPage();
            wxString question;
            // The message box text is captured, and cancelling it leaves the single entry in
            // place.
            wxTEST_DIALOG(Click(page, CCustomShortCutsPage::kReset), CExpectBox(wxID_CANCEL, &question));
            EXPECT_EQ(question, CStringTable::Get(20528, false));
            EXPECT_EQ(page->GetTable().GetCount(), 1);
            // Confirming the reset loads the defaults, which OK then applies.
            wxTEST_DIALOG(Click(page, CCustomShortCutsPage::kReset), CExpectBox(wxID_OK));
        });
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].GetEntries().size(), MainAccelerators().size());
}

}  // namespace MEL_FILE_LOCAL
