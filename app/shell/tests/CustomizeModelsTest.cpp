/*
 * Exercises the models behind the customize pages without opening any window. These are the tool
 * list in CConfig's fixed tool array, the sound event slots, the shown and available track fields
 * of each disc kind, the command list built from the menu tree, and the shortcut table. The table
 * is also checked for its text file format and for the labels it puts on a menu bar. The models
 * write straight into the CConfig they are handed, so most checks read config fields after a model
 * call. The fixture points the test app at its own config before any model is built.
 */
#include "Config.h"
#include "DataBase.h"
#include "TempDir.h"
#include "shell/customize/CommandList.h"
#include "shell/customize/CustomSoundModel.h"
#include "shell/customize/CustomToolsModel.h"
#include "shell/customize/CustomTrackInfosModel.h"
#include "shell/customize/HotKeyCtrl.h"
#include "shell/customize/ShortcutTable.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/ffile.h>
#include <wx/menu.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CustomizeModels : public testing::Test
{
protected:
    // The app's config is set first, so anything that reads it through the app sees this test's
    // config.
    CustomizeModels() { app.config = &config; }

    // Each tool gets a distinct command, tool0, tool1 and so on, so moves and deletes can be
    // followed by command text alone.
    void SetTools(int count)
    {
        config.m_ToolCount = count;
        for (int i = 0; i < count; ++i)
            config.m_Tools[static_cast<size_t>(i)] = {wxString::Format("tool%d", i), wxString::Format("&Tool %d", i),
                                                      "/tmp"};
    }

    // Reduces a field list to its ids so whole orders can be compared in one expectation.
    std::vector<unsigned> Ids(const std::vector<CCustomTrackInfosModel::SField>& fields)
    {
        std::vector<unsigned> ids;
        for (const auto& field : fields)
            ids.push_back(field.id);
        return ids;
    }

    CShellTestApp app;
    CConfig config;
};
} // namespace

TEST_F(CustomizeModels, ANewToolIsNamedAfterItsProgram)
{
    CCustomToolsModel tools(config);
    const struct
    {
        const char* command;
        const char* menuText;
    } cases[] = {
        {"C:\\Tools\\Editor.exe", "&Editor"},
        {"/usr/bin/gedit --new-window %1", "&gedit"},
        {"\"/opt/My Tools/list.sh\" %1", "&list"},
        {"  sqlitebrowser", "&sqlitebrowser"},
    };
    // The menu text is '&' plus the program's base name, with the directory, extension, arguments,
    // surrounding quotes and leading spaces removed. For example, "\"/opt/My Tools/list.sh\" %1"
    // gives "&list".
    for (const auto& c : cases)
        EXPECT_EQ(CCustomToolsModel::MenuTextFor(c.command), c.menuText) << c.command;

    // The slot is dirtied beforehand to show that Add resets the whole record rather than only the
    // command and menu text.
    config.m_Tools[0].InitDir = "/left/over";
    // Add returns the index of the new tool, which is 0 while the list is empty.
    ASSERT_EQ(tools.Add("C:\\Tools\\Editor.exe"), 0);
    EXPECT_EQ(config.m_ToolCount, 1);
    EXPECT_EQ(config.m_Tools[0].Command, "C:\\Tools\\Editor.exe");
    EXPECT_EQ(config.m_Tools[0].MenuText, "&Editor");
    EXPECT_TRUE(config.m_Tools[0].InitDir.empty());

    // Texts are kept to what a record holds.
    EXPECT_EQ(CCustomToolsModel::MenuTextFor("/bin/" + wxString('x', 150)).length(), 99u);
    // Commands are cut to 259 characters, so 400 characters leave 259. Menu texts are cut to 99
    // characters.
    tools.SetCommand(0, wxString('c', 400));
    EXPECT_EQ(config.m_Tools[0].Command.length(), 259u);
}

