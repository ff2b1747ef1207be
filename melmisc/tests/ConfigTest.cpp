/*
 * Tests CConfig against the registry store. The cases cover the defaults of an empty store, the
 * round trip through WriteRegistry and ReadRegistry, the stored value types, and values that are
 * only read. They also cover the command-line drive, the one-time copy of an older version's
 * settings at first start, tool lists, copies, and the global key helpers. Each test starts by
 * deleting the common parent key and reloading the store. The fake app services point the program
 * directory at a fresh temporary folder.
 */
#include "Config.h"

#include "FakeAppServices.h"
#include "TempDir.h"
#include "registry/Registry.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace MEL_FILE_LOCAL {

namespace
{
// The key the program itself reads and writes. The two below are the older versions' keys that a
// first start copies from.
const wxString kProduct = "SOFTWARE\\Korvel\\Melvora 2001";
const wxString kMelvora98 = "SOFTWARE\\Korvel\\Melvora 98";
const wxString kQuillon97 = "SOFTWARE\\Korvel\\Quillon 97";

class ConfigTest : public testing::Test
{
protected:
    ConfigTest()
    {
        // Deleting the common parent clears all three keys and the FirstStart flag, so nothing
        // from an earlier test leaks in.
        reg::DeleteKey("SOFTWARE\\Korvel");
        reg::ReloadStore();
        // The trailing "/" is needed because the plug-in directory is checked as programDirectory
        // + "plug-ins".
        m_app.programDirectory = m_programDir.Path() + "/";
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    }

    // Create opens the key and makes it when absent, so the helpers can write under any path.
    static reg::CRegistryKey Key(const wxString& path)
    {
        reg::CRegistryKey key;
        key.Create(path);
        return key;
    }

    // Lays down the settings of an older version: one value, one event, tools.
    static void WriteOldSettings(const wxString& path, int introSeconds, int tools)
    {
        // Tools are numbered subkeys from 1 under Tools, each with a Command value.
        Key(path).SetDWord("IntroSeconds", static_cast<std::uint32_t>(introSeconds));
        Key(path).SetString("LastDatabase", path + ".mvk");
        Key(path + "\\Events").SetString("5", "/sounds/new.wav");
        for (int n = 1; n <= tools; ++n)
            Key(wxString::Format("%s\\Tools\\%d", path, n)).SetString("Command", wxString::Format("tool%d", n));
    }

    CTempDir m_programDir;
    CFakeAppServices m_app;
};

TEST_F(ConfigTest, EmptyStoreGivesTheDefaults)
{
    CConfig config;
    // ReadRegistry reports 1 even when nothing is stored.
    EXPECT_EQ(config.ReadRegistry(0), 1);

    EXPECT_EQ(config.m_IntroSeconds, 5);
    EXPECT_EQ(config.m_CDBusyLight, 1);
    EXPECT_EQ(config.m_AutoPlay, 1);
    EXPECT_EQ(config.m_BackgroundColor, 0xC0C0C0u);
    EXPECT_EQ(config.m_DisplayLCDOnColor, 0xFFFF00u);
    EXPECT_EQ(config.m_PrintFontName, "Times New Roman");
    EXPECT_DOUBLE_EQ(config.m_BottomMargin, 20.0);
    EXPECT_EQ(config.m_ShowCDPlayer, 1);
    EXPECT_EQ(config.m_VolumeDevice, 10);
    EXPECT_EQ(config.m_SamplerText, "Various");
    EXPECT_EQ(config.m_LastAnnouncement, "19990101");
    EXPECT_FALSE(config.m_UpdateServer.empty());
    EXPECT_EQ(config.m_PlugInDirectory, m_app.programDirectory + "plug-ins");
    wxString data;
    ASSERT_TRUE(wxGetEnv("XDG_DATA_HOME", &data));
    // ReadRegistry takes the backup folder from XDG_DATA_HOME and creates it. The ASSERT fails
    // when the test environment leaves that variable unset.
    EXPECT_EQ(config.m_AutoBackupDirectory, data + "/melvora/") << "never beside the program";
    EXPECT_TRUE(wxDirExists(data + "/melvora"));
    EXPECT_EQ(config.m_LastDatabase, "");
    for (const wxString& event : config.m_Events)
        EXPECT_TRUE(event.empty());
    EXPECT_EQ(config.m_ToolCount, 0);
    for (const CFieldList* list : {&config.m_ShowFieldsCD, &config.m_ShowFieldsVirtualCD})
    {
        // Both field lists default to ids 103, 100, 101, 102 of type 2, with no column sizes.
        EXPECT_EQ(list->GetIds(), (CUIntArray{103, 100, 101, 102}));
        EXPECT_EQ(list->GetType(), 2u);
        EXPECT_TRUE(list->GetColumnSizes().empty());
    }
    // A single read of an empty store already clears FirstStart to 0.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("FirstStart", 1), 0);
}

// An absent value leaves its member as it was. m_VolumeDevice and m_PlugInDirectory are set back
// to their defaults on every read all the same.
TEST_F(ConfigTest, AbsentValuesKeepTheMemberUnlessTheyHaveAReadDefault)
{
    CConfig config;
    config.m_IntroSeconds = 42;
    config.m_LastDatabase = "/kept.mvk";
    config.m_VolumeDevice = 3;
    config.m_PlugInDirectory = "/elsewhere";
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_IntroSeconds, 42);
    EXPECT_EQ(config.m_LastDatabase, "/kept.mvk");
    EXPECT_EQ(config.m_VolumeDevice, 10);
    EXPECT_EQ(config.m_PlugInDirectory, m_app.programDirectory + "plug-ins");
}

