#include "ipc/EndSignals.h"

#include "FakeSessionManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
bool HasDefaultAction(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

// Each signal reaches the program's loop once; after it the signal has its
// default action again, so a second one ends a program that hangs.
TEST(EndSignals, EachSignalIsTakenOnceInTheLoop)
{
    std::vector<int> taken;
    ipc::CEndSignals signals([&](int signal) { taken.push_back(signal); });
    signals.Watch();
    for (int signal : {SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(signal);
        EXPECT_FALSE(HasDefaultAction(signal));
        ASSERT_EQ(raise(signal), 0);
        ASSERT_TRUE(RunMainLoopUntil([&] { return !taken.empty() && taken.back() == signal; }));
        ASSERT_TRUE(RunMainLoopUntil([&] { return HasDefaultAction(signal); }));
    }
    EXPECT_EQ(taken, (std::vector<int>{SIGTERM, SIGHUP}));
}

TEST(EndSignals, HangUpIgnoredAtTheStartStaysIgnored)
{
    struct sigaction ignore = {};
    struct sigaction before = {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    std::vector<int> taken;
    {
        ipc::CEndSignals signals([&](int signal) { taken.push_back(signal); });
        signals.Watch();
        ASSERT_EQ(raise(SIGHUP), 0);
        // A SIGTERM after it shows the loop has run past the hang-up.
        ASSERT_EQ(raise(SIGTERM), 0);
        ASSERT_TRUE(RunMainLoopUntil([&] { return !taken.empty(); }));
    }
    EXPECT_EQ(taken, (std::vector<int>{SIGTERM}));
    sigaction(SIGHUP, &before, nullptr);
}
} // namespace

} // namespace MEL_FILE_LOCAL
