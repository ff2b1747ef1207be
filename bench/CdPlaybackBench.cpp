// A disc image played in real time: our CD player (its reading thread and
// the mixed sound output) against the plain way, libcdio reading the same
// sectors inside the callback of an SDL output. Both play into SDL's disk
// driver (to /dev/null) at its real-time pace, and both are measured in CPU
// time of the whole process; the ratio is printed at the end.
//
// The disc image (one audio track) is written on the first run and kept in
// the build folder.

#include "BenchRatio.h"

#include "DiscImageFixture.h"
#include "cdrom/CdPlayer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cdio/cdio.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace
{

constexpr double kDiscSeconds = 8;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const wxString& DiscImage()
{
    static const wxString cue = []
    {
        std::filesystem::path folder = std::filesystem::path(MEL_BENCH_DATA_DIR);
        std::filesystem::create_directories(folder);
        return WriteDiscImage(folder.string(), "tone-disc", {SDiscTrack::Audio(kDiscSeconds)});
    }();
    return cue;
}

// Runs one playback per iteration and counts its process CPU time.
template <typename PlayOnce> void MeasurePlayback(benchmark::State& state, PlayOnce&& playOnce)
{
    double total = 0;
    for (auto _ : state)
    {
        const double start = ProcessCpuSeconds();
        if (!playOnce())
            return state.SkipWithError("no disc image or no sound output");
        total += ProcessCpuSeconds() - start;
    }
    // Share of one core while the disc plays.
    state.counters["core_%"] = 100.0 * total / static_cast<double>(state.iterations()) / kDiscSeconds;
}

void BM_CdImagePlayback_ours(benchmark::State& state)
{
    MeasurePlayback(state,
                    []
                    {
                        std::mutex mutex;
                        std::condition_variable ended;
                        bool done = false;
                        cdrom::ECdNotify how = cdrom::ECdNotify::Failure;
                        cdrom::CCdPlayer player(DiscImage());
                        player.Play(0, 0,
                                    [&](cdrom::ECdNotify result)
                                    {
                                        std::lock_guard lock(mutex);
                                        how = result;
                                        done = true;
                                        ended.notify_all();
                                    });
                        std::unique_lock lock(mutex);
                        ended.wait(lock, [&] { return done; });
                        return how == cdrom::ECdNotify::Successful;
                    });
}

// The plain player: the device's callback reads the sectors it needs.
struct SPlainDisc
{
    CdIo_t* cdio = nullptr;
    lsn_t next = 0;
    lsn_t end = 0;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void SDLCALL PlainCallback(void* user, Uint8* data, int length)
{
    auto& disc = *static_cast<SPlainDisc*>(user);
    const int sectors = length / CDIO_CD_FRAMESIZE_RAW;
    const int count = std::max(0, std::min<int>(sectors, disc.end - disc.next));
    if (count > 0 && cdio_read_audio_sectors(disc.cdio, data, disc.next, static_cast<uint32_t>(count)) != 0)
        disc.next = disc.end;
    disc.next += count;
    std::memset(data + count * CDIO_CD_FRAMESIZE_RAW, 0, static_cast<size_t>(length - count * CDIO_CD_FRAMESIZE_RAW));
    if (disc.next >= disc.end)
    {
        std::lock_guard lock(disc.mutex);
        disc.done = true;
        disc.ended.notify_all();
    }
}

void BM_CdImagePlayback_plain(benchmark::State& state)
{
    MeasurePlayback(state,
                    []
                    {
                        SPlainDisc disc;
                        disc.cdio = cdio_open(DiscImage().utf8_str(), DRIVER_BINCUE);
                        if (!disc.cdio || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
                            return false;
                        disc.next = 0; // the image's one track starts at sector 0
                        disc.end = static_cast<lsn_t>(kDiscSeconds * 75);
                        SDL_AudioSpec want{};
                        want.freq = 44100;
                        want.format = AUDIO_S16LSB;
                        want.channels = 2;
                        want.samples = 4096; // as our output's device block
                        want.callback = PlainCallback;
                        want.userdata = &disc;
                        SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
                        if (device == 0)
                            return false;
                        SDL_PauseAudioDevice(device, 0);
                        {
                            std::unique_lock lock(disc.mutex);
                            disc.ended.wait(lock, [&] { return disc.done; });
                        }
                        SDL_CloseAudioDevice(device);
                        SDL_QuitSubSystem(SDL_INIT_AUDIO);
                        cdio_destroy(disc.cdio);
                        return true;
                    });
}

// CPU time of every thread of the process: the reading and the device's run elsewhere.
BENCHMARK(BM_CdImagePlayback_ours)->Name("CdImagePlayback/ours")->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CdImagePlayback_plain)->Name("CdImagePlayback/plain")->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (DiscImage().empty())
        return 1;
    return bench::RunWithRatios(argc, argv);
}
