#include "files/OpenFileLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

using namespace files;

namespace
{
// A second process that marks the file open until told to end.
class CHolderProcess
{
public:
    explicit CHolderProcess(const wxString& path)
    {
        int ready[2];
        int end[2];
        if (pipe(ready) != 0 || pipe(end) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            close(ready[0]);
            close(end[1]); // the end of the pipe is the parent's close
            COpenFileLock lock;
            char byte = lock.Acquire(path) ? 1 : 0;
            (void)!write(ready[1], &byte, 1);
            (void)!read(end[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(end[0]);
        char byte = 0;
        m_bHolding = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        m_endFd = end[1];
    }
    ~CHolderProcess() { End(); }
    bool IsHolding() const { return m_bHolding; }
    void End()
    {
        if (m_pid <= 0)
            return;
        close(m_endFd);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_endFd = -1;
    bool m_bHolding = false;
};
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
        CHolderProcess other(file);
        ASSERT_TRUE(other.IsHolding());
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
    CHolderProcess other(file);
    EXPECT_TRUE(other.IsHolding());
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
