/*
 * The view of one open catalog. It plays the disc in m_VirtualCD through a CPlayer, either on the
 * big LED panel painted into CMelvoraViewWindow or on the separate mini player, and keeps the
 * current CD's record m_CD bound to the document's catalog. Three timers feed TimerTick, which
 * hands poll, title and wind ticks to the player; the player calls back through the host methods
 * here (busy light, track row, message boxes, dialogs). Mouse events of the window reach
 * OnButtonDown, OnButtonMove and OnButtonUp, which press panel buttons and route their commands to
 * OnPlayerCommand or, failing that, to the frame as menu events. OnCreate must run before anything
 * uses the player, and OnDestroyWindow stops the timers and saves the current CD before the window
 * goes.
 */
#include "shell/MelvoraView.h"

#include "AppServices.h"
#include "Config.h"
#include "Drawing.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "SoundEvent.h"
#include "audio/PlaySound.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/PrintCommands.h"
#include "player/3DSliderCtrl.h"
#include "player/ABDlg.h"
#include "player/CDExtraInfo.h"
#include "player/EditDlg.h"
#include "player/FastJumpDlg.h"
#include "player/IndexDlg.h"
#include "player/PlayerArtwork.h"
#include "player/PlayerLayout.h"
#include "player/ProgramDlg.h"
#include "player/SmallPlayerLayout.h"
#include "player/TitleLine.h"
#include "player/Volume.h"
#include "player/WindowTitle.h"
#include "shell/CDChangedHint.h"
#include "shell/MainCDDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainGridListCtrl.h"
#include "shell/MelvoraApp.h"
#include "shell/MelvoraDoc.h"
#include "shell/ViewCommands.h"
#include "ui/CommandIds.h"
#include "ui/CommonCheckDlg.h"
#include "ui/DigitDisplay.h"
#include "ui/DisplayBitmaps.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <thread>

// Registers the view with wx's class info, so the document template can create it by class.
wxIMPLEMENT_DYNAMIC_CLASS(CMelvoraView, wxView);

namespace
{
// Timer ids handed to the three wxTimer members in the constructor; TimerTick tells the ticks
// apart by them.
constexpr int kPollTimer = 1;
constexpr int kTitleTimer = 2;
constexpr int kWindTimer = 3;
// The key under which the print selection is restored in the constructor.
const char* const kPrintSelectionKey = "SOFTWARE\\Korvel\\Melvora 2001\\PrintSelection";
// The commands of the FF and REW buttons (the menu's winding commands have
// ids of their own).
constexpr int kRewindButton = 1307;
constexpr int kForwardButton = 1308;
// The poll timer ticks twice a second and the title timer ten times a second; UpdateTitleTimer
// restarts the title timer with the same interval.
constexpr int kPollIntervalMS = 500;
constexpr int kTitleIntervalMS = 100;
// The slider's window id; the thumb-track handler in OnCreate is bound to this id.
constexpr int kVolumeSliderId = 489;
// The slider's place at creation, before the layout moves it: (170, 20)-(210, 143).
const wxRect kVolumeSliderRect(170, 20, 40, 123);
// Index into the settings' m_Events of the sound file that PlayEndSound plays when the view is
// destroyed.
constexpr int kEndSoundEvent = 11;
// Message resource shown by OnDestroyWindow when the current CD cannot be saved, with the CD's
// title filled in.
constexpr unsigned kSaveFailedMessage = 16001;
// Global registry value of the lyrics window: OnDestroyWindow writes 1 or 0 and OnInitialUpdate
// reopens the window when it reads nonzero.
const char* const kShowLyricsValue = "ShowLyricsWnd";

// A string resource by id, or an empty string while no application services are registered.
wxString Text(unsigned id)
{
    IAppServices* services = GetAppServices();
    return services ? services->LoadString(id) : wxString();
}

// The busy light's 4 x 4 lamp at the display's top-left corner.
wxRect BusyLightRect(int x)
{
    // x is the player offset, so the lamp moves with the panel; DrawBusyLightBitmap draws at the
    // same point.
    return wxRect(x + 71, 24, 4, 4);
}

// Only X11 shows what is drawn into a window outside its paint.
bool CanDrawAtOnce(const wxWindow& window)
{
    return wxGetDisplayInfo().type == wxDisplayX11 && window.IsShownOnScreen();
}

// A snapshot of every lamp the panel draws. DrawPlayerPanel stores it in m_lampsShown, and
// InvalidateButtons skips a state repaint while a fresh snapshot equals it. abPending is the state
// in which point A is set and B is not, the only state in which the A-B lamp blinks.
SPanelLamps LampsOf(const CPlayer& player)
{
    return {.shuffle = player.m_bShuffle,
            .program = player.m_bProgram,
            .abPending = player.m_nPosA != 0 && player.m_nPosB == 0,
            .abActive = player.m_bABActive,
            .paused = player.m_bPaused,
            .repeatMode = player.m_nRepeatMode,
            .intro = player.m_bIntro};
}

wxColour ColourOf(CConfig::Colour colour)
{
    // wxColour's unsigned long constructor reads the value as 0x00BBGGRR, so the settings' colours
    // keep red in the low byte.
    return wxColour(static_cast<unsigned long>(colour));
}

wxTopLevelWindow* MainWindow()
{
    // Null when there is no application object or when its top window is not a top-level window.
    return dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

bool FullScreenPlugInActive()
{
    // True only when the application is a CMelvoraApp and its plug-in manager reports a
    // full-screen plug-in; the display and title code then skip their painting.
    auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp);
    return app && app->m_PlugInManager.FullScreenPlugInActive();
}

// The application's LED bitmap of a name, or null while none are loaded.
CColorBitmap* DisplayBitmap(CColorBitmap CDisplayBitmaps::*member)
{
    // The pointer to member picks one bitmap of the set, so callers name the bitmap without
    // holding the set; DrawDigitBitmap receives null while no set is loaded.
    CDisplayBitmaps* bitmaps = GetDisplayBitmaps();
    return bitmaps ? &(bitmaps->*member) : nullptr;
}

// Whether the catalog window `frame` is the only tab of the main window.
bool IsOnlyCatalogTab(const wxMDIParentFrame& main, const wxMDIChildFrame& frame)
{
    // Without a client window there are no other tabs, so the frame counts as the only one;
    // OnCreate stores the answer in m_bFirstTab.
    const wxMDIClientWindowBase* client = main.GetClientWindow();
    if (!client)
        return true;
    return std::ranges::none_of(client->GetChildren(), [&](const wxWindow* child)
                                { return child != &frame && dynamic_cast<const wxMDIChildFrame*>(child); });
}
} // namespace

// The fonts are 14 pixels high, and the timers are owned by the view and carry its timer ids. The
// player is not made here: it needs the document's catalog, which only OnCreate has.
CMelvoraView::CMelvoraView()
    : m_fontDisplay(wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_SWISS).FaceName("Arial")),
      m_fontTitle(wxFontInfo(wxSize(0, 14)).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold()),
      m_PollTimer(this, kPollTimer), m_TitleTimer(this, kTitleTimer), m_WindTimer(this, kWindTimer)
{
    // Nothing counts as shown yet; UpdatePlayerDisplay compares each newly computed next-track
    // list with this cache to decide whether the display needs a repaint.
    m_NextTracksShown.fill(-1);
    m_pCommands = std::make_unique<CViewCommands>(*this);
    Bind(wxEVT_TIMER, &CMelvoraView::OnTimer, this);
    // Transport and dialog commands all arrive in OnMenuCommand, which tries the window commands
    // first and then the player's own.
    for (int id : {ID_PLAY, ID_PAUSE, ID_STOP, ID_REWIND, ID_FAST_FORWARD, ID_EJECT, ID_LAP_REMAIN, ID_SHUFFLE, ID_REPEAT,
                   ID_INTRO, ID_AB, ID_AB_EDIT, ID_PROGRAM, ID_NEXT_TRACK, ID_PREVIOUS_TRACK, ID_DRIVE,
                   ID_FAST_JUMP, ID_INDEX, ID_PROGRAM_EDIT, ID_DELETE_PROGRAM})
        Bind(wxEVT_MENU, &CMelvoraView::OnMenuCommand, this, id);
    // The whole track range: entries up to kMaxMenuTracks play their track, and the rest reach
    // OnPlayerCommand, which passes them to OnTrackKey.
    Bind(wxEVT_MENU, &CMelvoraView::OnMenuCommand, this, ID_TRACK_BASE + 1, ID_TRACK_BASE + 99);
    Bind(wxEVT_MENU, &CMelvoraView::OnSmallPlayerCommand, this, ID_SMALL_PLAYER);
    Bind(wxEVT_MENU, &CMelvoraView::OnSmallPlayerCommand, this, ID_ALWAYS_ON_TOP);
    // Choosing an entry in the drive combo comes here, while the ID_DRIVE menu command goes
    // through OnMenuCommand to OnChooseDrive.
    Bind(wxEVT_COMBOBOX, &CMelvoraView::OnDriveChosen, this, ID_DRIVE);
    BindCDPanelCommands();
    BindArchiveCommands();
    m_PrintSelection.Restore(kPrintSelectionKey);
    // The settings choose between the virtual CD and a real drive; without settings no disc is
    // opened.
    if (CConfig* config = AppSettings())
    {
        if (config->m_VirtualCD)
            m_VirtualCD.OpenVirtual();
        else
            m_VirtualCD.Open(config->m_CDDevice);
    }
}

