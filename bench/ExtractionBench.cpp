// Digital extraction of a whole disc image to WAV files, one file a track:
// the recording's extraction engine (CACD, the way the progress window
// drives it: one copy after the other) against cd-paranoia writing the same
// tracks in batch mode, in each copy mode with cd-paranoia's matching flags
// (full paranoia: none, overlap check: -F -W, burst: -Z); and our burst copy
// against the plainest copy of the tracks' bytes out of the image.
//
// What counts is CPU time: ours that of this process (the engine's thread
// included), cd-paranoia that of its process, given as the counter cpu_s,
// which the ratio lines at the end compare; the times in the table are wall
// times.
//
// The disc image is written on the first run and kept in the build folder.

#include "BenchRatio.h"

#include "DiscImageFixture.h"
#include "QueuedEventWaiter.h"
#include "cdrom/CdDeviceList.h"
#include "recording/ACD.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

constexpr int kTracks = 8;
constexpr double kTrackSeconds = 20;

struct SMode
{
    const char* name;
    short copyMode;
    std::vector<const char*> paranoiaFlags; // cd-paranoia's flags for the same mode
};
const SMode kModes[] = {
    {"full", CACD::kCopyNormal, {}},
    // Without fragment and repair (-F -W: undocumented) the flags left are
    // ours, verify and overlap, and scratch, which paranoia does not act on.
    {"overlap", CACD::kCopySectorSync, {"-F", "-W"}},
    {"burst", CACD::kCopyBurst, {"-Z"}},
};

const wxString& DiscImage()
{
    static const wxString cue = []
    {
        const fs::path folder = fs::path(MEL_BENCH_DATA_DIR);
        fs::create_directories(folder);
        std::vector<SDiscTrack> tracks;
        for (int t = 0; t < kTracks; ++t)
            tracks.push_back(SDiscTrack::Audio(kTrackSeconds, 220.0 + 110.0 * t));
        return WriteDiscImage(folder.string(), "extract-disc", tracks);
    }();
    return cue;
}

