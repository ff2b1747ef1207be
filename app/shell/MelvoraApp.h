#pragma once

#include "AppServices.h"
#include "CDArchive.h"
#include "Config.h"
#include "PlugInManager.h"
#include "ipc/AutomationObject.h"
#include "ipc/DocumentChannel.h"
#include "ipc/EndSignals.h"
#include "ipc/InstanceHold.h"
#include "ipc/SessionManagerClient.h"
#include "registry/Registry.h"
#include "shell/SignalCommands.h"
#include "shell/StartupSequence.h"
#include "ui/ClosesAfterPumps.h"
#include "ui/DisplayBitmaps.h"
#include "ui/TextFieldEditing.h"
#include "ui/WindowPosition.h"

#include <wx/app.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class CCD;
class CMainFrame;
class CVolumeWnd;
class wxDocManager;
class wxDocTemplate;

// The application object: owns what lives as long as the process (settings,
// document manager, instance mark, hand-over socket, automation object),
// starts the program in its fixed order and stops it cleanly.
class CMelvoraApp : public wxApp, public IAppServices, private IStartupHost
{
public:
    CMelvoraApp();
    ~CMelvoraApp() override;

    bool OnInit() override;
    int OnExit() override;

    // Opens a catalog through the document manager; message 440 when the
    // file does not exist. True when a document opened.
    bool OpenDocumentFile(const wxString& path) override;
    // True when an open document has that file.
    bool IsCatalogOpen(const wxString& path) const;

    // IAppServices
    wxString GetProgramDirectory() const override { return m_strProgramDir; }
    CConfig& GetConfig() override { return m_Config; }
    int GetDebugLevel() const override { return m_values.nDebugLevel; }
    int GetCommandLineDrive() const override { return m_values.nPlayDevice; }
    int GetCommandLineTrack() const override { return m_values.nPlayTrack; }
    int GetProxyMode() const override { return m_CDArchive.m_nProxyMode; }
    wxString GetProxy() const override { return m_CDArchive.m_strProxy; }
    wxWindow* GetMainWindow() const override { return GetTopWindow(); }
    wxString LoadString(unsigned id) const override;
    wxString GetAppTitle() const override;

    // German texts when the user's locale is German.
    void SetGerman(bool german) { m_german = german; }
    bool IsGerman() const { return m_german; }

    // With code 1, the first main view plays a track (0-based) of the CD when
    // it shows that CD (the same record or one with its id), unless it plays
    // that track already; otherwise nothing happens. Returns 0.
    static int PlayTrackOfCD(const CCD* cd, int code, int track, int unused);
    // True when a main view shows the CD with that id (above 0), or shows
    // the record itself (a disc the catalog does not hold yet).
    static bool IsCDInPlayer(long cdId, const CCD* record = nullptr);

    // The /PLAY track, read and cleared by the new-CD handling.
    void ClearPlayTrack() { m_values.nPlayTrack = 0; }

    CConfig m_Config;
    CPlugInManager m_PlugInManager;
    CCDArchive m_CDArchive;
    // Set while the update check and announcement thread runs.
    std::atomic<bool> m_bOnlineCheck{false};
    // The LED display bitmaps, loaded at start-up.
    CDisplayBitmaps m_DisplayBitmaps;
    // The signal capture, its display windows and the plug-in toggles.
    CSignalCommands m_SignalCommands{&m_PlugInManager};
    CSignalProcessor* GetSignalProcessor() const { return m_SignalCommands.GetSignalProcessor(); }

