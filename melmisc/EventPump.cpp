#include "EventPump.h"

#include <wx/app.h>

#include <algorithm>
#include <vector>

namespace
{
struct SPumps
{
    std::vector<CEventPump*> running;
    std::vector<std::function<void()>> waiting;
};

SPumps& Pumps()
{
    // Never destroyed: work that waits for its workers may run while the
    // program's statics go.
    static auto* pumps = new SPumps;
    return *pumps;
}

void RunWaiting()
{
    std::vector<std::function<void()>> waiting;
    waiting.swap(Pumps().waiting);
    if (waiting.empty())
        return;
    auto runAll = [waiting = std::move(waiting)]
    {
        for (const auto& then : waiting)
            then();
    };
    // The code that ran the pump still returns through callers that may use
    // what a close deletes: the waiting runs once they have.
    if (wxTheApp)
        wxTheApp->CallAfter(runAll);
    else
        runAll();
}
} // namespace

CEventPump::CEventPump(std::function<void()> stopEarly, EStopFor stopFor)
    : m_stopEarly(std::move(stopEarly)), m_stopFor(stopFor)
{
    Pumps().running.push_back(this);
}

CEventPump::~CEventPump()
{
    auto& running = Pumps().running;
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    if (running.empty())
        RunWaiting();
}

bool CEventPump::IsRunning()
{
    return !Pumps().running.empty();
}

void CEventPump::StopRunningEarly(EStopFor stopFor)
{
    // A stop may end a pump at once: walk a copy.
    const std::vector<CEventPump*> running = Pumps().running;
    for (CEventPump* pump : running)
        if (pump->m_stopEarly && (pump->m_stopFor == EStopFor::AnyClose || stopFor == EStopFor::SessionEnd))
            pump->m_stopEarly();
}

void CEventPump::AfterPumps(std::function<void()> then)
{
    if (!IsRunning())
    {
        then();
        return;
    }
    Pumps().waiting.push_back(std::move(then));
    StopRunningEarly();
}
