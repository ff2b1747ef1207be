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

// Each end signal reaches the program's loop, every time: a second one
// during the close is the same end, never the kill of the default action,
// which comes back only once the program stops watching.
TEST(EndSignals, EverySignalIsTakenInTheLoopAndNeverKills)
{
    std::vector<int> taken;
    ipc::CEndSignals signals([&](int signal) { taken.push_back(signal); });
    signals.Watch();
    std::vector<int> sent;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        for (int time = 1; time <= 2; ++time)
        {
            SCOPED_TRACE(testing::Message() << "signal " << signal << ", time " << time);
            EXPECT_FALSE(HasDefaultAction(signal));
            ASSERT_EQ(raise(signal), 0);
            sent.push_back(signal);
            ASSERT_TRUE(RunMainLoopUntil([&] { return taken.size() == sent.size(); }));
        }
    }
    EXPECT_EQ(taken, sent);
    signals.Stop();
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        EXPECT_TRUE(HasDefaultAction(signal)) << signal;
}

// Once the program's end has begun, a further signal is ignored rather than
// killing it half way through its last steps.
TEST(EndSignals, SignalsAreIgnoredOnceTheEndHasBegun)
{
    ipc::CEndSignals signals([](int) {});
    signals.Watch();
    signals.IgnoreFromNowOn();
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        struct sigaction current = {};
        ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_IGN) << signal;
        std::signal(signal, SIG_DFL);
    }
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