    // The volume window: open flag and window (cleared by the window as it
    // goes away).
    int m_bShowVolumeWnd = 0;
    CVolumeWnd* m_pVolumeWnd = nullptr;

private:
    // IStartupHost
    void RegisterHiddenTemplates() override;
    void SetLocale() override;
    bool InitAutomation() override { return true; }
    void EnableControlsAndSockets() override {}
    void SetCommandLineValues(const SCommandLineValues& values) override;
    bool HandOverDocument(const wxString& path) override;
    bool InstanceRuns() override { return m_instanceHold.AnyInstanceHeld(); }
    bool AddInstanceHold() override { return m_instanceHold.Acquire(); }
    void ReleaseInstanceHold() override { m_instanceHold.Release(); }
    void SetRegistryKey() override {}
    bool RegisterSignalWindowClass() override { return true; }
    void LoadDisplayBitmaps() override;
    wxString ProgramDirectory() override { return m_strProgramDir; }
    void SeedRandom() override;
    CConfig& Config() override { return m_Config; }
    void ReadArchiveSettings() override { m_CDArchive.ReadRegistry(); }
    wxString LoadText(unsigned id) override { return LoadString(id); }
    void CheckAutoPlayRegistration() override;
    void OfferPredecessorImport() override;
    void ShowSplashScreen() override;
    void PlaySoundEvent(int event) override;
    void LoadRecentFiles() override;
    void RegisterCatalogTemplate() override;
    bool CreateMainFrame() override;
    void RestoreMainWindowPlacement() override;
    void ShowMainWindow(bool show) override;
    // Shows or hides the main window as asked (automation's bVisible).
    void SetMainWindowVisible(bool show);
    void RegisterShellTypes() override;
    void QueueShellOpen(const wxString& path) override;
    bool IsShiftHeld() override;
    void CreateSignalProcessor() override { m_SignalCommands.CreateSignalProcessor(); }
    void AcceptDroppedFiles() override;
    void ShowTipOfTheDay() override;
    void ReopenPlayerWindows() override;
    void LoadShortcutTable() override;
    void ReadPlugIns() override;
    void ActivatePlugIns() override { m_SignalCommands.ActivatePlugIns(); }
    void StartUpdateThread() override;
    void DeleteSignalProcessor() override { m_SignalCommands.DeleteSignalProcessor(); }

    void SaveRecentFiles();
    void OnAutomationQuit();
    void OnAutomationPause();
    // The desktop's session ending: its session manager's query (asked
    // through the main frame, answered once the user has), its end and
    // stop, and a SIGTERM or SIGHUP, which end the program as a close that
    // cannot be refused.
    void OnSessionQuery(ipc::CSessionManagerClient::FRespond respond);
    void AnswerSessionQueries();
    void AnswerWaitingQueries(bool mayEnd, const std::string& reason);
    // An end that cannot be refused saves what the close keeps before it
    // ends anything; held past its bound, it answers and ends at once.
    void SaveBeforeTheEnd();
    void BeforeTheLastResort();
    bool AskWhetherSessionMayEnd();
    void OnSessionEnd(ipc::CSessionManagerClient::FRespond respond);
    void EndWithoutRefusal();
    void OnFileCommand(wxCommandEvent& event);

    // The volume window's command and its check mark.
    void OnVolumeWindow(wxCommandEvent& event);
    void OnUpdateVolumeWindow(wxUpdateUIEvent& event);

    static wxString FindProgramDirectory();

    wxString m_strProgramDir;
    SCommandLineValues m_values;
    bool m_german = false;

    std::unique_ptr<wxDocManager> m_docManager;
    wxDocTemplate* m_pCatalogTemplate = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    // The AutoPlay question waits for the main window.
    bool m_bAutoPlayQuestionDue = false;
    // The start has run to its end; a quit from outside waits for it.
    bool m_bStarted = false;
    ipc::CInstanceHold m_instanceHold;
    ipc::CDocumentServer m_documentServer;
    ipc::CAutomationObject m_automation;
    ipc::CSessionManagerClient m_sessionClient;
    ipc::CEndSignals m_endSignals;
    // The session manager's end, answered once the program has closed and
    // written what it keeps: the manager may end the process on the answer.
    ipc::CSessionManagerClient::FRespond m_sessionEndAnswer;
    // A query that came during the start, asked once the start is over.
    // The session manager's queries waiting for the one question they share.
    std::vector<ipc::CSessionManagerClient::FRespond> m_sessionQueryAnswers;
    bool m_bAskingSessionQuery = false;
    bool m_bQueryWaitsForAnswer = false;
    bool m_bEndingWithoutRefusal = false;
    CStartupSequence m_startup;
    CKeepShownWindowsOnScreen m_keepWindowsOnScreen;
    // A close never deletes what work that lets events through still uses.
    CClosesAfterPumps m_closesAfterPumps;
    // From the main window's close on, the settings reach their file once,
    // at the program's end.
    std::optional<reg::CWriteBatch> m_closeWrites;
    // The update check and announcement reads; joined at exit.
    std::thread m_onlineInfoThread;
    // Every window's text fields keep their editing keys and pastes.
    CTextFieldEditing m_textFields{*this};
};

wxDECLARE_APP(CMelvoraApp);
