#include "files/AtomicFile.h"
#include "files/OpenFileLock.h"

#include "HoldingProcess.h"
#include "TempDir.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

using namespace files;

namespace
{
mode_t ModeOf(const wxString& path)
{
    struct stat info
    {
    };
    return stat(path.fn_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

size_t FilesIn(const wxString& folder)
{
    wxArrayString names;
    return wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// Another process that marks the file open, as the program marks its catalog.
MEL_HOLDER(MarksFileOpen, args, holdUntilEnd)
{
    COpenFileLock mark;
    holdUntilEnd(mark.Acquire(args.at(0)));
    return 0;
}
} // namespace

TEST(AtomicFileTest, ReplacesTheContentAndKeepsTheRights)
{
    CTempDir dir;
    const wxString target = dir.File("list.mvc");
    ASSERT_TRUE(WriteTestFile(target, "old"));
    chmod(target.fn_str(), 0640);
    EXPECT_TRUE(WriteFileAtomically(target, "new content"));
    EXPECT_EQ(ReadTestFile(target), "new content");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    EXPECT_TRUE(WriteFileAtomically(dir.File("settings"), "x", true));
    EXPECT_EQ(ModeOf(dir.File("settings")), 0600u);
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFile)
{
    CTempDir dir;
    const wxString target = dir.File("list.mvc");
    ASSERT_TRUE(WriteTestFile(target, "old"));
    // The target's name taken by a folder: the rename fails.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder")));
    ASSERT_TRUE(WriteTestFile(dir.File("folder/inside"), "x"));
    wxString error;
    EXPECT_FALSE(WriteFileAtomically(dir.File("folder"), "new", false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(FilesIn(dir.Path()), 1u); // no temporary file stays
}

TEST(AtomicFileTest, OnlyLeftoversOfEndedProcessesAreRemoved)
{
    CTempDir dir;
    const wxString prefix = TempPrefixBeside(dir.File("cat.mvk"));
    const int ended = EndedProcessId();
    const wxString stale = OwnTempFileName(prefix, ended, "Ab12Cd");
    const wxString ours = CreateOwnTempFile(prefix);
    ASSERT_FALSE(ours.empty());
    EXPECT_TRUE(wxFileName(ours).GetFullName().StartsWith(".cat.mvk.mel-tmp-"));
    EXPECT_TRUE(wxFileName(ours).GetFullName().Contains(wxString::Format("-%d-", getpid())));
    // Names of other forms, of another machine's or container's run among
    // them, and names users give.
    const wxString ownMark = wxFileName(stale).GetFullName().AfterFirst('-').BeforeFirst('-');
    const wxString unlike[] = {prefix + "-abc-Ab12Cd",
                               prefix + "-000000000000-" + wxString::Format("%d-Ab12Cd", ended),
                               prefix + wxString::Format("-%d-Ab12Cd", ended),
                               prefix + "-" + ownMark + wxString::Format("-%d-toolong", ended),
                               prefix + "-" + ownMark + wxString::Format("-%d-Ab12Cd.flac", ended),
                               dir.File(wxString::Format("cat.mvk.mel-tmp-%d-backup", ended)),
                               dir.File("cat.mvk")};
    // A file made from a temporary (a copy's ".part") goes and stays with it.
    for (const wxString& name : {stale, stale + ".part", ours + ".part"})
        ASSERT_TRUE(WriteTestFile(name, "x"));
    for (const wxString& name : unlike)
        ASSERT_TRUE(WriteTestFile(name, "x"));

    RemoveStaleTempFiles(prefix);
    EXPECT_FALSE(wxFileName::FileExists(stale));
    EXPECT_FALSE(wxFileName::FileExists(stale + ".part"));
    EXPECT_TRUE(wxFileName::FileExists(ours));
    EXPECT_TRUE(wxFileName::FileExists(ours + ".part"));
    for (const wxString& name : unlike)
        EXPECT_TRUE(wxFileName::FileExists(name)) << name;
}

// Any name the file system takes can be written: the temporary's name
// leaves room for its mark however long the target's is (80 CJK characters
// are 240 bytes), and a killed run's temporary beside it is still found.
TEST(AtomicFileTest, TargetsWithTheLongestNamesAreWritten)
{
    CTempDir dir;
    wxString cjk;
    for (int i = 0; i < 80; ++i)
        cjk += wxUniChar(0x6F22 + i % 7);
    const wxString names[] = {cjk + ".txt", cjk.Left(84) + ".cly", wxString('a', 255), wxString('b', 230)};
    for (const wxString& name : names)
    {
        const wxString target = dir.File(name);
        ASSERT_LE(strlen(wxFileName(target).GetFullName().fn_str()), 255u);
        EXPECT_TRUE(WriteFileAtomically(target, "content")) << name;
        EXPECT_EQ(ReadTestFile(target), "content") << name;
        EXPECT_EQ(FilesIn(dir.Path()), 1u) << name; // no temporary stays
        const wxString stale = OwnTempFileName(TempPrefixBeside(target), EndedProcessId(), "Ab12Cd");
        ASSERT_TRUE(WriteTestFile(stale, "half")) << name;
        RemoveStaleTempFilesBeside(target);
        EXPECT_FALSE(wxFileName::FileExists(stale)) << name;
        wxRemoveFile(target);
    }
}

// A file a holder has open is never replaced, by a copy or a whole write, whether the holder is this
// process or another one that marked it; the holder's content stays and no
// temporary is left. A holder that was killed holds nothing.
TEST(AtomicFileTest, AFileInUseIsNotReplaced)
{
    CTempDir dir;
    const wxString target = dir.File("held.mvk");
    ASSERT_TRUE(WriteTestFile(target, "catalog"));
    auto write = [&]
    {
        wxString error;
        const bool written = WriteFileAtomically(target, "layout", false, &error);
        EXPECT_EQ(written, error.empty()) << error;
        return written;
    };
    auto replace = [&]
    {
        const wxString temp = CreateOwnTempFile(TempPrefixBeside(target));
        EXPECT_TRUE(WriteTestFile(temp, "copy"));
        wxString error;
        const bool replaced = ReplaceWithTempFile(temp, target, &error);
        EXPECT_EQ(replaced, error.empty()) << error;
        return replaced;
    };
    {
        wxFile ours(target);
        ASSERT_TRUE(ours.IsOpened());
        EXPECT_FALSE(replace()) << "open in this process";
        EXPECT_FALSE(write()) << "open in this process";
    }
    CHoldingProcess other(MarksFileOpen, {target});
    ASSERT_TRUE(other.Holds());
    EXPECT_FALSE(replace()) << "marked open by another process";
    EXPECT_FALSE(write()) << "marked open by another process";
    EXPECT_EQ(ReadTestFile(target), "catalog");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    other.Kill();
    EXPECT_TRUE(replace());
    EXPECT_EQ(ReadTestFile(target), "copy");
}

}  // namespace MEL_FILE_LOCAL
