#pragma once

// A second process that takes hold of something (opens a catalog, marks a
// file) and keeps it until told to end: another instance of the program,
// as far as the test is concerned.
//
// The holder is the test program itself, started anew with --mel-holder and
// the holder's name, never a fork() of the running test: the test process
// runs other threads (GLib's, GDBus's, the sanitizer's), and a lock one of
// them held at the fork stays locked for ever in the copy.
//
// A holder is killed when the thread that started it ends (a test killed by
// ctest's time limit, a crash): start holders from the test's main thread.

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Called by a holder once it holds, or failed to: tells the test what
// Holds() reports, and returns once End() is called.
using FHoldUntilEnd = std::function<void(bool holds)>;
// A holder's work in its own process, given the test's arguments; returns
// the process's exit code. A holder that ends without calling
// holdUntilEnd is a check whose answer is its exit status.
using FHolderMain = int (*)(const std::vector<wxString>& args, const FHoldUntilEnd& holdUntilEnd);

// A holder the test program can run as a process of its own. Made by
// MEL_HOLDER, which registers it when the program starts.
class CHolder
{
public:
    CHolder(std::string name, FHolderMain main);
    CHolder(const CHolder&) = delete;
    CHolder& operator=(const CHolder&) = delete;

    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

// Defines the holder NAME, its body following with the parameters named
// ARGS and HOLD_UNTIL_END. Inline, so a header may define one: every file
// that includes it shares the one registration.
#define MEL_HOLDER(NAME, ARGS, HOLD_UNTIL_END)                                                                   \
    inline int NAME##Main(const std::vector<wxString>& ARGS, const FHoldUntilEnd& HOLD_UNTIL_END);              \
    inline const CHolder NAME{__FILE__ ":" #NAME, &NAME##Main};                                                 \
    inline int NAME##Main([[maybe_unused]] const std::vector<wxString>& ARGS,                                    \
                          [[maybe_unused]] const FHoldUntilEnd& HOLD_UNTIL_END)

// In the test program's main, before anything else: when the program was
// started as a holder, runs it and gives its exit code; otherwise nothing.
std::optional<int> RunHolderIfAsked(int argc, char** argv);

class CHoldingProcess
{
public:
    // Long enough for a loaded two-core machine and the sanitized build; a
    // holder that needs longer hangs.
    static constexpr std::chrono::seconds kWaitLimit{60};

    // Starts the holder and waits until it holds, fails to or ends. A holder
    // that says nothing within the wait limit fails the test with what it
    // printed and is killed.
    explicit CHoldingProcess(const CHolder& holder, const std::vector<wxString>& args = {},
                             std::chrono::seconds waitLimit = kWaitLimit);
    CHoldingProcess(const CHoldingProcess&) = delete;
    CHoldingProcess& operator=(const CHoldingProcess&) = delete;
    ~CHoldingProcess();

    bool Holds() const { return m_bHolds; }
    // The holder's process id, also once it has ended.
    pid_t Pid() const { return m_pid; }
    // The holder's wait status (as waitpid gives it) once it has ended.
    std::optional<int> Status() const { return m_status; }
    // What the holder printed on its stdout and stderr so far.
    std::string Output() const;

    // Tells the holder to end and waits for it. One that does not end within
    // the wait limit (by default the one given at the start; then killed),
    // or ends other than with exit code 0, fails the test.
    void End(std::optional<std::chrono::seconds> waitLimit = std::nullopt);
    // Ends the holder as a crash or `kill -9` would, without its own clean-up.
    void Kill();

private:
    bool Spawn(const std::vector<std::string>& argv, int readyFd, int endFd);
    void AwaitReady(int readyFd);
    // Waits for the holder to end; false after the wait limit without.
    bool AwaitExit(std::chrono::seconds limit);
    void KillAndReap();
    bool Running() const { return m_pid > 0 && !m_status; }

    std::string m_name;
    std::chrono::seconds m_waitLimit;
    pid_t m_pid = -1;
    int m_endFd = -1;
    int m_outputFd = -1;
    bool m_bHolds = false;
    std::optional<int> m_status;
};
