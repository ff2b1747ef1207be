#pragma once

// Archive work (network requests, archive files) runs on a worker thread so
// that no window waits for a server. Its result goes back to the GUI thread
// as a queued call. A task the user gave up keeps running to its end (the
// archive client's time limits bound it) but its result is dropped; when the
// program ends, every request still running is cancelled and its worker
// joined.

#include <atomic>
#include <functional>
#include <memory>

class CArchiveTask : public std::enable_shared_from_this<CArchiveTask>
{
public:
    // Runs work on a worker thread; done runs on the GUI thread afterwards,
    // unless the task was abandoned first.
    static std::shared_ptr<CArchiveTask> Start(std::function<void()> work, std::function<void()> done);

    // Called on the GUI thread: done will not run.
    void Abandon() { m_bAbandoned = true; }
    bool IsAbandoned() const { return m_bAbandoned; }

private:
    CArchiveTask(std::function<void()> work, std::function<void()> done);
    void Finish();

    std::function<void()> m_work;
    std::function<void()> m_done;
    std::atomic<bool> m_bAbandoned{false};
};

// Waits for every worker still running.
void JoinArchiveTasks();
// Cancels every archive request still running and joins the workers; the
// application calls it on exit, which then waits for no server.
void EndArchiveTasks();
