#pragma once

// A second process that takes hold of something (opens a catalog, marks a
// file) and keeps it until told to end: another instance of the program,
// as far as the test is concerned.

#include <functional>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

class CHoldingProcess
{
public:
    // Runs in the child: takes hold, then calls holdUntilEnd with whether it
    // did (what Holds() reports), which returns once End() is called.
    using FTake = std::function<void(const std::function<void(bool)>& holdUntilEnd)>;

    explicit CHoldingProcess(const FTake& take)
    {
        int ready[2];
        int end[2];
        if (pipe(ready) != 0 || pipe(end) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            close(ready[0]);
            close(end[1]); // the end of the pipe is the parent's close
            take(
                [&](bool holds)
                {
                    char byte = holds ? 1 : 0;
                    (void)!write(ready[1], &byte, 1);
                    (void)!read(end[0], &byte, 1);
                });
            _exit(0);
        }
        close(ready[1]);
        close(end[0]);
        char byte = 0;
        m_bHolds = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        m_endFd = end[1];
    }
    CHoldingProcess(const CHoldingProcess&) = delete;
    CHoldingProcess& operator=(const CHoldingProcess&) = delete;
    ~CHoldingProcess() { End(); }

    bool Holds() const { return m_bHolds; }
    void End()
    {
        if (m_pid <= 0)
            return;
        close(m_endFd);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Ends the holder as a crash or `kill -9` would, without its own clean-up.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        close(m_endFd);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_endFd = -1;
    bool m_bHolds = false;
};
