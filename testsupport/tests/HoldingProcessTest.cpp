#include "HoldingProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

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
    CHoldingProcess holder(IgnoresTheEnd, {}, std::chrono::seconds(5));
    EXPECT_TRUE(holder.Holds());
    holder.End();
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
    EXPECT_NONFATAL_FAILURE(EndOneThatIgnoresTheEnd(), "IgnoresTheEnd did not end within 5 s");
    EXPECT_TRUE(KilledBySigkill(g_lastStatus));
}

TEST(HoldingProcess, AHolderThatEndsBadlyFailsTheTestWithWhatItPrinted)
{
    EXPECT_NONFATAL_FAILURE(EndOneThatBreaks(), "ended with exit code 5; it printed:\nbroke while letting go");
}

}  // namespace MEL_FILE_LOCAL
