#include "Config.h"
#include "DiscImageFixture.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "mixer/MemoryMixer.h"
#include "player/3DSliderCtrl.h"
#include "player/PlayerLayout.h"
#include "player/SmallCDWindow.h"
#include "player/SmallPlayerLayout.h"
#include "player/Volume.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/TrayIcon.h"
#include "ui/CommandIds.h"
#include "ui/CommonCheckDlg.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"
#include "shell/tests/ProgramFrameTest.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <atomic>
#include <functional>

namespace MEL_FILE_LOCAL {

namespace
{
// Answers the exit question with Cancel.
class CCancelCloseNotice : public wxExpectModalBase<CCommonCheckDlg, CCancelCloseNotice>
{
protected:
    int OnInvoked(CCommonCheckDlg*) const override
    {
        return wxID_CANCEL;
    }
};

// The main frame with a catalog open, a disc image of three tracks in its
// only drive and the volume on a mixer in memory (master at 200).
class PlayerControls : public CProgramFrameTest
{
protected:
    PlayerControls()
    {
        m_config.m_VolumeDevice = 10;
        m_config.m_SymbolInTaskbar = 1;
        auto mixer = std::make_unique<mixer::CMemoryMixer>();
        m_pMixer = mixer.get();
        m_pMixer->SetVolume(mixer::SourceMaster, 200);
        SetAppVolume(std::make_unique<CVolume>(std::move(mixer)));
        ShowFrame({SDiscTrack::Audio(2), SDiscTrack::Audio(2), SDiscTrack::Audio(2)});
    }

    ~PlayerControls() override
    {
        m_config.m_OnExit = 0;
        CloseFrame();
        SetAppVolume(nullptr);
    }

    CMelvoraView* OpenWithDisc()
    {
        CMelvoraView* view = CProgramFrameTest::OpenWithDisc();
        if (view)
            view->Activate(true);
        return view;
    }

    // A left button event at a client point of a window.
    static void Mouse(wxWindow* window, wxEventType type, const wxPoint& point)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }

    static wxPoint Centre(const wxRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

    mixer::CMemoryMixer* m_pMixer = nullptr;
};
} // namespace

TEST_F(PlayerControls, BigPlayerButtonsActOnReleaseOverThemAndWindWhileHeld)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    CPlayer& player = *view->GetPlayer();
    wxWindow* window = view->GetViewWindow();
    const int x = view->GetPlayerOffset(window->GetClientSize().x);
    const std::vector<CCDPlayerButton> buttons = BuildPlayerButtons(x);
    const wxPoint play = Centre(buttons[6].m_rect);
    const wxPoint away = play + wxPoint(0, 200);

    Mouse(window, wxEVT_LEFT_DOWN, play);
    Mouse(window, wxEVT_MOTION, away);
    Mouse(window, wxEVT_LEFT_UP, away);
    EXPECT_FALSE(player.m_bPlaying);

    Mouse(window, wxEVT_LEFT_DOWN, play);
    Mouse(window, wxEVT_MOTION, away);
    Mouse(window, wxEVT_MOTION, play);
    Mouse(window, wxEVT_LEFT_UP, play);
    EXPECT_TRUE(player.m_bPlaying);

    const wxPoint forward = Centre(buttons[1].m_rect);
    Mouse(window, wxEVT_LEFT_DOWN, forward);
    EXPECT_TRUE(player.IsWinding());
    Mouse(window, wxEVT_LEFT_UP, forward);
    // The winding ends at its next step.
    EXPECT_TRUE(WaitFor([&] { return !player.IsWinding(); }));
    EXPECT_TRUE(player.m_bPlaying);

    // The record button's command takes the way of its menu entry: the
    // recording wizard opens (and is cancelled here).
    const wxPoint record = Centre(buttons[5].m_rect);
    Mouse(window, wxEVT_LEFT_DOWN, record);
    wxTEST_DIALOG(Mouse(window, wxEVT_LEFT_UP, record), wxExpectDismissableModal<wxDialog>(wxID_CANCEL));
}

