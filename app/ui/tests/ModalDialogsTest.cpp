#include "ui/ModalDialogs.h"
#include "ui/OpenMenus.h"

#include "KeyPresses.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace MEL_FILE_LOCAL {

// A close that only counts its runs.
void CountedClose(int& closes, ECloseKind kind = ECloseKind::Quit)
{
    CloseAfterModalDialogs(
        [&closes]
        {
            ++closes;
            return true;
        },
        kind);
}

TEST(ModalDialogs, WithoutADialogTheCloseRunsAtOnce)
{
    int closes = 0;
    CountedClose(closes);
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

// Runs box modally; once it is mapped, a quit (or the session's end) comes,
// and then (unless it ended the box) the user presses key. The closes the quit ran meanwhile are
// counted in closes.
int ShowWithQuit(wxMessageDialog& box, int& closes, int key, int modifiers = 0, ECloseKind kind = ECloseKind::Quit)
{
    wxTimer user;
    user.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  GtkWidget* shown = box.GetHandle();
                  if (!shown || !gtk_widget_get_mapped(shown))
                      return;
                  user.Stop();
                  CountedClose(closes, kind);
                  EXPECT_EQ(closes, 0) << "not while the box is open";
                  if (key != 0)
                      PressKey(&box, key, modifiers);
              });
    user.Start(20);
    // A box left open is closed, so that a fault fails instead of hanging.
    wxTimer failSafe;
    failSafe.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      if (GtkWidget* shown = box.GetHandle())
                          gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CLOSE);
                  });
    failSafe.StartOnce(10000);
    return box.ShowModal();
}

// A quit from outside while a notice (OK alone) is open, and nobody there
// to answer it (a logout): the quit ends it as its OK and goes on. Before,
// the quit waited for an answer, and Escape at the notice dropped it.
TEST(ModalDialogs, AQuitEndsANoticeAsItsOk)
{
    WatchModalDialogs(); // as the program does at its start
    wxMessageDialog notice(nullptr, "Die Datei ist kein Katalog.", "Melvora 2001", wxOK | wxICON_INFORMATION);
    int closes = 0;
    EXPECT_EQ(ShowWithQuit(notice, closes, 0), wxID_OK);
    RunLoopUntil([&] { return closes > 0; });
    EXPECT_EQ(closes, 1);
}

// A native question that is not about the close (the user's data hangs on
// it) stays for the user to answer, and whatever the answer, Abbrechen and
// Escape too, the quit runs after it.
TEST(ModalDialogs, AQuitWaitsForANativeQuestionAndRunsWhateverItsAnswer)
{
    WatchModalDialogs();
    struct SCase
    {
        int key;
        int modifiers;
        int answer;
    };
    for (const SCase& c : {SCase{WXK_ESCAPE, 0, wxID_CANCEL}, SCase{'N', wxMOD_ALT, wxID_NO}})
    {
        SCOPED_TRACE(c.answer);
        wxMessageDialog box(nullptr, "Sollen die Änderungen gespeichert werden?", "CD-Cover",
                            wxYES_NO | wxCANCEL | wxICON_QUESTION);
        box.SetYesNoCancelLabels("&Ja", "&Nein", "Abbrechen");
        int closes = 0;
        EXPECT_EQ(ShowWithQuit(box, closes, c.key, c.modifiers), c.answer);
        RunLoopUntil([&] { return closes > 0; });
        EXPECT_EQ(closes, 1);
    }
}

