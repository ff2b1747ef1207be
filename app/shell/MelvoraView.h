#pragma once

// The main view of one catalog document and its child frame: the CD player
// of that catalog. Its window has the player band (the panel with the LED
// display, the lamps, the buttons and the volume slider) on top and the
// current-CD panel below. The view owns the CD object and the current record;
// the player's rules live in window-free classes that it feeds with plain
// values (the LED display, the title line, the window titles).

#include "CD.h"
#include "Selection.h"
#include "VirtualCD.h"
#include "exchange/print/PrintHost.h"
#include "player/CDPlayerButton.h"
#include "player/LedDisplay.h"
#include "player/Player.h"
#include "player/PlayerHost.h"
#include "player/SmallCDWindow.h"
#include "shell/ChildFrame.h"
#include "ui/TextPicture.h"

#include <wx/arrstr.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

class C3DSliderCtrl;
class CCatalogPrinter;
class CCDArchive;
class CDataBase;
class CPrintCommands;
class CFastJumpDlg;
class CIndexDlg;
class CLoadSoundFilesDlg;
class CMainCDDlg;
class CMelvoraViewWindow;
class CViewCommands;
class wxScrollEvent;

// What the panel's lamps show.
struct SPanelLamps
{
    bool shuffle = false;
    bool program = false;
    bool abPending = false;
    bool abActive = false;
    bool paused = false;
    int repeatMode = 0;
    bool intro = false;

    bool operator==(const SPanelLamps&) const = default;
};

class CMelvoraView : public wxView, private IPlayerHost, private ISmallPlayerHost, public IPrintHost
{
public:
    CMelvoraView();
    ~CMelvoraView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    // Paints what lies in the window's dirty rectangle: the title line and
    // the busy light, which change many times a second, alone; anything
    // else the whole band.
    void DrawDirty(wxDC& dc, const wxRect& dirty);
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;
    // False while the virtual CD is loading: the load pumps the windows and
    // would go on into a closed view.
    bool CanClose() const { return !m_VirtualCD.IsLoading() && !m_bArchiveBusy; }
    // Starts the timers once the catalog is open.
    void OnInitialUpdate();

