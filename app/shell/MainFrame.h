#pragma once

// The program's main window: the menu bar (one menu without a catalog, one in
// each catalog's window), the toolbars "Standard" and "Virtuelle CD" with the
// drive combo box, the status bar with its panes and clock, the user tools,
// dropped files, and the closing steps that carry out the exit setting and
// keep the window and toolbar layout.

#include "shell/customize/ShortcutTable.h"

#include <wx/aui/aui.h>
#include <wx/datetime.h>
#include <wx/docmdi.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <map>
#include <vector>

class CCDArchive;
class CConfig;
class CPlugInManager;
class CTrayIcon;
class wxComboBox;
class wxMenuBar;
class wxStaticBitmap;

// What the frame needs of the application.
struct SMainFrameHost
{
    CConfig* config = nullptr;
    CPlugInManager* plugIns = nullptr;
    CCDArchive* archive = nullptr;
    // Set while the update and announcement thread runs.
    const std::atomic<bool>* updateCheckBusy = nullptr;
    // Opens a catalog file (a dropped one).
    std::function<bool(const wxString&)> openDocument;
    // Keeps which signal windows are open for the next start.
    std::function<void()> saveOpenWindows;
    // The plug-in folder was read again (plug-ins may have moved).
    std::function<void()> plugInsReread;
    // The application's open flag of the volume window, kept on closing.
    const int* showVolumeWnd = nullptr;
    // With true, the close goes ahead: holds back the settings' writes
    // until the program's end, so that the close and the end write the
    // file once; with false, the close stopped after all.
    std::function<void(bool)> holdSettingsWrites;
};

// The arguments of a user tool's command line: split like a shell would
// split words (quotes keep blanks), with the first "%1" replaced by the
// catalog's path, which stays within its one argument. No shell runs it.
std::vector<wxString> ToolArguments(const wxString& command, const wxString& catalogPath);
// The locale's time format without its seconds ("%H:%M:%S" -> "%H:%M",
// "%I:%M:%S %p" -> "%I:%M %p").
wxString ShortClockFormat(const wxString& timeFormat);

class CDataBase;

// Runs the options sheet from the given page (0 CD player ... 7 sound
// output); its result, wxID_OK or wxID_CANCEL.
int RunOptionsSheet(int firstPage);

class CMainFrame : public wxDocMDIParentFrame
{
public:
    CMainFrame(wxDocManager* manager, const wxString& title, const SMainFrameHost& host);
    ~CMainFrame() override;

    bool Show(bool show = true) override;
    // The toolbars' images, loaded when the frame first shows.
    void LoadToolImages();

    // The menu bar of a catalog's window.
    wxMenuBar* CreateCatalogMenuBar();
    // The user tools at the end of the Extras menu of every menu bar.
    void RebuildToolsMenu();
    // The plug-ins in the View menu's "Plug-ins" popup.
    void RebuildPlugInsMenu();
    // Recent catalogs in place of the "Letzte Datei" entry.
    void RebuildRecentFiles();
    // Called when any menu of the frame or a catalog's window opens.
    void OnMenuOpen(wxMenuEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);

    // Carries out the exit setting and keeps the window's state; false when
    // the user cancelled and the program keeps running.
    bool PrepareClose();
    // The session asks whether it may end: the settings are written and the
    // exit question asked; vetoed when the user cancels it (or a cover
    // editor's changes). The plug-ins keep running for a session that goes
    // on; what is switched on is written for the next start.
    void OnQueryEndSession(wxCloseEvent& event);
    // What the close keeps (toolbar layout, placement, open windows, the
    // plug-ins switched on), written before an end that cannot be refused
    // ends anything.
    void SaveEndState();
    // Lets files be dropped on the window.
    void AcceptDroppedFiles();
    // Files dropped on the window: catalogs are opened.
    void OnDropFiles(const wxArrayString& files);

    // Runs the options sheet from the given page; after OK the settings are
    // written and the views drawn again. Its result.
    int RunOptionsSheet(int firstPage);
    // Runs the customize sheet from the given page; its result.
    int RunCustomizeSheet(CDataBase* catalog, int firstPage, bool virtualCD);
    // The user's keyboard shortcuts from their file, applied when there is
    // one; false when the default keys stay.
    bool LoadShortcutTable();
    // Makes the table the window's keys and shows them in the menus.
    void ApplyShortcuts(const CShortcutTable& table);
    const CShortcutTable& GetShortcuts() const { return m_shortcuts; }
    // The toolbar images of the plug-ins' commands (5200 + index).
    void AddPlugInButtonImages();
    wxBitmap GetPlugInButtonImage(int command) const;