TEST_F(CustomizeModels, TheTwentyFirstToolIsRefused)
{
    // Twenty tools fill the array. From then on Add returns -1 without touching the count or the
    // last slot, and no index reports add as possible.
    SetTools(20);
    CCustomToolsModel tools(config);
    EXPECT_TRUE(tools.IsFull());
    EXPECT_FALSE(tools.States(3).add);
    EXPECT_EQ(tools.Add("another"), -1);
    EXPECT_EQ(config.m_ToolCount, 20);
    EXPECT_EQ(config.m_Tools[19].Command, "tool19");

    // Deleting the last tool frees a slot, so the next Add succeeds at index 19.
    tools.Delete(19);
    EXPECT_TRUE(tools.States(-1).add);
    EXPECT_EQ(tools.Add("another"), 19);
}

TEST_F(CustomizeModels, ToolsAreDeletedAndMovedInTheSettings)
{
    SetTools(3);
    CCustomToolsModel tools(config);
    // Moves return the tool's new index. At either end nothing moves and the same index comes
    // back, while MoveDown(0) swaps tools 0 and 1 and returns 1.
    EXPECT_EQ(tools.MoveUp(0), 0);
    EXPECT_EQ(tools.MoveDown(2), 2);
    EXPECT_EQ(tools.MoveDown(0), 1);
    EXPECT_EQ(config.m_Tools[0].Command, "tool1");
    EXPECT_EQ(config.m_Tools[1].Command, "tool0");
    EXPECT_EQ(tools.MoveUp(1), 0);
    EXPECT_EQ(config.m_Tools[0].Command, "tool0");

    // Later tools shift down one place, and the slot freed at the old end is cleared.
    tools.Delete(0);
    EXPECT_EQ(config.m_ToolCount, 2);
    EXPECT_EQ(config.m_Tools[0].Command, "tool1");
    EXPECT_EQ(config.m_Tools[1].Command, "tool2");
    EXPECT_TRUE(config.m_Tools[2].Command.empty());

    // With two tools, the first can be edited, removed and moved down but not up, and the second
    // can only move up.
    const CCustomToolsModel::SStates first = tools.States(0);
    EXPECT_TRUE(first.edits && first.remove && first.down);
    EXPECT_FALSE(first.up);
    EXPECT_FALSE(tools.States(1).down);
    EXPECT_TRUE(tools.States(1).up);

    tools.Delete(1);
    tools.Delete(0);
    EXPECT_EQ(config.m_ToolCount, 0);
    // Once the list is empty, index 0 no longer names a tool, so every control is off.
    const CCustomToolsModel::SStates none = tools.States(0);
    EXPECT_FALSE(none.edits || none.remove || none.up || none.down);
}

TEST_F(CustomizeModels, SoundSlotsAndTheirControls)
{
    CCustomSoundModel sounds(config);
    // Only 12 event slots are offered, so index 12 lies outside the page even though the config
    // holds more slots.
    EXPECT_EQ(CCustomSoundModel::GetEventCount(), 12);
    sounds.SetFile(5, "/sounds/new.wav");
    EXPECT_EQ(config.m_Events[5], "/sounds/new.wav");
    // The image follows whether the slot holds a file name, and clearing the name switches it
    // back.
    EXPECT_EQ(sounds.ImageOf(5), CCustomSoundModel::kImageWithFile);
    sounds.SetFile(5, wxString());
    EXPECT_EQ(sounds.ImageOf(5), CCustomSoundModel::kImageWithoutFile);
    // Sound file names are cut to 259 characters, the same limit as tool commands.
    sounds.SetFile(0, wxString('a', 300));
    EXPECT_EQ(config.m_Events[0].length(), 259u);
    // Slots the page does not list stay as they are.
    sounds.SetFile(12, "other.wav");
    EXPECT_TRUE(config.m_Events[12].empty());

    // Any valid index enables edit, browse and stop, and test also needs a file name. Index -1,
    // meaning no selection, turns all four off.
    const CCustomSoundModel::SStates empty = CCustomSoundModel::States(4, wxString());
    EXPECT_TRUE(empty.edit && empty.browse && empty.stop);
    EXPECT_FALSE(empty.test);
    EXPECT_TRUE(CCustomSoundModel::States(4, "x.wav").test);
    const CCustomSoundModel::SStates none = CCustomSoundModel::States(-1, "x.wav");
    EXPECT_FALSE(none.edit || none.browse || none.stop || none.test);
}

