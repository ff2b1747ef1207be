// Loading a virtual-CD list near the file's size limit (140,000 entries):
// how long the program takes to answer once the load has begun (a handler
// queued before it runs inside the load, under its progress window), and
// how long the whole load takes. Needs a display: run it under xvfb-run.

#include "Config.h"
#include "FakeAppServices.h"
#include "TempDir.h"
#include "VirtualCD.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/file.h>
#include <wx/init.h>

#include <chrono>
#include <string>

namespace
{
constexpr int kEntries = 140000;

wxString WriteLongList(const CTempDir& dir)
{
    std::string text = "FMT=mvc1\r\nCount=" + std::to_string(kEntries) + "\r\n";
    for (int i = 0; i < kEntries; ++i)
        text += "PARAMS=0, 0\r\nLENGTH=215000\r\nFILENAME=/media/Musik/Interpret " + std::to_string(i % 500) +
                "/Titel " + std::to_string(i) + ".mp3\r\nARTIST=Interpret\r\nTITLE=Ein Titel\r\n";
    const wxString path = dir.File("long.mvc");
    wxFile file(path, wxFile::write);
    file.Write(text.data(), text.size());
    return path;
}

void BM_VirtualCDLoad(benchmark::State& state)
{
    CTempDir dir;
    CConfig config;
    CFakeAppServices app;
    app.config = &config;
    const wxString list = WriteLongList(dir);
    double answerSeconds = 0;
    for (auto _ : state)
    {
        CVirtualCD cd;
        cd.OpenVirtual();
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> answer{};
        wxTheApp->CallAfter([&] { answer = std::chrono::steady_clock::now() - start; });
        if (!cd.Load(list) || cd.GetNumberOfTracks() != kEntries)
            state.SkipWithError("the list did not load whole");
        answerSeconds += answer.count();
    }
    state.counters["answers_ms"] = 1000.0 * answerSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VirtualCDLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv)
{
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
