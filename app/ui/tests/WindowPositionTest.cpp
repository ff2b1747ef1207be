#include "ui/WindowPosition.h"
#include "Config.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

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