// An empty folder for one run's files.
fs::path OutputFolder(const char* side)
{
    const fs::path folder = fs::temp_directory_path() / ("mel-extract-bench-" + std::to_string(getpid())) / side;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool ExtractOurs(const SMode& mode, const fs::path& folder)
{
    CQueuedEventWaiter events;
    CACD engine(&events, 1);
    if (engine.Init() != CACD::kOK || engine.SelectDrive(1) != CACD::kOK)
        return false;
    engine.SetCopyMode(mode.copyMode);
    engine.EnableNotifications(true);
    for (short track = 1; track <= kTracks; ++track)
    {
        const wxString file = wxString::Format("%s/track%02d.wav", folder.string(), track);
        if (engine.CopyTrack(track, file) != CACD::kOK ||
            events.WaitFor({EVT_ACD_TRACK_COPIED, EVT_ACD_COPY_ERROR}).first != EVT_ACD_TRACK_COPIED)
            return false;
    }
    return true;
}

// Runs cd-paranoia in the folder; its CPU seconds, or a negative value when
// it failed.
double ExtractPlain(const SMode& mode, const fs::path& folder)
{
    std::vector<std::string> args = {"cd-paranoia", "-q", "-B", "-d", DiscImage().ToStdString()};
    args.insert(args.end(), mode.paranoiaFlags.begin(), mode.paranoiaFlags.end());
    args.push_back("1-" + std::to_string(kTracks));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "cd-paranoia", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void PutLE(std::FILE* file, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        std::fputc(static_cast<int>(value >> (8 * i) & 0xFF), file);
}

// The plainest copy: each track's bytes out of the image's BIN file into a
// WAV file behind a 44-byte header.
bool CopyImagePlain(const fs::path& folder)
{
    const std::string bin = fs::path(DiscImage().ToStdString()).replace_extension(".bin").string();
    std::FILE* in = std::fopen(bin.c_str(), "rb");
    if (!in)
        return false;
    std::vector<char> buffer(25 * 2352);
    bool ok = true;
    for (int track = 1; track <= kTracks && ok; ++track)
    {
        const std::string name = (folder / ("track" + std::to_string(track) + ".wav")).string();
        std::FILE* out = std::fopen(name.c_str(), "wb");
        if (!out)
        {
            ok = false;
            break;
        }
        const auto bytes = static_cast<std::uint32_t>(kTrackSeconds * 75 * 2352);
        std::fputs("RIFF", out);
        PutLE(out, 36 + bytes, 4);
        std::fputs("WAVEfmt ", out);
        for (const auto& [value, size] :
             {std::pair{16u, 4}, {1u, 2}, {2u, 2}, {44100u, 4}, {176400u, 4}, {4u, 2}, {16u, 2}})
            PutLE(out, value, size);
        std::fputs("data", out);
        PutLE(out, bytes, 4);
        for (std::uint32_t done = 0; done < bytes && ok;)
        {
            const std::size_t step = std::min<std::size_t>(buffer.size(), bytes - done);
            ok = std::fread(buffer.data(), 1, step, in) == step && std::fwrite(buffer.data(), 1, step, out) == step;
            done += static_cast<std::uint32_t>(step);
        }
        ok = std::fclose(out) == 0 && ok;
    }
    std::fclose(in);
    return ok;
}

void Report(benchmark::State& state, double cpuSeconds)
{
    state.counters["cpu_s"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
}

void BM_Extract_ours(benchmark::State& state, const SMode& mode)
{
    if (DiscImage().empty())
        return state.SkipWithError("cannot write the disc image");
    setenv(cdrom::kDeviceListVariable, DiscImage().utf8_str(), 1);
    double total = 0;
    for (auto _ : state)
    {
        const fs::path folder = OutputFolder("ours");
        const double start = ProcessCpuSeconds();
        if (!ExtractOurs(mode, folder))
            return state.SkipWithError("the extraction failed");
        total += ProcessCpuSeconds() - start;
    }
    Report(state, total);
}

void BM_Extract_plain(benchmark::State& state, const SMode& mode)
{
    if (DiscImage().empty())
        return state.SkipWithError("cannot write the disc image");
    double total = 0;
    for (auto _ : state)
    {
        const double used = ExtractPlain(mode, OutputFolder("plain"));
        if (used < 0)
            return state.SkipWithError("cd-paranoia failed (package cd-paranoia)");
        total += used;
    }
    Report(state, total);
}

// Our burst copy against the plainest copy of the image's bytes.
void BM_ImageCopy_plain(benchmark::State& state)
{
    if (DiscImage().empty())
        return state.SkipWithError("cannot write the disc image");
    double total = 0;
    for (auto _ : state)
    {
        const fs::path folder = OutputFolder("copy");
        const double start = ProcessCpuSeconds();
        if (!CopyImagePlain(folder))
            return state.SkipWithError("the copy failed");
        total += ProcessCpuSeconds() - start;
    }
    Report(state, total);
}

// Both sides taking turns, so that a change in the machine's load falls on both.
void RegisterAll()
{
    constexpr int kTurns = 5;
    for (const SMode& mode : kModes)
    {
        const std::string base = std::string("Extract/") + mode.name;
        for (int turn = 0; turn < kTurns; ++turn)
        {
            benchmark::RegisterBenchmark((base + "/ours").c_str(), BM_Extract_ours, mode)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark((base + "/plain").c_str(), BM_Extract_plain, mode)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    for (int turn = 0; turn < kTurns; ++turn)
    {
        benchmark::RegisterBenchmark("ImageCopy/ours", BM_Extract_ours, kModes[2])
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("ImageCopy/plain", BM_ImageCopy_plain)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    RegisterAll();
    const int result = bench::RunWithRatios(argc, argv);
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("mel-extract-bench-" + std::to_string(getpid())), ignored);
    return result;
}