// The order matters. The commands go first, then the window is detached so its events stop
// reaching the view, and the timers stop before the player is released so no tick reaches it. The
// disc closes after the player that uses it, the settings are written, and the end sound plays
// last.
CMelvoraView::~CMelvoraView()
{
    m_pCommands.reset();
    if (m_pWindow)
        m_pWindow->DetachView();
    DestroySmallCDWindow();
    m_PollTimer.Stop();
    m_TitleTimer.Stop();
    m_WindTimer.Stop();
    m_pPlayer.reset();
    m_VirtualCD.Close();
    if (CConfig* config = AppSettings())
        config->WriteRegistry();
    // kEndSoundLimit caps how long the closing program waits for the sound.
    PlayEndSound(kEndSoundLimit);
}

// Plays the end sound, waiting for its end, but never longer than limit: a
// long sound file must not hold the closing program.
void CMelvoraView::PlayEndSound(std::chrono::milliseconds limit)
{
    CConfig* config = AppSettings();
    if (!config)
        return;
    const wxString& path = config->m_Events[kEndSoundEvent];
    // Nothing to wait for when no sound is configured or playback fails to start.
    if (path.empty() || !audio::PlaySoundFile(path, false))
        return;
    // For example, with a 2000 ms limit and a five-second file, the loop below ends after about
    // two seconds and the stop cuts the sound short.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 10 ms, so the loop ends within about 10 ms of the sound's end.
    while (audio::IsSoundFilePlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Also runs when the sound ended by itself, leaving no playback behind.
    audio::StopSoundFile();
}

bool CMelvoraView::OnCreate(wxDocument* doc, long flags)
{
    // The base class first attaches the view to the document; when it fails, nothing of the view
    // is built.
    if (!wxView::OnCreate(doc, flags))
        return false;
    // The document's catalog serves m_CD and the player alike, so lookups and saves of the current
    // CD go to this catalog.
    auto& catalog = static_cast<CMelvoraDoc*>(doc)->m_DataBase;
    m_CD.SetDataBase(&catalog);
    // Without settings m_pPlayer stays null, and every player method of the view returns early.
    if (CConfig* config = AppSettings())
        m_pPlayer = std::make_unique<CPlayer>(m_VirtualCD, m_CD, catalog, *config, static_cast<IPlayerHost&>(*this));
    // The frame and the player window exist only inside an MDI parent; without one the view has
    // neither, and the methods that paint check m_pWindow.
    auto* parent = dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow());
    if (parent)
    {
        auto* frame = new CChildFrame(doc, this, parent, doc->GetUserReadableName());
        SetFrame(frame);
        // Computed right after the frame is made, while it is the newest tab; OnInitialUpdate
        // sizes the main window only for the first one.
        m_bFirstTab = IsOnlyCatalogTab(*parent, *frame);
        m_pWindow = new CMelvoraViewWindow(frame, this);
        m_pWindow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
        CreateCDPanel();
        m_pVolumeSlider = new C3DSliderCtrl(m_pWindow, kVolumeSliderId, kVolumeSliderRect);
        // The slider covers the level range 0 to 255, with a tick mark every 32 steps.
        m_pVolumeSlider->SetRange(0, 255);
        m_pVolumeSlider->SetTicFreq(32);
        // Dragging the thumb sets the device volume at once through OnVolumeScroll.
        m_pWindow->Bind(wxEVT_SCROLL_THUMBTRACK, &CMelvoraView::OnVolumeScroll, this, kVolumeSliderId);
        // When the window gets focus, the slider reads the device level again; Skip keeps the
        // default focus handling.
        m_pWindow->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            UpdateVolumeSlider();
            event.Skip();
        });
        // The layout runs before the frame shows, so the first paint finds the panel and the
        // buttons in place.
        RecalcLayout();
        frame->Show();
        frame->ShowMenuBarNow();
        // Made after the frame shows; when the settings ask for the mini player, this hides the
        // main window.
        CreateSmallCDWindow();
        UpdateVolumeSlider();
    }
    // The catalog is opened after its views are made: the disc is looked up
    // once it is.
    CallAfter(&CMelvoraView::OnInitialUpdate);
    return true;
}

void CMelvoraView::OnInitialUpdate()
{
    UpdateFrameTitle();
    // The timers start only now, so no tick arrives before the catalog is open.
    m_PollTimer.Start(kPollIntervalMS);
    m_TitleTimer.Start(kTitleIntervalMS);
    // Position 0 makes ResolvePosition ask the drive, and true forces a full repaint of the
    // display.
    UpdatePlayerDisplay(0, true);
    // Reopens the lyrics window when it was open at the last close; without a frame it is left
    // closed.
    if (GetFrame() && CConfig::ReadGlobalRegistryKeyInt(kShowLyricsValue, 0))
        ToggleLyricsWindow();
    // The first catalog of an empty main window gets its size only with the
    // main window's next one: lay both out now. Not for a further tab: the
    // main window's layout paints at once (its toolbars update themselves),
    // before GTK has placed the new tab, whose header it would draw unsized.
    if (wxWindow* frame = GetFrame())
    {
        if (wxWindow* main = wxTheApp->GetTopWindow(); main && m_bFirstTab)
            main->SendSizeEvent();
        frame->SendSizeEvent();
    }
}

bool CMelvoraView::OnClose(bool deleteWindow)
{
    // When CanClose or the base class refuses, the view stays untouched and the close is
    // cancelled.
    if (!CanClose())
        return false;
    if (!wxView::OnClose(deleteWindow))
        return false;
    // Deactivates before the save in OnDestroyWindow, then detaches the window so its paint and
    // mouse events stop reaching a view that is going.
    Activate(false);
    OnDestroyWindow();
    if (deleteWindow && GetFrame())
    {
        if (m_pWindow)
            m_pWindow->DetachView();
        GetFrame()->Destroy();
        SetFrame(nullptr);
        m_pWindow = nullptr;
    }
    return true;
}

void CMelvoraView::OnDestroyWindow()
{
    // Guarded by m_bDestroyed: the second call, for example from the destructor's path, does
    // nothing.
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // The timers stop whatever the save does: none may fire into a view
    // whose window is gone.
    m_PollTimer.Stop();
    m_TitleTimer.Stop();
    // The position is stored while the mini window still exists, since StoreSmallWindowPos reads
    // it from that window.
    StoreSmallWindowPos();
    DestroySmallCDWindow();
    CloseDiscWindows();
    if (GetFrame())
        CConfig::WriteGlobalRegistryKeyInt(kShowLyricsValue, m_pCommands->IsLyricsWndOpen() ? 1 : 0);
    m_pCommands->CloseWindows();
    // A failed save is reported with the CD's title, and the close goes on.
    if (!SaveCurrentCD())
        ::ErrorResBox(GetAppServices() ? GetAppServices()->GetMainWindow() : nullptr, kSaveFailedMessage,
                    m_CD.m_szTitel);
}

void CMelvoraView::FindCDInCatalog()
{
    // An empty identity, as when no disc has been read, leaves m_CD as it is.
    const wxString identity = m_CD.GetIdentity()->m_szIdentity;
    if (!identity.empty())
        m_CD.Find(identity);
}

void CMelvoraView::ReloadChangedCD(long cdId)
{
    // Only a positive id equal to the shown CD, and only with a real disc; the virtual CD's record
    // is left alone.
    if (cdId <= 0 || m_CD.m_IDCD != cdId || m_VirtualCD.IsVirtual())
        return;
    // The catalog's edit is the newer one: the form shows it from now on.
    const bool present = m_pPlayer && m_pPlayer->m_bCDPresent;
    if (!m_CD.GetRecordFromID(cdId))
        return;
    if (present)
        ShowCDData();
}

// Applies the same code change as ReplaceCode to m_CD's codes and to each of its tracks' codes, in
// memory only; nothing is written to the catalog here.
void CMelvoraView::ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode)
{
    CMelvoraDoc::ReplaceCode(m_CD.m_szKennzeichen, oldCode, newCode);
    for (CTrack& track : m_CD.GetTracks())
        CMelvoraDoc::ReplaceCode(track.m_szKennzeichen, oldCode, newCode);
}

// A CCDChangedHint reloads the named CD; every update repaints the window without erasing it.
void CMelvoraView::OnUpdate(wxView* sender, wxObject* hint)
{
    wxView::OnUpdate(sender, hint);
    if (auto* changed = dynamic_cast<CCDChangedHint*>(hint))
        ReloadChangedCD(changed->m_IDCD);
    if (m_pWindow)
        m_pWindow->Refresh(false);
}