TEST_F(CustomizeModels, TrackFieldsOfEachKindWithTheCatalogsCaptions)
{
    // Setting user field name 1 in the catalog replaces the caption of field 151. Without a
    // catalog, or with an empty name, the default "User defined N" is used.
    CDataBase catalog;
    catalog.m_strTrackFields[1] = "Studio";
    const auto cd = CCustomTrackInfosModel::OfferedFields(CCustomTrackInfosModel::kCD, &catalog);
    // The CD kind offers 103 first, then the remaining fields, ending with the five user fields
    // 150 to 154.
    EXPECT_EQ(Ids(cd), (std::vector<unsigned>{103, 100, 101, 102, 104, 105, 106, 109, 110, 150, 151, 152, 153, 154}));
    EXPECT_EQ(cd[2].caption, "Track-name");
    EXPECT_EQ(cd[9].caption, "User defined 1");
    EXPECT_EQ(cd[10].caption, "Studio");
    // The virtual CD kind offers six fields, including 111, and no user fields. A null catalog is
    // accepted.
    const auto virtualCD = CCustomTrackInfosModel::OfferedFields(CCustomTrackInfosModel::kVirtualCD, nullptr);
    EXPECT_EQ(Ids(virtualCD), (std::vector<unsigned>{103, 100, 101, 102, 111, 106}));
    EXPECT_EQ(virtualCD[4].caption, "Dateiname");
    EXPECT_EQ(CCustomTrackInfosModel::OfferedFields(CCustomTrackInfosModel::kCD, nullptr)[13].caption,
              "User defined 5");
}

TEST_F(CustomizeModels, ShownFieldsComeFromTheStoredListAndGoBackInOrder)
{
    // The stored list names 111, which the CD kind does not offer.
    config.m_ShowFieldsCD = CFieldList({101, 111, 103});
    CCustomTrackInfosModel model(config, nullptr, CCustomTrackInfosModel::kCD);
    // A field the kind does not offer is not shown.
    EXPECT_EQ(Ids(model.GetShown()), (std::vector<unsigned>{101, 103}));
    // The available list holds the offered fields that are not shown, so 103 and 101 are missing
    // from it.
    EXPECT_EQ(Ids(model.GetAvailable()).front(), 100u);

    // Back before the first field whose id is not smaller: 103 before 104.
    EXPECT_EQ(model.Remove(1), 2);
    // The available list was 100, 102, 104, and so on. The first id not smaller than 103 is 104 at
    // index 2, so Remove returns 2.
    EXPECT_EQ(Ids(model.GetAvailable())[2], 103u);
    EXPECT_EQ(model.Remove(0), 1); // 101 before 102
    EXPECT_EQ(Ids(model.GetAvailable()).front(), 100u);
    // Add takes the available field at the given index, here 100, and appends it to the shown
    // list, which was empty after both removals.
    ASSERT_TRUE(model.Add(0));
    EXPECT_EQ(Ids(model.GetShown()), (std::vector<unsigned>{100}));
    // Indices past either list are refused: Add returns false and Remove returns -1.
    EXPECT_FALSE(model.Add(99));
    EXPECT_EQ(model.Remove(5), -1);

    // A removed field with the largest id goes to the end.
    config.m_ShowFieldsCD = CFieldList({154});
    CCustomTrackInfosModel last(config, nullptr, CCustomTrackInfosModel::kCD);
    // No available id is larger than 154, so it is appended and the returned index is the last
    // one.
    const int placed = last.Remove(0);
    EXPECT_EQ(placed, static_cast<int>(last.GetAvailable().size()) - 1);
}