// A quit while the close itself asks (the exit question, a layout's changes):
// the question stays and its answer decides. Abbrechen refuses the quit too,
// which must not ask the same question again; another answer lets the quit
// run. A forced close (the session ends) ends the question and runs anyway.
TEST(ModalDialogs, AQuitDuringTheClosesQuestionTakesItsAnswer)
{
    WatchModalDialogs();
    struct SCase
    {
        ECloseKind kind;
        int answer;
        int result;
        int closes;
    };
    for (const SCase& c : {SCase{ECloseKind::Quit, wxID_CANCEL, wxID_CANCEL, 0},
                           SCase{ECloseKind::Quit, wxID_OK, wxID_OK, 1},
                           SCase{ECloseKind::Forced, 0, wxID_CANCEL, 1}})
    {
        SCOPED_TRACE(c.answer);
        wxDialog question(nullptr, wxID_ANY, "Melvora");
        int closes = 0;
        int triesWhileOpen = 0;
        wxTimer user;
        user.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      if (!question.IsModal())
                          return;
                      if (triesWhileOpen++ == 0)
                          CountedClose(closes, c.kind);
                      // The quit's waiter has tried a few times before the
                      // user answers.
                      else if (triesWhileOpen == 10 && c.answer != 0)
                          question.EndModal(c.answer);
                  });
        user.Start(20);
        int result = 0;
        {
            CCloseQuestions asking;
            result = question.ShowModal();
            if (result == wxID_CANCEL)
                asking.Refuse();
        }
        user.Stop();
        EXPECT_EQ(result, c.result);
        // The waiting close has run or given up.
        RunLoopUntil([&] { return !IsCloseWaiting(); });
        EXPECT_FALSE(IsCloseWaiting());
        EXPECT_EQ(closes, c.closes);
    }
}

// The mapped GTK window of that title, if one shows.
GtkWidget* ShownGtkWindow(const char* title)
{
    GtkWidget* shown = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item && !shown; item = item->next)
        if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(item->data)), title) == 0 &&
            gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            shown = GTK_WIDGET(item->data);
    g_list_free(toplevels);
    return shown;
}

// wx's printer setup has no window of its own: GTK makes its dialog and runs
// it. The same here, over a question that stands for the setup's caller.
class CGtkRunDialog : public wxDialog
{
public:
    explicit CGtkRunDialog(const char* title) : m_title(title) {}

    int ShowModal() override
    {
        WX_HOOK_MODAL_DIALOG();
        GtkWidget* box = gtk_dialog_new_with_buttons(m_title, nullptr, GTK_DIALOG_MODAL, "Abbrechen",
                                                     GTK_RESPONSE_CANCEL, "OK", GTK_RESPONSE_OK, nullptr);
        const int response = gtk_dialog_run(GTK_DIALOG(box));
        gtk_widget_destroy(box);
        return response == GTK_RESPONSE_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    const char* m_title;
};

// The session's end ends every dialog, from the innermost out: a native
// question as not answered (Cancel), a dialog GTK runs itself, and one of
// wx's; the close runs once all have returned.
TEST(ModalDialogs, TheSessionsEndEndsEveryDialogGtkRunsAsNotAnswered)
{
    WatchModalDialogs();
    std::vector<std::string> ended;
    int closes = 0;
    wxDialog options(nullptr, wxID_ANY, "Optionen");
    CGtkRunDialog setup("Druckereinrichtung");
    wxMessageDialog question(nullptr, "Sollen die Änderungen gespeichert werden?", "CD-Cover",
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    wxTimer steps;
    steps.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   // Each opens once the one outside it shows; the end comes
                   // once the innermost stands on screen.
                   if (options.IsModal() && ended.empty())
                   {
                       ended.push_back("options open");
                       ended.push_back(setup.ShowModal() == wxID_CANCEL ? "setup cancelled" : "setup answered");
                   }
               });
    // A dialog left open fails instead of hanging: every one is answered
    // otherwise, from the innermost out, one every ten seconds from when the
    // innermost shows (a slow start does not count).
    wxTimer failSafe;
    wxTimer inner;
    inner.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (!ShownGtkWindow("Druckereinrichtung"))
                       return;
                   inner.Stop();
                   failSafe.Start(10000);
                   const int answer = ShowWithQuit(question, closes, 0, 0, ECloseKind::Forced);
                   ended.push_back(answer == wxID_CANCEL ? "question not answered" : "question answered");
               });
    steps.Start(20);
    inner.Start(20);
    failSafe.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      if (GtkWidget* shown = question.GetHandle(); shown && gtk_widget_get_mapped(shown))
                          gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_YES);
                      else if (GtkWidget* box = ShownGtkWindow("Druckereinrichtung"))
                          gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                      else if (options.IsModal())
                          options.EndModal(wxID_ABORT);
                  });
    const int result = options.ShowModal();
    steps.Stop();
    ended.push_back(result == wxID_CANCEL ? "options cancelled" : "options ended otherwise");
    RunLoopUntil([&] { return closes > 0; });
    EXPECT_EQ(ended, (std::vector<std::string>{"options open", "question not answered", "setup cancelled",
                                               "options cancelled"}));
    EXPECT_EQ(closes, 1);
}

