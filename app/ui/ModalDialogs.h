#pragma once
// Closing the program from outside (the desktop's logout, the tray) while a
// modal dialog is open: each dialog lives on the stack of the code that shows
// it, so the dialogs end first and the close runs once they are gone.
#include <functional>

// Starts keeping track of every modal dialog that opens (wx's own dialogs
// and the native message boxes alike); the program calls it before its
// first dialog can show.
void WatchModalDialogs();

// True while some dialog's ShowModal runs.
bool IsModalDialogOpen();

// Ends every open modal dialog with Cancel and runs close once no modal
// dialog is open any more and no dialog's loop runs: at once when none is
// open. Until close has run, no question of the start is asked any more.
// close answers false when it cannot run yet (the start still runs); it is
// then tried again a little later.
// A native notice (a box with OK alone) ends as its OK. A native question
// (a question to save changes) stays until the user answers it, as do the
// questions of a close that runs (CCloseQuestions); when that close is
// refused, close never runs. A forced close (the session ends) ends every
// dialog, GTK's own (the printer setup) and the close's questions too, each
// question as not answered (Cancel), and is never refused.
enum class ECloseKind
{
    Quit,
    Forced
};
// A forced close is one end of the program that cannot be refused (the
// session's end, an end signal, a forced close of the main window): where
// the program said what it does then (SetForcedEnd), it first saves what
// its close saves, before it ends any dialog or work, and a watchdog ends
// the program a bound later, whatever loop holds it then; the close itself
// still runs only once every loop it ended has returned.
void CloseAfterModalDialogs(std::function<bool()> close, ECloseKind kind = ECloseKind::Quit);
// saveFirst writes what the close keeps; beforeTheEnd, what must be written
// and answered when the watchdog ends the program. Without them (the tests'
// programs), a forced close only waits.
void SetForcedEnd(std::function<void()> saveFirst, std::function<void()> beforeTheEnd);

// A question is open (a native box that asks, not a notice): one question
// at a time, so a question that comes meanwhile waits for its answer.
bool IsQuestionOpen();
// Runs then at once when no question is open, else from the program's loop
// once the last open question has been answered.
void AfterQuestions(std::function<void()> then);

// A close waits for dialogs or work (it has neither run nor been refused).
bool IsCloseWaiting();

// Lives while the main window's close asks whether it may go (the exit
// question, a layout's unsaved changes): a quit that comes meanwhile takes
// the user's answer instead of ending the questions, and is refused with
// the close when Refuse is called.
class CCloseQuestions
{
public:
    CCloseQuestions();
    ~CCloseQuestions();
    CCloseQuestions(const CCloseQuestions&) = delete;
    CCloseQuestions& operator=(const CCloseQuestions&) = delete;
    // The user refused the close.
    void Refuse();
};

class wxDialog;
class wxWindow;

// A question of the start (tip of the day, AutoPlay): asked once the
// program's loop runs, after the main window was shown, with main as the
// dialog's parent; a dialog shown earlier can end up behind the main window,
// which then ignores every click. Not asked when the program is closing by
// then: a close is waiting, or main has gone or is about to go.
void AskOverMainWindow(wxWindow* main, std::function<void(wxWindow* parent)> ask);

// The window is gone, being deleted or queued for deletion: its close has
// run.
bool IsWindowGoing(wxWindow* window);

// The dialog comes to the front and takes the focus whenever it shows.
void RaiseWhenShown(wxDialog& dialog);
