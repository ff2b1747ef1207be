// MP3 playback at full speed: the MP3 engine's decoder (libmpg123 feeding the
// audio layer's player thread and mixed output) against the plain way,
// libmpg123 decoding inside the callback of an SDL output. Both play into
// SDL's disk driver (to /dev/null) with the least pause between device
// blocks, far faster than real time, so both pay the output; both are
// measured in CPU time of the whole process and the ratio is printed.
//
// The 5-minute MP3 is encoded on the first run by the tests' own fixture
// code and kept in the build folder.

#include "BenchRatio.h"

#include "Mp3Decoder.h"
#include "audorin/tests/Mp3Fixture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{

constexpr int kFileMS = 5 * 60 * 1000;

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

template <typename PlayOnce> void MeasurePlayback(benchmark::State& state, PlayOnce&& playOnce)
{
    for (auto _ : state)
    {
        if (!playOnce())
            return state.SkipWithError("no sound output or no decoder");
    }
}

// The engine's decoder; the end of the stream arrives as its notification.
class CBenchDecoder : public CMp3Decoder
{
public:
    bool m_bEnded = false;
    bool m_bFailed = false;

protected:
    void OnNotifyPlayerState(EState state) override { m_bEnded = m_bEnded || state == kStateEndOfStream; }
    void OnNotifyCommandFailed(ECommand, int, const wxString&) override { m_bFailed = true; }
};

void BM_Mp3FullSpeed_ours(benchmark::State& state)
{
    MeasurePlayback(state,
                    []
                    {
                        CBenchDecoder decoder;
                        if (!decoder.Create() || !decoder.InputOpen(Mp3File()) || !decoder.Play())
                            return false;
                        // Notifications are handled as the program's event loop would.
                        while (!decoder.m_bEnded && !decoder.m_bFailed)
                        {
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                            wxTheApp->ProcessPendingEvents();
                        }
                        return !decoder.m_bFailed;
                    });
}

// The plain player: the device's callback decodes what it needs.
struct SPlainMp3
{
    mpg123_handle* handle = nullptr;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void SDLCALL PlainCallback(void* user, Uint8* data, int length)
{
    auto& mp3 = *static_cast<SPlainMp3*>(user);
    std::size_t filled = 0;
    int result = MPG123_OK;
    while (filled < static_cast<std::size_t>(length) && (result == MPG123_OK || result == MPG123_NEW_FORMAT))
    {
        std::size_t done = 0;
        result = mpg123_read(mp3.handle, data + filled, static_cast<std::size_t>(length) - filled, &done);
        filled += done;
    }
    std::memset(data + filled, 0, static_cast<std::size_t>(length) - filled);
    if (filled < static_cast<std::size_t>(length))
    {
        std::lock_guard lock(mp3.mutex);
        mp3.done = true;
        mp3.ended.notify_all();
    }
}

void BM_Mp3FullSpeed_plain(benchmark::State& state)
{
    MeasurePlayback(state,
                    []
                    {
                        SPlainMp3 mp3;
                        mp3.handle = mpg123_new(nullptr, nullptr);
                        mpg123_param(mp3.handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
                        mpg123_format_none(mp3.handle);
                        mpg123_format(mp3.handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
                        const bool opened = mpg123_open(mp3.handle, Mp3File().c_str()) == MPG123_OK;
                        SDL_AudioDeviceID device = 0;
                        if (opened && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
                        {
                            SDL_AudioSpec want{};
                            want.freq = 44100;
                            want.format = AUDIO_S16LSB;
                            want.channels = 2;
                            want.samples = 4096; // as our output's device block
                            want.callback = PlainCallback;
                            want.userdata = &mp3;
                            device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
                        }
                        if (device != 0)
                        {
                            SDL_PauseAudioDevice(device, 0);
                            std::unique_lock lock(mp3.mutex);
                            mp3.ended.wait(lock, [&] { return mp3.done; });
                            lock.unlock();
                            SDL_CloseAudioDevice(device);
                            SDL_QuitSubSystem(SDL_INIT_AUDIO);
                        }
                        mpg123_close(mp3.handle);
                        mpg123_delete(mp3.handle);
                        return device != 0;
                    });
}

// One playback per run, ours and the plain player taking turns (ours first,
// then the plain one first, and so on), so that a disturbance of the shared
// machine falls on neighbouring runs of both alike; the ratio line gives the
// medians and the spread. CPU time of every thread of the process: the
// decoding and the device's run elsewhere.
constexpr int kRuns = 16;

void RegisterRuns()
{
    auto add = [](const char* name, void (*run)(benchmark::State&))
    {
        benchmark::RegisterBenchmark(name, run)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    };
    for (int i = 0; i < kRuns; ++i)
    {
        if (i % 2 == 0)
            add("Mp3FullSpeed/ours", BM_Mp3FullSpeed_ours);
        add("Mp3FullSpeed/plain", BM_Mp3FullSpeed_plain);
        if (i % 2 != 0)
            add("Mp3FullSpeed/ours", BM_Mp3FullSpeed_ours);
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // 1 ms between device blocks: the shortest pause, about 90 times real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    mpg123_init();
    Mp3File(); // encoding a first time is not part of any measurement
    RegisterRuns();
    return bench::RunWithRatios(argc, argv);
}
