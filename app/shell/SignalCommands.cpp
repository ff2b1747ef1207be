/*
 * Routes the application's menu and update-UI events for the signal displays, the visualizer
 * plug-ins, the plug-in options and always-on-top to toggle methods once BindTo has attached them
 * to a handler. It owns the capture object made by CreateSignalProcessor. The level meter and
 * frequency analyser windows are created on demand and clear their pointer and flag through close
 * callbacks, while the oscilloscope lives inside the capture object. Each active plug-in holds one
 * Start reference on the capture, kept in step by SyncPlugInReferences. The open windows are
 * written to global registry keys by SaveOpenWindows and reopened from them by ReopenWindows.
 */
#include "shell/SignalCommands.h"

#include "AppServices.h"
#include "Config.h"
#include "PlugInManager.h"
#include "player/FrequenzAnalyserWnd.h"
#include "player/SignalProcessor.h"
#include "player/SignalWnd.h"
#include "shell/MainFrame.h"
#include "shell/options/OptionsSheet.h"
#include "ui/CommandIds.h"

#include <wx/event.h>

namespace
{
// These are the registry key names under which SaveOpenWindows stores, and ReopenWindows reads, 1
// or 0 per window.
const char* const kLevelMeterOpen = "ShowEqualizerWnd";
const char* const kOscilloscopeOpen = "ShowCDSignalWnd";
const char* const kAnalyserOpen = "ShowFrequenzAnalyserWnd";
// This is the size of the plug-in command range: ids kFirstCommand to kFirstCommand + 99 are
// bound.
constexpr int kPlugInCommands = 100;
} // namespace

CSignalCommands::CSignalCommands(CPlugInManager* plugIns) : m_pPlugIns(plugIns)
{
}

CSignalCommands::~CSignalCommands()
{
    // The destructor runs the same teardown as an explicit call, so the windows are closed before
    // the capture object they draw from goes away.
    DeleteSignalProcessor();
}

void CSignalCommands::CreateSignalProcessor(std::unique_ptr<ISignalInput> input)
{
    m_pSignalProcessor = std::make_unique<CSignalProcessor>(std::move(input));
}

void CSignalCommands::DeleteSignalProcessor()
{
    // The windows draw through the capture's displays: they go first.
    if (m_pSignalWnd)
    {
        // The meter is detached before Destroy, because wx deletes top-level windows only later,
        // when the event loop is idle.
        m_pSignalWnd->DetachMeter();
        m_pSignalWnd->Destroy();
    }
    if (m_pFrequenzAnalyserWnd)
    {
        m_pFrequenzAnalyserWnd->DetachAnalyser();
        m_pFrequenzAnalyserWnd->Destroy();
    }
    m_pSignalWnd = nullptr;
    m_pFrequenzAnalyserWnd = nullptr;
    m_pSignalProcessor.reset();
    // The references belonged to the deleted capture object, so the count starts again at zero.
    m_nPlugInReferences = 0;
}

void CSignalCommands::BindTo(wxEvtHandler& handler)
{
    Connect(handler, true);
}

void CSignalCommands::UnbindFrom(wxEvtHandler& handler)
{
    Connect(handler, false);
}

void CSignalCommands::Connect(wxEvtHandler& handler, bool bind)
{
    // One lambda serves both directions, so unbinding repeats exactly the type, method, object and
    // id range that binding used, which Unbind needs in order to find the entry.
    auto connect = [&handler, bind, this](const auto& type, auto method, int first, int last)
    {
        if (bind)
            handler.Bind(type, method, this, first, last);
        else
            handler.Unbind(type, method, this, first, last);
    };
    // Each of the three display ids gets both a command handler and a check-mark handler.
    for (int id : {int(ID_GRAPHIC_EQUALIZER), int(ID_CD_SIGNAL), int(ID_FREQUENCY_ANALYZER)})
    {
        connect(wxEVT_MENU, &CSignalCommands::OnCommand, id, id);
        connect(wxEVT_UPDATE_UI, &CSignalCommands::OnUpdateCommand, id, id);
    }
    // Options and always-on-top have only a command handler here.
    connect(wxEVT_MENU, &CSignalCommands::OnCommand, ID_PLUGINS_CUSTOMIZE, ID_PLUGINS_CUSTOMIZE);
    connect(wxEVT_MENU, &CSignalCommands::OnCommand, ID_ALWAYS_ON_TOP, ID_ALWAYS_ON_TOP);
    const int first = CPlugInManager::kFirstCommand;
    // One range covers every plug-in slot. Id kFirstCommand + 7 reaches OnPlugIn as plug-in 7.
    connect(wxEVT_MENU, &CSignalCommands::OnPlugIn, first, first + kPlugInCommands - 1);
    connect(wxEVT_UPDATE_UI, &CSignalCommands::OnUpdatePlugIn, first, first + kPlugInCommands - 1);
}

