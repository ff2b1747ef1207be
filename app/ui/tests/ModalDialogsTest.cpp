#include "ui/ModalDialogs.h"

#include "KeyPresses.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace MEL_FILE_LOCAL {

TEST(ModalDialogs, WithoutADialogTheCloseRunsAtOnce)
{
    int closes = 0;
    CloseAfterModalDialogs(
        [&]
        {
            ++closes;
            return true;
        });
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
                                  return true;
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

// A quit while a question runs inside another dialog's loop (the import's
// duplicate question inside its wizard): the question ends first, then the
// outer dialog, each as cancelled, and the close runs once both ShowModals
// have returned. Ending both at once stopped the inner loop twice and left
// the outer one running with its window hidden.
TEST(ModalDialogs, AQuitEndsNestedDialogsFromTheInnermostOut)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
    main->Show();
    wxGUIEventLoop loop;
    int outerResult = 0;
    int innerResult = 0;
    bool closedAfterBoth = false;
    bool stuck = false;
    wxTheApp->CallAfter(
        [&]
        {
            wxDialog wizard(main, wxID_ANY, "Melvora Datenaustausch");
            wxTimer ask;
            ask.Bind(wxEVT_TIMER,
                     [&](wxTimerEvent&)
                     {
                         if (!wizard.IsModal())
                             return;
                         ask.Stop();
                         wxDialog question(&wizard, wxID_ANY, "Doppelte CD gefunden");
                         wxTimer quit;
                         quit.Bind(wxEVT_TIMER,
                                   [&](wxTimerEvent&)
                                   {
                                       if (!question.IsModal())
                                           return;
                                       quit.Stop();
                                       CloseAfterModalDialogs(
                                           [&]
                                           {
                                               closedAfterBoth = innerResult != 0 && outerResult != 0;
                                               loop.Exit();
                                               return true;
                                           });
                                   });
                         quit.Start(20);
                         innerResult = question.ShowModal();
                     });
            ask.Start(20);
            // Never waits for ever: a loop left running fails below. One
            // whose dialog was ended already is the loop that runs.
            wxTimer failSafe;
            failSafe.Bind(wxEVT_TIMER,
                          [&](wxTimerEvent&)
                          {
                              stuck = true;
                              if (wizard.IsModal())
                                  wizard.EndModal(wxID_ABORT);
                              else if (wxEventLoopBase* running = wxEventLoopBase::GetActive())
                                  running->Exit(wxID_ABORT);
                          });
            failSafe.StartOnce(10000);
            outerResult = wizard.ShowModal();
            if (stuck)
                loop.Exit();
        });
    loop.Run();
    EXPECT_FALSE(stuck) << "a dialog's loop was left running";
    EXPECT_EQ(innerResult, wxID_CANCEL);
    EXPECT_EQ(outerResult, wxID_CANCEL) << "the outer dialog's loop was left running";
    EXPECT_TRUE(closedAfterBoth);
    main->Destroy();
    wxTheApp->ProcessIdle();
}

namespace
{
// Runs a loop of its own until stop() holds; a dialog still open after ten
// seconds is ended as aborted, so that a fault fails instead of hanging.
void RunLoopUntil(const std::function<bool()>& stop)
{
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (stop())
                       loop.Exit();
               });
    check.Start(10);
    wxTimer failSafe;
    failSafe.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      for (wxWindow* window : wxTopLevelWindows)
                          if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                              dialog->EndModal(wxID_ABORT);
                      loop.Exit();
                  });
    failSafe.StartOnce(10000);
    loop.Run();
}
} // namespace

