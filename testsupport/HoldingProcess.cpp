#include "HoldingProcess.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr char kHolderSwitch[] = "--mel-holder=";
// Where the holder finds its pipes: the ready signal goes out on one, the
// end comes in as the other's end of file.
constexpr int kReadyFd = 3;
constexpr int kEndFd = 4;

std::map<std::string, FHolderMain>& Holders()
{
    static std::map<std::string, FHolderMain> holders;
    return holders;
}

void HoldUntilEnd(bool holds)
{
    const char byte = holds ? 1 : 0;
    while (write(kReadyFd, &byte, 1) < 0 && errno == EINTR)
    {
    }
    char end = 0;
    while (read(kEndFd, &end, 1) < 0 && errno == EINTR)
    {
    }
}

void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "%s:%d: wx assertion failed in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

// A descriptor of the test process's own, moved above the holder's fixed
// ones (so that handing them down never overwrites another) and closed on
// exec (so that no other program the test starts inherits it).
int ParentOnly(int fd)
{
    if (fd < 0)
        return -1;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

// An unnamed file for the holder's output, readable by the test.
int OutputFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/mel-holder-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        unlink(path.c_str());
    return ParentOnly(fd);
}

std::string DescribeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The exit code of a holder whose test has already gone.
constexpr int kOrphanExitCode = 3;

// The holder ends with the test that started it: a test killed by ctest's
// time limit or by a crash would otherwise leave it running, re-parented to
// init, holding its catalog or file for ever. The signal comes when the
// thread that started the holder ends, so tests start holders from their
// main thread. It is set before anything else; a parent that died before
// then shows as another parent.
bool TieToParent(const char* parentPid)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char* end = nullptr;
    const long parent = std::strtol(parentPid, &end, 10);
    return *parentPid && !*end && parent == static_cast<long>(getppid());
}
} // namespace

CHolder::CHolder(std::string name, FHolderMain main) : m_name(std::move(name))
{
    if (!Holders().emplace(m_name, main).second)
    {
        std::fprintf(stderr, "two holders are named %s\n", m_name.c_str());
        std::abort();
    }
}

std::optional<int> RunHolderIfAsked(int argc, char** argv)
{
    const size_t switchLength = std::strlen(kHolderSwitch);
    if (argc < 2 || std::strncmp(argv[1], kHolderSwitch, switchLength) != 0)
        return std::nullopt;
    if (argc < 3 || !TieToParent(argv[2]))
        return kOrphanExitCode;
    // The holder's own pipes stay in its forks but reach no program it starts.
    fcntl(kReadyFd, F_SETFD, FD_CLOEXEC);
    fcntl(kEndFd, F_SETFD, FD_CLOEXEC);
    const auto holder = Holders().find(argv[1] + switchLength);
    if (holder == Holders().end())
    {
        std::fprintf(stderr, "no holder named %s\n", argv[1] + switchLength);
        return 2;
    }
    std::vector<wxString> args;
    for (int i = 3; i < argc; ++i)
        args.push_back(wxString::FromUTF8(argv[i]));
    // As the test's toolkit start would; the environment (user folders,
    // drives) is the test's, inherited. No GUI: a holder needs none.
    std::setlocale(LC_ALL, "");
    wxSetAssertHandler(PrintAssert);
    wxInitializer wx;
    if (!wx.IsOk())
    {
        std::fprintf(stderr, "the holder cannot start wx\n");
        return 2;
    }
    return holder->second(args, HoldUntilEnd);
}

