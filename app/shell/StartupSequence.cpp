#include "shell/StartupSequence.h"

#include "Config.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "xdg/UserData.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
constexpr int kSoundProgramStart = 10;
}

CStartupSequence::CStartupSequence(IStartupHost& host) : m_host(host), m_commandLine(m_values)
{
}

wxString CStartupSequence::DefaultCatalogFolder()
{
    return xdg::ProgramDataFolder();
}

bool CStartupSequence::Run(const std::vector<wxString>& arguments)
{
    m_host.RegisterHiddenTemplates();
    m_host.SetLocale();
    if (!m_host.InitAutomation())
    {
        MessageResBox(10000, wxOK | wxICON_ERROR);
        return false;
    }
    m_host.EnableControlsAndSockets();

    m_commandLine.ParseArguments(arguments);
    m_host.SetCommandLineValues(m_values);
    // The desktop's open of a catalog goes to the instance that runs, as the
    // shell's open command went to it; this process then has nothing to do.
    if (m_commandLine.m_nShellCommand == CCommandLine::FileDDE && !m_commandLine.m_strFileName.empty() &&
        m_host.HandOverDocument(m_commandLine.m_strFileName))
        return false;

    if (m_values.bSingleInstance && m_host.InstanceRuns())
        return false;
    m_bPastInstanceCheck = true;
    m_bHoldsInstance = m_host.AddInstanceHold();

    m_host.SetRegistryKey();
    if (!m_host.RegisterSignalWindowClass())
        return false;
    m_host.LoadDisplayBitmaps();
    m_host.SeedRandom();
    m_host.Config().ReadRegistry();
    m_host.ReadArchiveSettings();
    m_host.CheckAutoPlayRegistration();
    m_host.OfferPredecessorImport();
    if (m_host.Config().m_ShowSplashScreen)
        m_host.ShowSplashScreen();
    m_host.PlaySoundEvent(kSoundProgramStart);
    m_host.LoadRecentFiles();
    m_host.RegisterCatalogTemplate();

    if (!m_host.CreateMainFrame())
        return false;
    m_host.RestoreMainWindowPlacement();
    // The mini player alone shows when its setting is on.
    m_host.ShowMainWindow(!m_host.Config().m_SmallCDPlayer);
    m_host.RegisterShellTypes();

    if (m_commandLine.m_nShellCommand == CCommandLine::FileNew)
        m_commandLine.m_nShellCommand = CCommandLine::FileNothing;
    if (!ProcessShellCommand())
        return false;

    CConfig& config = m_host.Config();
    if (config.m_LastDatabase.empty() && m_commandLine.m_nShellCommand == CCommandLine::FileNothing)
        CreateDefaultCatalog();
    // A catalog named on the command line is configured once it opened; a
    // file handed on to open later (/DDE) configures itself when it opens.
    if (!m_commandLine.m_strCatalogPath.empty() && m_bCatalogOpened)
    {
        wxFileName catalog(m_commandLine.m_strCatalogPath);
        catalog.MakeAbsolute();
        config.m_LastDatabase = catalog.GetFullPath();
    }
    OpenConfiguredCatalog();

    m_host.CreateSignalProcessor();
    m_host.AcceptDroppedFiles();
    m_host.ShowTipOfTheDay();
    m_host.ReopenPlayerWindows();
    m_host.LoadShortcutTable();
    m_host.ReadPlugIns();
    m_host.ActivatePlugIns();
    m_host.StartUpdateThread();
    return true;
}

bool CStartupSequence::ProcessShellCommand()
{
    switch (m_commandLine.m_nShellCommand)
    {
    case CCommandLine::FileOpen:
    {
        // The document and the recent-file list keep the full path, so that
        // it still names the file when the next start runs elsewhere.
        wxFileName catalog(m_commandLine.m_strFileName);
        catalog.MakeAbsolute();
        m_bCatalogOpened = m_host.OpenDocumentFile(catalog.GetFullPath());
        return m_bCatalogOpened;
    }
    case CCommandLine::FileDDE:
        if (!m_commandLine.m_strFileName.empty())
            m_host.QueueShellOpen(m_commandLine.m_strFileName);
        return true;
    default:
        return true;
    }
}

void CStartupSequence::CreateDefaultCatalog()
{
    const wxString programDirectory = m_host.ProgramDirectory();
    const wxString path = DefaultCatalogFolder() + m_host.LoadText(477);
    // A catalog left under that name (settings reset, another user of the
    // folder) is taken as it is, never replaced by an empty one.
    if (wxFileName::FileExists(path) || CDataBase::Create(path, programDirectory + "template.org"))
        m_host.Config().m_LastDatabase = path;
    else
        ErrorResBox(nullptr, 397, path);
}

void CStartupSequence::OpenConfiguredCatalog()
{
    CConfig& config = m_host.Config();
    if (m_commandLine.m_nShellCommand == CCommandLine::FileNothing && !m_host.IsShiftHeld())
    {
        if (!config.m_LastDatabase.empty())
            m_bCatalogOpened = m_host.OpenDocumentFile(config.m_LastDatabase);
        if (!m_bCatalogOpened)
        {
            config.m_SmallCDPlayer = 0;
            m_host.ShowMainWindow(true);
        }
        return;
    }
    // Never a program without a window: the mini player lives in a main view.
    // A file the desktop handed on brings one once the start is done; the
    // host shows the window when that file does not open.
    const bool openAfterStart =
        m_commandLine.m_nShellCommand == CCommandLine::FileDDE && !m_commandLine.m_strFileName.empty();
    if (!m_bCatalogOpened && config.m_SmallCDPlayer && !openAfterStart)
        m_host.ShowMainWindow(true);
}

void CStartupSequence::Exit()
{
    if (!m_bPastInstanceCheck)
        return;
    m_bPastInstanceCheck = false;
    m_host.Config().WriteRegistry();
    // Only this instance's mark goes: others that still run stay visible.
    if (m_bHoldsInstance)
        m_host.ReleaseInstanceHold();
    m_bHoldsInstance = false;
    m_host.DeleteSignalProcessor();
}