TEST_F(CustomizeModels, StoringCarriesWidthsAndDropsFieldsTheKindDoesNotOffer)
{
    config.m_ShowFieldsCD = CFieldList();
    // Each stored column carries its own width: 103 has 40, 101 has 200 and 111 has 70.
    for (auto [id, width] : {std::pair{103u, 40u}, {101u, 200u}, {111u, 70u}})
        config.m_ShowFieldsCD.Add(id, width);
    config.m_ShowFieldsVirtualCD = CFieldList({103, 111});
    CCustomTrackInfosModel model(config, nullptr, CCustomTrackInfosModel::kCD);
    // MoveDown returns the new index, and the shown order becomes 101, 103.
    EXPECT_EQ(model.MoveDown(0), 1); // 101, 103
    ASSERT_TRUE(model.Add(0));       // 100 added at the end
    // Store writes the ids in shown order and carries each kept field's width with it, so 101
    // keeps 200 and 103 keeps 40. The dropped 111 leaves its width behind at position 2.
    model.Store();
    EXPECT_EQ(config.m_ShowFieldsCD.GetIds(), (CUIntArray{101, 103, 100}));
    EXPECT_EQ(config.m_ShowFieldsCD.GetColumnSize(0, 0), 200);
    EXPECT_EQ(config.m_ShowFieldsCD.GetColumnSize(1, 0), 40);
    // The new field's place keeps the width stored there before.
    EXPECT_EQ(config.m_ShowFieldsCD.GetColumnSize(2, 0), 70);
    // Only the model's own kind is written, so the virtual CD list is untouched.
    EXPECT_EQ(config.m_ShowFieldsVirtualCD.GetIds(), (CUIntArray{103, 111}));
}

TEST_F(CustomizeModels, SwitchingTheKindDropsChangesAndStandardStoresAtOnce)
{
    config.m_ShowFieldsVirtualCD = CFieldList({103, 111});
    // A width is set for a third column, although the list holds only two ids.
    config.m_ShowFieldsVirtualCD.SetColumnSize(0, 80);
    config.m_ShowFieldsVirtualCD.SetColumnSize(1, 80);
    config.m_ShowFieldsVirtualCD.SetColumnSize(2, 99);
    CCustomTrackInfosModel model(config, nullptr, CCustomTrackInfosModel::kVirtualCD);
    model.Remove(0);
    // Switching the kind reloads that kind's list from the config, so the unsaved removal of 103
    // is lost on the way back.
    model.SetKind(CCustomTrackInfosModel::kCD);
    model.SetKind(CCustomTrackInfosModel::kVirtualCD);
    EXPECT_EQ(Ids(model.GetShown()), (std::vector<unsigned>{103, 111}));

    // Standard writes the default ids and widths to the config at once and reloads the shown list
    // from them.
    model.Standard();
    EXPECT_EQ(config.m_ShowFieldsVirtualCD.GetIds(), (CUIntArray{103, 100, 101, 102}));
    EXPECT_EQ(config.m_ShowFieldsVirtualCD.GetColumnSizes(), (CUIntArray{50, 150, 150, 50}));
    EXPECT_EQ(Ids(model.GetShown()), (std::vector<unsigned>{103, 100, 101, 102}));

    // The first argument is the available selection and the second the shown one. With no
    // available selection Add is off. The last shown field, index 3, can be removed or moved up
    // but not down.
    const CCustomTrackInfosModel::SStates states = model.States(-1, 3);
    EXPECT_FALSE(states.add);
    EXPECT_TRUE(states.remove && states.up);
    EXPECT_FALSE(states.down);
}

