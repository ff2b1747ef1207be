#include "ui/ModalDialogs.h"

#include "EventPump.h"
#include "FirstShow.h"
#include "ui/OpenMenus.h"
#include "ui/WindowPosition.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace
{
struct SQuestion
{
    bool hadMain;
    wxWeakRef<wxWindow> main;
    std::function<void(wxWindow* parent)> ask;
    int waited = 0; // milliseconds spent waiting for the main window's place
};
// The start's questions not asked yet, in the order they came.
std::deque<SQuestion> g_questions;

void AskNextQuestion();
void RunAfterQuestions();

constexpr int kPlacementPollMilliseconds = 20;
constexpr int kPlacementWaitMilliseconds = 3000;
bool g_askLaterPending = false;

// Asks the waiting questions again once, a little later, and goes.
class CAskLater : public wxTimer
{
public:
    void Notify() override
    {
        g_askLaterPending = false;
        wxTheApp->CallAfter(
            [self = std::shared_ptr<CAskLater>(this)]
            {
                if (!g_questions.empty())
                    AskNextQuestion();
            });
    }
};

// Puts the question back first in line and asks again a little later;
// false once it has waited long enough.
bool WaitForPlacement(SQuestion& question)
{
    if (question.waited >= kPlacementWaitMilliseconds || !wxTheApp)
        return false;
    question.waited += kPlacementPollMilliseconds;
    g_questions.push_front(std::move(question));
    if (!g_askLaterPending)
    {
        g_askLaterPending = true;
        (new CAskLater)->StartOnce(kPlacementPollMilliseconds);
    }
    return true;
}

// Every dialog whose ShowModal runs, the innermost last. wx calls the hook
// for its own dialogs and for the native ones (message boxes, whose loop is
// GTK's and which wx's list of windows does not show as modal). Windows that
// run a loop of their own (a list's load, the archive's wait) call no hook:
// they are taken in when found modal, at the latest before the next dialog
// enters, so that one opened inside them counts as the inner one.
class CModalDialogWatch : public wxModalDialogHook
{
public:
    static CModalDialogWatch& Get()
    {
        static CModalDialogWatch watch;
        return watch;
    }

    // A window found modal that runs its own loop; it leaves the watch when
    // it is no longer modal.
    void AddOwnLoop(wxDialog* dialog)
    {
        Prune();
        if (std::none_of(m_open.begin(), m_open.end(), [dialog](const auto& open) { return open.dialog.get() == dialog; }))
            m_open.push_back({dialog, true});
    }

    std::vector<wxDialog*> Open()
    {
        Prune();
        std::vector<wxDialog*> open;
        for (const SOpen& entry : m_open)
            open.push_back(entry.dialog.get());
        return open;
    }

protected:
    int Enter(wxDialog* dialog) override;

    void Exit(wxDialog* dialog) override
    {
        auto last = std::find_if(m_open.rbegin(), m_open.rend(),
                                 [dialog](const auto& open) { return open.dialog.get() == dialog; });
        if (last != m_open.rend())
            m_open.erase(std::next(last).base());
        // The questions waiting for this one come now, one after another.
        Prune();
        if (m_open.empty() && !g_questions.empty() && wxTheApp)
            wxTheApp->CallAfter([] { AskNextQuestion(); });
        RunAfterQuestions();
    }

private:
    // Weak: a dialog whose ShowModal was answered by a later hook (the
    // tests' answers) leaves no Exit, only its end.
    struct SOpen
    {
        wxWeakRef<wxDialog> dialog;
        bool ownLoop;
    };

    CModalDialogWatch() { Register(); }

    void Prune()
    {
        m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                    [](const SOpen& open) { return !open.dialog || (open.ownLoop && !open.dialog->IsModal()); }),
                     m_open.end());
    }

    std::vector<SOpen> m_open;
};

// A close is waiting for the modal dialogs to end.
bool g_closeWaiting = false;

// wx's dialogs that are modal now but began before the watch did, and the
// windows that run loops of their own.
void AddModalDialogsShown()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            CModalDialogWatch::Get().AddOwnLoop(dialog);
    }
}

int CModalDialogWatch::Enter(wxDialog* dialog)
{
    AddModalDialogsShown();
    m_open.push_back({dialog, false});
    return wxID_NONE;
}

