/*
 * Tests the menu builders, command ids, accelerator table, tool command-line splitting and
 * clock-format shortening. The helpers flatten the command items of both menu bars and the tray
 * menu into one pointer list. The string, id and accelerator tests walk that list, so each test
 * covers every command in any of these menus. The layout test pins the popup index constants
 * against the built menus.
 */
#include "shell/MainMenus.h"
#include "res/StringTable.h"
#include "shell/MainFrame.h"
#include "ui/CommandIds.h"

#include <gtest/gtest.h>

#include <wx/accel.h>

#include <map>
#include <set>

namespace MEL_FILE_LOCAL {

namespace
{
// Walks depth first and appends only command items, descending into popups and skipping
// separators. The pointers point into `items`, so the vector must outlive `out`.
void CollectCommands(const std::vector<SMenuItem>& items, std::vector<const SMenuItem*>& out)
{
    for (const SMenuItem& item : items)
    {
        if (item.kind == SMenuItem::Command)
            out.push_back(&item);
        else if (item.kind == SMenuItem::Popup)
            CollectCommands(item.children, out);
    }
}

std::vector<const SMenuItem*> AllCommands()
{
    // These are static so the returned pointers stay valid after the call. A command present in
    // both bars is listed twice, which the id test relies on when checking that repeats map to one
    // number.
    static const auto without = MenuWithoutCatalog();
    static const auto with = MenuWithCatalog();
    // TrayMenu yields a single popup item, and wrapping it lets CollectCommands descend into its
    // children.
    static const auto tray = std::vector<SMenuItem>{TrayMenu()};
    std::vector<const SMenuItem*> commands;
    CollectCommands(without, commands);
    CollectCommands(with, commands);
    CollectCommands(tray, commands);
    return commands;
}

// Only top-level labels are joined, each followed by '|', with separators shown as "-". For
// example, popups "&A" and "&B" give "&A|&B|".
wxString Texts(const std::vector<SMenuItem>& items)
{
    wxString texts;
    for (const SMenuItem& item : items)
        texts += (item.kind == SMenuItem::Separator ? wxString("-") : item.text) + "|";
    return texts;
}
} // namespace

TEST(MainMenusTest, PopupsStandWhereTheFrameLooksForThem)
{
    const auto without = MenuWithoutCatalog();
    const auto with = MenuWithCatalog();
    EXPECT_EQ(Texts(without), "&Datei|&Ansicht|&Extras|&Hilfe|");
    EXPECT_EQ(Texts(with), "&Datei|&Ansicht|&Katalog|&CD|F&unktionen|&Extras|&Fenster|&Hilfe|");
    // The Extras popup holds exactly kFirstTool… static items and ends with ID_CUSTOMIZE. The
    // constants must change whenever items are added there.
    EXPECT_EQ(without[kExtrasPopupWithoutCatalog].children.size(), size_t(kFirstToolWithoutCatalog));
    EXPECT_EQ(with[kExtrasPopupWithCatalog].children.size(), size_t(kFirstToolWithCatalog));
    EXPECT_EQ(with[kExtrasPopupWithCatalog].children.back().id, ID_CUSTOMIZE);
    for (const auto* menu : {&without, &with})
    {
        const SMenuItem& plugIns = (*menu)[kViewPopup].children[kPlugInsPopupInView];
        EXPECT_EQ(plugIns.text, "&Plug-ins");
        EXPECT_EQ(plugIns.children.at(0).id, ID_PLUGINS_CUSTOMIZE);
    }
    const SMenuItem tray = TrayMenu();
    EXPECT_EQ(tray.children.at(0).id, ID_RESTORE);
    // Tray entry 7 is the track popup, and its first entry is ID_TRACK_BASE + 1, not the base
    // itself.
    EXPECT_EQ(tray.children.at(7).text, "&Lied");
    EXPECT_EQ(tray.children.at(7).children.at(0).id, ID_TRACK_BASE + 1);
}

TEST(MainMenusTest, EveryCommandHasItsPromptAndTooltipInBothLanguages)
{
    for (const SMenuItem* item : AllCommands())
    {
        for (bool german : {false, true})
        {
            // The lookup picks the language per call, so each command must resolve a non-empty
            // prompt and tooltip in both languages. A failure prints the label and the command
            // number.
            const auto strings = [german](unsigned id) { return CStringTable::Get(id, german); };
            EXPECT_FALSE(CommandPrompt(item->id, strings).empty()) << item->text << " " << CommandNumber(item->id);
            EXPECT_FALSE(CommandTooltip(item->id, strings).empty()) << item->text << " " << CommandNumber(item->id);
        }
    }
    EXPECT_EQ(CommandPrompt(ID_DRIVE, [](unsigned id) { return CStringTable::Get(id, true); }),
              wxString::FromUTF8("Wählt das aktuelle CDROM-Laufwerk aus."));
    EXPECT_EQ(CommandTooltip(ID_DRIVE, [](unsigned id) { return CStringTable::Get(id, false); }), "Choose drive");
}

TEST(MainMenusTest, CommandIdsAreValidForWxAndKeepTheirNumbers)
{
    std::map<int, int> numberOfId;
    for (const SMenuItem* item : AllCommands())
    {
        EXPECT_GT(item->id, 0);
        // Ids must lie in 1..32766.
        EXPECT_LT(item->id, 32767) << item->text;
        // wx's own ids (5000-5999) would reach its frame and document handlers.
        EXPECT_FALSE(item->id >= 5000 && item->id < 6000) << item->text;
        // CommandNumber and MelCommandId must round-trip. The map then checks that an id seen
        // again, in the other bar or the tray, yields the same number.
        const int number = CommandNumber(item->id);
        EXPECT_EQ(MelCommandId(number), item->id);
        auto [it, added] = numberOfId.emplace(item->id, number);
        EXPECT_EQ(it->second, number);
    }
    // These pins fix the numbering scheme. For example, the track id one past the last menu track
    // maps to 5099, and the last tool id maps to 5119.
    EXPECT_EQ(CommandNumber(ID_FILE_NEW), 57600);
    EXPECT_EQ(CommandNumber(ID_VIEW_STATUS_BAR), 59393);
    EXPECT_EQ(CommandNumber(ID_UPLOAD_CATALOG), 33020);
    EXPECT_EQ(CommandNumber(ID_TRACK_BASE + kMaxMenuTracks), 5099);
    EXPECT_EQ(CommandNumber(ID_TOOL_FIRST + kMaxTools - 1), 5119);
}

TEST(MainMenusTest, AcceleratorsMatchTheTableAndTheMenuShortcuts)
{
    std::map<int, SAccelerator> byCommand;
    std::set<std::pair<int, int>> keys;
    for (const SAccelerator& a : MainAccelerators())
    {
        // Each flags and key pair may appear only once. byCommand keeps one entry per id, so 27
        // means 27 distinct commands.
        EXPECT_TRUE(keys.emplace(a.flags, a.key).second) << "key used twice: " << a.key;
        byCommand[a.id] = a;
    }
    EXPECT_EQ(byCommand.size(), 27u);
    struct SCase
    {
        int flags, key, id;
    };
    const SCase cases[] = {
        {wxACCEL_CTRL, 'A', ID_SELECT_ALL_TRACKS}, {wxACCEL_CTRL | wxACCEL_SHIFT, 'P', ID_PRINT_CATALOG},
        {wxACCEL_NORMAL, WXK_F10, ID_PROGRAM},     {wxACCEL_ALT, WXK_RETURN, ID_CD_INFO},
        {wxACCEL_SHIFT, WXK_F1, ID_CONTEXT_HELP},  {wxACCEL_NORMAL, WXK_F1, ID_HELP}};
    for (const SCase& c : cases)
    {
        ASSERT_TRUE(byCommand.count(c.id)) << c.id;
        EXPECT_EQ(byCommand[c.id].flags, c.flags) << c.id;
        EXPECT_EQ(byCommand[c.id].key, c.key) << c.id;
    }
    // Every shortcut a menu shows is the table's key of that command.
    for (const SMenuItem* item : AllCommands())
    {
        // Only labels with a tab show a shortcut. ID_APP_EXIT is exempt, and other labels pass
        // through MenuLabelForWx before wx parses them.
        if (!item->text.Contains("\t") || item->id == ID_APP_EXIT)
            continue;
        wxAcceleratorEntry entry;
        ASSERT_TRUE(entry.FromString(MenuLabelForWx(item->text))) << item->text;
        ASSERT_TRUE(byCommand.count(item->id)) << item->text;
        EXPECT_EQ(entry.GetFlags(), byCommand[item->id].flags) << item->text;
        EXPECT_EQ(entry.GetKeyCode(), byCommand[item->id].key) << item->text;
    }
}

TEST(MainMenusTest, ToolCommandLinesBecomeArgumentsWithoutAShell)
{
    struct SCase
    {
        const char* command;
        std::vector<wxString> arguments;
    };
    // The path contains spaces, so substituting it must still give a single argument.
    const wxString catalog = "/home/me/My Catalogs/CD Catalog.mvk";
    // Only the first %1 is replaced, and a second one stays literal. Quotes group words and are
    // removed. Shell syntax is split on whitespace into plain words and is not interpreted.
    const SCase cases[] = {
        {"gedit", {"gedit"}},
        {"sqlitebrowser %1", {"sqlitebrowser", catalog}},
        {"tool %1 %1", {"tool", catalog, "%1"}},
        {"tool --file=%1", {"tool", "--file=" + catalog}},
        {"\"/opt/my tool/run\" -x '%1'", {"/opt/my tool/run", "-x", catalog}},
        {"echo $(rm -rf x); ls", {"echo", "$(rm", "-rf", "x);", "ls"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ToolArguments(c.command, catalog), c.arguments) << c.command;
}

TEST(MainMenusTest, ClockDropsTheSecondsOfAnyLocaleFormat)
{
    // Each format keeps its order and separators but loses the seconds. %r and %T expand to
    // 12-hour and 24-hour forms, and an empty format falls back to "%H:%M".
    const std::pair<const char*, const char*> cases[] = {
        {"%H:%M:%S", "%H:%M"}, {"%I:%M:%S %p", "%I:%M %p"}, {"%r", "%I:%M %p"}, {"%T", "%H:%M"},
        {"%H.%M.%S", "%H.%M"}, {"%p %I:%M:%S", "%p %I:%M"}, {"", "%H:%M"},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(ShortClockFormat(locale), expected) << locale;
}

}  // namespace MEL_FILE_LOCAL
