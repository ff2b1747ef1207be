// The test's own desktop session manager for a test script that starts the
// real program: it runs until its standard input ends, takes one command a
// line and prints what happens, a line each, to its standard output.
//
//   fake_session_manager < commands > events
//
// Commands, each to the last client registered: query, end, cancel, stop.
// Events: "owned" once it has the name, "registered APP-ID STARTUP-ID",
// "sent COMMAND" once the bus has passed the command's signal on,
// "response 1|0 REASON", "unregistered CLIENT-PATH", "no client" for a
// command without one.

#include "FakeSessionManager.h"

#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

namespace
{
struct SRun
{
    CFakeSessionManager manager;
    GMainLoop* loop = nullptr;
    std::string pending;
};

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Run(SRun& run, const std::string& command)
{
    static const std::map<std::string, std::string> signals = {
        {"query", "QueryEndSession"}, {"end", "EndSession"}, {"cancel", "CancelEndSession"}, {"stop", "Stop"}};
    auto signal = signals.find(command);
    if (signal == signals.end())
        Say("unknown command " + command);
    else if (run.manager.Clients().empty())
        Say("no client");
    else
    {
        run.manager.Send(run.manager.Clients().back(), signal->second);
        Say("sent " + command);
    }
}

gboolean OnInput(gint fd, GIOCondition, gpointer data)
{
    auto& run = *static_cast<SRun*>(data);
    char buffer[256];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0)
    {
        g_main_loop_quit(run.loop);
        return G_SOURCE_REMOVE;
    }
    run.pending.append(buffer, static_cast<size_t>(count));
    for (size_t end; (end = run.pending.find('\n')) != std::string::npos;)
    {
        Run(run, run.pending.substr(0, end));
        run.pending.erase(0, end + 1);
    }
    return G_SOURCE_CONTINUE;
}
} // namespace

int main()
{
    SRun run;
    if (!run.manager.IsConnected())
    {
        std::fprintf(stderr, "fake_session_manager: no session bus\n");
        return 1;
    }
    run.manager.onEvent = Say;
    run.loop = g_main_loop_new(nullptr, FALSE);
    g_unix_fd_add(0, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), &OnInput, &run);
    g_main_loop_run(run.loop);
    g_main_loop_unref(run.loop);
    return 0;
}