void CMelvoraView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    if (activate && GetDocument())
    {
        // On activation the main window's drive combo shows this view's drive, this catalog
        // becomes the one opened at the next start, and the slider reads the current level.
        SelectDriveInCombo();
        // The catalog last activated is the one opened at the next start.
        if (auto* doc = dynamic_cast<CMelvoraDoc*>(GetDocument()))
            doc->MakeConfiguredCatalog();
        UpdateVolumeSlider();
    }
    wxView::OnActivateView(activate, activeView, deactiveView);
}

// Example: with two drives and the virtual CD, the combo has three entries. The virtual CD selects
// entry 2, and device number 5 is clamped to 2. A negative device number selects nothing.
void CMelvoraView::SelectDriveInCombo()
{
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    wxComboBox* combo = main ? main->GetDriveCombo() : nullptr;
    if (!combo || combo->GetCount() == 0)
        return;
    // The virtual CD is the last entry, after the CD drives.
    const int last = static_cast<int>(combo->GetCount()) - 1;
    const int entry = m_VirtualCD.IsVirtual() ? last : std::min(m_VirtualCD.GetDeviceNumber(), last);
    if (entry >= 0 && combo->GetSelection() != entry)
        combo->SetSelection(entry);
}

// Without a player the event is skipped, so other handlers can take it.
void CMelvoraView::OnDriveChosen(wxCommandEvent& event)
{
    // A CD drive of the combo, or its last entry: the virtual CD.
    if (!m_pPlayer)
    {
        event.Skip();
        return;
    }
    // A nonzero extra long marks the virtual CD's entry; otherwise the event's int is the drive
    // number handed to SwitchDrive.
    if (event.GetExtraLong() != 0)
        SwitchToVirtualCD();
    else
        m_pPlayer->SwitchDrive(event.GetInt());
}

// Layout

int CMelvoraView::GetPlayerOffset(int clientWidth) const
{
    CConfig* config = AppSettings();
    // Without settings the alignment is 1.
    return ::GetPlayerOffset(config ? config->m_CDPlayerAlign : 1, clientWidth);
}

void CMelvoraView::OnWindowSize(const wxSize& size)
{
    // While the mini player is set, only the offset follows the size; the layout runs again when
    // ToggleSmallPlayer leaves it.
    m_nPlayerX = GetPlayerOffset(size.x);
    CConfig* config = AppSettings();
    if (!config || !config->m_SmallCDPlayer)
        RecalcLayout();
}

void CMelvoraView::RecalcLayout()
{
    // Does nothing until OnCreate has made both the window and the CD panel.
    if (!m_pWindow || !m_pCDPanel)
        return;
    const wxSize client = m_pWindow->GetClientSize();
    // The big player can be hidden; the current-CD panel then fills the view.
    CConfig* config = AppSettings();
    const bool showPlayer = !config || config->m_ShowCDPlayer;
    // Example: with a 400-pixel-high client and the player shown, the panel starts at kBandHeight
    // and gets the remaining 400 - kBandHeight pixels. A client lower than the band gives it a
    // height of 0.
    const int band = showPlayer ? player_layout::kBandHeight : 0;
    if (m_pVolumeSlider)
        m_pVolumeSlider->Show(showPlayer);
    m_pCDPanel->SetSize(0, band, client.x, std::max(client.y - band, 0));
    m_pCDPanel->LayoutControls(m_VirtualCD.IsVirtual());
    LayoutPlayerButtons();
}

void CMelvoraView::LayoutPlayerButtons()
{
    const int width = m_pWindow ? m_pWindow->GetClientSize().x : 0;
    m_nPlayerX = GetPlayerOffset(width);
    // The button rectangles are rebuilt at the new offset, so hit tests and repaints use window
    // coordinates.
    m_Buttons = BuildPlayerButtons(m_nPlayerX);
    if (m_pVolumeSlider)
    {
        // The backdrop's offset is the slider's position minus the panel's top-left corner, which
        // is the part of the panel bitmap that lies under the slider.
        const wxPoint place = player_layout::VolumeSliderPos(m_nPlayerX);
        m_pVolumeSlider->Move(place);
        // It stands on the panel, which it shows around itself.
        m_pVolumeSlider->SetBackdrop(CPlayerArtwork::Get().m_Panel,
                                     place - wxPoint(m_nPlayerX + player_layout::kPanelLeft, player_layout::kPanelTop));
    }
}

void CMelvoraView::UpdateFrameTitle()
{
    wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (!frame || !GetDocument())
        return;
    CConfig* config = AppSettings();
    wxTopLevelWindow* main = MainWindow();
    const bool minimised = main && main->IsIconized();
    // The frame's title is empty while the main window is minimised and m_ShowSymbol is set;
    // otherwise it is the document's readable name.
    frame->SetTitle(config && config->m_ShowSymbol != 0 && minimised ? wxString() : GetDocument()->GetUserReadableName());
}

// The display

SLedInput CMelvoraView::CollectLedInput() const
{
    // Without a player every field keeps its default.
    SLedInput in;
    if (!m_pPlayer)
        return in;
    in.present = m_pPlayer->m_bCDPresent;
    in.playing = m_pPlayer->m_bPlaying;
    in.program = m_pPlayer->m_bProgram;
    in.shuffle = m_pPlayer->m_bShuffle;
    in.playList = m_pPlayer->m_PlayList;
    in.playListPos = m_pPlayer->m_nPlayListPos;
    in.lapSeconds = m_pPlayer->m_nLapSeconds;
    // Track starts and lengths are collected only with a disc present; without one the lists stay
    // empty.
    if (in.present)
    {
        const int count = m_VirtualCD.GetNumberOfTracks();
        for (int i = 0; i < count; ++i)
        {
            in.trackStarts.push_back(static_cast<long>(m_VirtualCD.GetTrackStartPositionMS(i)));
            in.trackLengths.push_back(static_cast<long>(m_VirtualCD.GetTrackLengthMS(i)));
        }
        in.totalLength = static_cast<long>(m_VirtualCD.GetTotalTimeMS());
    }
    if (CConfig* config = AppSettings())
    {
        in.remainingTimes = config->m_ShowRemainTime != 0;
        in.lapView = config->m_LAPView == 1;
    }
    return in;
}

// A positive position is used as given, and 0 means asking the drive while playing. Examples:
// ResolvePosition(0) at 65 seconds into a playing disc gives 65000, ResolvePosition(-1) gives 0,
// and a negative reading from the drive is raised to 0.
long CMelvoraView::ResolvePosition(long position)
{
    if (position > 0)
        return position;
    if (position < 0 || !m_pPlayer || !m_pPlayer->m_bPlaying)
        return 0;
    return std::max(m_VirtualCD.GetPlayPositionMS(), 0L);
}

// Takes one of four paths. With a full-screen plug-in active, only the current track is computed.
// With the mini player shown, it gets the raw position. While the main window is minimised, only
// the title changes. Otherwise the LED values are recomputed and the display is repainted when
// something shown has changed.
void CMelvoraView::UpdatePlayerDisplay(long position, bool fullRedraw)
{
    if (!m_pPlayer)
        return;
    const long p = ResolvePosition(position);
    SLedInput input = CollectLedInput();
    // A sound-card recording plays the CD without the player: its place shows.
    if (m_pPlayer->m_bRecording && position > 0)
        input.playing = true;
    if (FullScreenPlugInActive())
    {
        m_pPlayer->m_nCurrentTrack = ComputeLedValues(input, p).currentTrack;
        return;
    }
    if (IsSmallPlayerShown())
    {
        m_pSmallCDWindow->UpdateDisplay(position);
        return;
    }
    const int width = m_pWindow ? m_pWindow->GetClientSize().x : 0;
    const int x = GetPlayerOffset(width);
    m_nPlayerX = x - 70;

    const SLedValues before = m_Led;
    m_Led = ComputeLedValues(input, p);
    // The player's current track is taken from the LED computation, so it follows the position the
    // display shows.
    m_pPlayer->m_nCurrentTrack = m_Led.currentTrack;
    m_nTrackTimeMS = m_Led.trackTimeMS;
    if (m_Led.cdTimeMS)
        m_nCDTimeMS = *m_Led.cdTimeMS;
    UpdateTitleText();

    // On the first tick after minimising, the main window's title is saved in its cut form and the
    // frame title is updated. LED painting then waits until the window is restored.
    wxTopLevelWindow* main = MainWindow();
    if (main && main->IsIconized())
    {
        if (!m_bMinimizedTitle)
        {
            m_strMainTitle = CutMainTitle(main->GetTitle());
            m_bMinimizedTitle = true;
            UpdateFrameTitle();
        }
        return;
    }
    // On restore, the saved title comes back. The last title text is cleared so the next
    // minimising sets the title again, even if the text has not changed.
    if (m_bMinimizedTitle)
    {
        if (main)
            main->SetTitle(m_strMainTitle);
        UpdateFrameTitle();
        m_bMinimizedTitle = false;
        m_strLastTitleText.clear();
    }

    // Compared before the copy, since the copy makes the cache equal to the new values.
    const bool nextChanged =
        !std::equal(m_Led.nextTracks.begin(), m_Led.nextTracks.end(), m_NextTracksShown.begin());
    std::copy(m_Led.nextTracks.begin(), m_Led.nextTracks.end(), m_NextTracksShown.begin());
    // Only values that the display shows count; for example, a change that leaves the track time,
    // disc time, track number, lap flag and next tracks as they were does not repaint.
    const bool changed = fullRedraw || nextChanged || before.discTimeMS != m_Led.discTimeMS ||
                         before.trackTimeMS != m_Led.trackTimeMS || before.trackNumber != m_Led.trackNumber ||
                         before.discLap != m_Led.discLap;
    if (m_pWindow && changed)
    {
        m_pWindow->RefreshRect(player_layout::DisplayRect(x), false);
        // The volume source's name under the slider.
        m_pWindow->RefreshRect(wxRect(x, 138, 84, 20), false);
    }
}

