#pragma once

// Archive work (network requests, archive files) runs on a worker thread so
// that no window waits for a server. Its result goes back to the GUI thread
// as a queued call. A task the user gave up keeps running to its end (the
// archive client's time limits bound it) but its result is dropped; the
// program joins every worker before it ends.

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

// Waits for every worker still running; the application calls it on exit.
void JoinArchiveTasks();
