#include "HoldingProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace MEL_FILE_LOCAL {

namespace
{
// Holds when its argument and the test's settings folder arrived as sent.
MEL_HOLDER(ChecksWhatItGot, args, holdUntilEnd)
{
    std::printf("on stdout\n");
    std::fprintf(stderr, "on stderr\n");
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    holdUntilEnd(args.size() == 2 && args[0] == wxString::FromUTF8("Äpfel & \"Birnen\"") && folder &&
                 args[1] == wxString::FromUTF8(folder));
    return 0;
}

MEL_HOLDER(NeverAnswers, args, holdUntilEnd)
{
    for (;;)
        pause();
}

MEL_HOLDER(IgnoresTheEnd, args, holdUntilEnd)
{
    holdUntilEnd(true);
    for (;;)
        pause();
}

// Starts a holder of its own that only a kill ends, tells its process id on
// stdout, and holds.
MEL_HOLDER(StartsAHolder, args, holdUntilEnd)
{
    CHoldingProcess inner(IgnoresTheEnd);
    std::printf("%d\n", static_cast<int>(inner.Pid()));
    std::fflush(stdout);
    holdUntilEnd(inner.Holds());
    inner.Kill();
    return 0;
}

MEL_HOLDER(BreaksAtTheEnd, args, holdUntilEnd)
{
    holdUntilEnd(true);
    std::fprintf(stderr, "broke while letting go\n");
    return 5;
}

std::optional<int> g_lastStatus;

void StartOneThatNeverAnswers()
{
    CHoldingProcess holder(NeverAnswers, {}, std::chrono::seconds(1));
    g_lastStatus = holder.Status();
    EXPECT_FALSE(holder.Holds());
}

void EndOneThatIgnoresTheEnd()
{
    CHoldingProcess holder(IgnoresTheEnd);
    EXPECT_TRUE(holder.Holds());
    // It never ends, so a short limit fails it on any machine.
    holder.End(std::chrono::seconds(1));
    g_lastStatus = holder.Status();
}

void EndOneThatBreaks()
{
    CHoldingProcess holder(BreaksAtTheEnd);
    EXPECT_TRUE(holder.Holds());
    holder.End();
}

bool KilledBySigkill(const std::optional<int>& status)
{
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
}

// Gone, or a zombie that nobody reaped yet.
bool HasEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t name = line.rfind(')');
    return name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'Z' || line[name + 2] == 'X';
}

bool EndsWithin(pid_t pid, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded(pid))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
} // namespace

TEST(HoldingProcess, TheHolderGetsItsArgumentsAndTheTestsFolders)
{
    CHoldingProcess holder(ChecksWhatItGot, {wxString::FromUTF8("Äpfel & \"Birnen\""),
                                             wxString::FromUTF8(std::getenv("XDG_CONFIG_HOME"))});
    EXPECT_TRUE(holder.Holds()) << holder.Output();
    EXPECT_FALSE(holder.Status()) << "still holding";
    holder.End();
    ASSERT_TRUE(holder.Status());
    EXPECT_TRUE(WIFEXITED(*holder.Status()) && WEXITSTATUS(*holder.Status()) == 0);
    EXPECT_EQ(holder.Output(), "on stderr\non stdout\n");
}

// Every wait on a holder is bounded: one that hangs fails the test at once
// and is killed, instead of holding the test until ctest's limit.
TEST(HoldingProcess, AHolderThatNeverAnswersFailsTheTestAndIsKilled)
{
    EXPECT_NONFATAL_FAILURE(StartOneThatNeverAnswers(), "NeverAnswers gave no ready signal within 1 s");
    EXPECT_TRUE(KilledBySigkill(g_lastStatus));
}

TEST(HoldingProcess, AHolderThatDoesNotEndFailsTheTestAndIsKilled)
{
    EXPECT_NONFATAL_FAILURE(EndOneThatIgnoresTheEnd(), "IgnoresTheEnd did not end within 1 s");
    EXPECT_TRUE(KilledBySigkill(g_lastStatus));
}

// A test killed by ctest's time limit or by a crash takes its holders with
// it, even one that ignores the end of its pipe.
TEST(HoldingProcess, AHolderEndsWithTheProcessThatStartedIt)
{
    CHoldingProcess starter(StartsAHolder);
    ASSERT_TRUE(starter.Holds()) << starter.Output();
    const pid_t inner = static_cast<pid_t>(std::atol(starter.Output().c_str()));
    ASSERT_GT(inner, 0) << starter.Output();
    starter.Kill();
    const bool ended = EndsWithin(inner, CHoldingProcess::kWaitLimit);
    if (!ended)
        kill(inner, SIGKILL);
    EXPECT_TRUE(ended) << "the holder outlived the process that started it";
}

// A holder whose test has gone before it could tie itself to it ends at once.
TEST(HoldingProcess, AHolderStartedForAnotherParentEndsAtOnce)
{
    const std::string name = "--mel-holder=" + ChecksWhatItGot.Name();
    const std::string notTheParent = std::to_string(getppid());
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(name.c_str()),
                    const_cast<char*>(notTheParent.c_str()), nullptr};
    // Its pipes lead nowhere: none of the test's own descriptors.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {3, 4})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(error, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
}

TEST(HoldingProcess, AHolderThatEndsBadlyFailsTheTestWithWhatItPrinted)
{
    EXPECT_NONFATAL_FAILURE(EndOneThatBreaks(), "ended with exit code 5; it printed:\nbroke while letting go");
}

}  // namespace MEL_FILE_LOCAL
