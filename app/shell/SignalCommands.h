#pragma once

// The application's commands for the signal displays and the visualizer
// plug-ins: toggles of the level meter (156), oscilloscope (32872) and
// frequency analyser (32881) with their check marks, the plug-in toggles
// (5200 + n) with their capture references, the plug-in options (32962) and
// always-on-top of the mini player while no catalog's view takes it (1310).
// It owns the signal-capture object and the windows' open flags, saves which
// windows were open and reopens them at the next start.

#include "player/SignalInput.h"

#include <memory>

class CFrequenzAnalyserWnd;
class CPlugInManager;
class CSignalProcessor;
class CSignalWnd;
class wxCommandEvent;
class wxEvtHandler;
class wxUpdateUIEvent;

class CSignalCommands
{
public:
    explicit CSignalCommands(CPlugInManager* plugIns = nullptr);
    ~CSignalCommands();
    CSignalCommands(const CSignalCommands&) = delete;
    CSignalCommands& operator=(const CSignalCommands&) = delete;

    // Without an input, the sound card's.
    void CreateSignalProcessor(std::unique_ptr<ISignalInput> input = nullptr);
    // Closes the windows, then deletes the capture object.
    void DeleteSignalProcessor();
    CSignalProcessor* GetSignalProcessor() const { return m_pSignalProcessor.get(); }

    // Makes handler (the application) carry out the commands and their menu
    // states.
    void BindTo(wxEvtHandler& handler);
    void UnbindFrom(wxEvtHandler& handler);

    void ToggleLevelMeter();
    void ToggleOscilloscope();
    void ToggleFrequencyAnalyser();
    // Switches visualizer plug-in n (0 to 99) on or off; each active plug-in
    // holds one capture reference.
    void TogglePlugIn(int n);
    // The options sheet at its plug-ins page.
    void RunPlugInOptions();
    // Always on top of the mini player, while no view is there to apply it.
    void ToggleAlwaysOnTop();

    // Takes or gives back references until every active plug-in holds one;
    // after the plug-in folder was read again, as indexes may have moved.
    void SyncPlugInReferences();
    int GetPlugInReferences() const { return m_nPlugInReferences; }

    // Which windows are open, kept for the next start (main frame closing).
    void SaveOpenWindows() const;
    // Opens the windows that were open at the last exit.
    void ReopenWindows();
    // Switches on again the plug-ins that were active at the last exit.
    void ActivatePlugIns();

    bool m_bShowEqualizerWnd = false;
    CSignalWnd* m_pSignalWnd = nullptr;
    bool m_bShowFrequenzAnalyserWnd = false;
    CFrequenzAnalyserWnd* m_pFrequenzAnalyserWnd = nullptr;

private:
    void Connect(wxEvtHandler& handler, bool bind);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnPlugIn(wxCommandEvent& event);
    void OnUpdatePlugIn(wxUpdateUIEvent& event);

    CPlugInManager* m_pPlugIns;
    std::unique_ptr<CSignalProcessor> m_pSignalProcessor;
    int m_nPlugInReferences = 0;
};
