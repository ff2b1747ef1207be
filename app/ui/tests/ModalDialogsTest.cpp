#include "ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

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

// A quit from outside (logout, the tray) while the tip of the day is open:
// the tip lives on the stack of the code that shows it, so the close must
// wait until its ShowModal has returned, or the frame goes from under it.
TEST(ModalDialogs, TheCloseWaitsUntilAnOpenModalDialogHasReturned)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
    main->Show();
    wxGUIEventLoop loop;
    bool dialogReturned = false;
    bool closedAfterIt = false;
    int result = 0;
    wxTheApp->CallAfter(
        [&]
        {
            wxDialog tip(main, wxID_ANY, "Tips & Tricks");
            // The quit arrives while the dialog's modal loop runs.
            wxTimer quit;
            quit.Bind(wxEVT_TIMER,
                      [&](wxTimerEvent&)
                      {
                          if (!tip.IsModal())
                              return;
                          quit.Stop();
                          CloseAfterModalDialogs(
                              [&]
                              {
                                  closedAfterIt = dialogReturned;
                                  loop.Exit();
                              });
                      });
            quit.Start(20);
            // Never waits for ever: a dialog left open fails below.
            wxTimer failSafe;
            failSafe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { tip.EndModal(wxID_ABORT); });
            failSafe.StartOnce(10000);
            result = tip.ShowModal();
            dialogReturned = true;
            if (result == wxID_ABORT)
                loop.Exit();
        });
    loop.Run();
    EXPECT_EQ(result, wxID_CANCEL) << "the dialog was ended as cancelled";
    EXPECT_TRUE(closedAfterIt);
    main->Destroy();
    wxTheApp->ProcessIdle();
}
