#include "files/OpenFileLock.h"

#include "HoldingProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

using namespace files;

namespace
{
// A second process that marks the file open until told to end.
CHoldingProcess::FTake HoldInAnotherProcess(const wxString& path)
{
    return [path](const auto& holdUntilEnd)
    {
        COpenFileLock lock;
        holdUntilEnd(lock.Acquire(path));
    };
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
        CHoldingProcess other(HoldInAnotherProcess(file));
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
    CHoldingProcess other(HoldInAnotherProcess(file));
    EXPECT_TRUE(other.Holds());
    other.End();
    first.Release();
    pid_t child = fork();
    if (child == 0)
        _exit(IsHeldOpenElsewhere(file) ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second holder keeps the mark";
    second.Release();
    child = fork();
    if (child == 0)
        _exit(IsHeldOpenElsewhere(file) ? 0 : 1);
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "no holder, no mark";
}

}  // namespace MEL_FILE_LOCAL
