// The player idle with no disc (an empty drive), as the program shows it: the
// main frame with its status-bar clock and one open catalog whose view polls
// the drive, scrolls its title line and blinks, all inside a running event
// loop, against a bare frame of the same size in the same loop. All in CPU
// time of the whole process over the same wall time; core_% is the share of
// one core. Needs a display: run it under xvfb-run. No online archive is
// asked: the run has no program object, which holds the archive client.
// Without a disc the title line still scrolls, 2 pixels every 100 ms; the
// plain counterpart is the least that takes in wx (the floor): a bare frame
// whose window repaints a line of the title line's size at that pace.

#include "BenchRatio.h"

#include "Config.h"
#include "FakeAppServices.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "res/StringTable.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <atomic>
#include <ctime>

namespace
{

constexpr int kIdleMS = 5000;
const wxSize kFrameSize(800, 600);

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the event loop for a while and counts the process's CPU time in it.
void IdleIn(benchmark::State& state, wxWindow* window)
{
    // What the window does once on showing is not idling.
    wxGUIEventLoop settle;
    wxTimer settleTimer;
    settleTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { settle.Exit(); });
    settleTimer.StartOnce(1000);
    settle.Run();

    double total = 0;
    for (auto _ : state)
    {
        wxGUIEventLoop loop;
        wxTimer stop;
        stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
        const double start = ProcessCpuSeconds();
        stop.StartOnce(kIdleMS);
        loop.Run();
        total += ProcessCpuSeconds() - start;
    }
    state.counters["core_%"] = 100.0 * total / static_cast<double>(state.iterations()) / (kIdleMS / 1000.0);
    window->Destroy();
    wxTheApp->ProcessIdle();
}

void BM_PlayerIdle_ours(benchmark::State& state)
{
    CTempDir dir;
    // An empty drive: a disc image that is not there.
    wxSetEnv("MELVORA_CD_DEVICES", dir.File("no-disc.cue"));
    const wxString catalog = dir.File("Musik.mvk");
    if (!wxCopyFile(MELDB_TEMPLATE, catalog))
        return state.SkipWithError("no catalog template");

    CFakeAppServices app;
    CConfig config;
    config.m_ResetCDRomOnStop = 0;
    app.config = &config;
    app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
    CPlugInManager plugIns;
    std::atomic<bool> busy{false};

    auto* manager = new wxDocManager;
    new wxDocTemplate(manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                      CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
    SMainFrameHost host;
    host.config = &config;
    host.plugIns = &plugIns;
    host.updateCheckBusy = &busy;
    auto* frame = new CMainFrame(manager, "Melvora 2001", host);
    app.mainWindow = frame;
    wxTheApp->SetTopWindow(frame);
    frame->SetSize(kFrameSize);
    frame->Show();
    if (!manager->CreateDocument(catalog, wxDOC_SILENT))
        state.SkipWithError("catalog does not open");

    IdleIn(state, frame);
    manager->CloseDocuments(true);
    wxTheApp->SetTopWindow(nullptr);
    delete manager;
    wxUnsetEnv("MELVORA_CD_DEVICES");
}

void BM_PlayerIdle_plain(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Melvora 2001", wxDefaultPosition, kFrameSize);
    frame->Show();
    IdleIn(state, frame);
}

void BM_PlayerIdle_floor(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Melvora 2001", wxDefaultPosition, kFrameSize);
    auto* band = new wxWindow(frame, wxID_ANY);
    band->SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect line(200, 57, 310, 13);
    int offset = 0;
    band->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(band);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(line);
        wxDCClipper clip(dc, line);
        dc.SetTextForeground(*wxCYAN);
        dc.DrawText("Load a CD in the drive ", line.GetRight() + 1 - offset, line.y);
    });
    wxTimer step;
    step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        offset = offset < 501 ? offset + 2 : 0;
        band->RefreshRect(line, false);
    });
    step.Start(100);
    frame->Show();
    IdleIn(state, frame);
}

// The plain counterpart is the floor; ours and it take turns, three runs
// each. The bare frame that does nothing is shown for scale.
void RegisterPlayerIdle()
{
    for (int turn = 0; turn < 3; ++turn)
    {
        benchmark::RegisterBenchmark("PlayerIdle/ours", BM_PlayerIdle_ours)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark("PlayerIdle/plain", BM_PlayerIdle_floor)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    benchmark::RegisterBenchmark("PlayerIdleEmptyFrame", BM_PlayerIdle_plain)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
}

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    // Settings of a folder of their own, never the user's.
    CTempDir config;
    wxSetEnv("XDG_CONFIG_HOME", config.Path());
    RegisterPlayerIdle();
    const int result = bench::RunWithRatios(argc, argv);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
