#include "ui/WindowPosition.h"
#include "Config.h"
#include "FirstShow.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

namespace MEL_FILE_LOCAL {

namespace
{
const wxSize kScreen(1024, 768);
}

TEST(WindowPositionTest, RectModesCentreOffScreenPositions)
{
    struct SCase
    {
        int mode, left, top, right, bottom;
        SRestoreAction::EKind kind;
        wxRect rect;
    };
    const SCase cases[] = {
        {0, 3000, 10, -1, 0, SRestoreAction::Centre, {}},
        {0, -10, 10, -1, 0, SRestoreAction::Centre, {}},
        {0, 100, -10, -1, 0, SRestoreAction::Move, {100, -10, 0, 0}},
        {0, 100, 766, -1, 0, SRestoreAction::Centre, {}},
        {0, 1021, 10, -1, 0, SRestoreAction::Move, {1021, 10, 0, 0}},
        {1, 100, 50, -1, 0, SRestoreAction::Move, {100, 50, 0, 0}}, // no stored Right
        {1, 100, 50, 400, 350, SRestoreAction::MoveAndSize, {100, 50, 300, 300}},
        {0, 100, 50, 400, 350, SRestoreAction::Move, {100, 50, 0, 0}},
    };
    for (const SCase& c : cases)
    {
        SRestoreAction action = DecideRestoreRect(c.mode, c.left, c.top, c.right, c.bottom, kScreen);
        EXPECT_EQ(action.kind, c.kind) << c.mode << " " << c.left << "," << c.top;
        if (c.kind != SRestoreAction::Centre)
        {
            EXPECT_EQ(action.rect, c.rect) << c.mode << " " << c.left << "," << c.top;
        }
    }
}

TEST(WindowPositionTest, PlacementRecordRoundTripsAndDecides)
{
    SWindowPlacement placement;
    placement.length = SWindowPlacement::kSize;
    placement.showCmd = SWindowPlacement::kShowMaximized;
    placement.left = 10;
    placement.top = 20;
    placement.right = 410;
    placement.bottom = 320;
    const auto bytes = placement.ToBytes();
    EXPECT_EQ(bytes[0], 44);
    EXPECT_EQ(bytes[28], 10); // normal rectangle after seven values
    SWindowPlacement back = SWindowPlacement::FromBytes(bytes);
    EXPECT_EQ(back.bottom, 320);
    EXPECT_EQ(back.minX, -1);

    SRestoreAction action = DecideRestorePlacement(back, kScreen);
    EXPECT_EQ(action.kind, SRestoreAction::Place);
    EXPECT_EQ(action.rect, wxRect(10, 20, 400, 300));
    EXPECT_EQ(action.showCmd, SWindowPlacement::kShowMaximized);

    back.left = 1500;
    EXPECT_EQ(DecideRestorePlacement(back, kScreen).kind, SRestoreAction::Centre);
    EXPECT_EQ(DecideRestorePlacement(SWindowPlacement{}, kScreen).kind, SRestoreAction::Nothing);
}

TEST(WindowPositionTest, RestoredWindowsStayOnTheVisibleDesktop)
{
    const wxRect desktop(0, 30, 1400, 970); // a panel above
    struct SCase
    {
        wxRect window, kept;
    };
    const SCase cases[] = {
        {{100, 100, 760, 520}, {100, 100, 760, 520}},   // inside: untouched
        {{1300, 600, 760, 520}, {640, 480, 760, 520}},  // off to the right and below
        {{100, -10, 300, 200}, {100, 30, 300, 200}},    // under the panel
        {{-50, 100, 300, 200}, {0, 100, 300, 200}},     // off to the left
        {{200, 200, 2000, 1500}, {0, 30, 1400, 970}},   // larger than the desktop
    };
    for (const SCase& c : cases)
        EXPECT_EQ(KeepOnDesktop(c.window, desktop), c.kept) << c.window.x << "," << c.window.y;

    // Saved on a larger desktop: it comes back whole on this one.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    SWindowPlacement placement;
    placement.length = SWindowPlacement::kSize;
    placement.showCmd = SWindowPlacement::kShowNormal;
    placement.left = screen.GetRight() - 100;
    placement.top = screen.GetBottom() - 100;
    placement.right = placement.left + 400;
    placement.bottom = placement.top + 300;
    const auto bytes = placement.ToBytes();
    CConfig::WriteGlobalRegistryKeyBinary("OffScreenPlacement", bytes.data(), SWindowPlacement::kSize);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "off screen", wxPoint(40, 50), wxSize(300, 200));
    RestoreWindowPos(frame, "OffScreenPlacement", 2);
    EXPECT_TRUE(screen.Contains(frame->GetRect())) << frame->GetRect().x << "," << frame->GetRect().y;
    frame->Destroy();
}