// Builds the title text from the disc and track data, hands it to the tray icon, and sets it on
// the main window only while that window is minimised. Otherwise the window title is set back to
// the application name.
void CMelvoraView::UpdateTitleText()
{
    if (!m_pPlayer || !m_pPlayer->m_bCDPresent)
    {
        // With no disc present the cache is cleared, so the next disc's text is set even if it
        // matches the old one.
        m_strLastTitleText.clear();
        return;
    }
    CConfig* config = AppSettings();
    STitleTextInput in;
    in.playing = m_pPlayer->m_bPlaying;
    in.showSymbol = config ? config->m_ShowSymbol : 0;
    in.cdArtist = m_CD.GetArtist()->m_szArtistName;
    in.cdTitle = m_CD.m_szTitel;
    // The player counts tracks from 0 and the title shows them from 1.
    in.trackNumber = m_pPlayer->m_nCurrentTrack + 1;
    in.trackCount = m_VirtualCD.GetNumberOfTracks();
    in.trackTimeMS = m_nTrackTimeMS;
    if (CTrack* track = m_CD.GetTrack(m_pPlayer->m_nCurrentTrack))
    {
        in.trackArtist = track->GetArtist()->m_szArtistName;
        in.trackTitle = track->m_szTitel;
    }
    in.cdTimeMS = m_nCDTimeMS;
    in.totalTimeMS = static_cast<long>(m_VirtualCD.GetTotalTimeMS());
    in.trackWord = Text(8);
    in.tracksWord = Text(9);
    in.appName = Text(128);
    const wxString text = BuildTitleText(in);
    if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
        frame->UpdateTrayIcon(!in.playing ? 0 : m_pPlayer->m_bPaused ? 2 : 1, text);

    // Unchanged text skips the window title, but the tray icon above has already been updated.
    if (text == m_strLastTitleText)
        return;
    wxTopLevelWindow* main = MainWindow();
    if (!main)
        return;
    if (main->IsIconized())
    {
        main->SetTitle(text);
        m_strLastTitleText = text;
    }
    else if (main->GetTitle() != in.appName)
        main->SetTitle(in.appName);
}

// The line runs in one of three modes: no disc, a playing track, or empty. Enter returns true when
// the mode or the track changes, which restarts the scroll at 0. Each tick draws at the offset it
// had before advancing it.
void CMelvoraView::ScrollTitleLine()
{
    if (FullScreenPlugInActive() || !m_pWindow || !m_pPlayer)
        return;
    CTitleLine& line = CTitleLine::Shared();
    const int x = GetPlayerOffset(m_pWindow->GetClientSize().x);
    const bool small = IsSmallPlayerShown();
    const wxRect rect = small ? small_player::TitleLineRect() : player_layout::TitleLineRect(x);
    const int left = rect.GetLeft();
    // GetRight is inclusive, so 1 is added for the right edge. Example: a rect at x 10 and 100
    // wide gives left 10 and right 110.
    const int right = rect.GetRight() + 1;

    if (!m_pPlayer->m_bCDPresent)
    {
        if (line.Enter(CTitleLine::MODE_NO_DISC))
            m_nScrollOffset = 0;
        m_strTitleLine = Text(487) + " ";
        m_bTitleLineBold = false;
        m_bTitleLineFrame = false;
        m_nTitleDrawOffset = m_nScrollOffset;
        m_nScrollOffset = CTitleLine::NextNoDiscOffset(m_nScrollOffset);
        m_nScrollFrame = 0;
    }
    else if (m_pPlayer->m_bPlaying)
    {
        const int track = m_pPlayer->m_nCurrentTrack;
        // The frame drawn is the one before this tick's advance, in the same way as the offset.
        m_nTitleFrameShown = m_nScrollFrame;
        m_nScrollFrame = CTitleLine::NextFrame(m_nScrollFrame);
        if (line.Enter(CTitleLine::MODE_TRACK, track))
            m_nScrollOffset = 0;
        const CTrack* entry = m_CD.GetTrack(track);
        const wxString artist =
            m_CD.m_bCDSampler && entry ? entry->GetArtist()->m_szArtistName : m_CD.GetArtist()->m_szArtistName;
        const wxString title = entry ? entry->m_szTitel : wxString();
        m_strTitleLine = CTitleLine::BuildTrackText(track + 1, artist, title, m_VirtualCD.IsVirtual(),
                                                    m_VirtualCD.GetFilename(track), Text(396)) +
                         wxString(' ', 50);
        m_bTitleLineBold = true;
        m_bTitleLineFrame = true;
        int width = 0;
        // Measured in the bold title font, the same font DrawTitleLine renders the text in.
        m_pWindow->GetTextExtent(m_strTitleLine, &width, nullptr, nullptr, nullptr, &m_fontTitle);
        m_nTitleDrawOffset = m_nScrollOffset;
        m_nScrollOffset = CTitleLine::NextTrackOffset(m_nScrollOffset, left, right, width);
    }
    else
    {
        line.Enter(CTitleLine::MODE_EMPTY);
        m_strTitleLine.clear();
        m_bTitleLineFrame = false;
        m_nScrollOffset = 0;
        m_nScrollFrame = 0;
    }
    // The mini player draws its own copy from the same values.
    if (small)
        m_pSmallCDWindow->ShowTitleLine({m_strTitleLine, m_nTitleDrawOffset, m_bTitleLineBold, m_bTitleLineFrame,
                                         m_nTitleFrameShown});
    else if (CanDrawAtOnce(*m_pWindow))
    {
        // A repaint would run GTK's whole frame cycle through every window
        // above this one, ten times a second.
        wxClientDC dc(m_pWindow);
        DrawTitleLine(dc, x);
    }
    else
        m_pWindow->RefreshRect(rect, false);
}

void CMelvoraView::BlinkTens()
{
    if (FullScreenPlugInActive() || !m_pWindow)
        return;
    // Without a window or while a full-screen plug-in runs, nothing blinks.
    const int x = GetPlayerOffset(m_pWindow->GetClientSize().x);
    m_nPlayerX = x - 70;
    if (IsSmallPlayerShown())
    {
        // The mini player has no blinking text of its own.
        m_pSmallCDWindow->InvalidateButtons(true);
        return;
    }
    if (!m_pWindow->IsShownOnScreen())
        return;
    // Only the A-B lamp blinks, while the span waits for its end; otherwise
    // the group looks the same on every tick.
    if (m_pPlayer && m_pPlayer->m_nPosA != 0 && m_pPlayer->m_nPosB == 0)
        InvalidateButtons(true);
    // While m_nTrackTens is above zero, the track-number field alternates on each tick. The phase
    // drawn is the one before the toggle, and the rectangle is the digits' place at x + 111, 26
    // used by DrawDisplay.
    if (m_pPlayer && m_pPlayer->m_nTrackTens > 0)
    {
        m_bTensBlinkShown = m_bTensBlink;
        m_bTensBlink = !m_bTensBlink;
        m_pWindow->RefreshRect(wxRect(x + 111, 26, 60, 24), false);
    }
}

// true repaints the buttons flagged PLAYERBUTTON_BLINK, and false those flagged
// PLAYERBUTTON_STATE, unless their lamps look the same as when last painted.
void CMelvoraView::InvalidateButtons(bool blinkGroup)
{
    if (IsSmallPlayerShown())
    {
        m_pSmallCDWindow->InvalidateButtons(blinkGroup);
        return;
    }
    // Nothing is repainted while the mouse is captured, that is while a panel button is held.
    if (!m_pWindow || wxWindow::GetCapture())
        return;
    // The drive poll asks every second: lamps that show what they showed
    // need no paint.
    if (!blinkGroup && m_pPlayer && LampsOf(*m_pPlayer) == m_lampsShown)
        return;
    const int flag = blinkGroup ? PLAYERBUTTON_BLINK : PLAYERBUTTON_STATE;
    for (const CCDPlayerButton& button : m_Buttons)
    {
        if (button.m_nFlags & flag)
            m_pWindow->RefreshRect(button.m_rect, false);
    }
}

// Player commands and buttons