void CSignalCommands::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_GRAPHIC_EQUALIZER:
        ToggleLevelMeter();
        break;
    case ID_CD_SIGNAL:
        ToggleOscilloscope();
        break;
    case ID_FREQUENCY_ANALYZER:
        ToggleFrequencyAnalyser();
        break;
    case ID_PLUGINS_CUSTOMIZE:
        RunPlugInOptions();
        break;
    case ID_ALWAYS_ON_TOP:
        ToggleAlwaysOnTop();
        break;
    default:
        // Skip lets another handler process an id without a case here.
        event.Skip();
    }
}

void CSignalCommands::OnUpdateCommand(wxUpdateUIEvent& event)
{
    CSignalProcessor* processor = m_pSignalProcessor.get();
    switch (event.GetId())
    {
    case ID_GRAPHIC_EQUALIZER:
        event.Check(processor && processor->m_LevelMeter.IsActive());
        break;
    case ID_CD_SIGNAL:
        // The oscilloscope's check follows the window of the capture object's m_Equalizer, so it
        // is unchecked whenever there is no capture.
        event.Check(processor && processor->m_Equalizer.IsOpen());
        break;
    case ID_FREQUENCY_ANALYZER:
        // The analyser's check follows the flag, which is set even when the window was opened
        // without a capture object.
        event.Check(m_bShowFrequenzAnalyserWnd);
        break;
    default:
        event.Skip();
    }
}

void CSignalCommands::OnPlugIn(wxCommandEvent& event)
{
    // Subtracting the first id turns the command id into the plug-in index, 0 to 99.
    TogglePlugIn(event.GetId() - CPlugInManager::kFirstCommand);
}

void CSignalCommands::OnUpdatePlugIn(wxUpdateUIEvent& event)
{
    const int n = event.GetId() - CPlugInManager::kFirstCommand;
    event.Check(m_pSignalProcessor && m_pSignalProcessor->m_Visualizer.IsActive(n));
}

void CSignalCommands::ToggleLevelMeter()
{
    // The flag decides the direction, not the pointer.
    if (m_bShowEqualizerWnd)
    {
        if (m_pSignalWnd)
            m_pSignalWnd->Destroy();
        m_pSignalWnd = nullptr;
        return;
    }
    // Without a capture object the window is created with a null meter.
    CCDSignal* meter = m_pSignalProcessor ? &m_pSignalProcessor->m_LevelMeter : nullptr;
    auto* window = new CSignalWnd(meter,
                                  [this]
                                  {
                                      m_bShowEqualizerWnd = false;
                                      m_pSignalWnd = nullptr;
                                  });
    // A failed Create leaves nothing open: the window is deleted here, and neither the pointer nor
    // the flag has been set.
    if (!window->Create(AppMainWindow()))
    {
        delete window;
        return;
    }
    m_pSignalWnd = window;
    m_bShowEqualizerWnd = true;
}

void CSignalCommands::ToggleOscilloscope()
{
    if (!m_pSignalProcessor)
        return;
    CEqualizer& oscilloscope = m_pSignalProcessor->m_Equalizer;
    if (oscilloscope.IsOpen())
        oscilloscope.CloseWindow();
    else
        oscilloscope.OpenWindow(); // a capture that did not start leaves the window empty
}

