#include "WaitingEvents.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace
{
// A yield of ours, which takes every kind of event; a yield that holds some
// kinds back (the clipboard's wait) is left to take only its own.
bool TakesEverything(const wxEventLoopBase& loop)
{
    for (wxEventCategory category : {wxEVT_CATEGORY_UI, wxEVT_CATEGORY_USER_INPUT, wxEVT_CATEGORY_SOCKET,
                                     wxEVT_CATEGORY_TIMER, wxEVT_CATEGORY_THREAD, wxEVT_CATEGORY_CLIPBOARD})
    {
        if (!loop.IsEventAllowedInsideYield(category))
            return false;
    }
    return true;
}
} // namespace

void HandleWaitingEvents()
{
    if (!wxTheApp)
        return;
    // The yield takes the native events, the posted ones and one idle pass.
    // Work started from inside such a yield (a command that came through the
    // catalog's fill) yields again, or it would neither paint nor take its
    // Cancel until the outer work ends.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && (!loop->IsYielding() || TakesEverything(*loop)))
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
        wxTheApp->ProcessPendingEvents();
}