void CMelvoraView::OnPause()
{
    if (m_pPlayer)
        m_pPlayer->PauseCD();
}

// Returns false for an id it does not know, so callers can pass the command on. The panel's FF and
// REW buttons and the menu's winding keys reach FastForward and FastRewind with different wind
// modes.
bool CMelvoraView::OnPlayerCommand(int id)
{
    if (!m_pPlayer)
        return false;
    CPlayer& player = *m_pPlayer;
    // Ids between ID_TRACK_BASE and ID_TRACK_BASE + 100, exclusive, are keypad digits handed to
    // OnTrackKey.
    if (id > ID_TRACK_BASE && id < ID_TRACK_BASE + 100)
    {
        player.OnTrackKey(static_cast<unsigned>(CommandNumber(id)));
        return true;
    }
    switch (id)
    {
    case ID_PLAY:
        player.PlayCD();
        break;
    case ID_PAUSE:
        player.PauseCD();
        break;
    case ID_STOP:
        player.OnStopCD();
        break;
    case kRewindButton:
        player.FastRewind(CPlayer::WindCommand);
        break;
    case kForwardButton:
        player.FastForward(CPlayer::WindCommand);
        break;
    case ID_REWIND: // Shift+F7, winds while held
        player.FastRewind(CPlayer::WindKey);
        break;
    case ID_FAST_FORWARD: // Shift+F8
        player.FastForward(CPlayer::WindKey);
        break;
    case ID_DRIVE:
        player.OnChooseDrive();
        break;
    case ID_EJECT:
        player.OnEjectCD();
        break;
    case ID_LAP_REMAIN:
        player.ToggleLapRemain();
        break;
    case ID_SHUFFLE:
        player.ShufflePlay();
        break;
    case ID_REPEAT:
        player.CycleRepeatMode();
        break;
    case ID_INTRO:
        player.StartIntro();
        break;
    case ID_AB:
        player.ToggleABSpan();
        break;
    case ID_AB_EDIT:
        player.EditABSpan();
        break;
    case ID_PROGRAM:
        player.RunProgramDialog();
        break;
    case ID_NEXT_TRACK:
        player.NextTrack();
        break;
    case ID_PREVIOUS_TRACK:
        player.PreviousTrack();
        break;
    case ID_DELETE_PROGRAM:
        player.ClearProgram();
        break;
    default:
        return false;
    }
    return true;
}

bool CMelvoraView::RunProgramDialog(const std::vector<int>& preset, std::vector<int>& result)
{
    // result is written only when the user confirms with OK; on cancel it keeps its old value.
    CProgramDlg dialog(&m_CD, nullptr);
    dialog.m_Program = preset;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    result = dialog.m_Program;
    return true;
}

void CMelvoraView::OnMenuCommand(wxCommandEvent& event)
{
    // An entry of the track menu plays its own track (the keypad's keys,
    // which share the numbers, come from the player's buttons).
    const int track = event.GetId() - ID_TRACK_BASE;
    // Entries 1 to kMaxMenuTracks play track number - 1. An unhandled command is skipped so the
    // frame can take it.
    if (track >= 1 && track <= kMaxMenuTracks && m_pPlayer)
        m_pPlayer->PlayTrack(track - 1);
    else if (!OnPlayerWindowCommand(event.GetId()) && !OnPlayerCommand(event.GetId()))
        event.Skip();
}

// The fast-jump and index dialogs are modeless and there is at most one of each. Their close
// callback clears the pointer. A request without a disc, or while the dialog is open, still counts
// as handled, so it is not passed on.
bool CMelvoraView::OnPlayerWindowCommand(int id)
{
    if (!m_pPlayer)
        return false;
    switch (id)
    {
    case ID_FAST_JUMP:
        if (m_pFastJumpDlg || !m_pPlayer->m_bCDPresent)
            return true;
        m_pFastJumpDlg = new CFastJumpDlg;
        m_pFastJumpDlg->Create(GetFrame(), m_VirtualCD, [this] { m_pFastJumpDlg = nullptr; });
        m_pFastJumpDlg->Show();
        return true;
    case ID_INDEX:
        if (m_pIndexDlg || !m_pPlayer->m_bCDPresent)
            return true;
        m_pIndexDlg = new CIndexDlg;
        m_pIndexDlg->Create(GetFrame(), m_CD, m_VirtualCD, *m_pPlayer, [this] { m_pIndexDlg = nullptr; });
        m_pIndexDlg->Show();
        return true;
    case ID_PROGRAM_EDIT:
        if (m_pPlayer->m_bCDPresent)
        {
            // StoreCDData runs before the dialog reads m_CD, and the button lamps are repainted
            // after it, since the dialog works on the player.
            StoreCDData();
            CEditDlg dialog(nullptr);
            dialog.Run(*m_pPlayer, m_CD, m_VirtualCD);
            InvalidateButtons(false);
        }
        return true;
    default:
        return false;
    }
}

void CMelvoraView::RunEditABDialog()
{
    if (!m_pPlayer)
        return;
    CEditABDlg dialog(nullptr);
    dialog.Run(*m_pPlayer, m_VirtualCD);
}

// The position inside the track, in whole seconds. Example: a track starting at 120000 ms, played
// to 185500 ms, gives 65 s; with remaining time shown and a 200000 ms track, it gives 134 s. A
// negative value becomes 0.
void CMelvoraView::UpdateFastJump()
{
    if (!m_pFastJumpDlg || !m_pPlayer || !m_pPlayer->m_bPlaying)
        return;
    const int track = m_pPlayer->m_nCurrentTrack;
    long inTrack = m_VirtualCD.GetPlayPositionMS() - static_cast<long>(m_VirtualCD.GetTrackStartPositionMS(track));
    if (CConfig* config = AppSettings(); config && config->m_ShowRemainTime)
        inTrack = static_cast<long>(m_VirtualCD.GetTrackLengthMS(track)) - inTrack;
    m_pFastJumpDlg->Follow(track, std::max(0L, inTrack) / 1000);
}

// Closes the cover window and the dialogs that belong to the current disc. The pointers are
// cleared here because Destroy on a top-level window deletes it only at idle time.
void CMelvoraView::CloseDiscWindows()
{
    if (m_pCommands)
    {
        m_pCommands->CloseCoverWindow();
        m_pCommands->SetLyricsTrack(-1);
    }
    if (m_pFastJumpDlg)
    {
        m_pFastJumpDlg->ForgetOwner();
        m_pFastJumpDlg->Destroy();
        m_pFastJumpDlg = nullptr;
    }
    if (m_pIndexDlg)
    {
        m_pIndexDlg->ForgetOwner();
        m_pIndexDlg->Destroy();
        m_pIndexDlg = nullptr;
    }
}

// Found by position: the fifth menu and its second item. With a menu bar of another shape, nothing
// is rebuilt.
void CMelvoraView::RebuildTrackMenu()
{
    // The fifth menu ("Funktionen") and its second entry, the track list.
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    wxMenu* functions = bar && bar->GetMenuCount() > 4 ? bar->GetMenu(4) : nullptr;
    wxMenuItem* entry = functions && functions->GetMenuItemCount() > 1 ? functions->FindItemByPosition(1) : nullptr;
    wxMenu* tracks = entry ? entry->GetSubMenu() : nullptr;
    if (!tracks)
        return;
    while (tracks->GetMenuItemCount() > 0)
        tracks->Destroy(tracks->FindItemByPosition(0));
    const int count = std::min(m_CD.GetTrackCount(), kMaxMenuTracks);
    for (int i = 0; i < count; ++i)
    {
        const CTrack* track = m_CD.GetTrack(i);
        wxString title = track ? track->m_szTitel : wxString();
        // Doubling & keeps a title's ampersand from becoming a mnemonic. Example: track 3, "Rock &
        // Roll", becomes "&3. Rock && Roll" and shows as "3. Rock & Roll" with 3 underlined; an
        // empty title shows just "3".
        title.Replace("&", "&&");
        tracks->Append(ID_TRACK_BASE + i + 1,
                       title.empty() ? wxString::Format("%d", i + 1) : wxString::Format("&%d. %s", i + 1, title));
    }
}

// m_nPressedButton is the 1-based index of the pressed button, and 0 means no button is pressed.
// The capture lets the release be seen outside the button. Hold buttons start winding at once, and
// the release stops them.
void CMelvoraView::OnButtonDown(const wxPoint& point)
{
    const auto hit = std::find_if(m_Buttons.begin(), m_Buttons.end(),
                                  [&](const CCDPlayerButton& button) { return button.m_rect.Contains(point); });
    if (hit == m_Buttons.end() || !m_pWindow)
        return;
    m_nPressedButton = static_cast<int>(hit - m_Buttons.begin()) + 1;
    m_bPressedInside = true;
    // The extra pixel above and below covers the pressed image, which DrawPressedButton draws one
    // pixel lower.
    m_pWindow->RefreshRect(hit->m_rect.Inflate(0, 1), false);
    if (!m_pWindow->HasCapture())
        m_pWindow->CaptureMouse();
    if ((hit->m_nFlags & PLAYERBUTTON_HOLD) && m_pPlayer)
    {
        // Winds while held: one step per tick of the wind timer.
        if (hit->m_nID == 1308)
            m_pPlayer->FastForward(CPlayer::WindButton);
        else
            m_pPlayer->FastRewind(CPlayer::WindButton);
    }
}

