/*
 * Tests the hand-over between two processes by running this same test program again as the second
 * process. StartHelper passes the mode, socket and file in environment variables and limits the
 * child to DocumentChannelHelper.Run, which sends or serves and reports the outcome as its exit
 * code. PumpUntilExit keeps the parent's wx event loop running meanwhile, so the parent's server
 * can answer the child.
 */
#include "ipc/DocumentChannel.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace MEL_FILE_LOCAL {

namespace
{
// The second process of the hand-over tests is this test program, started
// with one of these modes; run on its own the test does nothing.
constexpr const char* kModeVariable = "MEL_IPC_HELPER_MODE";
constexpr const char* kSocketVariable = "MEL_IPC_HELPER_SOCKET";
constexpr const char* kFileVariable = "MEL_IPC_HELPER_FILE";

pid_t StartHelper(const wxString& mode, const wxString& socket, const wxString& file)
{
    std::string filter = "--gtest_filter=DocumentChannelHelper.Run";
    std::string exe = "/proc/self/exe";
    // The child runs only the helper test, which reads its inputs from the environment it inherits
    // below.
    char* argv[] = {exe.data(), filter.data(), nullptr};
    setenv(kModeVariable, mode.utf8_str(), 1);
    setenv(kSocketVariable, socket.utf8_str(), 1);
    setenv(kFileVariable, file.utf8_str(), 1);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
    // The mode is removed again so that the helper test skips when the parent reaches it.
    unsetenv(kModeVariable);
    // A failed spawn gives -1, which the callers' ASSERT_GT turns into a failure.
    return rc == 0 ? pid : -1;
}

// Runs the event loop until the helper ends; its exit code, or -1 on timeout.
int PumpUntilExit(pid_t pid)
{
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Pending events go first so the server's socket work runs, then the child is polled
        // without blocking; DispatchTimeout waits at most 20 ms before the next round.
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        loop.DispatchTimeout(20);
    }
    // After 60 s the child is killed and reaped so it leaves no zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(DocumentChannelHelper, Run)
{
    wxString mode;
    if (!wxGetEnv(kModeVariable, &mode))
        GTEST_SKIP() << "the second process of the hand-over tests";
    wxString socket;
    wxString file;
    wxGetEnv(kSocketVariable, &socket);
    wxGetEnv(kFileVariable, &file);
    if (mode == "send")
        std::_Exit(ipc::SendOpenDocument(socket, file) ? 0 : 1);
    if (mode == "serve")
    {
        ipc::CDocumentServer server([](const wxString&) { return true; });
        // 0 when this second server could start on the socket, 1 when it could not; exit code 3
        // below marks an unknown mode.
        std::_Exit(server.Start(socket) ? 0 : 1);
    }
    std::_Exit(3);
}

TEST(DocumentChannel, SecondStartHandsItsFileToTheRunningInstance)
{
    CTempDir dir;
    const wxString socket = dir.File("run/documents.sock");
    wxString received;
    ipc::CDocumentServer server(
        [&](const wxString& path)
        {
            received = path;
            return true;
        });
    ASSERT_TRUE(server.Start(socket));

    // A path with spaces and an ampersand must arrive unchanged.
    pid_t helper = StartHelper("send", socket, "/home/user/Kataloge/Rock & Pop.mvk");
    ASSERT_GT(helper, 0);
    EXPECT_EQ(PumpUntilExit(helper), 0) << "the sender sees the file taken";
    EXPECT_EQ(received, "/home/user/Kataloge/Rock & Pop.mvk");
}

TEST(DocumentChannel, RefusedFileIsReportedToTheSender)
{
    CTempDir dir;
    const wxString socket = dir.File("run/documents.sock");
    ipc::CDocumentServer server([](const wxString&) { return false; });
    ASSERT_TRUE(server.Start(socket));
    pid_t helper = StartHelper("send", socket, "/tmp/x.mvk");
    ASSERT_GT(helper, 0);
    EXPECT_EQ(PumpUntilExit(helper), 1);
}

TEST(DocumentChannel, ASecondServerLeavesTheRunningOneAlone)
{
    CTempDir dir;
    const wxString socket = dir.File("run/documents.sock");
    wxString received;
    ipc::CDocumentServer server(
        [&](const wxString& path)
        {
            received = path;
            return true;
        });
    ASSERT_TRUE(server.Start(socket));
    pid_t second = StartHelper("serve", socket, wxString());
    ASSERT_GT(second, 0);
    // Exit code 1 shows that the second server's Start failed while the first one listened.
    EXPECT_EQ(PumpUntilExit(second), 1) << "the second instance does not take the socket over";

    pid_t sender = StartHelper("send", socket, "/tmp/after.mvk");
    ASSERT_GT(sender, 0);
    EXPECT_EQ(PumpUntilExit(sender), 0);
    EXPECT_EQ(received, "/tmp/after.mvk");
}

TEST(DocumentChannel, NoInstanceNoHandOver)
{
    CTempDir dir;
    EXPECT_FALSE(ipc::SendOpenDocument(dir.File("documents.sock"), "/tmp/a.mvk"));
    // A socket file left by a crashed instance is no instance either, and
    // the next one takes its place.
    ipc::CDocumentServer server([](const wxString&) { return true; });
    ASSERT_TRUE(WriteTestFile(dir.File("documents.sock"), ""));
    // Start succeeds although a file nobody listens on already occupies the path.
    EXPECT_TRUE(server.Start(dir.File("documents.sock")));
}
} // namespace

}  // namespace MEL_FILE_LOCAL
