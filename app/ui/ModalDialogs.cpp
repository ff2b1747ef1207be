#include "ui/ModalDialogs.h"

#include "EventPump.h"
#include "FirstShow.h"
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

#include <algorithm>
#include <deque>
#include <memory>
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
// GTK's and which wx's list of windows does not show as modal).
class CModalDialogWatch : public wxModalDialogHook
{
public:
    static CModalDialogWatch& Get()
    {
        static CModalDialogWatch watch;
        return watch;
    }

    // Weak: a dialog whose ShowModal was answered by a later hook (the
    // tests' answers) leaves no Exit, only its end.
    void Add(wxDialog* dialog)
    {
        Prune();
        if (std::none_of(m_open.begin(), m_open.end(), [dialog](const auto& open) { return open.get() == dialog; }))
            m_open.emplace_back(dialog);
    }

    std::vector<wxDialog*> Open()
    {
        Prune();
        std::vector<wxDialog*> open;
        for (const wxWeakRef<wxDialog>& dialog : m_open)
            open.push_back(dialog.get());
        return open;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_open.emplace_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        auto last =
            std::find_if(m_open.rbegin(), m_open.rend(), [dialog](const auto& open) { return open.get() == dialog; });
        if (last != m_open.rend())
            m_open.erase(std::next(last).base());
        // The questions waiting for this one come now, one after another.
        Prune();
        if (m_open.empty() && !g_questions.empty() && wxTheApp)
            wxTheApp->CallAfter([] { AskNextQuestion(); });
    }

private:
    CModalDialogWatch() { Register(); }

    void Prune()
    {
        m_open.erase(std::remove_if(m_open.begin(), m_open.end(), [](const auto& open) { return !open; }),
                     m_open.end());
    }

    std::vector<wxWeakRef<wxDialog>> m_open;
};

// A close is waiting for the modal dialogs to end.
bool g_closeWaiting = false;

// wx's dialogs that are modal now but began before the watch did.
void AddModalDialogsShown()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            CModalDialogWatch::Get().Add(dialog);
    }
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

// Ends the innermost dialog, the last one opened, when it is one of wx's or
// a native notice; the next try ends the next, once the innermost's
// ShowModal has returned. Ending an outer dialog while an inner one runs
// would stop the inner loop instead, and leave the outer loop running with
// its window hidden. A native question stays until it is answered, and the
// dialogs outside it wait; so do a close's own questions unless forced.
void EndModalDialogs(ECloseKind kind)
{
    AddModalDialogsShown();
    const std::vector<wxDialog*> open = CModalDialogWatch::Get().Open();
    if (open.empty() || (g_closeQuestions > 0 && kind != ECloseKind::Forced))
        return;
    wxDialog* innermost = open.back();
    if (innermost->IsModal())
        innermost->EndModal(wxID_CANCEL);
    else if (GtkWidget* box = innermost->GetHandle(); box && GTK_IS_DIALOG(box) && IsNotice(innermost))
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
}

// Some dialog's loop runs: its ShowModal has not returned yet, even when the
// dialog is no longer modal. The program's own loop is the one active when
// all have returned; without one (tests run loops of their own) the watch
// alone tells.
bool InsideADialogsLoop()
{
    if (!CModalDialogWatch::Get().Open().empty())
        return true;
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    return main && wxEventLoopBase::GetActive() != main;
}

// Tries the close now and then, from whatever loop runs, until it has run.
class CCloseWaiter : public wxTimer
{
public:
    CCloseWaiter(std::function<bool()> close, ECloseKind kind) : m_close(std::move(close)), m_kind(kind) {}

    // True when the close has run or was refused.
    bool TryClose()
    {
        EndModalDialogs(m_kind);
        if (InsideADialogsLoop())
            return false;
        // Work that lets events through still uses what the close deletes.
        if (CEventPump::IsRunning())
        {
            CEventPump::StopRunningEarly();
            return false;
        }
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
    g_closeWaiting = true;
    auto waiter = std::make_unique<CCloseWaiter>(std::move(close), kind);
    if (waiter->TryClose() || !wxTheApp)
        return;
    waiter.release()->Start(kCloseRetryMilliseconds);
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
