#pragma once

// While it lives, a close of a frame (the window manager's close button,
// Datei > Beenden, a quit from outside) that arrives while some work lets
// events through (CEventPump) is held back: the work's document, view or
// window would go from under it; so would a pop-up menu's window. The running work is asked to stop early
// where it can, and the frame is closed again once the last pump has ended
// and the modal dialogs the work ran in have ended too. A frame waits with
// one close at most, and a close of a frame that is on its way out (its
// close has run) does nothing. A forced close of the main window (one that
// cannot be refused, the session's end) waits the same way for the work and
// for every modal dialog, which it ends, and runs at once when nothing runs. The program
// keeps one for its run.

#include <wx/eventfilter.h>

#include <memory>

class wxFrame;

class CClosesAfterPumps : public wxEventFilter
{
public:
    CClosesAfterPumps();
    ~CClosesAfterPumps() override;
    CClosesAfterPumps(const CClosesAfterPumps&) = delete;
    CClosesAfterPumps& operator=(const CClosesAfterPumps&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    void HoldBack(wxFrame* frame);
    void Force(wxFrame* frame);

    // The frames whose close waits; shared with the waiting closes, which
    // may run after this filter has gone.
    struct SHeld;
    std::shared_ptr<SHeld> m_held;
};