// A close of the main window is asking (CCloseQuestions), and how many
// closes were refused so far.
int g_closeQuestions = 0;
unsigned g_refusedCloses = 0;

// A native box with OK alone: it asks nothing, so ending it as its OK loses
// no answer.
bool IsNotice(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    return box && (box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL)) == 0;
}

// What waits for the open questions' answers.
std::vector<std::function<void()>> g_afterQuestions;

void RunAfterQuestions()
{
    if (g_afterQuestions.empty() || IsQuestionOpen() || !wxTheApp)
        return;
    wxTheApp->CallAfter(
        []
        {
            for (auto& then : std::exchange(g_afterQuestions, {}))
                then();
        });
}

// Whether a GTK window is one of wx's own top-level windows.
bool IsWxWindow(GtkWidget* widget)
{
    return std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                       [widget](wxWindow* window) { return window->GetHandle() == widget; });
}

// The innermost dialog GTK runs itself with no window of wx's (the printer
// setup, the print and page setup dialogs, and what those open in turn): a
// shown modal GtkDialog that no other such dialog stands over.
GtkDialog* InnermostGtkOwnDialog()
{
    std::vector<GtkWindow*> dialogs;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
    {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_modal(window) &&
            !IsWxWindow(GTK_WIDGET(window)))
            dialogs.push_back(window);
    }
    g_list_free(toplevels);
    for (GtkWindow* dialog : dialogs)
    {
        const bool hasInner = std::any_of(dialogs.begin(), dialogs.end(), [dialog](GtkWindow* other)
                                          { return gtk_window_get_transient_for(other) == dialog; });
        if (!hasInner)
            return GTK_DIALOG(dialog);
    }
    return nullptr;
}

// The GTK dialog whose loop runs for a watched dialog that is not modal in
// wx's sense: a native box's own widget, or one GTK made for it.
GtkDialog* GtkDialogOf(wxDialog* dialog)
{
    if (GtkWidget* box = dialog->GetHandle(); box && GTK_IS_DIALOG(box))
        return GTK_DIALOG(box);
    return InnermostGtkOwnDialog();
}

// A dialog GTK runs itself inside the wx dialog whose loop runs (the file
// chooser's question before it replaces a file): its chain of parents leads
// to the dialog's window.
GtkDialog* GtkDialogInside(wxDialog* dialog)
{
    GtkDialog* inner = InnermostGtkOwnDialog();
    GtkWindow* window = inner ? GTK_WINDOW(inner) : nullptr;
    for (int depth = 0; window && depth < 16; ++depth, window = gtk_window_get_transient_for(window))
        if (GTK_WIDGET(window) == dialog->GetHandle())
            return inner;
    return nullptr;
}

// Ends a dialog GTK runs: a notice as its OK; for a forced close anything
// else as not answered (nothing saved, nothing replaced); for a quit a
// question stays for the user.
void EndGtkDialog(GtkDialog* box, bool notice, ECloseKind kind)
{
    if (notice)
        gtk_dialog_response(box, GTK_RESPONSE_OK);
    else if (kind == ECloseKind::Forced)
        gtk_dialog_response(box, GTK_RESPONSE_CANCEL);
}

// Ends the innermost dialog, the last one opened; the next try ends the
// next, once the innermost's ShowModal has returned. Ending an outer dialog
// while an inner one runs would stop the inner loop instead, and leave the
// outer loop running with its window hidden. wx's dialogs end as Cancel, a
// native notice as its OK. For a quit, a native question stays until it is
// answered and the dialogs outside it wait; so do the close's own questions.
// A forced close ends everything, GTK's own dialogs too, a question then
// counting as not answered (Cancel: nothing saved, nothing replaced).
void EndModalDialogs(ECloseKind kind)
{
    AddModalDialogsShown();
    const std::vector<wxDialog*> open = CModalDialogWatch::Get().Open();
    if (open.empty() || (g_closeQuestions > 0 && kind != ECloseKind::Forced))
        return;
    wxDialog* innermost = open.back();
    if (innermost->IsModal())
    {
        // GTK's own question inside it goes first: ending the dialog around
        // it would leave the question's loop running.
        if (GtkDialog* inside = GtkDialogInside(innermost))
            EndGtkDialog(inside, false, kind);
        else
            innermost->EndModal(wxID_CANCEL);
        return;
    }
    if (GtkDialog* box = GtkDialogOf(innermost))
        EndGtkDialog(box, IsNotice(innermost), kind);
}

