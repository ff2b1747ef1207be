#pragma once

// SIGTERM (what a log-off without a session manager, or `kill`, sends) and
// SIGHUP (the terminal or display the program was started from going) as
// requests to end, handled in the main loop rather than in the signal
// handler, so that the program may close as it does otherwise. Each is
// taken once: a second one while the program ends does what it did before
// (it ends the process at once).

#include <functional>

namespace ipc
{
class CEndSignals
{
public:
    explicit CEndSignals(std::function<void(int signal)> onSignal);
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

    // From now on; a SIGHUP ignored when the program started (nohup) stays
    // ignored.
    void Watch();
    void Stop();

private:
    static int OnSignal(void* self);
    void Take(int signal);

    std::function<void(int)> m_onSignal;
    unsigned m_termSource = 0;
    unsigned m_hangUpSource = 0;
};
} // namespace ipc
