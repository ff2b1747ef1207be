#include "shell/MelvoraApp.h"

#include "exchange/ArchiveTask.h"

#include "MessageBoxes.h"
#include "SoundEvent.h"
#include "player/Volume.h"
#include "player/VolumeWnd.h"
#include "registry/Registry.h"
#include "res/StringTable.h"
#include "shell/AutoPlay.h"
#include "shell/CatalogFileCommands.h"
#include "shell/ImportOldConfig.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/SplashWnd.h"
#include "shell/TipDlg.h"
#include "shell/UpdateCheck.h"
#include "ui/CatalogFiles.h"
#include "ui/CommandIds.h"
#include "ui/DesktopLocale.h"
#include "ui/ModalDialogs.h"
#include "ui/WindowBehaviour.h"
#include "ui/WindowPosition.h"
#include "xdg/CatalogFileType.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>
#include <utility>

namespace
{
const wxString kRecentFilesKey = "SOFTWARE\\Korvel\\Melvora 2001\\Recent File List";
constexpr int kRecentFiles = 4;
// The ids of the catalog window's and the cover editor's templates; nothing
// is ever created through them.
// The session manager knows the program by its desktop file's name.
constexpr const char* kApplicationId = "melvora";
// Why the program refused to let the session end.
constexpr unsigned kSessionKeptRunning = 10001;
constexpr int kCatalogWindowTemplate = 522;
constexpr int kCoverEditorTemplate = 524;

// Every file opened through the manager is a catalog, whatever its name.
class CDocManager : public wxDocManager
{
public:
    wxDocTemplate* m_pCatalogTemplate = nullptr;

    wxDocTemplate* FindTemplateForPath(const wxString& path) override
    {
        return m_pCatalogTemplate ? m_pCatalogTemplate : wxDocManager::FindTemplateForPath(path);
    }
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(kRecentFiles); }

private:
    // A recent catalog opens like any other: a missing one is reported.
    void OnRecentFile(wxCommandEvent& event)
    {
        const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
        if (GetFileHistory() && index < GetFileHistory()->GetCount())
            if (auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp))
                app->OpenDocumentFile(GetFileHistory()->GetHistoryFile(index));
    }

    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(CDocManager, wxDocManager) EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CDocManager::OnRecentFile)
    wxEND_EVENT_TABLE()
} // namespace

CMelvoraApp::CMelvoraApp()
    : m_documentServer(
          [this](const wxString& path)
          {
              CallAfter([this, path] { OpenDocumentFile(path); });
              return true;
          }),
      m_automation({[this](bool visible) { SetMainWindowVisible(visible); }, [this] { OnAutomationQuit(); },
                    [this] { OnAutomationPause(); }, [](short, short) {}}),
      m_sessionClient({[this](ipc::CSessionManagerClient::FRespond respond) { OnSessionQuery(std::move(respond)); },
                       [this](ipc::CSessionManagerClient::FRespond respond) { OnSessionEnd(std::move(respond)); },
                       [] {}, [this] { EndWithoutRefusal(); }}),
      m_endSignals([this](int) { EndWithoutRefusal(); }), m_startup(*this)
{
}

CMelvoraApp::~CMelvoraApp() = default;

bool CMelvoraApp::OnInit()
{
    // Before any dialog of the start: a quit from outside waits for them.
    SetUpWindowBehaviour();
    m_endSignals.Watch();
    SetForcedEnd([this] { SaveBeforeTheEnd(); }, [this] { BeforeTheLastResort(); });
    m_german = CStringTable::IsGermanLocale();
    m_strProgramDir = FindProgramDirectory();
    SetAppServices(this);
    wxInitAllImageHandlers();
    SetAppName(LoadString(128));

    Bind(wxEVT_MENU, &CMelvoraApp::OnFileCommand, this, ID_FILE_NEW);
    Bind(wxEVT_MENU, &CMelvoraApp::OnFileCommand, this, ID_FILE_OPEN);
    Bind(wxEVT_MENU, &CMelvoraApp::OnFileCommand, this, ID_COMPACT_CATALOG);
    Bind(wxEVT_MENU, &CMelvoraApp::OnFileCommand, this, ID_REPAIR_CATALOG);
    m_SignalCommands.BindTo(*this);
    Bind(wxEVT_MENU, &CMelvoraApp::OnVolumeWindow, this, ID_VOLUME_WINDOW);
    Bind(wxEVT_UPDATE_UI, &CMelvoraApp::OnUpdateVolumeWindow, this, ID_VOLUME_WINDOW);

    std::vector<wxString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    m_bStarted = m_startup.Run(arguments);
    // A query that came while the start ran is asked now that the main
    // window is ready for it.
    if (m_bStarted && !m_sessionQueryAnswers.empty())
        CallAfter([this] { AnswerSessionQueries(); });
    return m_bStarted;
}

