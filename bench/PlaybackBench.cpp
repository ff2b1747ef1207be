// MP3 playback through the audio layer at full speed (SDL's disk driver
// writing to /dev/null, with no or the least pause between blocks) against libmpg123
// decoding the same file alone. Both are measured in CPU time of the whole
// process (the player thread and the device thread count), and the ratio is
// printed at the end.
//
// The 5-minute MP3 is encoded on the first run by the tests' own fixture
// code and kept in the build folder.

#include "audio/AudioPlayer.h"
#include "audorin/tests/Mp3Fixture.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int kFileMS = 5 * 60 * 1000;
constexpr long kReadFrames = 2048;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const std::string& Mp3File()
{
    static const std::string path = []
    {
        std::filesystem::path file = std::filesystem::path(MEL_BENCH_DATA_DIR) / "tone-5min.mp3";
        if (!std::filesystem::exists(file))
        {
            std::filesystem::create_directories(file.parent_path());
            std::string bytes = mp3test::MakeMp3(kFileMS);
            std::filesystem::path part = file;
            part += ".part";
            std::ofstream(part, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            std::filesystem::rename(part, file);
        }
        return file.string();
    }();
    return path;
}

struct SHandleDeleter
{
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using HandlePtr = std::unique_ptr<mpg123_handle, SHandleDeleter>;

// 16-bit output at the file's own rate, as the MP3 engine opens its inputs.
HandlePtr OpenMp3(const std::string& file)
{
    HandlePtr handle(mpg123_new(nullptr, nullptr));
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle.get(), file.c_str()) != MPG123_OK)
        return nullptr;
    return handle;
}

class CMp3Source : public audio::IAudioSource
{
public:
    explicit CMp3Source(HandlePtr handle) : m_handle(std::move(handle)) {}
    audio::SAudioFormat GetFormat() const override { return audio::MixFormat(); }
    std::uint64_t GetLengthFrames() const override { return 0; }
    long Read(void* buffer, long maxFrames) override
    {
        std::size_t done = 0;
        int result = mpg123_read(m_handle.get(), buffer, static_cast<std::size_t>(maxFrames) * 4, &done);
        if (done == 0 && result == MPG123_NEW_FORMAT)
            result = mpg123_read(m_handle.get(), buffer, static_cast<std::size_t>(maxFrames) * 4, &done);
        return done > 0 ? static_cast<long>(done / 4) : (result == MPG123_DONE ? 0 : -1);
    }
    bool Seek(std::uint64_t frame) override
    {
        return mpg123_seek(m_handle.get(), static_cast<off_t>(frame), SEEK_SET) >= 0;
    }

private:
    HandlePtr m_handle;
};

double g_decodeCpu = 0;
std::map<std::int64_t, double> g_playCpu; // by the device's pause between blocks, in ms

void BM_Mpg123DecodeAlone(benchmark::State& state)
{
    std::vector<unsigned char> buffer(kReadFrames * 4);
    double total = 0;
    for (auto _ : state)
    {
        double start = ProcessCpuSeconds();
        HandlePtr handle = OpenMp3(Mp3File());
        std::size_t done = 0;
        std::uint64_t frames = 0;
        int result = MPG123_OK;
        while (result == MPG123_OK || result == MPG123_NEW_FORMAT)
        {
            result = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
            frames += done / 4;
        }
        benchmark::DoNotOptimize(frames);
        double cpu = ProcessCpuSeconds() - start;
        state.SetIterationTime(cpu);
        total += cpu;
    }
    g_decodeCpu = total / static_cast<double>(state.iterations());
}

// The argument is SDL_DISKAUDIODELAY: 0 lets the device thread spin through
// silent blocks whenever the decoder is behind, so its CPU time is the whole
// wall time; 1 is the shortest pause between blocks, far faster than real time.
void BM_Mp3PlaybackThroughAudioLayer(benchmark::State& state)
{
    std::string delay = std::to_string(state.range(0));
    setenv("SDL_DISKAUDIODELAY", delay.c_str(), 1);
    double total = 0;
    double wall = 0;
    for (auto _ : state)
    {
        auto wallStart = std::chrono::steady_clock::now();
        double start = ProcessCpuSeconds();
        {
            audio::CAudioPlayer player;
            player.SetSource(std::make_unique<CMp3Source>(OpenMp3(Mp3File())));
            if (!player.Play(0))
            {
                state.SkipWithError("no audio output");
                return;
            }
            // This thread only looks now and then, so that its own wake-ups
            // hardly count.
            while (!player.IsFinished())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        double cpu = ProcessCpuSeconds() - start;
        state.SetIterationTime(cpu);
        total += cpu;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["wall_ms"] = wall * 1000 / static_cast<double>(state.iterations());
    g_playCpu[state.range(0)] = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_Mpg123DecodeAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Mp3PlaybackThroughAudioLayer)
    ->ArgName("device_delay_ms")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    mpg123_init();
    Mp3File(); // encoding a first time is not part of any measurement
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto [delay, cpu] : g_playCpu)
        if (g_decodeCpu > 0)
            std::printf("MP3 playback CPU (device delay %lld ms) / libmpg123 decoding CPU: %.2fx (%.0f ms / %.0f ms)\n",
                        static_cast<long long>(delay), cpu / g_decodeCpu, cpu * 1000, g_decodeCpu * 1000);
    return 0;
}
