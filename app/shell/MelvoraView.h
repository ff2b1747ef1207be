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
#include "player/CDPlayerButton.h"
#include "player/LedDisplay.h"
#include "player/Player.h"
#include "player/PlayerHost.h"
#include "shell/ChildFrame.h"

#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

class CGridListCtrl;
class CMelvoraViewWindow;
class CViewCommands;
class wxPanel;
class wxSlider;
class wxStaticLine;

class CMelvoraView : public wxView, private IPlayerHost
{
public:
    CMelvoraView();
    ~CMelvoraView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;
    // False while the virtual CD is loading: the load pumps the windows and
    // would go on into a closed view.
    bool CanClose() const { return !m_VirtualCD.IsLoading(); }
    // Starts the timers once the catalog is open.
    void OnInitialUpdate();

    // The current-CD form into the record (nothing to store while the view
    // has no form).
    void StoreCDData() override {}
    // Stores the current CD when it is a catalog record; false when the
    // catalog refused the write.
    bool SaveCurrentCD() override;
    // Looks the current disc up in the catalog again.
    void FindCDInCatalog();
    // The same code change as the catalog's, on the record in memory.
    void ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode);
    // The player's pause command (toggles pause).
    void OnPause();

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
    // The player buttons under the mouse (called by the view's window).
    void OnButtonDown(const wxPoint& point);
    void OnButtonMove(const wxPoint& point);
    void OnButtonUp(const wxPoint& point);

    // The values the display shows now (for tests and the paint).
    const SLedValues& GetLedValues() const { return m_Led; }
    wxString GetTitleLineText() const { return m_strTitleLine; }
    wxString GetLastTitleText() const { return m_strLastTitleText; }
    CMelvoraViewWindow* GetViewWindow() const { return m_pWindow; }
    bool AreTimersRunning() const { return m_PollTimer.IsRunning() || m_TitleTimer.IsRunning(); }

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

private:
    // IPlayerHost
    void InvalidateButtons() override { InvalidateButtons(false); }
    void DrawBusyLight(bool lit) override;
    void SetActiveTrackRow(int track) override;
    void UpdateFastJump() override {}
    void SetBusyCursor(bool busy) override;
    void PlaySoundEvent(int event) override;
    int MessageResBox(unsigned id, long style) override;
    void ErrorResBox(unsigned id) override;
    void ShowNotAudioCDNotice() override;
    void ShowCDData() override;
    void EnableCDControls(bool enable) override;
    void ClearCDPanel() override;
    void SetCDTitleText() override {}
    void RefreshTrackLength(int track, uint32_t lengthMS) override;
    void RebuildTrackMenu() override;
    void CloseDiscWindows() override;
    void SetLyricsTrack(int track) override;
    void OpenCoverWindow() override;
    void OpenCDDataEditor() override {}
    bool SearchCDInArchive(bool) override { return false; }
    void LoadVirtualCDFiles(const wxString&) override {}
    void TakeCDExtraIntoRecord() override;
    bool RunProgramDialog(const std::vector<int>&, std::vector<int>&) override { return false; }
    void RunEditABDialog() override {}
    int RunChooseDriveDialog() override;
    void ShowDriveSwitched(int drive) override;
    bool IsFullScreenPlugInActive() override;
    int GetCommandLineTrack() override;
    void ClearCommandLineTrack() override;
    void StartWindTimer(int intervalMS) override { m_WindTimer.Start(intervalMS); }
    void StopWindTimer() override { m_WindTimer.Stop(); }

    void OnTimer(wxTimerEvent& event);
    // Menu and accelerator commands of the player (ids of the command table).
    void OnMenuCommand(wxCommandEvent& event);
    void OnDriveChosen(wxCommandEvent& event);
    // The main frame's drive combo shows this view's drive.
    void SelectDriveInCombo();
    // Timer 1 (500 ms) and timer 2 (100 ms).
    void TimerTick(int timer);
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

    // Filter and sort of catalog printing, and its print type.
    CSelection m_PrintSelection;
    int m_nPrintType = 1;
    CCD m_CD;
    CVirtualCD m_VirtualCD;
    std::unique_ptr<CPlayer> m_pPlayer;
    std::unique_ptr<CViewCommands> m_pCommands;
    wxFont m_fontDisplay;
    wxFont m_fontTitle;

    CMelvoraViewWindow* m_pWindow = nullptr;
    wxPanel* m_pCDPanel = nullptr;
    wxStaticLine* m_pSeparator = nullptr;
    CGridListCtrl* m_pTrackGrid = nullptr;
    wxSlider* m_pVolumeSlider = nullptr;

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