CHoldingProcess::CHoldingProcess(const CHolder& holder, const std::vector<wxString>& args,
                                 std::chrono::seconds waitLimit)
    : m_name(holder.Name()), m_waitLimit(waitLimit)
{
    int ready[2];
    int end[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipe for the holder: " << std::strerror(errno);
        return;
    }
    if (pipe2(end, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipe for the holder: " << std::strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return;
    }
    for (int* fd : {&ready[0], &ready[1], &end[0], &end[1]})
        *fd = ParentOnly(*fd);
    m_outputFd = OutputFile();

    std::vector<std::string> argv = {"/proc/self/exe", kHolderSwitch + m_name, std::to_string(getpid())};
    for (const wxString& arg : args)
        argv.push_back(arg.utf8_string());
    const bool spawned = Spawn(argv, ready[1], end[0]);
    close(ready[1]);
    close(end[0]);
    m_endFd = end[1];
    if (spawned)
        AwaitReady(ready[0]);
    close(ready[0]);
}

CHoldingProcess::~CHoldingProcess()
{
    End();
    if (m_endFd >= 0)
        close(m_endFd);
    if (m_outputFd >= 0)
        close(m_outputFd);
}

bool CHoldingProcess::Spawn(const std::vector<std::string>& argv, int readyFd, int endFd)
{
    if (readyFd < 0 || endFd < 0 || m_outputFd < 0)
    {
        ADD_FAILURE() << "no descriptors for the holder: " << std::strerror(errno);
        return false;
    }
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readyFd, kReadyFd);
    posix_spawn_file_actions_adddup2(&actions, endFd, kEndFd);
    posix_spawn_file_actions_adddup2(&actions, m_outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, m_outputFd, STDERR_FILENO);
    const int error = posix_spawn(&m_pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        m_pid = -1;
        ADD_FAILURE() << "cannot start the holder " << m_name << ": " << std::strerror(error);
        return false;
    }
    return true;
}

void CHoldingProcess::AwaitReady(int readyFd)
{
    const auto deadline = std::chrono::steady_clock::now() + m_waitLimit;
    pollfd ready = {readyFd, POLLIN, 0};
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int polled = poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (polled > 0)
            break;
        if (polled == 0 || errno != EINTR)
        {
            KillAndReap();
            ADD_FAILURE() << "the holder " << m_name << " gave no ready signal within " << m_waitLimit.count()
                          << " s; it printed:\n"
                          << Output();
            return;
        }
    }
    char byte = 0;
    ssize_t got;
    while ((got = read(readyFd, &byte, 1)) < 0 && errno == EINTR)
    {
    }
    if (got == 1)
    {
        m_bHolds = byte == 1;
        return;
    }
    // The holder ended without a word: a check, or one that failed early.
    if (!AwaitExit(m_waitLimit))
    {
        KillAndReap();
        ADD_FAILURE() << "the holder " << m_name << " closed its pipe but did not end; it printed:\n" << Output();
    }
}

bool CHoldingProcess::AwaitExit(std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    while (std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid)
        {
            m_status = status;
            return true;
        }
        if (ended < 0 && errno != EINTR)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return false;
}

void CHoldingProcess::KillAndReap()
{
    kill(m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    m_status = status;
}

void CHoldingProcess::End(std::optional<std::chrono::seconds> waitLimit)
{
    if (!Running())
        return;
    close(m_endFd);
    m_endFd = -1;
    const std::chrono::seconds limit = waitLimit.value_or(m_waitLimit);
    if (!AwaitExit(limit))
    {
        KillAndReap();
        ADD_FAILURE() << "the holder " << m_name << " did not end within " << limit.count()
                      << " s of being told to; it printed:\n"
                      << Output();
        return;
    }
    if (!WIFEXITED(*m_status) || WEXITSTATUS(*m_status) != 0)
        ADD_FAILURE() << "the holder " << m_name << " ended with " << DescribeStatus(*m_status) << "; it printed:\n"
                      << Output();
}

void CHoldingProcess::Kill()
{
    if (Running())
        KillAndReap();
}

std::string CHoldingProcess::Output() const
{
    std::string output;
    if (m_outputFd < 0)
        return output;
    char buffer[4096];
    off_t offset = 0;
    ssize_t got;
    while ((got = pread(m_outputFd, buffer, sizeof buffer, offset)) > 0)
    {
        output.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return output;
}