TEST_F(CustomizeModels, TheCommandListNamesEachCommandByItsMenus)
{
    CCommandList list;
    // Captions come from the string table by id, and menu names are taken without their '&' marks.
    list.Build(MenuWithCatalog(), [](unsigned id) { return CStringTable::Get(id, false); });
    EXPECT_EQ(wxJoin(list.MenuNames(), ','), "Datei,Ansicht,Katalog,CD,Funktionen,Extras,Fenster,Hilfe");
    const auto functions = list.CommandsOf("Funktionen");
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(functions.front().text, "Allgemein:Play");
    EXPECT_EQ(functions.front().id, ID_PLAY);
    EXPECT_EQ(list.GetDescription(ID_OPTIONS), "Change the options of the program.");
    // PlainText drops single '&' marks, turns "&&" into '&', and cuts everything from the tab
    // onwards.
    EXPECT_EQ(CCommandList::PlainText(wxString::FromUTF8("Katalog ö&ffnen...\tStrg+O")),
              wxString::FromUTF8("Katalog öffnen..."));
    EXPECT_EQ(CCommandList::PlainText("&Tips && Tricks..."), "Tips & Tricks...");

    // A menu that an earlier one begins with (any case) adds no entry.
    auto popup = [](const char* text, int id, const char* command)
    {
        SMenuItem item;
        item.kind = SMenuItem::Popup;
        item.text = text;
        item.children.resize(1);
        item.children[0].id = id;
        item.children[0].text = command;
        return item;
    };
    // The second popup's text is a case-insensitive prefix of the first one's.
    const SMenuItem first = popup("&Ansicht", 1, "Eins");
    const SMenuItem second = popup("ANS", 2, "Zwei");
    list.Build({first, second}, nullptr);
    EXPECT_EQ(wxJoin(list.MenuNames(), ','), "Ansicht");
    // Asking by the short name still yields a single command.
    EXPECT_EQ(list.CommandsOf("ANS").size(), 1u);
}

TEST_F(CustomizeModels, AKeyBelongsToOneCommand)
{
    // A default table starts from the main accelerators, in which the File New command owns
    // exactly one key.
    CShortcutTable table;
    const int before = table.GetCount();
    ASSERT_EQ(table.EntriesOf(ID_FILE_NEW).size(), 1u);
    // A key belongs to one command, so Ctrl+N moves from File New to Play. The count is unchanged
    // because the entry is reassigned, not added.
    table.AssignKey(wxACCEL_CTRL, 'N', ID_PLAY);
    EXPECT_TRUE(table.EntriesOf(ID_FILE_NEW).empty());
    EXPECT_EQ(table.EntriesOf(ID_PLAY).size(), 2u);
    EXPECT_EQ(table.GetCount(), before);
    // The first key of Play is removed. The out-of-range indices -1 and 500 are ignored.
    table.RemoveAt(table.EntriesOf(ID_PLAY).front());
    table.RemoveAt(-1);
    table.RemoveAt(500);
    EXPECT_EQ(table.EntriesOf(ID_PLAY).size(), 1u);
    // The reset restores exactly the main accelerator list.
    table.ResetToDefaults();
    EXPECT_EQ(table.GetEntries().size(), MainAccelerators().size());
    EXPECT_EQ(table.EntriesOf(ID_FILE_NEW).size(), 1u);

    // KeyName uses the German modifier names shown on the page, while MenuKeyText gives the
    // English form used in menu labels.
    EXPECT_EQ(CShortcutTable::KeyName(wxACCEL_CTRL | wxACCEL_SHIFT, 'F'), "Strg+Umsch+F");
    EXPECT_EQ(CShortcutTable::KeyName(wxACCEL_SHIFT, WXK_F2), "Umsch+F2");
    EXPECT_EQ(CShortcutTable::MenuKeyText(wxACCEL_CTRL | wxACCEL_SHIFT, 'F'), "Ctrl+Shift+F");
}