// What a close waits for, for the message of one that stops waiting.
wxString WhatHoldsTheClose()
{
    wxString held;
    for (wxDialog* dialog : CModalDialogWatch::Get().Open())
    {
        wxString title = dialog->GetTitle();
        if (title.empty())
            if (GtkDialog* box = GtkDialogOf(dialog))
                if (const char* gtkTitle = gtk_window_get_title(GTK_WINDOW(box)))
                    title = wxString::FromUTF8(gtkTitle);
        held += wxString::Format("%sthe dialog \"%s\"", held.empty() ? "" : ", ", title);
    }
    if (IsMenuOpen())
        held += wxString(held.empty() ? "" : ", ") + "a menu";
    if (CEventPump::IsRunning())
        held += wxString(held.empty() ? "" : ", ") + "running work";
    if (held.empty())
        held = "a loop that has not returned";
    return held;
}

// Some loop runs inside the program's own: a dialog's (its ShowModal has
// not returned yet, even when the dialog is no longer modal), one GTK runs
// itself, a pop-up menu's or a pump's. GLib counts the dispatches on the
// stack: the program's loop is the first, and without one (tests run loops
// of their own) the watch and the first loop tell.
bool InsideADialogsLoop()
{
    if (!CModalDialogWatch::Get().Open().empty() || g_main_depth() > 1)
        return true;
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    return main && wxEventLoopBase::GetActive() != main;
}

// How long a forced end may take before the watchdog ends the program: the
// desktop would soon kill a program that does not end. A loop that does not
// even run the watchdog gets a little longer, then the program ends from
// another thread.
constexpr guint kForcedEndBoundMilliseconds = 15000;
constexpr auto kStuckLoopGrace = std::chrono::seconds(3);
std::function<void()> g_saveFirst;
std::function<void()> g_lastResort;
bool g_forcedEndBegun = false;

[[noreturn]] void EndAsLastResort()
{
    std::fputs("melvora: the program ends at once\n", stderr);
    fflush(stderr);
    g_lastResort();
    std::_Exit(0);
}

gboolean OnForcedEndBound(gpointer)
{
    std::fprintf(stderr, "melvora: the session's end waited %u s for %s; the program ends without waiting further\n",
                 kForcedEndBoundMilliseconds / 1000, WhatHoldsTheClose().utf8_str().data());
    fflush(stderr);
    EndAsLastResort();
}

// Only a program that said what comes before its end is ended this way; what
// its close saves is written before anything can hold it.
void BeginForcedEnd()
{
    if (!g_lastResort || std::exchange(g_forcedEndBegun, true))
        return;
    if (g_saveFirst)
        g_saveFirst();
    g_timeout_add_full(G_PRIORITY_HIGH, kForcedEndBoundMilliseconds, OnForcedEndBound, nullptr, nullptr);
    std::thread(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(kForcedEndBoundMilliseconds) + kStuckLoopGrace);
            static const char message[] = "melvora: the program's loop did not end it; it ends at once\n";
            [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
            std::_Exit(0);
        })
        .detach();
}

// Tries the close now and then, from whatever loop runs, until it has run:
// each try ends what is open, and the close runs once every loop it ended
// has returned.
class CCloseWaiter : public wxTimer
{
public:
    CCloseWaiter(std::function<bool()> close, ECloseKind kind) : m_close(std::move(close)), m_kind(kind) {}

    // True when the close has run or was refused.
    bool TryClose()
    {
        const bool endedAMenu = EndOpenMenus();
        EndModalDialogs(m_kind);
        const bool inALoop = endedAMenu || InsideADialogsLoop();
        // Work that lets events through still uses what the close deletes:
        // it is asked to stop early once the dialogs it may run in are gone;
        // the session's end, which cannot wait, stops it at once.
        if (m_kind == ECloseKind::Forced)
            CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd);
        else if (!inALoop)
            CEventPump::StopRunningEarly();
        if (inALoop || CEventPump::IsRunning())
            return false;
        // The user refused a close that asked meanwhile: the same question
        // would only come again.
        const bool refused = m_kind == ECloseKind::Quit && g_refusedCloses != m_refusedBefore;
        if (!refused && !m_close())
            return false;
        g_closeWaiting = false;
        return true;
    }

    void Notify() override
    {
        if (!TryClose())
            return;
        Stop();
        // Deleted after its Notify has returned, or with the program's
        // pending events when it ends first.
        wxTheApp->CallAfter([self = std::shared_ptr<CCloseWaiter>(this)] {});
    }

