#pragma once

// An event handler for code that posts events from a worker thread
// (wxQueueEvent) while no event loop runs: it keeps each event's type and
// int, and the caller waits for the next event of the types it names.

#include <wx/event.h>

#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <utility>

class CQueuedEventWaiter : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        int value = 0;
        if (auto* threadEvent = dynamic_cast<wxThreadEvent*>(event))
            value = threadEvent->GetInt();
        const wxEventType type = event->GetEventType();
        delete event;
        std::lock_guard lock(m_mutex);
        m_events.emplace_back(type, value);
        m_arrived.notify_all();
    }

    // Drops events of other types until one of `types` arrives; returns
    // its type and int.
    std::pair<wxEventType, int> WaitFor(std::initializer_list<wxEventType> types)
    {
        std::unique_lock lock(m_mutex);
        for (;;)
        {
            m_arrived.wait(lock, [&] { return !m_events.empty(); });
            const std::pair<wxEventType, int> next = m_events.front();
            m_events.pop_front();
            for (wxEventType type : types)
            {
                if (next.first == type)
                    return next;
            }
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::pair<wxEventType, int>> m_events;
};
