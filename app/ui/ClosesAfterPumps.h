#pragma once

// While it lives, a close of a frame (the window manager's close button,
// Datei > Beenden, a quit from outside) that arrives while some work lets
// events through (CEventPump) is held back: the work's document, view or
// window would go from under it. The running work is asked to stop early
// where it can, and the frame is closed again once the last pump has ended.
// A forced close (one that cannot be refused) is not held. The program
// keeps one for its run.

#include <wx/eventfilter.h>

class CClosesAfterPumps : public wxEventFilter
{
public:
    CClosesAfterPumps();
    ~CClosesAfterPumps() override;
    CClosesAfterPumps(const CClosesAfterPumps&) = delete;
    CClosesAfterPumps& operator=(const CClosesAfterPumps&) = delete;

    int FilterEvent(wxEvent& event) override;
};