TEST_F(CustomizeModels, TheTableGoesThroughItsFileAndADamagedOneIsRefused)
{
    CTempDir dir;
    CShortcutTable table;
    table.AssignKey(wxACCEL_ALT | wxACCEL_SHIFT, WXK_F12, ID_OPTIONS);
    table.AssignKey(wxACCEL_NORMAL, WXK_RETURN, ID_PLAY);
    table.RemoveAt(table.EntriesOf(ID_FILE_OPEN).front());
    const wxString path = dir.File("sub/melvora.mac");
    ASSERT_TRUE(table.Save(path));

    // The table starts empty, so everything it holds after Load came from the file.
    CShortcutTable loaded(std::vector<SAccelerator>{});
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.GetCount(), table.GetCount());
    for (int i = 0; i < table.GetCount(); ++i)
    {
        EXPECT_EQ(loaded.GetAt(i).id, table.GetAt(i).id);
        EXPECT_EQ(loaded.GetAt(i).flags, table.GetAt(i).flags);
        EXPECT_EQ(loaded.GetAt(i).key, table.GetAt(i).key);
    }
    // A removed default key stays removed after a round trip.
    EXPECT_TRUE(loaded.EntriesOf(ID_FILE_OPEN).empty());

    // The file names commands by their numbers, which outlive our ids.
    wxString text;
    ASSERT_TRUE(wxFFile(path).ReadAll(&text));
    // Each entry is written as its command number, a tab, and the key in menu-label form.
    EXPECT_NE(text.Find(wxString::Format("\n%d\tAlt+Shift+F12\n", CommandNumber(ID_OPTIONS))), wxNOT_FOUND) << text;

    CShortcutTable kept;
    // A missing file makes Load return false.
    EXPECT_FALSE(kept.Load(dir.File("missing.mac")));
    std::vector<SAccelerator> entries;
    // Text without the header that Format writes is refused as a whole.
    EXPECT_FALSE(CShortcutTable::Parse("1300\tShift+F2\n", entries));
    // After a valid header, "1300\tShift+F2" is read as a Play entry. The line without a tab, the
    // negative number, the unknown key name and the empty key are skipped, leaving one entry.
    ASSERT_TRUE(CShortcutTable::Parse(CShortcutTable(std::vector<SAccelerator>{}).Format() +
                                          "1300\tShift+F2\nrubbish\n-4\tCtrl+A\n1301\tNoSuchKey+\n1302\t\n",
                                      entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, ID_PLAY);
    // An empty table is a table: every key was taken away.
    EXPECT_TRUE(CShortcutTable::Parse(CShortcutTable(std::vector<SAccelerator>{}).Format(), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(CustomizeModels, MenusShowTheKeysOfTheTable)
{
    // The menu bar is built from the same menu tree the command list uses.
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar(MenuWithCatalog(), nullptr));
    CShortcutTable table;
    table.RemoveAt(table.EntriesOf(ID_FILE_NEW).front());
    table.AssignKey(wxACCEL_CTRL, 'K', ID_PLAY);
    table.AssignKey(wxACCEL_CTRL, 'J', ID_OPTIONS);
    ApplyShortcutsToMenuBar(bar.get(), table);
    // File New's only key was removed, so its label carries no accelerator text.
    EXPECT_EQ(bar->FindItem(ID_FILE_NEW)->GetItemLabel(), "Katalog &neu...");
    // The first key of a command is the one its entry shows.
    EXPECT_EQ(bar->FindItem(ID_PLAY)->GetItemLabel(), "&Play\tShift+F2");
    // Labels show keys in the English menu form.
    EXPECT_EQ(bar->FindItem(ID_OPTIONS)->GetItemLabel(), "&Optionen...\tCtrl+J");
    // Keys of the menus that no table holds stay.
    EXPECT_EQ(bar->FindItem(ID_APP_EXIT)->GetItemLabel(), "&Beenden\tAlt+F4");
}

TEST_F(CustomizeModels, TheHotKeyFieldTakesCombinationsAndLeavesDialogKeys)
{
    int flags = 0;
    int key = 0;
    // The flag arguments are read in order as Ctrl, then the third, then Shift. A lower-case
    // letter is stored upper-case, and the flags are combined.
    ASSERT_TRUE(CHotKeyCtrl::KeyOfEvent('k', true, false, true, flags, key));
    EXPECT_EQ(flags, wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(key, 'K');
    // An F-key is taken without any modifier.
    ASSERT_TRUE(CHotKeyCtrl::KeyOfEvent(WXK_F5, false, false, false, flags, key));
    EXPECT_EQ(flags, 0);
    // Return with the third flag set is accepted.
    EXPECT_TRUE(CHotKeyCtrl::KeyOfEvent(WXK_RETURN, false, true, false, flags, key));
    // Tab, Return and Escape without modifiers are left to the dialog, and a modifier key alone is
    // refused as well.
    for (int code : {int(WXK_TAB), int(WXK_RETURN), int(WXK_ESCAPE), int(WXK_SHIFT), int(WXK_CONTROL)})
        EXPECT_FALSE(CHotKeyCtrl::KeyOfEvent(code, false, false, false, flags, key)) << code;
}

}  // namespace MEL_FILE_LOCAL
