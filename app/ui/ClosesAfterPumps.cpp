#include "ui/ClosesAfterPumps.h"

#include "EventPump.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/weakref.h>

CClosesAfterPumps::CClosesAfterPumps()
{
    wxEvtHandler::AddFilter(this);
}

CClosesAfterPumps::~CClosesAfterPumps()
{
    wxEvtHandler::RemoveFilter(this);
}

int CClosesAfterPumps::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CLOSE_WINDOW || !CEventPump::IsRunning())
        return Event_Skip;
    auto& close = static_cast<wxCloseEvent&>(event);
    auto* frame = dynamic_cast<wxFrame*>(event.GetEventObject());
    if (!frame || !close.CanVeto())
        return Event_Skip;
    close.Veto();
    CEventPump::AfterPumps(
        [frame = wxWeakRef<wxFrame>(frame)]
        {
            if (frame && !frame->IsBeingDeleted())
                frame->Close();
        });
    return Event_Processed;
}
