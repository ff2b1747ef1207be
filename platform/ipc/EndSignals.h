#pragma once

// SIGTERM (what a log-off without a session manager, or `kill`, sends),
// SIGHUP (the terminal or display the program was started from going) and
// SIGINT (Ctrl+C in the terminal that started it) as requests to end,
// handled in the main loop rather than in the signal handler, so that the
// program may close as it does otherwise. A further signal while the
// program ends is taken as the same end: the handler is called again and
// the process is never killed half way through its close (a service
// manager escalates with SIGKILL, not with a second signal).

#include <functional>
#include <vector>

namespace ipc
{
class CEndSignals
{
public:
    explicit CEndSignals(std::function<void(int signal)> onSignal);
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

    // From now on; a signal ignored when the program started (nohup, a
    // background job's SIGINT) stays ignored.
    void Watch();
    void Stop();
    // For a program whose end has begun: a further signal is the same end,
    // so the signals watched are ignored from now on (not killing it half
    // way through its last steps), in every thread and for good, also once
    // the object is gone; a signal given its default action again is
    // watched again by the next Watch.
    void IgnoreFromNowOn();

private:
    static int OnSignal(void* self);

    std::function<void(int)> m_onSignal;
    std::vector<unsigned> m_sources;
    std::vector<int> m_watched;
};
} // namespace ipc
