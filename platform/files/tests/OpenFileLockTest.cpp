#include "files/OpenFileLock.h"

#include "HoldingProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace MEL_FILE_LOCAL {

using namespace files;

namespace
{
// A second process that marks the file open until told to end.
MEL_HOLDER(MarksFileOpen, args, holdUntilEnd)
{
    COpenFileLock lock;
    holdUntilEnd(lock.Acquire(args.at(0)));
    return 0;
}

// Whether another process sees the file marked open: exit code 0 when it
// does, 1 when not.
MEL_HOLDER(SeesFileMarkedOpen, args, holdUntilEnd)
{
    return IsHeldOpenElsewhere(args.at(0)) ? 0 : 1;
}

// The exit code of the check in another process, -1 when it failed.
int SeenFromAnotherProcess(const wxString& file)
{
    CHoldingProcess check(SeesFileMarkedOpen, {file});
    const std::optional<int> status = check.Status();
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}
} // namespace

// Another process's mark is seen while it lasts, whatever the number of
// holders there; a process that ended holds nothing.
TEST(OpenFileLockTest, AnotherProcessesMarkIsSeenWhileItLasts)
{
    CTempDir dir;
    const wxString file = dir.File("Sammlung.mvk");
    ASSERT_TRUE(WriteTestFile(file, "catalog"));
    EXPECT_FALSE(IsHeldOpenElsewhere(file));
    {
        CHoldingProcess other(MarksFileOpen, {file});
        ASSERT_TRUE(other.Holds());
        EXPECT_TRUE(IsHeldOpenElsewhere(file));
        other.End();
        EXPECT_FALSE(IsHeldOpenElsewhere(file));
    }
    EXPECT_FALSE(IsHeldOpenElsewhere(dir.File("missing.mvk")));
}

// Two holders in one process (the document and the export's connection):
// the mark stays until the last lets go, and another process still takes
// its own mark meanwhile.
TEST(OpenFileLockTest, TheMarkStaysUntilTheLastHolderLetsGo)
{
    CTempDir dir;
    const wxString file = dir.File("Sammlung.mvk");
    ASSERT_TRUE(WriteTestFile(file, "catalog"));
    COpenFileLock first;
    COpenFileLock second;
    ASSERT_TRUE(first.Acquire(file));
    ASSERT_TRUE(second.Acquire(file));
    CHoldingProcess other(MarksFileOpen, {file});
    EXPECT_TRUE(other.Holds());
    other.End();
    first.Release();
    EXPECT_EQ(SeenFromAnotherProcess(file), 0) << "the second holder keeps the mark";
    second.Release();
    EXPECT_EQ(SeenFromAnotherProcess(file), 1) << "no holder, no mark";
}

}  // namespace MEL_FILE_LOCAL
