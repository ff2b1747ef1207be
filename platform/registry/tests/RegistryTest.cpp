/*
 * Tests the registry store against its file: typed values, case-insensitive names, sub-keys,
 * deletes, write batching, name escaping, and replacing the file whole. Each test starts from an
 * absent "SOFTWARE\\Test" key and a freshly loaded store. ReloadStore within a test shows that
 * what was written survives a round trip through the file.
 */
#include "registry/Registry.h"
#include "files/AtomicFile.h"
#include "FileReplacements.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace MEL_FILE_LOCAL {

using namespace reg;

namespace
{
class RegistryTest : public testing::Test
{
protected:
    // Deletes before reloading: the reload flushes the delete and then reads the file back, so no
    // test sees another test's keys or a stale cache.
    void SetUp() override
    {
        DeleteKey("SOFTWARE\\Test");
        ReloadStore();
    }
};
} // namespace

TEST_F(RegistryTest, TypedValuesRoundTripAndSurviveReload)
{
    CRegistryKey key;
    // Create makes both Test and Sub. The values cover the edges of each type: a DWORD near the
    // top of its range, text with the file's and the escape's special characters, an empty string,
    // and bytes including 0 and 0xff.
    ASSERT_TRUE(key.Create("SOFTWARE\\Test\\Sub"));
    EXPECT_TRUE(key.SetDWord("Number", 0xfffffffeu));
    EXPECT_TRUE(key.SetString("Text", "a/b = c % d\\e"));
    EXPECT_TRUE(key.SetString("Empty", ""));
    EXPECT_TRUE(key.SetBinary("Blob", Bytes{0, 1, 0xff}));
    ReloadStore();

    CRegistryKey again;
    ASSERT_TRUE(again.Open("SOFTWARE\\Test\\Sub"));
    EXPECT_EQ(again.QueryDWord("Number"), 0xfffffffeu);
    EXPECT_EQ(again.QueryString("Text"), wxString("a/b = c % d\\e"));
    EXPECT_EQ(again.QueryString("Empty"), wxString());
    EXPECT_EQ(again.QueryBinary("Blob"), (Bytes{0, 1, 0xff}));
}

TEST_F(RegistryTest, AbsentIsNotEmptyAndTypesDoNotMix)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Create("SOFTWARE\\Test"));
    // An empty string is stored as the bare "sz:" prefix, so it is present, typed String, and not
    // readable as a DWORD.
    key.SetString("Text", "");
    EXPECT_EQ(key.GetValueType("Missing"), ValueType::None);
    EXPECT_FALSE(key.QueryString("Missing").has_value());
    EXPECT_TRUE(key.QueryString("Text").has_value());
    EXPECT_FALSE(key.QueryDWord("Text").has_value());
    EXPECT_EQ(key.GetValueType("Text"), ValueType::String);
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCase)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Create("SOFTWARE\\Test\\Events"));
    key.SetDWord("LastDatabase", 1);
    // The second write finds "LastDatabase" ignoring case and overwrites it, so one value remains
    // and it holds 2.
    key.SetDWord("LASTDATABASE", 2);
    CRegistryKey other;
    ASSERT_TRUE(other.Open("software\\test\\EVENTS"));
    EXPECT_EQ(other.QueryDWord("lastdatabase"), 2u);
    EXPECT_EQ(other.EnumValues().size(), 1u);
}

TEST_F(RegistryTest, SubKeysEnumerateAndDeleteRecursively)
{
    CRegistryKey key;
    ASSERT_TRUE(key.Create("SOFTWARE\\Test"));
    key.CreateSubKey("A").SetString("x", "1");
    // Creating "B\\Deep" makes B as well, and "Empty" holds only its marker entry; all three count
    // as sub-keys.
    key.CreateSubKey("B\\Deep").SetString("y", "2");
    key.CreateSubKey("Empty");
    auto subKeys = key.EnumSubKeys();
    EXPECT_EQ(subKeys.size(), 3u);

    EXPECT_TRUE(key.DeleteSubKey("B"));
    EXPECT_FALSE(KeyExists("SOFTWARE\\Test\\B\\Deep"));
    EXPECT_TRUE(KeyExists("SOFTWARE\\Test\\Empty"));
    EXPECT_FALSE(CRegistryKey().Open("SOFTWARE\\Test\\Missing"));
}