    // The current-CD panel into the record (while a CD is present), and
    // the record into the panel.
    void StoreCDData() override;
    void ShowCDData() override;
    // Stores the current CD when it is a catalog record; false when the
    // catalog refused the write.
    bool SaveCurrentCD() override;
    // Looks the current disc up in the catalog again.
    void FindCDInCatalog();
    // The catalog wrote the CD cdId: the current record, when it is that CD,
    // is read again and shown.
    void ReloadChangedCD(long cdId);
    // The same code change as the catalog's, on the record in memory.
    void ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode);
    // The player's pause command (toggles pause).
    void OnPause();

    // Virtual-CD commands.
    void SwitchToVirtualCD();
    // The work of the commands behind their file and folder dialogs.
    void AddVirtualCDFiles(const wxArrayString& paths);
    void AddVirtualCDFolder(const wxString& folder);
    // Without an extension the file gets ".mvc".
    void SaveVirtualCDFile(const wxString& path);
    // False (and message 584) when the file is no virtual CD.
    bool LoadVirtualCDFile(const wxString& path);
    // Adds the sound files of a folder (with recurse those of its subfolders);
    // false when the folder holds nothing or the program is quitting.
    bool LoadVirtualCDFiles(const wxString& folder, bool recurse, CLoadSoundFilesDlg* dialog);
    void DeleteMarkedTracks();
    void RenumberTracks();
    void UpdateTrackLengthCell(int track, uint32_t lengthMS);
    // Files and folders dropped on the main window join a virtual CD.
    void AddDroppedFiles(const wxArrayString& paths);
    // The lyrics of a track of the current record, editable.
    void EditLyrics(int track);
    CMainCDDlg* GetCDPanel() const { return m_pCDPanel; }

    CCD& GetCurrentCD() { return m_CD; }
    CVirtualCD& GetVirtualCD() { return m_VirtualCD; }
    // The player of this view; null for a view made without settings.
    CPlayer* GetPlayer() const { return m_pPlayer.get(); }
    // Runs a command of the player's buttons, keypad and track keys.
    // (ids of the command table); false for a command it does not know.
    bool OnPlayerCommand(int id);

    // Layout and drawing of the player band.
    int GetPlayerOffset(int clientWidth) const;
    void RecalcLayout();
    void LayoutPlayerButtons();
    void UpdateFrameTitle();
    // The LED display for a position (0: the CD object's own while playing).
    void UpdatePlayerDisplay(long position, bool fullRedraw) override;
    // Title text into the tray tip and the minimised main window's caption.
    void UpdateTitleText();
    // One step of the title line (timer 2).
    void ScrollTitleLine() override;
    // The half-second blink of the +10 count (timer 1).
    void BlinkTens() override;
    // Repaints the buttons of the state group (blinkGroup false) or of the
    // blink group.
    void InvalidateButtons(bool blinkGroup);
    // The slider shows the level of the volume source the settings choose.
    void UpdateVolumeSlider();
    C3DSliderCtrl* GetVolumeSlider() const { return m_pVolumeSlider; }
    // The mini player of this view (null once it is gone), and whether it
    // stands in for the big player now.
    CSmallCDWindow* GetSmallCDWindow() const { return m_pSmallCDWindow.get(); }
    bool IsSmallPlayerShown() const;
    // Command 187: between the mini player and the main window.
    void ToggleSmallPlayer();
    // The player buttons under the mouse (called by the view's window).
    void OnButtonDown(const wxPoint& point);
    void OnButtonMove(const wxPoint& point);
    void OnButtonUp(const wxPoint& point);

    // The values the display shows now (for tests and the paint).
    const SLedValues& GetLedValues() const { return m_Led; }
    wxString GetTitleLineText() const { return m_strTitleLine; }
    wxString GetLastTitleText() const { return m_strLastTitleText; }
    CMelvoraViewWindow* GetViewWindow() const { return m_pWindow; }
    CFastJumpDlg* GetFastJumpDlg() const { return m_pFastJumpDlg; }
    CIndexDlg* GetIndexDlg() const { return m_pIndexDlg; }
    bool AreTimersRunning() const { return m_PollTimer.IsRunning() || m_TitleTimer.IsRunning(); }
    bool IsTitleTimerRunning() const { return m_TitleTimer.IsRunning(); }

    // The end sound of a closing view plays to its end, but no longer than this.
    static constexpr std::chrono::milliseconds kEndSoundLimit{10000};
    // Plays sound event 11 and waits for its end, at most limit.
    static void PlayEndSound(std::chrono::milliseconds limit);

    // Called by the view's window.
    void OnWindowSize(const wxSize& size);
    void OnRightButton(const wxPoint& point);

    // The commands of the view's windows, dialogs and catalog launchers.
    CViewCommands& GetCommands() { return *m_pCommands; }
    // Cover and lyrics windows on or off.
    void ToggleCoverWindow();
    void ToggleLyricsWindow();
    // The CD-Extra texts into the current record; returns 1.
    int ApplyCDExtraInfo(CCDExtra* extra);
    // The share of the width up to each column's right edge in percent, for
    // the columns of the track field list.
    std::vector<int> GetTrackColumnPositions() const;
    // Set while the current CD's sheet is printed (in place of the catalog).
    bool m_bPrintCurrentCD = false;
    // Printing the catalog, its preview and the current CD.
    CPrintCommands& GetPrintCommands() override;

    // Online archive: send the current CD (non-zero when sent), send the
    // whole catalog. The archive client is the application's unless a test
    // gives one.
    int UploadCDToArchive();
    void SendCatalogToArchive();
    void SetArchive(CCDArchive* archive) { m_pArchive = archive; }
    // Set while archive work runs: the drive polling rests and the view stays open.
    bool m_bArchiveBusy = false;