private:
    std::function<bool()> m_close;
    ECloseKind m_kind;
    unsigned m_refusedBefore = g_refusedCloses;
};

constexpr int kCloseRetryMilliseconds = 50;

// Asks the first waiting question, unless a dialog is open: questions come
// one after another, never one over the other.
void AskNextQuestion()
{
    if (g_closeWaiting)
        g_questions.clear();
    while (!g_questions.empty() && !IsModalDialogOpen())
    {
        SQuestion question = std::move(g_questions.front());
        g_questions.pop_front();
        wxWindow* parent = question.main.get();
        // A dialog over a window that goes would go with it, from under the
        // ShowModal that still runs.
        if (question.hadMain && IsWindowGoing(parent))
            continue;
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(parent); frame && frame->IsShown())
        {
            // Asked over the main window once it stands where it stays, the
            // window manager's moves and ours done (for a while at most): a
            // dialog is centred on where the window stands when it is made.
            if (!StandsInItsPlace(frame) && WaitForPlacement(question))
                return;
            frame->Raise();
        }
        question.ask(parent);
        if (g_closeWaiting)
            g_questions.clear();
    }
}
} // namespace

void WatchModalDialogs()
{
    CModalDialogWatch::Get();
}

bool IsModalDialogOpen()
{
    AddModalDialogsShown();
    return !CModalDialogWatch::Get().Open().empty();
}

void CloseAfterModalDialogs(std::function<bool()> close, ECloseKind kind)
{
    if (kind == ECloseKind::Forced)
        BeginForcedEnd();
    g_closeWaiting = true;
    auto waiter = std::make_unique<CCloseWaiter>(std::move(close), kind);
    if (waiter->TryClose() || !wxTheApp)
        return;
    waiter.release()->Start(kCloseRetryMilliseconds);
}

bool IsQuestionOpen()
{
    const std::vector<wxDialog*> open = CModalDialogWatch::Get().Open();
    return std::any_of(open.begin(), open.end(),
                       [](wxDialog* dialog)
                       { return dynamic_cast<wxMessageDialogBase*>(dialog) && !IsNotice(dialog); });
}

void AfterQuestions(std::function<void()> then)
{
    if (!IsQuestionOpen() || !wxTheApp)
    {
        then();
        return;
    }
    g_afterQuestions.push_back(std::move(then));
}

bool IsCloseWaiting()
{
    return g_closeWaiting;
}

void SetForcedEnd(std::function<void()> saveFirst, std::function<void()> beforeTheEnd)
{
    g_saveFirst = std::move(saveFirst);
    g_lastResort = std::move(beforeTheEnd);
}


CCloseQuestions::CCloseQuestions()
{
    ++g_closeQuestions;
}

CCloseQuestions::~CCloseQuestions()
{
    --g_closeQuestions;
}

void CCloseQuestions::Refuse()
{
    ++g_refusedCloses;
}

void AskOverMainWindow(wxWindow* main, std::function<void(wxWindow* parent)> ask)
{
    WatchModalDialogs();
    if (!wxTheApp)
    {
        ask(main);
        return;
    }
    g_questions.push_back({main != nullptr, main, std::move(ask)});
    wxTheApp->CallAfter([] { AskNextQuestion(); });
}

void RaiseWhenShown(wxDialog& dialog)
{
    dialog.Bind(wxEVT_SHOW,
                [&dialog](wxShowEvent& event)
                {
                    event.Skip();
                    if (!event.IsShown())
                        return;
                    dialog.Raise();
                    dialog.SetFocus();
                });
}

bool IsWindowGoing(wxWindow* window)
{
    return !window || window->IsBeingDeleted() || wxPendingDelete.Member(window);
}