TEST_F(ConfigTest, EverySettingSurvivesWritingAndReadingBack)
{
    CConfig written;
    written.ReadRegistry(0);
    // A negative value checks that signed numbers survive storage as a DWord.
    written.m_IntroStart = -1;
    written.m_ShowMenuBar = 0;
    written.m_CDDevice = 2;
    written.m_DisplayBgColor = 0x00123456;
    written.m_LeftMargin = 12.5;
    written.m_SmallWindowPos = {10, -20, 300, 400};
    written.m_SamplerText = "Verschiedene";
    // Longer than any fixed read size: must not be dropped.
    written.m_LastDatabase = "/home/user/" + wxString('x', 400) + "/Sammlung.mvk";
    written.m_UpdateServer = "updates.example.org";
    written.m_Events[0] = "/sounds/play.wav";
    written.m_Events[11] = "/sounds/end.wav";
    written.m_Tools[0] = {"gedit %1", "Edit", "/tmp"};
    written.m_Tools[1] = {"ls", "List", ""};
    written.m_ToolCount = 2;
    written.m_ShowFieldsCD = CFieldList(CUIntArray{101, 103});
    written.m_ShowFieldsCD.SetColumnSize(0, 150);
    written.m_ShowFieldsCD.SetColumnSize(1, 40);
    // The store is reloaded after the write, so the second CConfig reads only what was stored.
    EXPECT_EQ(written.WriteRegistry(), 1);
    reg::ReloadStore();

    CConfig read;
    read.ReadRegistry(0);
    EXPECT_EQ(read.m_IntroStart, -1);
    EXPECT_EQ(read.m_ShowMenuBar, 0);
    // ShowMenuBar is also written where ReadGlobalRegistryKeyInt finds it.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowMenuBar", 1), 0);
    EXPECT_EQ(read.m_CDDevice, 2);
    EXPECT_EQ(read.m_DisplayBgColor, 0x00123456u);
    EXPECT_DOUBLE_EQ(read.m_LeftMargin, 12.5);
    EXPECT_EQ(read.m_SmallWindowPos.top, -20);
    EXPECT_EQ(read.m_SmallWindowPos.bottom, 400);
    EXPECT_EQ(read.m_SamplerText, "Verschiedene");
    EXPECT_EQ(read.m_LastDatabase, written.m_LastDatabase);
    EXPECT_EQ(read.m_UpdateServer, "updates.example.org");
    EXPECT_EQ(read.m_Events[0], "/sounds/play.wav");
    EXPECT_EQ(read.m_Events[11], "/sounds/end.wav");
    ASSERT_EQ(read.m_ToolCount, 2);
    EXPECT_EQ(read.m_Tools[0].Command, "gedit %1");
    EXPECT_EQ(read.m_Tools[0].MenuText, "Edit");
    EXPECT_EQ(read.m_Tools[0].InitDir, "/tmp");
    EXPECT_EQ(read.m_Tools[1].Command, "ls");
    EXPECT_EQ(read.m_ShowFieldsCD.GetIds(), (CUIntArray{101, 103}));
    EXPECT_EQ(read.m_ShowFieldsCD.GetColumnSize(0, 0), 150);
    // An unchanged list comes back with its defaults.
    EXPECT_EQ(read.m_ShowFieldsVirtualCD.GetIds(), (CUIntArray{103, 100, 101, 102}));
}