private:
    // IPrintHost
    CDataBase* GetPrintCatalog() override;
    wxString GetPrintTitle() const override;
    wxWindow* GetPrintParent() override { return GetFrame(); }
    CCatalogPrinter& GetViewPrinter() override;
    CSelection& GetPrintSelection() override { return m_PrintSelection; }
    int GetPrintType() const override { return m_nPrintType; }
    void SetPrintType(int type) override { m_nPrintType = type; }
    bool IsPrintCurrentCD() const override { return m_bPrintCurrentCD; }
    void SetPrintCurrentCD(bool on) override { m_bPrintCurrentCD = on; }
    CCD& GetPrintCD() override { return m_CD; }

private:
    // IPlayerHost
    void InvalidateButtons() override { InvalidateButtons(false); }
    void DrawBusyLight(bool lit) override;
    void SetActiveTrackRow(int track) override;
    void UpdateFastJump() override;
    void SetBusyCursor(bool busy) override;
    void PlaySoundEvent(int event) override;
    int MessageResBox(unsigned id, long style) override;
    void ErrorResBox(unsigned id) override;
    void ShowNotAudioCDNotice() override;
    void EnableCDControls(bool enable) override;
    void ClearCDPanel() override;
    void SetCDTitleText() override;
    void RefreshTrackLength(int track, uint32_t lengthMS) override;
    void RebuildTrackMenu() override;
    void CloseDiscWindows() override;
    void SetLyricsTrack(int track) override;
    void OpenCoverWindow() override;
    void OpenCDDataEditor() override {}
    bool SearchCDInArchive(bool automatic) override;
    void LoadVirtualCDFiles(const wxString& folder) override { LoadVirtualCDFiles(folder, true, nullptr); }
    void TakeCDExtraIntoRecord() override;
    bool RunProgramDialog(const std::vector<int>& preset, std::vector<int>& result) override;
    void RunEditABDialog() override;
    int RunChooseDriveDialog() override;
    void ShowDriveSwitched(int drive) override;
    bool IsFullScreenPlugInActive() override;
    int GetCommandLineTrack() override;
    void ClearCommandLineTrack() override;
    void StartWindTimer(int intervalMS) override { m_WindTimer.Start(intervalMS); }
    void StopWindTimer() override { m_WindTimer.Stop(); }

    // ISmallPlayerHost
    CPlayer* GetSmallPlayerTransport() override { return m_pPlayer.get(); }
    SLedInput GetDisplayInput() const override { return CollectLedInput(); }
    long ResolveDisplayPosition(long position) override { return ResolvePosition(position); }
    wxString GetDriveName() const override;
    void SetShownTrackTime(long ms) override { m_nTrackTimeMS = ms; }
    bool NextABBlinkPhase() override;

    void OnVolumeScroll(wxScrollEvent& event);
    void OnSmallPlayerCommand(wxCommandEvent& event);
    void CreateSmallCDWindow();
    void DestroySmallCDWindow();
    // The mini player's place into the settings.
    void StoreSmallWindowPos();

    void OnTimer(wxTimerEvent& event);
    void BindArchiveCommands();
    CCDArchive* GetArchive() const;
    CDataBase* GetCatalog() const;
    // Menu and accelerator commands of the player (ids of the command table).
    void OnMenuCommand(wxCommandEvent& event);
    // The player's own windows: fast jump, indexes, program builder.
    bool OnPlayerWindowCommand(int id);
    void OnDriveChosen(wxCommandEvent& event);
    // Commands of the current-CD panel and the virtual CD.
    void BindCDPanelCommands();
    void OnCDCommand(wxCommandEvent& event);
    void OnUpdateVirtualCDCommand(wxUpdateUIEvent& event);
    void AddSoundFiles();
    void ChooseVirtualDirectory();
    void SaveVirtualCD();
    void LoadVirtualCD();
    void EditTrackOptions();
    void MoveMarkedTracks(int delta);
    void ToggleGridLines();
    void ShowCDInformation(bool trackPage);
    // The list changed: the record again from the CD object, looked up.
    void RefillFromVirtualCD();
    std::vector<bool> SelectedRows() const;
    // The main frame's drive combo shows this view's drive.
    void SelectDriveInCombo();
    // Timer 1 (500 ms) and timer 2 (100 ms).
    void TimerTick(int timer);
    // The title timer runs while the title line is on the screen.
    void UpdateTitleTimer();
    bool IsTitleLineVisible() const;
    // What happens while the window goes away: the current CD saved (a
    // failure reported), the timers stopped.
    void OnDestroyWindow();
    void CreateCDPanel();
    SLedInput CollectLedInput() const;
    long ResolvePosition(long position);

    void DrawStaticDisplay(wxDC& dc, int x);
    void DrawBandBackground(wxDC& dc, const wxRect& client, int x);
    void DrawPlayerPanel(wxDC& dc, int x, int y);
    void DrawPressedButton(wxDC& dc, int x);
    void DrawDisplay(wxDC& dc, int x);
    void DrawTitleLine(wxDC& dc, int x);
    void DrawBusyLightBitmap(wxDC& dc, int x);

    // Filter and sort of catalog printing, and its print type.
    CSelection m_PrintSelection;
    int m_nPrintType = 1;
    std::unique_ptr<CCatalogPrinter> m_pPrinter;
    std::unique_ptr<CPrintCommands> m_pPrintCommands;
    CCD m_CD;
    CVirtualCD m_VirtualCD;
    CCDArchive* m_pArchive = nullptr;
    std::unique_ptr<CPlayer> m_pPlayer;
    std::unique_ptr<CViewCommands> m_pCommands;
    wxFont m_fontDisplay;
    wxFont m_fontTitle;

    CMelvoraViewWindow* m_pWindow = nullptr;
    // The modeless player windows while they are open.
    CFastJumpDlg* m_pFastJumpDlg = nullptr;
    CIndexDlg* m_pIndexDlg = nullptr;
    CMainCDDlg* m_pCDPanel = nullptr;
    C3DSliderCtrl* m_pVolumeSlider = nullptr;
    wxWeakRef<CSmallCDWindow> m_pSmallCDWindow;

    long m_nTrackTimeMS = 0;
    long m_nCDTimeMS = 0;
    int m_nPlayerX = 0;
    bool m_bABBlink = false;
    int m_nScrollFrame = 0;
    int m_nScrollOffset = 0;
    int m_nPressedButton = 0;
    bool m_bPressedInside = false;
    std::array<int, kNextTracksShown> m_NextTracksShown;
    bool m_bMinimizedTitle = false;
    wxString m_strMainTitle;
    bool m_bTensBlink = false;
    wxString m_strLastTitleText;
    std::vector<CCDPlayerButton> m_Buttons;

    SLedValues m_Led;
    wxString m_strTitleLine;
    bool m_bTitleLineBold = false;
    bool m_bTitleLineFrame = false;
    int m_nTitleDrawOffset = 0;
    int m_nTitleFrameShown = 0;
    bool m_bTensBlinkShown = false;
    wxTimer m_PollTimer;
    wxTimer m_TitleTimer;
    wxTimer m_WindTimer;
    bool m_bBusyLight = false;
    bool m_bDestroyed = false;
    // Set when this view's window was the main window's first catalog tab.
    bool m_bFirstTab = false;
    CTextPicture m_titlePicture;
    SPanelLamps m_lampsShown;

    friend class CViewCommands;
    wxDECLARE_DYNAMIC_CLASS(CMelvoraView);
};

// The client window of a main view: paints the player band double-buffered
// and holds the current-CD panel and the volume slider.
class CMelvoraViewWindow : public wxWindow
{
public:
    CMelvoraViewWindow(wxWindow* parent, CMelvoraView* view);
    void DetachView() { m_pView = nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);

    CMelvoraView* m_pView;
};
