#include "ui/ClosesAfterPumps.h"

#include "EventPump.h"
#include "ui/ModalDialogs.h"
#include "ui/OpenMenus.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

struct CClosesAfterPumps::SHeld
{
    std::vector<wxWeakRef<wxFrame>> frames;
    // A held-back forced close is on its way to its frame now.
    bool forcing = false;

    bool Has(const wxFrame* frame) const
    {
        return std::any_of(frames.begin(), frames.end(), [frame](const auto& held) { return held.get() == frame; });
    }
    // Forgets the frame and the frames that have gone.
    void Forget(const wxFrame* frame)
    {
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [frame](const auto& held) { return !held || held.get() == frame; }),
                     frames.end());
    }
};

CClosesAfterPumps::CClosesAfterPumps() : m_held(std::make_shared<SHeld>())
{
    wxEvtHandler::AddFilter(this);
}

CClosesAfterPumps::~CClosesAfterPumps()
{
    wxEvtHandler::RemoveFilter(this);
}

int CClosesAfterPumps::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CLOSE_WINDOW)
        return Event_Skip;
    auto* frame = dynamic_cast<wxFrame*>(event.GetEventObject());
    if (!frame)
        return Event_Skip;
    auto& close = static_cast<wxCloseEvent&>(event);
    // A frame whose close has run is on its way out already: a second close
    // (another click, a quit beside the user's close) would run its close
    // handler over again, on a window that is about to go.
    if (IsWindowGoing(frame))
    {
        if (close.CanVeto())
            close.Veto();
        return Event_Processed;
    }
    if (!close.CanVeto())
    {
        // Only the main window's forced close comes from outside (the
        // session's end); the program closes its other windows by force on
        // purpose, also from inside dialogs.
        if (m_held->forcing || !wxTheApp || frame != wxTheApp->GetTopWindow())
            return Event_Skip;
        Force(frame);
        return Event_Processed;
    }
    // A pop-up menu's loop, like work's, runs on the stack of the window
    // the close would delete: the menu goes first, then the close runs.
    if (!CEventPump::IsRunning() && !IsPopupMenuOpen())
        return Event_Skip;
    close.Veto();
    HoldBack(frame);
    return Event_Processed;
}

void CClosesAfterPumps::HoldBack(wxFrame* frame)
{
    // One close a frame: more of them while it waits add nothing.
    m_held->Forget(nullptr);
    if (m_held->Has(frame))
        return;
    m_held->frames.emplace_back(frame);
    CEventPump::AfterPumps(
        [held = m_held, weak = wxWeakRef<wxFrame>(frame)]
        {
            held->Forget(weak.get());
            // The work may have run inside a dialog (an import's question
            // inside its wizard): the dialogs end first, as for a quit.
            CloseAfterModalDialogs(
                [weak]
                {
                    if (!IsWindowGoing(weak.get()))
                        weak->Close();
                    return true;
                });
        });
}

void CClosesAfterPumps::Force(wxFrame* frame)
{
    // A forced close (the session's end) cannot be refused, but deleting
    // the frame from inside a dialog it parents or work that uses it would
    // delete them from under their loops: they end first, as for a quit, and
    // the close runs at once where nothing runs.
    CEventPump::AfterPumps(
        [held = m_held, weak = wxWeakRef<wxFrame>(frame)]
        {
            CloseAfterModalDialogs(
                [held, weak]
                {
                    if (!IsWindowGoing(weak.get()))
                    {
                        held->forcing = true;
                        weak->Close(true);
                        held->forcing = false;
                    }
                    return true;
                },
                ECloseKind::Forced);
        });
}
