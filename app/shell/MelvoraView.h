#pragma once

// The main view of one catalog document and its child frame: the CD player
// of that catalog. Its window has the player band (the panel with the LED
// display, the lamps, the buttons and the volume slider) on top and the
// current-CD panel below. The view owns the CD object and the current record;
// the player's rules live in window-free classes that it feeds with plain
// values (the LED display, the title line, the window titles).

#include "CD.h"
#include "VirtualCD.h"
#include "player/CDPlayerButton.h"
#include "player/LedDisplay.h"

#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <vector>

class CGridListCtrl;
class CMelvoraViewWindow;
class wxPanel;
class wxSlider;
class wxStaticLine;

// The play state the display reads. The player class takes it over; until
// then the view keeps what its own display needs.
struct SViewPlayState
{
    bool m_bCDPresent = false;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    std::vector<int> m_PlayList; // 1-based track numbers
    int m_nPlayListPos = 0;
    bool m_bShuffle = false;
    bool m_bProgram = false;
    int m_nRepeatMode = 0; // 0 off, 1 track, 2 all
    bool m_bIntro = false;
    bool m_bABActive = false;
    long m_nPosA = 0;
    long m_nPosB = 0;
    int m_nCurrentTrack = 0;
    int m_nTrackTens = 0;
    int m_nLapSeconds = 0;
    bool m_bRecording = false;
};

class CMelvoraView : public wxView
{
public:
    CMelvoraView();
    ~CMelvoraView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;
    // Starts the timers once the catalog is open.
    void OnInitialUpdate();

    // The current-CD form into the record (nothing to store while the view
    // has no form).
    void StoreCDData() {}
    // Stores the current CD when it is a catalog record; false when the
    // catalog refused the write.
    bool SaveCurrentCD();
    // Looks the current disc up in the catalog again.
    void FindCDInCatalog();
    // The same code change as the catalog's, on the record in memory.
    void ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode);
    // The player's pause command (toggles pause).
    void OnPause() {}

    CCD& GetCurrentCD() { return m_CD; }
    CVirtualCD& GetVirtualCD() { return m_VirtualCD; }
    const SViewPlayState& GetPlayState() const { return m_Play; }

    // Layout and drawing of the player band.
    int GetPlayerOffset(int clientWidth) const;
    void RecalcLayout();
    void LayoutPlayerButtons();
    void UpdateFrameTitle();
    // The LED display for a position (0: the CD object's own while playing).
    void UpdatePlayerDisplay(long position, bool fullRedraw);
    // Title text into the tray tip and the minimised main window's caption.
    void UpdateTitleText();
    // One step of the title line (timer 2).
    void ScrollTitleLine();
    // The half-second blink of the +10 count (timer 1).
    void BlinkTens();
    // Repaints the buttons of the state group (blinkGroup false) or of the
    // blink group.
    void InvalidateButtons(bool blinkGroup);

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

private:
    void OnTimer(wxTimerEvent& event);
    // Timer 1 (500 ms) and timer 2 (100 ms).
    void TimerTick(int timer);
    // What happens while the window goes away: the current CD saved (a
    // failure reported), the timers stopped.
    void OnDestroyWindow();
    void CreateCDPanel();
    // The disc in the drive read once (number of tracks, times, identity)
    // and looked up in the catalog.
    void ReadDisc();
    SLedInput CollectLedInput() const;
    long ResolvePosition(long position);

    void DrawStaticDisplay(wxDC& dc, int x);
    void DrawBandBackground(wxDC& dc, const wxRect& client, int x);
    void DrawPlayerPanel(wxDC& dc, int x, int y);
    void DrawDisplay(wxDC& dc, int x);
    void DrawTitleLine(wxDC& dc, int x);

    CCD m_CD;
    CVirtualCD m_VirtualCD;
    SViewPlayState m_Play;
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
    bool m_bDestroyed = false;

    wxDECLARE_DYNAMIC_CLASS(CMelvoraView);
};

// The window of one main view inside the main frame.
class CChildFrame : public wxDocMDIChildFrame
{
public:
    CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title);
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

    CMelvoraView* m_pView;
};