TEST_F(ConfigTest, ValuesKeepTheirRegistryTypes)
{
    CConfig config;
    config.ReadRegistry(0);
    config.WriteRegistry();
    reg::CRegistryKey key = Key(kProduct);
    // Each row gives a value name and its expected type, with an expected byte size for binary
    // values. Doubles are stored as 8 bytes and the window position as 16. Field lists and their
    // sizes are stored as strings. None means the value was never written.
    struct
    {
        const char* name;
        reg::ValueType type;
        std::size_t binarySize;
    } const cases[] = {
        {"CDDevice", reg::ValueType::DWord, 0},       {"BackgroundColor", reg::ValueType::DWord, 0},
        {"LastDatabase", reg::ValueType::String, 0},  {"MelvoraServer", reg::ValueType::String, 0},
        {"LeftMargin", reg::ValueType::Binary, 8},    {"SmallWindowPos", reg::ValueType::Binary, 16},
        {"ShowFieldsCD", reg::ValueType::String, 0},  {"ShowFieldsCDSize", reg::ValueType::String, 0},
        {"LightsAnimation", reg::ValueType::None, 0}, {"DisableInterrupts", reg::ValueType::None, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(key.GetValueType(c.name), c.type) << c.name;
        if (c.binarySize)
        {
            EXPECT_EQ(key.QueryBinary(c.name)->size(), c.binarySize) << c.name;
        }
    }
    // Events are stored under the Events subkey, with the event's index as the value name.
    EXPECT_EQ(Key(kProduct + "\\Events").GetValueType("11"), reg::ValueType::String);
}

TEST_F(ConfigTest, ReadOnlyValuesAreReadButNeverWritten)
{
    // These values come only from the store. The changes made below must not reach it.
    Key(kProduct).SetDWord("LightsAnimation", 0);
    Key(kProduct).SetDWord("DisableInterrupts", 1);
    CConfig config;
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_LightsAnimation, 0);
    EXPECT_EQ(config.m_DisableInterrupts, 1);
    config.m_LightsAnimation = 1;
    config.m_DisableInterrupts = 0;
    config.WriteRegistry();
    EXPECT_EQ(Key(kProduct).QueryDWord("LightsAnimation"), 0u);
    EXPECT_EQ(Key(kProduct).QueryDWord("DisableInterrupts"), 1u);
}

TEST_F(ConfigTest, CommandLineDriveReplacesTheConfiguredOne)
{
    Key(kProduct).SetDWord("CDDevice", 2);
    CConfig config;
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_CDDevice, 2);

    // A drive given in the app services replaces the stored CDDevice on each read, and the
    // replaced value is what WriteRegistry stores.
    m_app.commandLineDrive = 0;
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_CDDevice, 0);
    config.WriteRegistry();
    EXPECT_EQ(Key(kProduct).QueryDWord("CDDevice"), 0u);
}