// GTK asks a question of its own inside a wx dialog (the file chooser's
// question before it replaces a file): the session's end answers it as not
// answered first, then ends the dialog around it, and the close runs after
// both. Ending the dialog around it left the question's loop holding the
// end.
TEST(ModalDialogs, TheSessionsEndEndsGtksQuestionInsideAWxDialogFirst)
{
    WatchModalDialogs();
    std::vector<std::string> ended;
    int closes = 0;
    // GTK's chooser is a GtkDialog itself: once wx's loop around it has been
    // told to end, it is no longer modal, and the chooser stood for the
    // question GTK runs.
    wxFileDialog chooser(nullptr, "Speichern unter", wxFileName::GetTempDir(), "B.mvk", "*.mvk", wxFD_SAVE);
    wxTimer end;
    end.Bind(wxEVT_TIMER,
             [&](wxTimerEvent&)
             {
                 if (!ShownGtkWindow("Ersetzen?"))
                     return;
                 end.Stop();
                 CountedClose(closes, ECloseKind::Forced);
             });
    // What is left open is answered ten seconds after the chooser shows, so
    // that a fault fails instead of hanging.
    wxTimer failSafe;
    wxTimer inside;
    inside.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    if (!chooser.IsModal())
                        return;
                    inside.Stop();
                    failSafe.Start(10000);
                    GtkWidget* question = gtk_message_dialog_new(
                        GTK_WINDOW(chooser.GetHandle()), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                        "Eine Datei namens »B.mvk« existiert bereits. Möchten Sie diese ersetzen?");
                    gtk_window_set_title(GTK_WINDOW(question), "Ersetzen?");
                    gtk_dialog_add_buttons(GTK_DIALOG(question), "_Abbrechen", GTK_RESPONSE_CANCEL, "_Ersetzen",
                                           GTK_RESPONSE_ACCEPT, nullptr);
                    end.Start(20);
                    const int response = gtk_dialog_run(GTK_DIALOG(question));
                    gtk_widget_destroy(question);
                    ended.push_back(response == GTK_RESPONSE_CANCEL ? "question not answered" : "question answered");
                });
    inside.Start(20);
    failSafe.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      if (GtkWidget* question = ShownGtkWindow("Ersetzen?"))
                          gtk_dialog_response(GTK_DIALOG(question), GTK_RESPONSE_ACCEPT);
                      else if (chooser.IsModal())
                          chooser.EndModal(wxID_ABORT);
                  });
    const int result = chooser.ShowModal();
    ended.push_back(result == wxID_CANCEL ? "dialog cancelled" : "dialog ended otherwise");
    RunLoopUntil([&] { return closes > 0; });
    EXPECT_EQ(ended, (std::vector<std::string>{"question not answered", "dialog cancelled"}));
    EXPECT_EQ(closes, 1);
}

