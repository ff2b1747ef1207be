#include "ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

TEST(ModalDialogs, WithoutADialogTheCloseRunsAtOnce)
{
    int closes = 0;
    CloseAfterModalDialogs([&] { ++closes; });
    EXPECT_EQ(closes, 1);
}

// A question of the start waits for the program's loop and is asked over the
// main window, which stands by then.
TEST(ModalDialogs, AStartQuestionIsAskedInTheLoopOverTheMainWindow)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
    main->Show();
    wxWindow* askedOver = nullptr;
    int asks = 0;
    AskOverMainWindow(main, [&](wxWindow* parent) { ++asks, askedOver = parent; });
    EXPECT_EQ(asks, 0) << "not before the loop runs";
    wxGUIEventLoop loop;
    wxTheApp->CallAfter([&] { loop.Exit(); });
    loop.Run();
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(askedOver, main);
    main->Destroy();
    wxTheApp->ProcessIdle();
}