void CSignalCommands::ToggleFrequencyAnalyser()
{
    if (m_bShowFrequenzAnalyserWnd)
    {
        if (m_pFrequenzAnalyserWnd)
            m_pFrequenzAnalyserWnd->Destroy();
        m_pFrequenzAnalyserWnd = nullptr;
        return;
    }
    // The flag and pointer are set before Create and rolled back if it fails.
    m_bShowFrequenzAnalyserWnd = true;
    CFrequenzAnalyser* analyser = m_pSignalProcessor ? &m_pSignalProcessor->m_FrequencyAnalyser : nullptr;
    auto* window = new CFrequenzAnalyserWnd(analyser,
                                            [this]
                                            {
                                                m_bShowFrequenzAnalyserWnd = false;
                                                m_pFrequenzAnalyserWnd = nullptr;
                                            });
    m_pFrequenzAnalyserWnd = window;
    if (!window->Create(AppMainWindow()))
    {
        delete window;
        m_pFrequenzAnalyserWnd = nullptr;
        m_bShowFrequenzAnalyserWnd = false;
    }
}

void CSignalCommands::TogglePlugIn(int n)
{
    if (!m_pSignalProcessor)
        return;
    CSoundVisualizer& visualizer = m_pSignalProcessor->m_Visualizer;
    // SetActive takes 1 or 0, the opposite of the current state.
    visualizer.SetActive(n, visualizer.IsActive(n) ? 0 : 1);
    // After every toggle the references are recounted from all plug-ins rather than changed by
    // one.
    SyncPlugInReferences();
}

void CSignalCommands::SyncPlugInReferences()
{
    if (!m_pSignalProcessor)
        return;
    int active = 0;
    // Active plug-ins are counted from the manager's flags. With no manager the count is 0, and
    // every reference is given back.
    for (int i = 0; m_pPlugIns && i < m_pPlugIns->GetPlugInCount(); ++i)
    {
        if (m_pPlugIns->GetPlugIn(i)->bActive)
            ++active;
    }
    // A reference that could not be taken is never given back.
    while (m_nPlugInReferences < active && m_pSignalProcessor->Start())
        ++m_nPlugInReferences;
    // Example: with 3 references held and 1 plug-in active, Stop is called twice, which leaves 1.
    while (m_nPlugInReferences > active)
    {
        m_pSignalProcessor->Stop();
        --m_nPlugInReferences;
    }
}

void CSignalCommands::RunPlugInOptions()
{
    RunOptionsSheet(COptionsSheet::kPlugInsPage);
}

void CSignalCommands::ToggleAlwaysOnTop()
{
    IAppServices* app = GetAppServices();
    CConfig* config = app ? &app->GetConfig() : nullptr;
    // The setting flips only while the mini player is configured. Otherwise the command does
    // nothing.
    if (config && config->m_SmallCDPlayer)
        config->m_AlwaysOnTop = config->m_AlwaysOnTop ? 0 : 1;
}

void CSignalCommands::SaveOpenWindows() const
{
    const bool oscilloscope = m_pSignalProcessor && m_pSignalProcessor->m_Equalizer.IsOpen();
    // The oscilloscope's state is read from the capture object, and the other two from their
    // flags.
    CConfig::WriteGlobalRegistryKeyInt(kOscilloscopeOpen, oscilloscope ? 1 : 0);
    CConfig::WriteGlobalRegistryKeyInt(kAnalyserOpen, m_bShowFrequenzAnalyserWnd ? 1 : 0);
    CConfig::WriteGlobalRegistryKeyInt(kLevelMeterOpen, m_bShowEqualizerWnd ? 1 : 0);
}

void CSignalCommands::ReopenWindows()
{
    // Each window whose key is nonzero is toggled, and a missing key counts as 0. A toggle opens a
    // window only while its flag is false.
    if (CConfig::ReadGlobalRegistryKeyInt(kLevelMeterOpen, 0) != 0)
        ToggleLevelMeter();
    if (CConfig::ReadGlobalRegistryKeyInt(kOscilloscopeOpen, 0) != 0)
        ToggleOscilloscope();
    if (CConfig::ReadGlobalRegistryKeyInt(kAnalyserOpen, 0) != 0)
        ToggleFrequencyAnalyser();
}

void CSignalCommands::ActivatePlugIns()
{
    for (int i = 0; m_pPlugIns && i < m_pPlugIns->GetPlugInCount(); ++i)
    {
        if (!m_pPlugIns->GetPlugIn(i)->bActive)
            continue;
        // The manager's flag is cleared before TogglePlugIn switches the visualizer slot and
        // recounts the references.
        m_pPlugIns->SetActive(i, false);
        TogglePlugIn(i);
    }
}
