// Start-up to the main window: the program opening a catalog against a bare
// wx program opening the same catalog (BareStart.cpp). Each start runs in a
// fresh process with settings of its own (no online archive). The process's
// CPU time and peak memory (RSS) up to the moment its main window is mapped
// on the display count, and its memory (RSS) 2 s later, when what the
// program does after showing its window has arrived; then it is ended.
// Both sides start on a display where a GTK program has run before, as on
// any desktop (see MeasureStart). Needs a display: run it under xvfb-run.
//
// The catalog is MEL_BENCH_CATALOG when set, else an empty one.

#include "BenchRatio.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

struct SStart
{
    bool ok = false;
    double cpuSeconds = 0;
    double maxRssMB = 0;
    double laterRssMB = 0; // 2 s after the map
};

// A value of /proc/<pid>/status in MB ("VmRSS", "VmHWM").
double StatusMB(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::strtod(line.c_str() + name.size() + 1, nullptr) / 1024.0;
    return 0;
}

// The CPU seconds (user and system) a running process has used so far, in
// clock ticks (10 ms).
double ProcessCpuSecondsInTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::strtod(field.c_str(), nullptr);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The same to the nanosecond, from the scheduler's account of each thread
// (/proc/<pid>/task/<tid>/schedstat): a start takes 15 to 30 ticks, which
// made single starts differ by up to a third. A thread that has already
// ended is only in the ticks, which then stand in where they are more.
double ProcessCpuSeconds(pid_t pid)
{
    const double ticks = ProcessCpuSecondsInTicks(pid);
    double seconds = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    {
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds)
            seconds += nanoseconds / 1e9;
    }
    const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return error || ticks > seconds + 2 * tick ? ticks : seconds;
}

fs::path ScratchFolder()
{
    static const fs::path folder = fs::temp_directory_path() / ("mel-startup-bench-" + std::to_string(getpid()));
    return folder;
}

const std::string& Catalog()
{
    static const std::string path = []
    {
        if (const char* given = std::getenv("MEL_BENCH_CATALOG"))
            return std::string(given);
        fs::create_directories(ScratchFolder());
        fs::path copy = ScratchFolder() / "Musik.mvk";
        fs::copy_file(MELDB_TEMPLATE, copy, fs::copy_options::overwrite_existing);
        return copy.string();
    }();
    return path;
}

bool IsMainWindow(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool main = std::string(name).starts_with("Melvora 2001");
    XFree(name);
    return main;
}