// A pop-up menu runs a loop of its own until it goes: every close pops it
// down first and runs once PopupMenu has returned. A close run inside the
// menu's loop deleted the windows around it, and the loop never returned.
TEST(ModalDialogs, EveryCloseEndsAPopupMenuAndRunsAfterItsLoop)
{
    WatchModalDialogs();
    for (ECloseKind kind : {ECloseKind::Quit, ECloseKind::Forced})
    {
        SCOPED_TRACE(kind == ECloseKind::Quit ? "quit" : "forced");
        auto* main = new wxFrame(nullptr, wxID_ANY, "Melvora 2001");
        main->Show();
        std::vector<std::string> steps;
        bool failSafeUsed = false;
        wxTimer close;
        close.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       if (!IsPopupMenuOpen())
                           return;
                       close.Stop();
                       steps.push_back("menu open");
                       CloseAfterModalDialogs(
                           [&]
                           {
                               steps.push_back("closed");
                               return true;
                           },
                           kind);
                   });
        wxTimer failSafe;
        failSafe.Bind(wxEVT_TIMER,
                      [&](wxTimerEvent&)
                      {
                          failSafeUsed = true;
                          GList* toplevels = gtk_window_list_toplevels();
                          for (GList* item = toplevels; item; item = item->next)
                              if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
                                  child && GTK_IS_MENU(child))
                                  gtk_menu_popdown(GTK_MENU(child));
                          g_list_free(toplevels);
                      });
        failSafe.StartOnce(10000);
        wxTheApp->CallAfter(
            [&]
            {
                wxMenu menu;
                menu.Append(wxID_ANY, "Lied-Informationen...");
                close.Start(20);
                main->PopupMenu(&menu, 10, 10);
                steps.push_back("menu returned");
            });
        RunLoopUntil([&] { return std::find(steps.begin(), steps.end(), "closed") != steps.end(); });
        EXPECT_EQ(steps, (std::vector<std::string>{"menu open", "menu returned", "closed"}));
        EXPECT_FALSE(failSafeUsed) << "the close left the menu open";
        main->Destroy();
        wxTheApp->ProcessIdle();
    }
}

// A window that runs a loop of its own (a list's load) and a question that
// opens inside it: the question is the inner one and ends first; ending
// the window again and again left the question open for ever.
class COwnLoopWindow : public wxDialog
{
public:
    COwnLoopWindow() : wxDialog(nullptr, wxID_ANY, "Datei-Informationen werden eingelesen") {}
    bool IsModal() const override { return m_loop != nullptr; }
    void EndModal(int) override { ++m_endings; }

    void Run(const std::function<void()>& inside)
    {
        wxGUIEventLoop loop;
        m_loop = &loop;
        Show();
        wxTheApp->CallAfter(
            [&]
            {
                inside();
                loop.Exit();
            });
        loop.Run();
        m_loop = nullptr;
    }

    int m_endings = 0;

private:
    wxEventLoopBase* m_loop = nullptr;
};

TEST(ModalDialogs, ADialogOpenedInsideAWindowsOwnLoopEndsFirst)
{
    WatchModalDialogs();
    COwnLoopWindow load;
    int closes = 0;
    int questionResult = 0;
    int endingsWhileTheQuestionRan = -1;
    load.Run(
        [&]
        {
            wxDialog question(nullptr, wxID_ANY, "Melvora");
            wxTimer end;
            end.Bind(wxEVT_TIMER,
                     [&](wxTimerEvent&)
                     {
                         if (!question.IsModal())
                             return;
                         end.Stop();
                         CountedClose(closes, ECloseKind::Forced);
                     });
            end.Start(20);
            wxTimer failSafe;
            failSafe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { question.EndModal(wxID_ABORT); });
            failSafe.StartOnce(10000);
            questionResult = question.ShowModal();
            endingsWhileTheQuestionRan = load.m_endings;
        });
    RunLoopUntil([&] { return closes > 0; });
    EXPECT_EQ(questionResult, wxID_CANCEL);
    EXPECT_EQ(endingsWhileTheQuestionRan, 0) << "the outer window was ended before the question inside it";
    EXPECT_EQ(closes, 1);
}

}  // namespace MEL_FILE_LOCAL
