#include "WaitingEvents.h"

#include <wx/app.h>
#include <wx/evtloop.h>

void HandleWaitingEvents()
{
    if (!wxTheApp)
        return;
    // The yield takes the native events, the posted ones and one idle pass.
    // One within a yield would hand on input that the outer one holds back.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
        wxTheApp->ProcessPendingEvents();
}