// Starts the program in a home of its own and waits until its main window
// is mapped (at most 30 s); the process is then ended and measured.
SStart StartOnce(Display* display, const std::string& program)
{
    const fs::path home = ScratchFolder() / "home";
    fs::remove_all(home);
    fs::create_directories(home / ".config" / "melvora");
    fs::create_directories(home / "run");
    // No online archive: a disc the catalog does not know would otherwise
    // be looked up there (and a question about an unreachable archive
    // measured).
    {
        std::ofstream settings(home / ".config" / "melvora" / "registry.conf");
        settings << "[HKEY_CURRENT_USER/SOFTWARE/Korvel/Melvora 2001/CDArchive/Archives]\nCount=dword:0\n";
    }
    fs::permissions(home / "run", fs::perms::owner_all);

    // Made before the fork: the child only execs, as a copy of a process
    // with threads must (a lock held by one of them stays locked there).
    const std::vector<std::string> own = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                          "XDG_DATA_HOME=" + (home / ".local").string(),
                                          "XDG_RUNTIME_DIR=" + (home / "run").string()};
    std::vector<char*> environment;
    for (const std::string& variable : own)
        environment.push_back(const_cast<char*>(variable.c_str()));
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string_view name(*variable, std::strcspn(*variable, "="));
        if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR")
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(Catalog().c_str()), nullptr};

    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const pid_t pid = fork();
    if (pid == 0)
    {
        execve(argv[0], argv, environment.data());
        _exit(127);
    }
    SStart start;
    const int fd = ConnectionNumber(display);
    while (pid > 0 && !start.ok)
    {
        if (!XPending(display))
        {
            fd_set wait;
            FD_ZERO(&wait);
            FD_SET(fd, &wait);
            timeval timeout{30, 0};
            if (select(fd + 1, &wait, nullptr, nullptr, &timeout) <= 0)
                break;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        // Read before the window's name is asked, a round trip to the
        // display during which the program goes on.
        const double cpuAtMap = ProcessCpuSeconds(pid);
        if (IsMainWindow(display, event.xmap.window))
        {
            start.ok = true;
            start.cpuSeconds = cpuAtMap;
        }
    }
    XSelectInput(display, DefaultRootWindow(display), 0);
    if (pid <= 0)
        return start;
    if (start.ok)
    {
        start.maxRssMB = StatusMB(pid, "VmHWM");
        sleep(2);
        start.laterRssMB = StatusMB(pid, "VmRSS");
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return start;
}

// Each side's starts by turn (several with --benchmark_repetitions), for
// the ratio lines at the end.
std::map<std::string, std::map<int, std::vector<SStart>>> g_starts;

void MeasureStart(benchmark::State& state, const std::string& side, int turn)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return state.SkipWithError("no display: run under xvfb-run");
    // The first GTK program on a display sets up OpenGL to choose its
    // visuals (Mesa and LLVM, about 55 MB) and keeps the choice on the root
    // window (GDK_VISUALS) for every later program, as on a desktop where
    // GTK programs have run before: one unmeasured start first, so that
    // neither side pays it.
    static const bool warmedUp = StartOnce(display, MEL_OUTPUT_DIR "/bare_start").ok;
    if (!warmedUp)
    {
        XCloseDisplay(display);
        return state.SkipWithError("the bare window did not show");
    }
    const std::string program = side == "ours" ? MEL_OUTPUT_DIR "/melvora" : MEL_OUTPUT_DIR "/bare_start";
    double rss = 0;
    double laterRss = 0;
    std::vector<SStart>& starts = g_starts[side][turn];
    for (auto _ : state)
    {
        const SStart start = StartOnce(display, program);
        if (!start.ok)
        {
            state.SkipWithError("the main window did not show");
            break;
        }
        state.SetIterationTime(start.cpuSeconds);
        rss += start.maxRssMB;
        laterRss += start.laterRssMB;
        starts.push_back(start);
    }
    if (state.iterations() > 0 && !state.error_occurred())
    {
        const auto runs = static_cast<double>(state.iterations());
        state.counters["rss_MB"] = rss / runs;
        state.counters["rss_2s_MB"] = laterRss / runs;
    }
    XCloseDisplay(display);
}

// The median of one value of a side's starts, per turn.
std::vector<double> TurnMedians(const std::string& side, double SStart::*value)
{
    std::vector<double> medians;
    for (const auto& [turn, starts] : g_starts[side])
    {
        std::vector<double> values;
        for (const SStart& start : starts)
            values.push_back(start.*value);
        medians.push_back(bench::Median(values));
    }
    return medians;
}

void PrintRatios()
{
    bench::PrintRatioLine("Startup", TurnMedians("ours", &SStart::cpuSeconds), TurnMedians("plain", &SStart::cpuSeconds),
                          "CPU", 1000, "ms");
    bench::PrintRatioLine("Startup/rss_at_map", TurnMedians("ours", &SStart::maxRssMB),
                          TurnMedians("plain", &SStart::maxRssMB), "peak RSS at the map", 1, "MB");
    bench::PrintRatioLine("Startup/rss_2s", TurnMedians("ours", &SStart::laterRssMB),
                          TurnMedians("plain", &SStart::laterRssMB), "RSS 2 s after the map", 1, "MB");
    std::fflush(stdout);
}

// The time of a start is the CPU time of its process, given as manual
// time. Ours and plain take turns, so that a change of the machine's load
// falls on both.
void RegisterStarts()
{
    constexpr int kTurns = 9;
    for (int turn = 0; turn < kTurns; ++turn)
        for (const std::string side : {"ours", "plain"})
            benchmark::RegisterBenchmark(("Startup/" + side).c_str(),
                                         [side, turn](benchmark::State& state) { MeasureStart(state, side, turn); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterStarts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    std::error_code ignored;
    fs::remove_all(ScratchFolder(), ignored);
    return 0;
}