TEST_F(PlayerControls, VolumeSliderSetsAndShowsTheChosenSource)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    C3DSliderCtrl* slider = view->GetVolumeSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetId(), 489);
    EXPECT_EQ(slider->GetClientSize(), wxSize(40, 123));
    // It sits on the panel, which follows the offset.
    const int x = view->GetPlayerOffset(view->GetViewWindow()->GetClientSize().x);
    EXPECT_EQ(slider->GetPosition(), player_layout::VolumeSliderPos(x));
    // 200 is 76 pixels up the travel of 97, clamped through 199 to 75
    // pixels, which read back as 197.
    EXPECT_EQ(slider->GetPos(), 197);
    const int setsBefore = m_pMixer->GetSetCount();

    // A click above the thumb raises the volume of the master line.
    Mouse(slider, wxEVT_LEFT_DOWN, {20, 2});
    Mouse(slider, wxEVT_LEFT_UP, {20, 2});
    int level = 0;
    m_pMixer->GetVolume(mixer::SourceMaster, level);
    EXPECT_GT(level, 197);
    EXPECT_EQ(level, slider->GetPos());
    EXPECT_EQ(m_pMixer->GetSetCount(), setsBefore + 1);

    // A change elsewhere shows on the slider without being set again.
    m_pMixer->SetVolume(mixer::SourceMaster, 0);
    const int setsNow = m_pMixer->GetSetCount();
    view->UpdateVolumeSlider();
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(m_pMixer->GetSetCount(), setsNow);

    // Another source; one the card lacks reads as 0.
    m_config.m_VolumeDevice = 2;
    m_pMixer->RemoveSource(mixer::SourceLineIn);
    m_pMixer->SetVolume(mixer::SourceMaster, 255);
    view->UpdateVolumeSlider();
    EXPECT_EQ(slider->GetPos(), 0);
}

TEST_F(PlayerControls, MiniPlayerStandsInForTheMainWindowAndDrivesThePlayer)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    CPlayer& player = *view->GetPlayer();
    CSmallCDWindow* small = view->GetSmallCDWindow();
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->IsShown());

    Command(ID_SMALL_PLAYER);
    EXPECT_EQ(m_config.m_SmallCDPlayer, 1);
    EXPECT_TRUE(small->IsShown());
    EXPECT_FALSE(m_frame->IsShown());
    EXPECT_EQ(small->GetClientSize(), wxSize(small_player::kWidth, small_player::kHeight));

    // Its play button goes through the main window to the view's player.
    const wxPoint play = Centre(small->GetButtons()[6].m_rect);
    Mouse(small, wxEVT_LEFT_DOWN, play);
    Mouse(small, wxEVT_LEFT_UP, play);
    EXPECT_TRUE(player.m_bPlaying);
    view->UpdatePlayerDisplay(0, false);
    EXPECT_EQ(small->GetDisplayValues().trackText, "01");

    // The view's state changes repaint the mini player's buttons, and the
    // next-track command arrives the same way.
    const wxPoint next = Centre(small->GetButtons()[3].m_rect);
    Mouse(small, wxEVT_LEFT_DOWN, next);
    Mouse(small, wxEVT_LEFT_UP, next);
    view->UpdatePlayerDisplay(0, false);
    EXPECT_EQ(player.m_nCurrentTrack, 1);
    EXPECT_EQ(small->GetDisplayValues().trackText, "02");

    // The lamps follow the player: shuffle lit, pause bars dark.
    auto pixel = [&](const wxPoint& point) {
        wxBitmap bitmap(small_player::kWidth, small_player::kHeight, 24);
        wxMemoryDC dc(bitmap);
        small->Draw(dc);
        wxColour colour;
        dc.GetPixel(point, &colour);
        return colour;
    };
    const wxPoint shuffleLamp(189, 66);
    const wxColour dark = pixel(shuffleLamp);
    Command(ID_SHUFFLE);
    ASSERT_TRUE(player.m_bShuffle);
    EXPECT_NE(pixel(shuffleLamp), dark);
    EXPECT_EQ(pixel(shuffleLamp), wxColour(80, 255, 80));
    const wxColour pauseBar = pixel({102, 88});
    Command(ID_PAUSE);
    EXPECT_NE(pixel({102, 88}), pauseBar);

    // Always on top only for the mini player.
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_EQ(m_config.m_AlwaysOnTop, 1);
    EXPECT_TRUE(small->HasFlag(wxSTAY_ON_TOP));

    // Closed by the window manager, it asks the main window's exit question;
    // cancelled, the program runs on.
    m_config.m_OnExit = 1;
    wxTEST_DIALOG(small->Close(), CCancelCloseNotice());
    EXPECT_EQ(view->GetSmallCDWindow(), small);
    EXPECT_TRUE(small->IsShown());

    // Back to the big player with F11, as its menu says: the mini player's
    // place is kept. Other keys do nothing.
    small->Move(123, 77);
    const wxRect rect = small->GetRect();
    auto press = [small](int key, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        small->GetEventHandler()->ProcessEvent(event);
    };
    press(WXK_F10);
    press(WXK_F11, wxMOD_CONTROL);
    EXPECT_EQ(m_config.m_SmallCDPlayer, 1);
    press(WXK_F11);
    EXPECT_EQ(m_config.m_SmallCDPlayer, 0);
    EXPECT_FALSE(small->IsShown());
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_EQ(m_config.m_SmallWindowPos.left, rect.x);
    EXPECT_EQ(m_config.m_SmallWindowPos.top, rect.y);
    EXPECT_EQ(m_config.m_SmallWindowPos.right, rect.GetRight() + 1);
}