void CMelvoraView::OnButtonMove(const wxPoint& point)
{
    if (m_nPressedButton == 0 || !m_pWindow)
        return;
    const CCDPlayerButton& button = m_Buttons[static_cast<size_t>(m_nPressedButton - 1)];
    const bool inside = button.m_rect.Contains(point);
    // Repaints only when the pointer crosses the button's edge, which switches the pressed image
    // on or off.
    if (inside != m_bPressedInside)
    {
        m_bPressedInside = inside;
        m_pWindow->RefreshRect(wxRect(button.m_rect).Inflate(0, 1), false);
    }
}

void CMelvoraView::OnButtonUp(const wxPoint& point)
{
    if (m_nPressedButton == 0 || !m_pWindow)
        return;
    // Copied, because the index is cleared before the button is used.
    const CCDPlayerButton button = m_Buttons[static_cast<size_t>(m_nPressedButton - 1)];
    m_nPressedButton = 0;
    if (m_pWindow->HasCapture())
        m_pWindow->ReleaseMouse();
    m_pWindow->RefreshRect(wxRect(button.m_rect).Inflate(0, 1), false);
    // A hold button stops winding on release wherever the pointer is, and fires no command.
    if (button.m_nFlags & PLAYERBUTTON_HOLD)
    {
        if (m_pPlayer)
            m_pPlayer->WindKeyReleased();
        return;
    }
    // A release off the button cancels it, as does the (-1, -1) sent when the capture is lost.
    if (!button.m_rect.Contains(point))
        return;
    // The player's own commands here; the others (record, programs, index)
    // take the way of their menu entries.
    const int command = MelCommandId(static_cast<int>(button.m_nID));
    if (!OnPlayerCommand(command) && GetFrame())
    {
        wxCommandEvent sent(wxEVT_MENU, command);
        sent.SetEventObject(m_pWindow);
        GetFrame()->GetEventHandler()->ProcessEvent(sent);
    }
}

// Volume slider

void CMelvoraView::OnVolumeScroll(wxScrollEvent& event)
{
    // The slider's position, 0 to 255, becomes the level of the configured volume device.
    CConfig* config = AppSettings();
    if (config && m_pVolumeSlider)
        GetAppVolume().SetVolume(config->m_VolumeDevice, m_pVolumeSlider->GetPos());
    event.Skip();
}

void CMelvoraView::UpdateVolumeSlider()
{
    CConfig* config = AppSettings();
    if (!config || !m_pVolumeSlider)
        return;
    // The level stays 0 when GetVolume leaves it untouched.
    int level = 0;
    GetAppVolume().GetVolume(config->m_VolumeDevice, &level);
    m_pVolumeSlider->SetPos(level);
}

// Mini player

void CMelvoraView::CreateSmallCDWindow()
{
    // The mini window is made whether it is configured or not, at the stored position, and shown
    // only when the setting asks for it. When Create fails, it is deleted and the pointer stays
    // null.
    CConfig* config = AppSettings();
    if (!config)
        return;
    auto* window = new CSmallCDWindow;
    window->SetView(this);
    const wxPoint place(config->m_SmallWindowPos.left, config->m_SmallWindowPos.top);
    if (!window->Create(Text(128), place, config->m_SmallCDPlayer != 0, config->m_AlwaysOnTop != 0))
    {
        delete window;
        return;
    }
    m_pSmallCDWindow = window;
    // It stands in for the main window, also where the window showed while
    // no catalog was open: the desktop's open of a catalog file comes after
    // the start, and a start with SHIFT opens none.
    if (config->m_SmallCDPlayer)
        if (wxTopLevelWindow* main = MainWindow())
            main->Hide();
}

void CMelvoraView::DestroySmallCDWindow()
{
    // It goes at the next idle time: until then it must not reach the view.
    if (CSmallCDWindow* window = m_pSmallCDWindow.get())
    {
        // The view is detached first, so that nothing the window does before its deferred deletion
        // reaches this view.
        window->SetView(nullptr);
        window->Hide();
        window->Destroy();
    }
    m_pSmallCDWindow = nullptr;
}

bool CMelvoraView::IsSmallPlayerShown() const
{
    CConfig* config = AppSettings();
    // Requires the window, the setting and a visible window together.
    return m_pSmallCDWindow && config && config->m_SmallCDPlayer && m_pSmallCDWindow->IsShown();
}

void CMelvoraView::StoreSmallWindowPos()
{
    CConfig* config = AppSettings();
    if (!config || !m_pSmallCDWindow)
        return;
    const wxRect rect = m_pSmallCDWindow->GetRect();
    // wxRect's right and bottom are inclusive, so 1 is added to store exclusive edges. Example:
    // left 100 and width 300 gives right 400.
    config->m_SmallWindowPos = {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1};
}

void CMelvoraView::ToggleSmallPlayer()
{
    CConfig* config = AppSettings();
    wxTopLevelWindow* main = MainWindow();
    if (!config || !m_pSmallCDWindow)
        return;
    // Leaving the mini player stores its position first, then shows and raises the main window;
    // entering it does the reverse. Both end with a new layout and a full redraw.
    if (config->m_SmallCDPlayer)
    {
        StoreSmallWindowPos();
        config->m_SmallCDPlayer = 0;
        if (main)
        {
            main->Show();
            main->Raise();
        }
        m_pSmallCDWindow->Hide();
    }
    else
    {
        m_pSmallCDWindow->Show();
        m_pSmallCDWindow->Raise();
        if (main)
            main->Hide();
        config->m_SmallCDPlayer = 1;
    }
    RecalcLayout();
    UpdatePlayerDisplay(0, true);
}

void CMelvoraView::OnSmallPlayerCommand(wxCommandEvent& event)
{
    if (event.GetId() == ID_SMALL_PLAYER)
    {
        ToggleSmallPlayer();
        return;
    }
    // Always on top: a matter of the mini player, only while it is shown.
    CConfig* config = AppSettings();
    // Always-on-top belongs to the mini player and is toggled only while it is set.
    if (!config || !config->m_SmallCDPlayer)
        return;
    config->m_AlwaysOnTop = config->m_AlwaysOnTop ? 0 : 1;
    if (m_pSmallCDWindow)
        m_pSmallCDWindow->SetAlwaysOnTop(config->m_AlwaysOnTop != 0);
}

wxString CMelvoraView::GetDriveName() const
{
    // Empty for the virtual CD.
    if (m_VirtualCD.IsVirtual())
        return wxString();
    return m_VirtualCD.GetDeviceName();
}

// Returns the phase before the toggle, inverted. Example: with m_bABBlink false it returns true
// and leaves the flag true. DrawPlayerPanel toggles the same flag.
bool CMelvoraView::NextABBlinkPhase()
{
    // The mini player reads the phase the other way round from the panel.
    const bool lit = !m_bABBlink;
    m_bABBlink = !m_bABBlink;
    return lit;
}

// The player's host

void CMelvoraView::DrawBusyLight(bool lit)
{
    // Repaints only the lamp's rectangle, which DrawDirty serves by drawing just the bitmap.
    m_bBusyLight = lit;
    if (m_pWindow)
        m_pWindow->RefreshRect(BusyLightRect(GetPlayerOffset(m_pWindow->GetClientSize().x)), false);
}

void CMelvoraView::SetActiveTrackRow(int track)
{
    CGridListCtrl* grid = m_pCDPanel ? m_pCDPanel->GetGrid() : nullptr;
    // Skipped when the row is already active, so the grid is not reset on every tick.
    if (grid && grid->GetActiveItem() != track)
        grid->SetActiveItem(track);
}

void CMelvoraView::SetBusyCursor(bool busy)
{
    // The wxIsBusy check keeps an end from being called without a matching begin.
    if (busy)
        wxBeginBusyCursor();
    else if (wxIsBusy())
        wxEndBusyCursor();
}

void CMelvoraView::PlaySoundEvent(int event)
{
    ::PlaySoundEvent(event);
}

int CMelvoraView::MessageResBox(unsigned id, long style)
{
    return ::MessageResBox(id, style);
}

void CMelvoraView::ErrorResBox(unsigned id)
{
    ::ErrorResBox(m_pWindow, id);
}

void CMelvoraView::ShowNotAudioCDNotice()
{
    CCommonCheckDlg::RunUnlessSwitchedOff(CCommonCheckDlg::kNotAudioCD, "Nom_VirtualCDDlg", m_pWindow);
}

void CMelvoraView::SetLyricsTrack(int track)
{
    m_pCommands->SetLyricsTrack(track);
}

void CMelvoraView::OpenCoverWindow()
{
    if (!m_pCommands->IsCoverWndOpen())
        m_pCommands->ToggleCoverWindow();
}

