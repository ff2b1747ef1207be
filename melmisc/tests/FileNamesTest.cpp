/*
 * Tests the path helpers on Windows, Linux and mixed separators, plus file-name filtering, path
 * comparison, recursive folder creation, and temporary files with their writability check. The
 * splitting tests are table driven: each path is split into file name, folder, extension and bare
 * name. Cutting the extension off and adding it back must then give the original path.
 */
#include "FileNames.h"
#include "Misc.h"
#include "TokenEx.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

TEST(FileNamesTest, TakesWindowsAndLinuxPathsApart)
{
    // One row per path: the expected file name, the folder with its trailing separator, the
    // extension with its dot, and the name without its extension.
    struct SCase
    {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* extension;
        const char* pureName;
    };
    // Either separator counts anywhere in a path, so a mixed path splits at its last separator of
    // either kind. A dot inside a folder name is not an extension, and a path ending in a
    // separator has an empty name.
    const SCase cases[] = {
        {"file.mp3", "file.mp3", "", ".mp3", "file"},
        {"\\file.mp3", "file.mp3", "\\", ".mp3", "file"},
        {"C:\\music\\track.old.wav", "track.old.wav", "C:\\music\\", ".wav", "track.old"},
        {"C:\\music.d\\track", "track", "C:\\music.d\\", "", "track"},
        {"/home/anna/music/track.wav", "track.wav", "/home/anna/music/", ".wav", "track"},
        {"/home/anna/music.d/track", "track", "/home/anna/music.d/", "", "track"},
        {"/srv/share\\old\\cover.jpg", "cover.jpg", "/srv/share\\old\\", ".jpg", "cover"},
        {"/music/", "", "/music/", "", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameFromPath(c.path), c.fileName);
        EXPECT_EQ(GetPathFromFileName(c.path), c.folder);
        EXPECT_EQ(GetFileNameExtension(c.path), c.extension);
        EXPECT_EQ(CMisc::GetPureFileName(c.path), c.pureName);
        wxString cut = c.path;
        CutFileNameExtension(cut);
        EXPECT_EQ(cut + GetFileNameExtension(c.path), c.path);
    }
    // A path without a folder gives the new name alone.
    EXPECT_EQ(CombinePathWithFileName("/music/pop/old.wav", "new.wav"), "/music/pop/new.wav");
    EXPECT_EQ(CombinePathWithFileName("C:\\music\\old.wav", "new.wav"), "C:\\music\\new.wav");
    EXPECT_EQ(CombinePathWithFileName("old.wav", "new.wav"), "new.wav");
}

// Filtering drops characters that file names cannot hold, control characters included, and keeps
// dots and letters such as umlauts. It returns true while a usable name remains. ".:." loses its
// colon and leaves ".", which is a folder name, so the result is false and empty.
TEST(FileNamesTest, FilterFilenameChars)
{
    const std::pair<wxString, wxString> kept[] = {
        {"Rock/Pop: Best?", "RockPop Best"},
        {"a\\b*c\"d<e>f|g", "abcdefg"},
        {wxString("Tab\there\nnew\x7F", 14), "Tabherenew"},
        {wxString::FromUTF8("Grüße ..."), wxString::FromUTF8("Grüße ...")},
        {"...", "..."},
    };
    for (const auto& [text, result] : kept)
    {
        wxString filtered = text;
        EXPECT_TRUE(CMisc::FilterFilenameChars(filtered)) << text;
        EXPECT_EQ(filtered, result);
    }
    for (const char* folderName : {".", "..", "/..", ".:."})
    {
        wxString filtered = folderName;
        EXPECT_FALSE(CMisc::FilterFilenameChars(filtered)) << folderName;
        EXPECT_EQ(filtered, "");
    }
}

// The comparison ignores case and a single trailing separator, and returns 1 when the paths are
// equal. A doubled separator at the end makes the paths differ.
TEST(FileNamesTest, ComparePathNames)
{
    EXPECT_EQ(CMisc::ComparePathNames("C:\\Music", "c:\\music\\"), 1);
    EXPECT_EQ(CMisc::ComparePathNames("/home/Music/", "/home/music"), 1);
    EXPECT_EQ(CMisc::ComparePathNames("/home/music", "/home/music2"), 0);
    EXPECT_EQ(CMisc::ComparePathNames("/home/music//", "/home/music"), 0);
}

// CreateDirectoryA returns 1 after making each missing folder along the path, here b and c under
// the existing a.
TEST(FileNamesTest, CreateDirectoryMakesEveryMissingFolder)
{
    CTempDir temp;
    ASSERT_TRUE(wxFileName::Mkdir(temp.File("a")));
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("a/b/c")), 1);
    EXPECT_TRUE(wxDirExists(temp.File("a/b/c")));
    // Existing folders succeed with and without the trailing separator.
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("a/b/c")), 1);
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("a/b/c/")), 1);
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("x/y/")), 1);
    EXPECT_TRUE(wxDirExists(temp.File("x/y")));
    // A file in the way cannot become a folder.
    ASSERT_TRUE(WriteTestFile(temp.File("file"), "data"));
    // A path that runs through a file, the file itself and an empty path all fail with 0.
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("file/sub")), 0);
    EXPECT_EQ(CMisc::CreateDirectoryA(temp.File("file")), 0);
    EXPECT_EQ(CMisc::CreateDirectoryA(""), 0);
}

// Each call returns a different file that already exists, is empty and has a name starting with
// "mel". IsReadOnly returns 0 for a writable file and 1 for a read-only file, a missing path or a
// folder.
TEST(FileNamesTest, TempFilesAndWritability)
{
    wxString first = CMisc::GetTempFilename();
    wxString second = CMisc::GetTempFilename();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(GetFileNameFromPath(first).StartsWith("mel"));
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_EQ(wxFileName::GetSize(first), 0);
    EXPECT_EQ(CMisc::IsReadOnly(first), 0);

    // Mode 0444 leaves only read permission, for everyone.
    ASSERT_EQ(chmod(first.fn_str(), 0444), 0);
    if (geteuid() != 0) // root may write anything
    {
        EXPECT_EQ(CMisc::IsReadOnly(first), 1);
    }
    wxRemoveFile(first);
    wxRemoveFile(second);
    EXPECT_EQ(CMisc::IsReadOnly(first), 1); // missing
    // A folder cannot be opened for writing, not even by root.
    CTempDir temp;
    EXPECT_EQ(CMisc::IsReadOnly(temp.Path()), 1);
}

}  // namespace MEL_FILE_LOCAL