TEST_F(PlayerControls, TrayIconMenuClicksAndTheMinimisedWindow)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(m_frame->HasTrayIcon());
    CTrayIcon* tray = m_frame->GetTrayIcon();
    CPlayer& player = *view->GetPlayer();

    // The menu lists the disc's tracks in its track popup.
    std::unique_ptr<wxMenu> menu(tray->CreatePopupMenu());
    wxMenu* tracks = menu->FindItemByPosition(7)->GetSubMenu();
    ASSERT_NE(tracks, nullptr);
    ASSERT_EQ(tracks->GetMenuItemCount(), 3u);
    EXPECT_EQ(tracks->FindItemByPosition(2)->GetId(), ID_TRACK_BASE + 3);

    // A single click plays once the double-click time is over; another pauses.
    wxTaskBarIconEvent down(wxEVT_TASKBAR_LEFT_DOWN, tray);
    tray->ProcessEvent(down);
    EXPECT_TRUE(WaitFor([&] { return player.m_bPlaying; }));
    tray->ProcessEvent(down);
    EXPECT_TRUE(WaitFor([&] { return player.m_bPaused; }));

    // A double click only restores the window.
    m_frame->Hide();
    tray->ProcessEvent(down);
    wxTaskBarIconEvent twice(wxEVT_TASKBAR_LEFT_DCLICK, tray);
    tray->ProcessEvent(twice);
    EXPECT_FALSE(tray->IsClickPending());
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_TRUE(player.m_bPaused);

    // Minimised with the tray icon on, the window leaves the task bar.
    wxIconizeEvent minimised(m_frame->GetId(), true);
    minimised.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(minimised);
    EXPECT_FALSE(m_frame->IsShown());
    Command(ID_RESTORE);
    EXPECT_TRUE(m_frame->IsShown());

    // Switched off and on again.
    m_frame->RemoveTrayIcon();
    EXPECT_FALSE(m_frame->HasTrayIcon());
    m_frame->AddTrayIcon();
    EXPECT_TRUE(m_frame->HasTrayIcon());
}

}  // namespace MEL_FILE_LOCAL