void CMelvoraView::ToggleCoverWindow()
{
    m_pCommands->ToggleCoverWindow();
}

void CMelvoraView::ToggleLyricsWindow()
{
    m_pCommands->ToggleLyricsWindow();
}

void CMelvoraView::TakeCDExtraIntoRecord()
{
    ApplyCDExtraInfo(m_VirtualCD.GetCDExtra());
}

int CMelvoraView::ApplyCDExtraInfo(CCDExtra* extra)
{
    // Without CD-Extra data nothing is applied and 1 is returned.
    return extra ? ::ApplyCDExtraInfo(*extra, m_CD) : 1;
}

CDataBase* CMelvoraView::GetPrintCatalog()
{
    // Null when the document is not a CMelvoraDoc.
    auto* doc = dynamic_cast<CMelvoraDoc*>(GetDocument());
    return doc ? &doc->m_DataBase : nullptr;
}

wxString CMelvoraView::GetPrintTitle() const
{
    return GetDocument() ? GetDocument()->GetUserReadableName() : wxString();
}

// The view's printer is made with its first use and lives with the view.
CCatalogPrinter& CMelvoraView::GetViewPrinter()
{
    // The title is set on each call, so the printer follows the document's current name.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<CCatalogPrinter>(GetPrintCatalog(), GetPrintTitle());
    m_pPrinter->SetTitle(GetPrintTitle());
    return *m_pPrinter;
}

CPrintCommands& CMelvoraView::GetPrintCommands()
{
    // Made on first use with the view as its host, and lives as long as the view.
    if (!m_pPrintCommands)
        m_pPrintCommands = std::make_unique<CPrintCommands>(static_cast<IPrintHost&>(*this));
    return *m_pPrintCommands;
}

std::vector<int> CMelvoraView::GetTrackColumnPositions() const
{
    CConfig* config = AppSettings();
    // Without settings, there are no column positions.
    return config ? ::GetTrackColumnPositions(config->m_ShowFieldsCD, CCatalogPrinter::kMaxSheetColumns)
                  : std::vector<int>();
}

int CMelvoraView::RunChooseDriveDialog()
{
    return m_pCommands->RunChooseDriveDialog();
}

void CMelvoraView::OnRightButton(const wxPoint& point)
{
    m_pCommands->ShowBandMenu(point);
}

bool CMelvoraView::IsFullScreenPlugInActive()
{
    return FullScreenPlugInActive();
}

int CMelvoraView::GetCommandLineTrack()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetCommandLineTrack() : 0;
}

void CMelvoraView::ClearCommandLineTrack()
{
    if (auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp))
        app->ClearPlayTrack();
}

// Timers

void CMelvoraView::OnTimer(wxTimerEvent& event)
{
    // The main frame hands every event to the active view first, its clock
    // timer's too: only the view's own timers are handled here.
    const wxTimer* timer = &event.GetTimer();
    // Skipping passes a foreign timer's event on to the next handler.
    if (timer != &m_PollTimer && timer != &m_TitleTimer && timer != &m_WindTimer)
    {
        event.Skip();
        return;
    }
    TimerTick(event.GetId());
}

void CMelvoraView::TimerTick(int timer)
{
    // Each poll tick first decides whether the title timer should run.
    if (timer == kPollTimer)
        UpdateTitleTimer();
    // The disc stays as it is while the archive is asked about it.
    if (!m_pPlayer || (m_bArchiveBusy && timer != kTitleTimer))
        return;
    if (timer == kWindTimer)
        m_pPlayer->WindTick();
    else
        m_pPlayer->OnTimer(timer == kTitleTimer ? CPlayer::TimerTitle : CPlayer::TimerPoll);
}

// The title line scrolls only where it can be seen: a hidden or minimised
// window (or a catalog tab in the background) wakes nobody ten times a
// second. Checked at every tick of the poll timer, which runs anyway.
void CMelvoraView::UpdateTitleTimer()
{
    // After OnDestroyWindow has stopped the timers, the title timer is not restarted.
    if (m_bDestroyed)
        return;
    const bool visible = IsTitleLineVisible();
    if (visible && !m_TitleTimer.IsRunning())
        m_TitleTimer.Start(kTitleIntervalMS);
    else if (!visible && m_TitleTimer.IsRunning())
        m_TitleTimer.Stop();
}

bool CMelvoraView::IsTitleLineVisible() const
{
    // The mini player's window counts while it is shown; otherwise the view's own window counts.
    // Both need to be on screen, with their top-level window not minimised.
    wxWindow* window = IsSmallPlayerShown() ? static_cast<wxWindow*>(m_pSmallCDWindow.get()) : m_pWindow;
    if (!window || !window->IsShownOnScreen())
        return false;
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return top && !top->IsIconized();
}

// Drawing

void CMelvoraView::OnDraw(wxDC* dc)
{
    // Painted in layers: the band around the panel, the panel with its lamps, the pressed button
    // over it, the display's fixed parts, the LED values, the title line and the busy light.
    if (!m_pWindow)
        return;
    const wxRect client(m_pWindow->GetClientSize());
    const int x = GetPlayerOffset(client.width);
    DrawBandBackground(*dc, client, x);
    DrawPlayerPanel(*dc, x + player_layout::kPanelLeft, player_layout::kPanelTop);
    DrawPressedButton(*dc, x);
    DrawStaticDisplay(*dc, x);
    m_nPlayerX = x - 70;
    DrawDisplay(*dc, x);
    DrawTitleLine(*dc, x);
    DrawBusyLightBitmap(*dc, x);
}

void CMelvoraView::DrawDirty(wxDC& dc, const wxRect& dirty)
{
    if (!m_pWindow)
        return;
    // The update region's bounding box decides. When it lies inside the title line or the busy
    // light, only that is drawn; anything else clears and repaints everything.
    const int x = GetPlayerOffset(m_pWindow->GetClientSize().x);
    // The title line fills its own rectangle and the busy light is a
    // bitmap: neither needs what lies under it drawn again.
    if (player_layout::TitleLineRect(x).Contains(dirty))
        return DrawTitleLine(dc, x);
    if (BusyLightRect(x).Contains(dirty))
        return DrawBusyLightBitmap(dc, x);
    dc.SetBackground(wxBrush(m_pWindow->GetBackgroundColour()));
    dc.Clear();
    OnDraw(&dc);
}

void CMelvoraView::DrawBusyLightBitmap(wxDC& dc, int x)
{
    CConfig* config = AppSettings();
    // The light is drawn only when the setting asks for it.
    if (!config || !config->m_CDBusyLight)
        return;
    const CPlayerArtwork& art = CPlayerArtwork::Get();
    DrawBitmap(dc, m_bBusyLight ? art.m_BusyOn : art.m_BusyOff, x + 71, 24);
}

void CMelvoraView::DrawBandBackground(wxDC& dc, const wxRect& client, int x)
{
    CConfig* config = AppSettings();
    const int band = player_layout::kBandHeight;
    // The panel's rectangle is cut out of the band, so the background fills only around it.
    wxRegion region(0, 0, client.width, band);
    region.Subtract(wxRect(x + 2, 2, player_layout::kPanelWidth, player_layout::kPanelHeight));
    dc.SetDeviceClippingRegion(region);
    // A pattern is used when the background type is 1 and a pattern is named; otherwise a plain
    // colour is used, light grey without settings.
    if (config && config->m_BackgroundType == 1 && !config->m_BackgroundPattern.empty())
        DrawPatternRectangle(dc, config->m_BackgroundPattern, 0, 0, client.width, band);
    else
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(config ? ColourOf(config->m_BackgroundColor) : *wxLIGHT_GREY));
        dc.DrawRectangle(0, 0, client.width, band);
    }
    dc.DestroyClippingRegion();
}

void CMelvoraView::DrawPlayerPanel(wxDC& dc, int x, int y)
{
    const CPlayerArtwork& art = CPlayerArtwork::Get();
    DrawBitmap(dc, art.m_Panel, x, y);
    if (!m_pPlayer)
        return;
    // Records what is drawn, for InvalidateButtons' comparison.
    m_lampsShown = LampsOf(*m_pPlayer);
    auto lamp = [&](int lx, int ly, const wxBitmap& bitmap) { DrawBitmap(dc, bitmap, x + lx, y + ly); };
    const wxBitmap& lit = art.m_LampLit;
    const wxBitmap& dark = art.m_LampDark;
    lamp(110, 113, m_pPlayer->m_bShuffle ? lit : dark);
    lamp(110, 128, m_pPlayer->m_bProgram ? lit : dark);
    // While A waits for B, each paint toggles the A-B lamp, which makes it blink.
    if (m_pPlayer->m_nPosA != 0 && m_pPlayer->m_nPosB == 0)
    {
        lamp(110, 143, m_bABBlink ? lit : dark);
        m_bABBlink = !m_bABBlink;
    }
    else
        lamp(110, 143, m_pPlayer->m_bABActive ? lit : dark);
    for (int bar : {270, 276})
        lamp(bar, 137, m_pPlayer->m_bPaused ? art.m_PauseLit : art.m_PauseDark);
    // Repeat mode 1 shows the second lit lamp, mode 2 the normal lit one, and any other value the
    // dark one.
    lamp(387, 98, m_pPlayer->m_nRepeatMode == 1 ? art.m_LampLit2 : m_pPlayer->m_nRepeatMode == 2 ? lit : dark);
    lamp(387, 113, m_pPlayer->m_bIntro ? lit : dark);
}

