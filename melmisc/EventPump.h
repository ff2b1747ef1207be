#pragma once

// Work that lets the program's events through while it runs (a list's fill,
// a progress loop, a wait for a worker) runs inside a CEventPump. A close
// that arrives through those events must not delete the document, view or
// window the work still uses: it waits until the last pump has ended, and
// asks the running pumps that can stop early to do so.
// GUI thread only.

#include <functional>

class CEventPump
{
public:
    // Which closes stop the work early: any (a fill, a load), or only the
    // session's end, which cannot wait (an import, which its stop rolls
    // back, a search for a print), while a plain close waits for the work.
    enum class EStopFor
    {
        AnyClose,
        SessionEnd
    };

    // stopEarly, when given, asks this pump's work to end at its next check;
    // work whose end would lose what it does passes none and is waited for.
    explicit CEventPump(std::function<void()> stopEarly = {}, EStopFor stopFor = EStopFor::AnyClose);
    ~CEventPump();
    CEventPump(const CEventPump&) = delete;
    CEventPump& operator=(const CEventPump&) = delete;

    // True while some pump's work is on the stack.
    static bool IsRunning();

    // Asks every running pump that can stop early to do so; for the
    // session's end, also those that stop for it alone.
    static void StopRunningEarly(EStopFor stopFor = EStopFor::AnyClose);

    // Runs then at once when no pump runs. Otherwise stops the running pumps
    // early where they can, and runs then from the program's loop once the
    // last has ended, when the code that ran it has returned as well.
    static void AfterPumps(std::function<void()> then);

private:
    std::function<void()> m_stopEarly;
    EStopFor m_stopFor;
};
