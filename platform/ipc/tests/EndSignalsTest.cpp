#include "ipc/EndSignals.h"

#include "FakeSessionManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool HasDefaultAction(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

// The end signals with their default action for as long as it lives, and
// what they had before afterwards: a test started in the background or
// under nohup inherits SIGINT or SIGHUP ignored, which a watch leaves so.
class CDefaultActions
{
public:
    CDefaultActions()
    {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        for (int i = 0; i < 3; ++i)
            sigaction(kEndSignals[i], &fallback, &m_before[i]);
    }
    ~CDefaultActions()
    {
        for (int i = 0; i < 3; ++i)
            sigaction(kEndSignals[i], &m_before[i], nullptr);
    }
    CDefaultActions(const CDefaultActions&) = delete;
    CDefaultActions& operator=(const CDefaultActions&) = delete;

private:
    struct sigaction m_before[3] = {};
};

// Each end signal reaches the program's loop, every time: a second one
// during the close is the same end, never the kill of the default action,
// which comes back only once the program stops watching.
TEST(EndSignals, EverySignalIsTakenInTheLoopAndNeverKills)
{
    CDefaultActions defaults;
    std::vector<int> taken;
    ipc::CEndSignals signals([&](int signal) { taken.push_back(signal); });
    signals.Watch();
    std::vector<int> sent;
    for (int signal : kEndSignals)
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
    for (int signal : kEndSignals)
        EXPECT_TRUE(HasDefaultAction(signal)) << signal;
}

// Once the program's end has begun, a further signal is ignored rather than
// killing it half way through its last steps.
TEST(EndSignals, SignalsAreIgnoredOnceTheEndHasBegun)
{
    CDefaultActions defaults;
    ipc::CEndSignals signals([](int) {});
    signals.Watch();
    signals.IgnoreFromNowOn();
    for (int signal : kEndSignals)
    {
        struct sigaction current = {};
        ASSERT_EQ(sigaction(signal, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_IGN) << signal;
    }
    // Given its default action again, a signal is taken in the loop by a
    // new watch, as by the first.
    std::signal(SIGTERM, SIG_DFL);
    std::vector<int> taken;
    ipc::CEndSignals again([&](int signal) { taken.push_back(signal); });
    again.Watch();
    EXPECT_FALSE(HasDefaultAction(SIGTERM));
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(RunMainLoopUntil([&] { return !taken.empty(); }));
    EXPECT_EQ(taken, std::vector<int>{SIGTERM});
}

// A signal sent to the process may land in any of its threads: the way
// from watching to ignoring must never pass the default action, which
// would kill the program whichever thread the signal meets. Another thread
// looks at the disposition all the while the watches end.
TEST(EndSignals, IgnoringNeverPassesTheDefaultAction)
{
    CDefaultActions defaults;
    // Odd while the ignoring runs.
    std::atomic<unsigned> phase{0};
    std::atomic<bool> done{false};
    std::atomic<int> defaultsSeen{0};
    std::atomic<bool> looking{false};
    std::thread looker(
        [&]
        {
            looking = true;
            while (!done)
            {
                const unsigned before = phase;
                const bool dflt = HasDefaultAction(SIGTERM) || HasDefaultAction(SIGHUP) || HasDefaultAction(SIGINT);
                if (dflt && before % 2 == 1 && phase == before)
                    ++defaultsSeen;
            }
        });
    while (!looking)
        std::this_thread::yield();
    for (int round = 0; round < 3000; ++round)
    {
        for (int signal : kEndSignals)
            std::signal(signal, SIG_DFL);
        ipc::CEndSignals signals([](int) {});
        signals.Watch();
        ++phase;
        signals.IgnoreFromNowOn();
        ++phase;
    }
    done = true;
    looker.join();
    EXPECT_EQ(defaultsSeen, 0);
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