TEST(WindowPositionTest, WindowsComeBackWhereTheyWereSaved)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "positions", wxPoint(40, 50), wxSize(300, 200));
    frame->Show();
    const wxRect saved = frame->GetScreenRect();
    SaveWindowPos(frame, "TestWnd", 1);
    SaveWindowPos(frame, "TestPlacement", 2);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("TestWndLeft", -1), saved.GetLeft());
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("TestWndRight", -1), saved.GetRight() + 1);

    frame->SetSize(wxRect(200, 150, 250, 180));
    RestoreWindowPos(frame, "TestWnd", 1);
    EXPECT_EQ(frame->GetSize(), saved.GetSize());

    // No placement stored: the window stays where it is.
    frame->SetSize(wxRect(200, 150, 250, 180));
    RestoreWindowPos(frame, "NeverSaved", 2);
    EXPECT_EQ(frame->GetSize(), wxSize(250, 180));

    RestoreWindowPos(frame, "TestPlacement", 2);
    EXPECT_EQ(frame->GetSize(), saved.GetSize());
    frame->Destroy();
}

// A window with nothing stored opens where it first stands; when that lies
// partly below the work area (a taller default size, a low default place),
// the whole frame is moved onto it, and shrunk where it is larger.
TEST(WindowPositionTest, AWindowWithNothingStoredOpensWhollyOnTheWorkArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    struct SCase
    {
        const char* name;
        int mode;
        wxRect first;
    };
    const SCase cases[] = {
        {"NeverStoredPlacement", 2, wxRect(100, area.GetBottom() - 200, 400, 300)},
        {"NeverStoredRect", 1, wxRect(area.GetRight() - 100, area.GetBottom() - 100, 400, 300)},
        {"NeverStoredPlacement", 2, wxRect(area.x, area.y, area.width + 200, area.height + 200)},
    };
    for (const SCase& c : cases)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "new window", c.first.GetPosition(), c.first.GetSize());
        RestoreWindowPos(frame, c.name, c.mode);
        const wxRect placed = frame->GetRect();
        EXPECT_TRUE(area.Contains(placed))
            << c.name << ": " << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
        frame->Destroy();
    }
    wxTheApp->ProcessIdle();
}

// Any window the program shows, however it was placed (here by the program
// itself, off the bottom right or larger than the screen), stands wholly on
// the work area once it is on the screen.
TEST(WindowPositionTest, EveryShownWindowEndsWhollyOnTheWorkArea)
{
    const CKeepShownWindowsOnScreen keep;
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect cases[] = {
        wxRect(area.GetRight() - 100, area.GetBottom() - 50, 400, 300),
        wxRect(area.x, area.y, area.width + 200, area.height + 200),
    };
    for (const wxRect& first : cases)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "new window", first.GetPosition(), first.GetSize());
        frame->Show();
        wxGUIEventLoop loop;
        wxStopWatch watch;
        // Until the frame stands on the work area, for a minute at most: the
        // X server of a loaded machine may take seconds to place it.
        while (watch.Time() < 60000 && !(IsPlacedOnScreen(frame) && area.Contains(GetFrameOnScreen(frame))))
        {
            wxTheApp->CallAfter([&loop] { loop.Exit(); });
            loop.Run();
            wxMilliSleep(10);
        }
        const wxRect shown = GetFrameOnScreen(frame);
        EXPECT_TRUE(area.Contains(shown)) << first.x << "," << first.y << ": " << shown.x << "," << shown.y << " "
                                          << shown.width << "x" << shown.height;
        frame->Destroy();
    }
    wxTheApp->ProcessIdle();
}

}  // namespace MEL_FILE_LOCAL