TEST_F(ConfigTest, FirstStartCopiesThePredecessorsSettingsOnce)
{
    struct
    {
        bool melvora98;
        bool quillon97;
        int expectedIntro; // 0: nothing migrated
    } const cases[] = {{true, false, 98}, {false, true, 97}, {true, true, 98}, {false, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "98: " << c.melvora98 << ", 97: " << c.quillon97);
        // Cleared per case so that each row is again a first start.
        reg::DeleteKey("SOFTWARE\\Korvel");
        if (c.melvora98)
            WriteOldSettings(kMelvora98, 98, 3);
        if (c.quillon97)
            WriteOldSettings(kQuillon97, 97, 2);

        CConfig config;
        config.ReadRegistry(0);
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("FirstStart", 1), 0);
        if (c.expectedIntro == 0)
        {
            EXPECT_EQ(config.m_IntroSeconds, 5);
            EXPECT_FALSE(Key(kProduct).HasValue("IntroSeconds"));
            continue;
        }
        wxString source = c.expectedIntro == 98 ? kMelvora98 : kQuillon97;
        EXPECT_EQ(Key(kProduct).QueryDWord("IntroSeconds"), static_cast<std::uint32_t>(c.expectedIntro));
        EXPECT_EQ(Key(kProduct).QueryString("LastDatabase"), source + ".mvk");
        EXPECT_EQ(Key(kProduct + "\\Events").QueryString("5"), wxString("/sounds/new.wav"));
        EXPECT_EQ(config.m_IntroSeconds, c.expectedIntro);
        EXPECT_EQ(config.m_Events[5], "/sounds/new.wav");
        EXPECT_EQ(config.m_RegistryKey, kProduct);
        // The copied tools land as subkeys under the product key, one per tool counted.
        int toolsUnderProduct = static_cast<int>(Key(kProduct + "\\Tools").EnumSubKeys().size());
        EXPECT_EQ(config.m_ToolCount, c.expectedIntro == 98 ? 3 : 2);
        EXPECT_EQ(config.m_ToolCount, toolsUnderProduct);

        // A second start copies nothing, even when the old settings changed.
        Key(source).SetDWord("IntroSeconds", 33);
        CConfig second;
        second.ReadRegistry(0);
        EXPECT_EQ(second.m_IntroSeconds, c.expectedIntro);
    }
}

TEST_F(ConfigTest, NoCopyOnceTheProgramHasStarted)
{
    // Once FirstStart is 0, older settings are ignored even though they exist.
    CConfig::WriteGlobalRegistryKeyInt("FirstStart", 0);
    WriteOldSettings(kMelvora98, 98, 1);
    CConfig config;
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_IntroSeconds, 5);
    EXPECT_EQ(config.m_ToolCount, 0);
}

// Tools 1, 2 and 4 exist. Reading stops at the missing 3, so the count is 2, and writing leaves
// subkeys 1 and 2 only, removing 4.
TEST_F(ConfigTest, ToolsEndAtTheFirstMissingKeyAndWritingDropsTheRest)
{
    const wxString tools = kProduct + "\\Tools";
    for (int n : {1, 2, 4})
        Key(wxString::Format("%s\\%d", tools, n)).SetString("Command", wxString::Format("tool%d", n));
    CConfig config;
    config.ReadRegistry(0);
    ASSERT_EQ(config.m_ToolCount, 2);
    EXPECT_EQ(config.m_Tools[1].Command, "tool2");

    config.WriteRegistry();
    std::vector<wxString> left = Key(tools).EnumSubKeys();
    // Sorted so the comparison does not depend on the order EnumSubKeys returns.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<wxString>{"1", "2"}));
}

TEST_F(ConfigTest, AToolWithoutCommandEndsTheList)
{
    const wxString tools = kProduct + "\\Tools";
    Key(tools + "\\1").SetString("Command", "first");
    // Tool 2 has no Command, so the list ends after tool 1. Tool 3 is never read, and m_Tools[1]
    // stays empty.
    Key(tools + "\\2").SetString("MenuText", "no command");
    Key(tools + "\\3").SetString("Command", "third");
    CConfig config;
    config.ReadRegistry(0);
    EXPECT_EQ(config.m_ToolCount, 1);
    EXPECT_EQ(config.m_Tools[1].MenuText, "");
}

TEST_F(ConfigTest, SetRegistryKeyWithEmptyTextRestoresTheProductKey)
{
    CConfig config;
    config.SetRegistryKey("SOFTWARE\\Other");
    EXPECT_EQ(config.m_RegistryKey, "SOFTWARE\\Other");
    // An empty text brings back the product key rather than storing an empty key path.
    config.SetRegistryKey("");
    EXPECT_EQ(config.m_RegistryKey, kProduct);
}