int CMelvoraApp::OnExit()
{
    if (m_onlineInfoThread.joinable())
        m_onlineInfoThread.join();
    EndArchiveTasks();
    {
        reg::CWriteBatch writes;
        m_closeWrites.reset();
        if (m_startup.IsStartedUp())
            SaveRecentFiles();
        m_startup.Exit();
    }
    // Windows destroyed above go while the documents they may reach still exist.
    DeletePendingObjects();
    AnswerWaitingQueries(true, std::string());
    if (m_sessionEndAnswer)
        std::exchange(m_sessionEndAnswer, nullptr)(true, std::string());
    m_sessionClient.Unregister();
    m_endSignals.IgnoreFromNowOn();
    m_automation.Unregister();
    m_documentServer.Stop();
    if (m_docManager)
    {
        m_docManager->Clear(true);
        m_docManager.reset();
    }
    SetDisplayBitmaps(nullptr);
    SetAppServices(nullptr);
    return wxApp::OnExit();
}

bool CMelvoraApp::OpenDocumentFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
    {
        MessageResBox(440, wxOK | wxICON_INFORMATION, path);
        return false;
    }
    if (!m_docManager)
        return false;
    return m_docManager->CreateDocument(path, wxDOC_SILENT) != nullptr;
}

bool CMelvoraApp::IsCatalogOpen(const wxString& path) const
{
    if (!m_docManager)
        return false;
    for (wxDocument* doc : m_docManager->GetDocumentsVector())
    {
        if (IsSameFile(doc->GetFilename(), path))
            return true;
    }
    return false;
}

wxString CMelvoraApp::LoadString(unsigned id) const
{
    return CStringTable::Get(id, m_german);
}

wxString CMelvoraApp::GetAppTitle() const
{
    return LoadString(128);
}

wxString CMelvoraApp::FindProgramDirectory()
{
    wxString directory = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    if (!directory.EndsWith("/"))
        directory += "/";
    return directory;
}

void CMelvoraApp::RegisterHiddenTemplates()
{
    auto* manager = new CDocManager;
    m_docManager.reset(manager);
    for (int id : {kCatalogWindowTemplate, kCoverEditorTemplate})
    {
        // Views of their own come with the catalog window and the cover
        // editor; these templates only take part in walks over the templates.
        new wxDocTemplate(manager, wxString::Format("%d", id), wxString(), wxString(), wxString(), "Melvora.Document",
                          wxString::Format("Template%d", id), CLASSINFO(CMelvoraDoc), nullptr, wxTEMPLATE_INVISIBLE);
    }
}

void CMelvoraApp::SetLocale()
{
    UseDesktopLocale();
    UseProgramLanguageForWx(m_german);
}

bool CMelvoraApp::HandOverDocument(const wxString& path)
{
    wxFileName full(path);
    full.MakeAbsolute();
    return ipc::SendOpenDocument(ipc::DocumentSocketPath(), full.GetFullPath());
}

void CMelvoraApp::LoadDisplayBitmaps()
{
    m_DisplayBitmaps.Load();
    SetDisplayBitmaps(&m_DisplayBitmaps);
}

void CMelvoraApp::SeedRandom()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void CMelvoraApp::PlaySoundEvent(int event)
{
    ::PlaySoundEvent(event);
}

void CMelvoraApp::ReadPlugIns()
{
    m_PlugInManager.ReadPlugIns(m_Config.m_PlugInDirectory);
    if (m_pMainFrame)
        m_pMainFrame->AddPlugInButtonImages();
}

void CMelvoraApp::LoadRecentFiles()
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    reg::CRegistryKey key;
    if (!history || !key.Open(kRecentFilesKey))
        return;
    for (int i = kRecentFiles; i >= 1; --i)
    {
        if (auto file = key.QueryString(wxString::Format("File%d", i)); file && !file->empty())
            history->AddFileToHistory(*file);
    }
}