    // Starts user tool i; false (after message 345) when it cannot start.
    bool StartTool(int index);

    // The icon in the notification area: added unless it is there, removed
    // when it is; its play state (0 stopped, 1 playing, 2 paused) and tip.
    void AddTrayIcon();
    void RemoveTrayIcon();
    void UpdateTrayIcon(int playState, const wxString& tip);
    bool HasTrayIcon() const { return m_bTrayIcon; }
    CTrayIcon* GetTrayIcon() const { return m_pTrayIcon; }

    wxAuiManager& GetAuiManager() { return m_auiManager; }
    wxComboBox* GetDriveCombo() const { return m_pDriveCombo; }
    // The clock pane's time source (the system clock unless replaced) and
    // the timer that updates the pane every second.
    void SetClock(std::function<wxDateTime()> now) { m_now = std::move(now); }
    wxTimer& GetClockTimer() { return m_clockTimer; }

    // The tools' entries of a menu bar, from the settings.
    static void RebuildToolsMenu(wxMenuBar* bar, const CConfig& config);

private:
    void CreateStatusPanes();
    void CreateToolbars();
    void FitDriveComboToItsDrives();
    void FillDriveCombo();
    void UpdateClockPane();
    void UpdateIndicatorPanes();
    wxMenuBar* ActiveMenuBar();
    std::vector<wxMenuBar*> MenuBars();

    void OnClose(wxCloseEvent& event);
    // The close's steps in their order; false when one was refused.
    bool RunCloseSteps(const wxCloseEvent& event);
    // The exit setting's question: false when cancelled; exitCommand is
    // the player command to carry out (0 for none).
    bool AskExitSetting(int& exitCommand, bool mayAsk = true);
    void CarryOutExitSetting(int exitCommand);
    // PrepareClose's steps after its question.
    void FinishPrepareClose(int exitCommand);
    // Toolbar layout, placement, open windows.
    void SaveCloseState();
    // Whether every catalog may close now (none loads its virtual CD or
    // waits for the archive).
    bool CatalogsCanClose();
    // Once the close has begun, commands and keys that still arrive are
    // not run: what they would open could only hold the close up.
    bool TryBefore(wxEvent& event) override;
    // The oscilloscope, the meters and the volume window.
    void CloseFloatingWindows();
    // Asks each cover editor about its unsaved changes; false when one
    // keeps them (the editors stay open either way).
    bool AskCoverEditors();
    // Closes every cover editor without asking.
    void CloseCoverEditors();
    void OnTimer(wxTimerEvent& event);
    void OnStatusBarDoubleClick(wxMouseEvent& event);
    void OnStatusBarSize(wxSizeEvent& event);
    void OnDriveCombo(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnUpdateTool(wxUpdateUIEvent& event);
    void OnUpdateDriveCombo(wxUpdateUIEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnCustomize(wxCommandEvent& event);
    void OnViewToolbars(wxCommandEvent& event);
    void OnViewStatusBar(wxCommandEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnHomepage(wxCommandEvent& event);
    void OnTips(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnWindowArrange(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnNotAvailable(wxCommandEvent& event);

    SMainFrameHost m_host;
    wxAuiManager m_auiManager;
    wxFont m_boldFont;
    wxTimer m_clockTimer;
    wxComboBox* m_pDriveCombo = nullptr;
    wxStaticBitmap* m_pSoundFileSymbol = nullptr;
    wxString m_strClockFormat;
    std::function<wxDateTime()> m_now = [] { return wxDateTime::Now(); };
    int m_nClockWidth = 0;
    std::vector<int> m_paneWidths;
    std::map<int, wxBitmap> m_plugInImages;
    std::vector<wxAuiToolBar*> m_toolbars;
    bool m_bToolImagesLoaded = false;
    CTrayIcon* m_pTrayIcon = nullptr;
    bool m_bTrayIcon = false;
    CShortcutTable m_shortcuts;
    // The recent catalogs and the menu bars the last idle time saw.
    std::vector<wxString> m_recentFilesShown;
    std::vector<wxMenuBar*> m_recentFilesBars;
    // The close runs once: closes that come while it asks or works, or
    // after it (a second click, a quit from outside beside the user's
    // close), find it begun and do nothing.
    enum class ECloseState
    {
        Open,
        Closing,
        Closed
    };
    ECloseState m_closeState = ECloseState::Open;
    // The session's query was agreed to: its exit setting has been carried
    // out, and the forced close of the session's end does not repeat it.
    bool m_bSessionEndAgreed = false;
    bool m_bForcedCloseWaiting = false;

    wxDECLARE_EVENT_TABLE();
};
