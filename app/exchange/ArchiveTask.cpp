/*
 * Runs each archive task's work on its own std::thread and posts completion back to the GUI thread
 * with CallAfter, where Finish runs the done callback unless the task was abandoned by then. All
 * threads sit in one process-wide list behind a mutex. Each new start first joins the threads that
 * have finished, and JoinAll takes the whole list out and waits for it. The worker and the queued
 * call both capture the task's shared_ptr, so the task lives until Finish has run even when its
 * starter dropped it.
 */
#include "exchange/ArchiveTask.h"

#include "CddbRelay.h"
#include "EventPump.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <list>
#include <mutex>
#include <thread>

namespace
{
struct SWorker
{
    std::thread thread;
    // Set as the thread's last step after the body, so a set flag means join returns at once; it
    // is shared because both the lambda and the list entry hold it.
    std::shared_ptr<std::atomic<bool>> finished;
};

// Workers of the process; finished ones are joined when the next one starts.
class CWorkers
{
public:
    ~CWorkers() { JoinAll(); }

    void Add(std::function<void()> body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Reap();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        m_workers.push_back({std::thread(
                                 [body = std::move(body), finished]
                                 {
                                     body();
                                     *finished = true;
                                 }),
                             finished});
    }

    void JoinAll()
    {
        std::list<SWorker> workers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Taken out under the lock so Add can go on while these are joined; threads started
            // meanwhile stay for a later call.
            workers.swap(m_workers);
        }
        // A close among the events waits for the workers.
        CEventPump pump;
        for (SWorker& worker : workers)
        {
            // A worker may wait for a box the GUI thread has still to show.
            while (!*worker.finished && wxTheApp && wxIsMainThread())
            {
                wxTheApp->ProcessPendingEvents();
                wxMilliSleep(10);
            }
            worker.thread.join();
        }
    }

private:
    void Reap()
    {
        for (auto it = m_workers.begin(); it != m_workers.end();)
        {
            if (!*it->finished)
            {
                ++it;
                continue;
            }
            it->thread.join();
            it = m_workers.erase(it);
        }
    }

    std::mutex m_mutex;
    std::list<SWorker> m_workers;
};

CWorkers& Workers()
{
    static CWorkers workers;
    return workers;
}
} // namespace

CArchiveTask::CArchiveTask(std::function<void()> work, std::function<void()> done)
    : m_work(std::move(work)), m_done(std::move(done))
{
}

std::shared_ptr<CArchiveTask> CArchiveTask::Start(std::function<void()> work, std::function<void()> done)
{
    std::shared_ptr<CArchiveTask> task(new CArchiveTask(std::move(work), std::move(done)));
    Workers().Add(
        [task]
        {
            task->m_work();
            // Without an application object the done callback never runs.
            if (wxTheApp)
                wxTheApp->CallAfter([task] { task->Finish(); });
        });
    return task;
}

void CArchiveTask::Finish()
{
    if (!m_bAbandoned && m_done)
        m_done();
}

void JoinArchiveTasks()
{
    Workers().JoinAll();
}

void EndArchiveTasks()
{
    CancelCddbRequests();
    JoinArchiveTasks();
}