void CMelvoraApp::SaveRecentFiles()
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    reg::CRegistryKey key;
    if (!history || !key.Create(kRecentFilesKey))
        return;
    for (int i = 0; i < kRecentFiles; ++i)
    {
        wxString name = wxString::Format("File%d", i + 1);
        if (static_cast<size_t>(i) < history->GetCount())
            key.SetString(name, history->GetHistoryFile(static_cast<size_t>(i)));
        else
            key.DeleteValue(name);
    }
}

void CMelvoraApp::RegisterCatalogTemplate()
{
    wxArrayString parts = wxSplit(LoadString(129), '\n', 0);
    while (parts.size() < 7)
        parts.push_back(wxString());
    // Document string: window title, file-new name, filter name, filter
    // extension, registry type, type name.
    m_pCatalogTemplate = new wxDocTemplate(m_docManager.get(), parts[3], "*" + parts[4], wxString(), parts[4].Mid(1),
                                           parts[5], parts[6], CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
    static_cast<CDocManager*>(m_docManager.get())->m_pCatalogTemplate = m_pCatalogTemplate;
}

bool CMelvoraApp::CreateMainFrame()
{
    SMainFrameHost host;
    host.config = &m_Config;
    host.plugIns = &m_PlugInManager;
    host.archive = &m_CDArchive;
    host.updateCheckBusy = &m_bOnlineCheck;
    host.openDocument = [this](const wxString& path) { return OpenDocumentFile(path); };
    host.saveOpenWindows = [this] { m_SignalCommands.SaveOpenWindows(); };
    host.plugInsReread = [this] { m_SignalCommands.SyncPlugInReferences(); };
    host.showVolumeWnd = &m_bShowVolumeWnd;
    host.holdSettingsWrites = [this](bool hold)
    {
        if (!hold)
            m_closeWrites.reset();
        else if (!m_closeWrites)
            m_closeWrites.emplace();
    };
    m_pMainFrame = new CMainFrame(m_docManager.get(), GetAppTitle(), host);
    SetTopWindow(m_pMainFrame);
    return true;
}

void CMelvoraApp::SetCommandLineValues(const SCommandLineValues& values)
{
    m_values = values;
    // The switch M: the volume object drives the auxiliary devices. One
    // made later starts without them; opening the mixer waits until the
    // volume controls show.
    if (values.bAuxVolume != 0 || HasAppVolume())
        GetAppVolume().SetAuxMode(values.bAuxVolume != 0);
}

void CMelvoraApp::ReopenPlayerWindows()
{
    m_SignalCommands.ReopenWindows();
    if (CConfig::ReadGlobalRegistryKeyInt("ShowVolumeWnd", 0))
        ToggleVolumeWnd(m_bShowVolumeWnd, m_pVolumeWnd, m_pMainFrame);
}

void CMelvoraApp::OnVolumeWindow(wxCommandEvent&)
{
    ToggleVolumeWnd(m_bShowVolumeWnd, m_pVolumeWnd, m_pMainFrame);
}

void CMelvoraApp::OnUpdateVolumeWindow(wxUpdateUIEvent& event)
{
    event.Check(m_bShowVolumeWnd != 0);
}

void CMelvoraApp::RestoreMainWindowPlacement()
{
    RestoreWindowPos(m_pMainFrame, "MainWindow", 2);
}

void CMelvoraApp::ShowMainWindow(bool show)
{
    // Hidden for the mini player, which the catalog's view brings; the start
    // shows the window again when no catalog opens.
    SetMainWindowVisible(show);
}

void CMelvoraApp::SetMainWindowVisible(bool show)
{
    if (wxWindow* main = GetTopWindow())
        main->Show(show);
    // The splash stays in front of the main window shown behind it, also
    // where no window manager keeps it on top.
    if (CSplashScreenWnd* splash = CSplashScreenWnd::GetSplashWindow())
        splash->Raise();
}

void CMelvoraApp::RegisterShellTypes()
{
    m_documentServer.Start(ipc::DocumentSocketPath());
    if (!m_automation.IsRegistered())
        m_automation.Register();
    if (!m_sessionClient.IsRegistered())
        m_sessionClient.Register(kApplicationId, ipc::CSessionManagerClient::TakeStartupId());
    wxArrayString parts = wxSplit(LoadString(129), '\n', 0);
    wxString typeName = parts.size() > 6 ? parts[6] : wxString();
    xdg::RegisterCatalogFileType(wxStandardPaths::Get().GetExecutablePath(), GetAppTitle(), typeName);
}

void CMelvoraApp::QueueShellOpen(const wxString& path)
{
    wxFileName full(path);
    full.MakeAbsolute();
    CallAfter(
        [this, file = full.GetFullPath()]
        {
            if (OpenDocumentFile(file) || !m_Config.m_SmallCDPlayer || !m_docManager ||
                !m_docManager->GetDocumentsVector().empty())
                return;
            // The start left the main window hidden for this file's mini player.
            m_Config.m_SmallCDPlayer = 0;
            SetMainWindowVisible(true);
        });
}

bool CMelvoraApp::IsShiftHeld()
{
    return wxGetKeyState(WXK_SHIFT);
}

void CMelvoraApp::CheckAutoPlayRegistration()
{
    // Asked over the main window, which does not stand yet (ShowTipOfTheDay).
    m_bAutoPlayQuestionDue = true;
}

void CMelvoraApp::OfferPredecessorImport()
{
    CImportOldConfig::ImportOldConfiguration(m_strProgramDir, m_Config);
}

void CMelvoraApp::ShowSplashScreen()
{
    CSplashScreenWnd::EnableSplashWindow(m_Config.m_ShowSplashScreen != 0);
    CSplashScreenWnd::ShowSplashWindow(nullptr);
}

void CMelvoraApp::ShowTipOfTheDay()
{
    if (m_bAutoPlayQuestionDue)
    {
        m_bAutoPlayQuestionDue = false;
        AskOverMainWindow(m_pMainFrame, [this](wxWindow* parent) { CAutoPlay::CheckAutoPlay(m_Config, parent); });
    }
    AskOverMainWindow(m_pMainFrame, [this](wxWindow* parent) { CTipDlg::ShowTipAtStartup(parent, m_strProgramDir); });
}

// The worker only reads and parses; what it found is shown and stored here,
// on the GUI thread.
void CMelvoraApp::StartUpdateThread()
{
    if (m_onlineInfoThread.joinable())
        return;
    CUpdateCheck::SRequest request;
    request.checkVersion = m_Config.m_AutoCheckNewVersion != 0;
    request.checkAnnouncement = m_Config.m_AutoCheckAnnouncement != 0;
    request.server = m_Config.m_UpdateServer;
    request.ownVersion = MEL_VERSION_STRING;
    m_bOnlineCheck = true;
    m_onlineInfoThread = std::thread(
        [this, request]
        {
            const CUpdateCheck::SResult result = CUpdateCheck::Fetch(request);
            m_bOnlineCheck = false;
            CallAfter([this, result] { CUpdateCheck::Present(result, m_Config, GetTopWindow()); });
        });
}

void CMelvoraApp::AcceptDroppedFiles()
{
    if (m_pMainFrame)
        m_pMainFrame->AcceptDroppedFiles();
}

void CMelvoraApp::LoadShortcutTable()
{
    if (m_pMainFrame)
        m_pMainFrame->LoadShortcutTable();
}

void CMelvoraApp::OnAutomationQuit()
{
    // The same close as the user's: documents close, settings are kept;
    // open modal dialogs (the tip of the day, a question of the start) end
    // first, and the start's steps that are still to come run before it.
    CloseAfterModalDialogs(
        [this]
        {
            if (!m_bStarted)
                return false;
            if (wxWindow* main = GetTopWindow())
                main->Close();
            else
                ExitMainLoop();
            return true;
        });
}

void CMelvoraApp::OnSessionQuery(ipc::CSessionManagerClient::FRespond respond)
{
    // The frame may ask with its notice dialog: from the program's loop, not
    // inside the bus's call, and the answer goes once the user has given it.
    CallAfter(
        [this, respond]
        {
            m_sessionQueryAnswers.push_back(respond);
            AnswerSessionQueries();
        });
}

void CMelvoraApp::AnswerSessionQueries()
{
    // One question at a time: a query that comes while it is asked gets its
    // answer too. A query during the start (its catalog's fill lets events
    // through) waits until the start has finished: the main window cannot
    // ask yet.
    if (m_bAskingSessionQuery || m_bQueryWaitsForAnswer || m_sessionQueryAnswers.empty() ||
        (!m_bStarted && !m_bEndingWithoutRefusal))
        return;
    // A question is open (a cover layout's changes, asked before the query
    // came): the query would ask it a second time over the first, and waits
    // for its answer instead.
    if (IsQuestionOpen())
    {
        m_bQueryWaitsForAnswer = true;
        AfterQuestions(
            [this]
            {
                m_bQueryWaitsForAnswer = false;
                AnswerSessionQueries();
            });
        return;
    }
    m_bAskingSessionQuery = true;
    // An end that came while the question was open has decided: the manager
    // is not told that the program refused.
    const bool mayEnd = AskWhetherSessionMayEnd() || m_bEndingWithoutRefusal;
    m_bAskingSessionQuery = false;
    AnswerWaitingQueries(mayEnd, mayEnd ? std::string() : LoadString(kSessionKeptRunning).utf8_string());
}

void CMelvoraApp::AnswerWaitingQueries(bool mayEnd, const std::string& reason)
{
    for (auto& respond : std::exchange(m_sessionQueryAnswers, {}))
        respond(mayEnd, reason);
}

bool CMelvoraApp::AskWhetherSessionMayEnd()
{
    // Nothing to ask once the program is ending.
    if (!m_bStarted || m_bEndingWithoutRefusal || !m_pMainFrame || IsWindowGoing(m_pMainFrame))
        return true;
    wxCloseEvent query(wxEVT_QUERY_END_SESSION, m_pMainFrame->GetId());
    query.SetEventObject(m_pMainFrame);
    query.SetCanVeto(true);
    m_pMainFrame->OnQueryEndSession(query);
    return !query.GetVeto();
}

void CMelvoraApp::OnSessionEnd(ipc::CSessionManagerClient::FRespond respond)
{
    if (!m_sessionEndAnswer)
        m_sessionEndAnswer = std::move(respond);
    EndWithoutRefusal();
}

void CMelvoraApp::EndWithoutRefusal()
{
    if (m_bEndingWithoutRefusal)
        return;
    m_bEndingWithoutRefusal = true;
    // The session's forced close: open dialogs (the close's questions too)
    // end first and the start's steps still to come run before it; the main
    // window's close then waits for running work and nothing refuses it.
    CloseAfterModalDialogs(
        [this]
        {
            if (!m_bStarted)
                return false;
            if (wxWindow* main = GetTopWindow())
                main->Close(true);
            else
                ExitMainLoop();
            return true;
        },
        ECloseKind::Forced);
}

void CMelvoraApp::SaveBeforeTheEnd()
{
    // Before the start has read the settings there is nothing of ours to
    // keep, and writing would put defaults over the user's settings.
    if (!m_bStarted)
        return;
    {
        reg::CWriteBatch writes;
        m_Config.WriteRegistry();
        if (m_pMainFrame && !IsWindowGoing(m_pMainFrame))
            m_pMainFrame->SaveEndState();
        SaveRecentFiles();
    }
    reg::FlushStore();
}

void CMelvoraApp::BeforeTheLastResort()
{
    // The session's end could not close the program within its bound: the
    // settings are kept and the session manager answered before it ends.
    m_Config.WriteRegistry();
    reg::FlushStore();
    AnswerWaitingQueries(true, std::string());
    if (m_sessionEndAnswer)
        std::exchange(m_sessionEndAnswer, nullptr)(true, std::string());
    m_sessionClient.Unregister();
}

void CMelvoraApp::OnAutomationPause()
{
    wxView* active = m_docManager ? m_docManager->GetCurrentView() : nullptr;
    if (auto* view = dynamic_cast<CMelvoraView*>(active))
        view->OnPause();
}

void CMelvoraApp::OnFileCommand(wxCommandEvent& event)
{
    CCatalogFileCommands::SContext context;
    context.config = &m_Config;
    context.programDirectory = m_strProgramDir;
    context.openDocumentFile = [this](const wxString& path) { return OpenDocumentFile(path); };
    context.isCatalogOpen = [this](const wxString& path) { return IsCatalogOpen(path); };
    context.parent = GetTopWindow();
    CCatalogFileCommands commands(context);
    switch (event.GetId())
    {
    case ID_FILE_NEW:
        commands.RunNewCatalog();
        break;
    case ID_FILE_OPEN:
        commands.RunOpenCatalog();
        break;
    case ID_COMPACT_CATALOG:
        commands.RunCompactCatalog();
        break;
    case ID_REPAIR_CATALOG:
        commands.RunRepairCatalog();
        break;
    default:
        event.Skip();
    }
}