// Keys are found again by every spelling after they were deleted, created
// anew or changed in the file behind the program's back and reloaded.
TEST_F(RegistryTest, AKeyIsFoundAsItNowStandsAfterDeleteCreateAndReload)
{
    CRegistryKey kept;
    ASSERT_TRUE(kept.Create("SOFTWARE\\Test\\Kept"));
    kept.SetDWord("Value", 1);
    // A copy carries only the path, so it reads the same value.
    EXPECT_EQ(CRegistryKey(kept).QueryDWord("Value"), 1u);
    EXPECT_TRUE(KeyExists("software\\test\\KEPT"));

    EXPECT_TRUE(DeleteKey("SOFTWARE\\Test"));
    EXPECT_FALSE(KeyExists("SOFTWARE\\Test\\Kept"));
    EXPECT_FALSE(KeyExists("software\\test\\KEPT"));
    // kept still holds its old path, but reads resolve afresh and find nothing.
    EXPECT_FALSE(kept.QueryDWord("Value"));

    CRegistryKey again;
    // The key is recreated in another spelling; kept's path still matches ignoring case and sees
    // the new value.
    ASSERT_TRUE(again.Create("SOFTWARE\\TEST\\KEPT"));
    again.SetDWord("Value", 2);
    EXPECT_EQ(kept.QueryDWord("Value"), 2u);

    // Another instance replaced the file: the key is gone, another is there.
    wxFFile file(GetStoreFile(), "w");
    ASSERT_TRUE(file.IsOpened());
    file.Write("[HKEY_CURRENT_USER/SOFTWARE/Test/Other]\nValue=dword:3\n");
    file.Close();
    ReloadStore();
    EXPECT_FALSE(KeyExists("SOFTWARE\\Test\\Kept"));
    EXPECT_EQ(kept.QueryDWord("Value"), std::nullopt);
    EXPECT_TRUE(KeyExists("software\\test\\other"));
}

TEST_F(RegistryTest, ValueDeletionAndBatchedWrites)
{
    CRegistryKey before;
    ASSERT_TRUE(before.Create("SOFTWARE\\Test"));
    // This first write creates the file and its folder, so the watcher has something to observe.
    before.SetDWord("Before", 1); // the file and its folder exist
    CFileReplacements replaced(GetStoreFile());
    ASSERT_TRUE(replaced.IsWatching());
    {
        CWriteBatch batch;
        CRegistryKey key;
        ASSERT_TRUE(key.Create("SOFTWARE\\Test"));
        for (int i = 0; i < 50; ++i)
        {
            // Each nested batch only lowers the depth back to one at its end, so none of them
            // writes.
            CWriteBatch nested;
            key.SetDWord(wxString::Format("V%d", i), static_cast<std::uint32_t>(i));
        }
        EXPECT_TRUE(key.DeleteValue("V3"));
        // The second delete finds nothing and reports false.
        EXPECT_FALSE(key.DeleteValue("V3"));
        EXPECT_EQ(replaced.Count(), 0) << "written inside the batch";
    }
    // The outer batch's end replaces the file exactly once for all fifty writes and the delete.
    EXPECT_EQ(replaced.Count(), 1) << "the batch's end writes the file once";
    ReloadStore();
    CRegistryKey key;
    ASSERT_TRUE(key.Open("SOFTWARE\\Test"));
    EXPECT_EQ(key.QueryDWord("V49"), 49u);
    EXPECT_FALSE(key.HasValue("V3"));
}

TEST_F(RegistryTest, AnyNameRoundTripsAndKeepsTheFileReadable)
{
    // These names exercise each escaping rule: a line break and a tab, a blank at the end, the
    // empty default name, the marker's own name, a literal escape, the file's syntax characters,
    // and a leading "!".
    const wxString names[] = {"two\nlines", "tab\there", "blank at the end ", "", ".key", "%41", "a=b [c] #d;",
                              "!bang",      "!"};
    CRegistryKey key;
    ASSERT_TRUE(key.Create("SOFTWARE\\Test"));
    for (const wxString& name : names)
    {
        EXPECT_TRUE(key.SetString(name, "value of " + name)) << name;
        // Each name also names a sub-key, except the empty one, because an empty path part is
        // dropped when the path is split.
        EXPECT_TRUE(key.CreateSubKey(name.empty() ? wxString("sub") : name).SetDWord(name, 7)) << name;
    }
    ReloadStore();

    CRegistryKey again;
    ASSERT_TRUE(again.Open("SOFTWARE\\Test"));
    for (const wxString& name : names)
    {
        EXPECT_EQ(again.QueryString(name), "value of " + name) << name;
        EXPECT_EQ(again.OpenSubKey(name.empty() ? wxString("sub") : name).QueryDWord(name), 7u) << name;
    }
    std::vector<wxString> values = again.EnumValues();
    std::sort(values.begin(), values.end());
    std::vector<wxString> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    // EnumValues gives back exactly the names written: the marker entry is left out, and the
    // escaped ".key" is not mistaken for it.
    EXPECT_EQ(values, expected);
    EXPECT_EQ(again.EnumSubKeys().size(), std::size(names));
}

TEST_F(RegistryTest, TheStoreIsReplacedWholeAndLeftoversOfACrashGo)
{
    // The temporary file a killed writer left beside the store.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const wxString leftover = files::OwnTempFileName(files::TempPrefixBeside(GetStoreFile()), gone, "Ab12Cd");
    {
        wxFFile file(leftover, "w");
        ASSERT_TRUE(file.IsOpened());
    }
    CRegistryKey key;
    ASSERT_TRUE(key.Create("SOFTWARE\\Test"));
    EXPECT_TRUE(key.SetString("Name", "new"));
    // Writing the store is expected to remove that leftover.
    EXPECT_FALSE(wxFileName::FileExists(leftover));

    struct stat info
    {
    };
    ASSERT_EQ(stat(GetStoreFile().fn_str(), &info), 0);
    // The store file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ReloadStore();
    EXPECT_EQ(CRegistryKey(key).QueryString("Name"), "new");
}

}  // namespace MEL_FILE_LOCAL
