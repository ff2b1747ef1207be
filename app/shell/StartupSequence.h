#pragma once

// The program's start-up and exit in their fixed order. The steps that touch
// windows, the desktop or other processes are the host's (the application,
// or a recording stand-in in tests); the decisions are made here.

#include "shell/CommandLine.h"

#include <wx/string.h>

#include <vector>

class CConfig;

class IStartupHost
{
public:
    virtual ~IStartupHost() = default;

    // Framework and process.
    virtual void RegisterHiddenTemplates() = 0;
    virtual void SetLocale() = 0;
    virtual bool InitAutomation() = 0;
    virtual void EnableControlsAndSockets() = 0;
    virtual void SetCommandLineValues(const SCommandLineValues& values) = 0;
    // The running instance took the file handed over by the desktop.
    virtual bool HandOverDocument(const wxString& path) = 0;
    virtual bool InstanceRuns() = 0;
    virtual bool AddInstanceHold() = 0;
    virtual void ReleaseInstanceHold() = 0;
    virtual void SetRegistryKey() = 0;
    virtual bool RegisterSignalWindowClass() = 0;
    virtual void LoadDisplayBitmaps() = 0;
    virtual wxString ProgramDirectory() = 0;
    virtual void SeedRandom() = 0;
    virtual CConfig& Config() = 0;
    // The online-archive client's settings (archives, proxy).
    virtual void ReadArchiveSettings() = 0;
    virtual wxString LoadText(unsigned id) = 0;

    // Other parts of the program's start.
    virtual void CheckAutoPlayRegistration() = 0;
    virtual void OfferPredecessorImport() = 0;
    virtual void ShowSplashScreen() = 0;
    virtual void PlaySoundEvent(int event) = 0;
    virtual void LoadRecentFiles() = 0;
    virtual void RegisterCatalogTemplate() = 0;
    virtual bool CreateMainFrame() = 0;
    virtual void RestoreMainWindowPlacement() = 0;
    virtual void ShowMainWindow(bool show) = 0;
    virtual void RegisterShellTypes() = 0;

    // Catalogs: OpenDocumentFile tells the user when the file is missing.
    virtual bool OpenDocumentFile(const wxString& path) = 0;
    // The file the desktop handed to /DDE, opened once start-up is done;
    // when it does not open, the main window shows and the mini player's
    // setting goes off, as after a start whose catalog does not open.
    virtual void QueueShellOpen(const wxString& path) = 0;
    virtual bool IsShiftHeld() = 0;

    virtual void CreateSignalProcessor() = 0;
    virtual void AcceptDroppedFiles() = 0;
    virtual void ShowTipOfTheDay() = 0;
    virtual void ReopenPlayerWindows() = 0;
    virtual void LoadShortcutTable() = 0;
    virtual void ReadPlugIns() = 0;
    virtual void ActivatePlugIns() = 0;
    virtual void StartUpdateThread() = 0;
    virtual void DeleteSignalProcessor() = 0;
};

class CStartupSequence
{
public:
    explicit CStartupSequence(IStartupHost& host);

    // The whole start; false ends the process.
    bool Run(const std::vector<wxString>& arguments);
    // The application's part of the exit.
    void Exit();

    const CCommandLine& GetCommandLine() const { return m_commandLine; }
    const SCommandLineValues& GetValues() const { return m_values; }
    bool HoldsInstance() const { return m_bHoldsInstance; }
    // True from the single-instance check to the exit: this process ran.
    bool IsStartedUp() const { return m_bPastInstanceCheck; }
    bool IsCatalogOpened() const { return m_bCatalogOpened; }

    // Where the first start puts its catalog: the user's data folder of the
    // program, never the program's own folder.
    static wxString DefaultCatalogFolder();

private:
    bool ProcessShellCommand();
    void CreateDefaultCatalog();
    void OpenConfiguredCatalog();

    IStartupHost& m_host;
    SCommandLineValues m_values;
    CCommandLine m_commandLine;
    bool m_bPastInstanceCheck = false;
    bool m_bHoldsInstance = false;
    bool m_bCatalogOpened = false;
};