// The quit comes while the first question of the start is open and a second
// one waits its turn: the first ends as cancelled, the second is never asked,
// and the main window closes only after the first's ShowModal has returned.
// (Closed earlier, the window took the dialog shown over it from under the
// ShowModal still running.)
TEST(ModalDialogs, AQuitDuringTheStartsQuestionsEndsTheOpenOneAndAsksNoFurther)
{
    wxWeakRef<wxFrame> main(new wxFrame(nullptr, wxID_ANY, "Melvora 2001"));
    main->Show();
    std::vector<int> answers;
    bool inFirst = false;
    bool secondAsked = false;
    bool closedInsideADialog = true;
    int closes = 0;
    AskOverMainWindow(main.get(),
                      [&](wxWindow* parent)
                      {
                          wxDialog question(parent, wxID_ANY, "Melvora 2001");
                          wxTimer quit;
                          quit.Bind(wxEVT_TIMER,
                                    [&](wxTimerEvent&)
                                    {
                                        if (!question.IsModal())
                                            return;
                                        quit.Stop();
                                        CloseAfterModalDialogs(
                                            [&]
                                            {
                                                ++closes;
                                                closedInsideADialog = inFirst || IsModalDialogOpen();
                                                main->Destroy();
                                                return true;
                                            });
                                    });
                          quit.Start(10);
                          inFirst = true;
                          answers.push_back(question.ShowModal());
                          inFirst = false;
                      });
    AskOverMainWindow(main.get(),
                      [&](wxWindow* parent)
                      {
                          secondAsked = true;
                          wxDialog tip(parent, wxID_ANY, "Tips & Tricks");
                          answers.push_back(tip.ShowModal());
                      });
    RunLoopUntil([&] { return closes > 0 && !main; });
    EXPECT_EQ(answers, std::vector<int>{wxID_CANCEL});
    EXPECT_FALSE(secondAsked);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closedInsideADialog);
    EXPECT_FALSE(main) << "the main window was destroyed";
}

// A close that cannot run yet (the start still runs) is tried again until it
// can; the questions that come up meanwhile are not asked.
TEST(ModalDialogs, AQuitBeforeTheStartEndedClosesAfterItWithoutItsQuestions)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
    bool started = false;
    int closes = 0;
    CloseAfterModalDialogs(
        [&]
        {
            if (!started)
                return false;
            ++closes;
            return true;
        });
    bool asked = false;
    AskOverMainWindow(main, [&](wxWindow*) { asked = true; });
    wxTheApp->CallAfter([&] { started = true; });
    RunLoopUntil([&] { return closes > 0; });
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(asked);

    // Once the close has run, the questions are asked again.
    AskOverMainWindow(main, [&](wxWindow*) { asked = true; });
    RunLoopUntil([&] { return asked; });
    EXPECT_TRUE(asked);
    main->Destroy();
    wxTheApp->ProcessIdle();
}

// A question whose main window has gone, or is about to go, is not asked.
TEST(ModalDialogs, NoQuestionOverAMainWindowThatGoes)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
    main->Show();
    bool asked = false;
    AskOverMainWindow(main, [&](wxWindow*) { asked = true; });
    main->Destroy();
    bool looped = false;
    wxTheApp->CallAfter([&] { looped = true; });
    RunLoopUntil([&] { return looped; });
    EXPECT_FALSE(asked);
    wxTheApp->ProcessIdle();
}

// A quit from outside while a native question is open (save the cover's
// changes?): the box stays for the user to answer. Abbrechen refuses the
// quit, which must not come back and ask again; any other answer lets it run.
TEST(ModalDialogs, AQuitDuringANativeQuestionEndsWithTheUsersCancel)
{
    WatchModalDialogs(); // as the program does at its start
    struct SCase
    {
        int key;
        int modifiers;
        int answer;
        int closes;
    };
    for (const SCase& c : {SCase{WXK_ESCAPE, 0, wxID_CANCEL, 0}, SCase{'N', wxMOD_ALT, wxID_NO, 1}})
    {
        SCOPED_TRACE(c.answer);
        wxMessageDialog box(nullptr, "Sollen die Änderungen gespeichert werden?", "CD-Cover",
                            wxYES_NO | wxCANCEL | wxICON_QUESTION);
        box.SetYesNoCancelLabels("&Ja", "&Nein", "Abbrechen");
        int closes = 0;
        // The quit comes once the box is up; the user answers it after.
        wxTimer user;
        user.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      GtkWidget* shown = box.GetHandle();
                      if (!shown || !gtk_widget_get_mapped(shown))
                          return;
                      user.Stop();
                      CloseAfterModalDialogs(
                          [&]
                          {
                              ++closes;
                              return true;
                          });
                      EXPECT_EQ(closes, 0) << "not while the box is open";
                      PressKey(&box, c.key, c.modifiers);
                  });
        user.Start(20);
        EXPECT_EQ(box.ShowModal(), c.answer);
        // Long enough for the waiting close's next tries.
        wxStopWatch watch;
        RunLoopUntil([&] { return closes > c.closes || watch.Time() > 300; });
        EXPECT_EQ(closes, c.closes);
    }
}

}  // namespace MEL_FILE_LOCAL