void CMelvoraView::DrawPressedButton(wxDC& dc, int x)
{
    if (m_nPressedButton == 0 || !m_bPressedInside)
        return;
    // The pressed look is the panel's own image of the button, one pixel down.
    const wxRect rect = m_Buttons[static_cast<size_t>(m_nPressedButton - 1)].m_rect;
    // Converts the button's window rectangle back to panel bitmap coordinates. A rectangle outside
    // the bitmap is not drawn, since GetSubBitmap needs one inside it.
    const wxRect source(rect.x - x - player_layout::kPanelLeft, rect.y - player_layout::kPanelTop, rect.width,
                        rect.height);
    const wxBitmap& panel = CPlayerArtwork::Get().m_Panel;
    if (!wxRect(panel.GetSize()).Contains(source))
        return;
    DrawBitmap(dc, panel.GetSubBitmap(source), rect.x, rect.y + 1);
}

void CMelvoraView::DrawStaticDisplay(wxDC& dc, int x)
{
    CConfig* config = AppSettings();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK));
    dc.DrawRectangle(player_layout::DisplayRect(x));
    DrawDigitBitmap(&dc, DisplayBitmap(&CDisplayBitmaps::m_bmpTrack), x + 76, 26);
    DrawDigitBitmap(&dc, DisplayBitmap(&CDisplayBitmaps::m_bmpSingle), x + 166, 26);
    DrawDigitBitmap(&dc, DisplayBitmap(&CDisplayBitmaps::m_bmpTotal), x + 286, 26);
    // Two rows of dots frame the title line.
    CColorBitmap* dot = DisplayBitmap(&CDisplayBitmaps::m_bmpSeparator);
    // 17 dots, 19 pixels apart from x + 76, so the last dot lands at x + 380.
    for (int i = 0; i < 17; ++i)
    {
        DrawDigitBitmap(&dc, dot, x + 76 + 19 * i, 56);
        DrawDigitBitmap(&dc, dot, x + 76 + 19 * i, 70);
    }
}

void CMelvoraView::DrawDisplay(wxDC& dc, int x)
{
    CConfig* config = AppSettings();
    const wxColour on = config ? ColourOf(config->m_DisplayLCDOnColor) : *wxCYAN;
    const wxColour bg = config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK;

    DrawDigitString(&dc, x + 321, 26, FormatPlayTime(m_Led.discTimeMS));
    DrawDigitString(&dc, x + 201, 26, FormatPlayTime(m_Led.trackTimeMS));
    // While tens are pending, the track number is replaced by the blinking tens, in the phase
    // BlinkTens recorded.
    if (m_pPlayer && m_pPlayer->m_nTrackTens > 0)
        DrawDigitString(&dc, x + 111, 26, FormatTensBlink(m_pPlayer->m_nTrackTens, m_bTensBlinkShown));
    else
        DrawDigitString(&dc, x + 111, 26, FormatTrackNumber(m_Led.trackNumber));

    // The drive's name below the TRACK label, left of the track number: the
    // device's or disc image's own name ("sr0", "disc1") without its folder.
    dc.SetFont(m_pWindow->GetFont());
    dc.SetTextForeground(on);
    dc.SetTextBackground(bg);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    {
        // The clip and ShortDriveName's 33-pixel width, measured with this DC, keep the name
        // inside its field.
        wxDCClipper clip(dc, wxRect(x + 76, 38, 33, 16));
        dc.DrawText(ShortDriveName(m_VirtualCD.GetDeviceName(), 33,
                                   [&dc](const wxString& text) { return dc.GetTextExtent(text).x; }),
                    x + 76, 38);
    }

    // The volume source's name, in relief under the slider.
    if (const unsigned id = VolumeSourceStringId(config ? config->m_VolumeDevice : 0))
    {
        dc.SetFont(m_fontDisplay);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxString name = Text(id);
        const int w = dc.GetTextExtent(name).x;
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(name, x + 41 - w / 2, 142);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(name, x + 40 - w / 2, 141);
    }

    dc.SetFont(m_fontDisplay);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextForeground(on);
    dc.SetTextBackground(bg);
    // Next-track numbers stand 23 pixels apart.
    for (int i = 0; i < kNextTracksShown; ++i)
        dc.DrawText(FormatNextTrack(m_Led.nextTracks[static_cast<size_t>(i)]), x + 76 + 23 * i, 73);

    auto lap = [](bool on) { return DisplayBitmap(on ? &CDisplayBitmaps::m_bmpLapOn : &CDisplayBitmaps::m_bmpLapOff); };
    auto rem = [](bool on) { return DisplayBitmap(on ? &CDisplayBitmaps::m_bmpRemOn : &CDisplayBitmaps::m_bmpRemOff); };
    DrawDigitBitmap(&dc, lap(m_Led.trackLap), x + 166, 37);
    DrawDigitBitmap(&dc, lap(m_Led.discLap), x + 286, 37);
    DrawDigitBitmap(&dc, rem(m_Led.trackRem), x + 166, 45);
    DrawDigitBitmap(&dc, rem(m_Led.discRem), x + 286, 45);
}

// Fills the line's rectangle and draws the scrolled text into it. The text is placed at the right
// edge minus the offset, so a growing offset moves it left; for example, with right edge 400 and
// offset 50 it starts at 351.
void CMelvoraView::DrawTitleLine(wxDC& dc, int x)
{
    CConfig* config = AppSettings();
    const wxRect rect = player_layout::TitleLineRect(x);
    const wxColour background = config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
    if (m_strTitleLine.empty())
        return;
    wxRect textRect = rect;
    if (m_bTitleLineFrame)
    {
        // The animation cycles through 6 frames, and the text then starts 15 pixels in, right of
        // the frame.
        dc.DrawBitmap(CPlayerArtwork::Get().m_TitleFrames[static_cast<size_t>(m_nTitleFrameShown % 6)], rect.x,
                      rect.y, true);
        textRect = wxRect(wxPoint(rect.x + 15, rect.y + 1), rect.GetBottomRight());
    }
    wxDCClipper clip(dc, textRect);
    // m_titlePicture renders the text with these fonts and colours, at the rectangle's height.
    const wxBitmap& text = m_titlePicture.Get(m_strTitleLine, m_bTitleLineBold ? m_fontTitle : m_fontDisplay,
                                              config ? ColourOf(config->m_DisplayLCDOnColor) : *wxCYAN,
                                              background, rect.height);
    dc.DrawBitmap(text, rect.GetRight() + 1 - m_nTitleDrawOffset, rect.y);
}

// The view's window

CMelvoraViewWindow::CMelvoraViewWindow(wxWindow* parent, CMelvoraView* view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_pView(view)
{
    // wxAutoBufferedPaintDC in OnPaint needs the paint background style; wxFULL_REPAINT_ON_RESIZE
    // repaints the whole window on each resize.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Attributes of its own: without them every paint asks GTK's theme for
    // them again.
    SetOwnFont(GetFont());
    SetOwnForegroundColour(GetForegroundColour());
    Bind(wxEVT_PAINT, &CMelvoraViewWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &CMelvoraViewWindow::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CMelvoraViewWindow::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CMelvoraViewWindow::OnMouse, this);
    Bind(wxEVT_MOTION, &CMelvoraViewWindow::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        // Skipped first, so default handling of the click still runs before the band menu opens.
        event.Skip();
        if (m_pView)
            m_pView->OnRightButton(event.GetPosition());
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        // A lost capture releases the button at (-1, -1), outside every button, so the release
        // fires no command.
        if (m_pView)
            m_pView->OnButtonUp(wxPoint(-1, -1));
    });
}

void CMelvoraViewWindow::OnMouse(wxMouseEvent& event)
{
    // Skipped so default mouse handling still runs; only dragging with a button down counts as a
    // move.
    event.Skip();
    if (!m_pView)
        return;
    if (event.LeftDown())
        m_pView->OnButtonDown(event.GetPosition());
    else if (event.LeftUp())
        m_pView->OnButtonUp(event.GetPosition());
    else if (event.Dragging())
        m_pView->OnButtonMove(event.GetPosition());
}

void CMelvoraViewWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The update region's bounding box is handed to the view. Without a view, the window is only
    // cleared.
    if (m_pView)
        m_pView->DrawDirty(dc, GetUpdateRegion().GetBox());
    else
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
}

void CMelvoraViewWindow::OnSize(wxSizeEvent& event)
{
    if (m_pView)
        m_pView->OnWindowSize(event.GetSize());
    // Skipped so wx's own size handling goes on after the view has taken the new size.
    event.Skip();
}