TEST_F(ConfigTest, CopiesCarryToolsEventsAndFieldLists)
{
    CConfig config;
    config.ReadRegistry(0);
    config.m_Tools[0].Command = "tool";
    config.m_ToolCount = 1;
    config.m_Events[3] = "/open.wav";
    config.m_ShowFieldsCD.Add(104, 30);
    // Both the copy constructor and assignment are checked, since each must carry the tool array,
    // the event array and the field lists.
    CConfig copy(config);
    CConfig assigned;
    assigned = config;
    for (const CConfig* c : {&copy, &assigned})
    {
        EXPECT_EQ(c->m_Tools[0].Command, "tool");
        EXPECT_EQ(c->m_ToolCount, 1);
        EXPECT_EQ(c->m_Events[3], "/open.wav");
        EXPECT_EQ(c->m_ShowFieldsCD.GetIds(), config.m_ShowFieldsCD.GetIds());
        EXPECT_EQ(c->m_ShowFieldsCD.GetColumnSizes(), config.m_ShowFieldsCD.GetColumnSizes());
    }
}

TEST_F(ConfigTest, GlobalValuesReadTheirDefaultWhenAbsentOrOfAnotherType)
{
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("Missing", -7), -7);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("Missing", "def"), "def");
    CConfig::WriteGlobalRegistryKeyString("Text", "abc");
    // A value of another type reads as the default, just as an absent one does.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("Text", 4), 4);

    CConfig::WriteGlobalRegistryKeyInt("Negative", -3);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("Negative", 0), -3);
    const wxString longText = wxString('p', 500);
    CConfig::WriteGlobalRegistryKeyString("Long", longText);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyString("Long", ""), longText);

    reg::CRegistryKey key = Key(kProduct);
    // The global helpers wrote to the product key, so RegQueryInt on that key sees the same
    // values.
    EXPECT_EQ(CConfig::RegQueryInt(key, "Negative", 0), -3);
    EXPECT_EQ(CConfig::RegQueryInt(key, "Missing", 9), 9);
    EXPECT_EQ(CConfig::RegQueryString(key, "Missing", "d"), "d");
}

TEST_F(ConfigTest, BinaryReadNeverCopiesMoreThanTheDefaultHolds)
{
    char out[16];
    std::memset(out, 0x55, sizeof(out));
    // A missing value yields false. out gets the default with its terminator, and the rest is
    // zero: "ab" and then fourteen zero bytes.
    EXPECT_FALSE(CConfig::ReadGlobalRegistryKeyBinary("Missing", "ab", out, sizeof(out)));
    const char expected[16] = {'a', 'b', 0};
    EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);

    std::memset(out, 0x55, sizeof(out));
    // With no default, out is only zero-filled.
    EXPECT_FALSE(CConfig::ReadGlobalRegistryKeyBinary("Missing", nullptr, out, sizeof(out)));
    EXPECT_EQ(std::memcmp(out, std::array<char, 16>{}.data(), sizeof(out)), 0);

    // A stored value is read over the default, at most length bytes of it.
    const char stored[6] = {1, 2, 3, 4, 5, 6};
    CConfig::WriteGlobalRegistryKeyBinary("Blob", stored, sizeof(stored));
    // Only length bytes are copied: 4 of the 6 stored.
    EXPECT_TRUE(CConfig::ReadGlobalRegistryKeyBinary("Blob", "xyzxyzxyz", out, 4));
    EXPECT_EQ(std::memcmp(out, stored, 4), 0);
    // The default "xyzxyzxyz" is laid down first with its terminator and zero padding, then the 6
    // stored bytes overwrite its start. That leaves 1 to 6, then "xyz", then zeros.
    EXPECT_TRUE(CConfig::ReadGlobalRegistryKeyBinary("Blob", "xyzxyzxyz", out, sizeof(out)));
    const char overlaid[16] = {1, 2, 3, 4, 5, 6, 'x', 'y', 'z', 0};
    EXPECT_EQ(std::memcmp(out, overlaid, sizeof(out)), 0);
}

} // namespace

}  // namespace MEL_FILE_LOCAL
