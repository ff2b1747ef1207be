#pragma once

// Lets the events that wait through (input, paint, timers, posted calls)
// and returns at once: what long work on the GUI thread calls between its
// steps, inside a CEventPump. A close that comes in meanwhile waits for the
// pump (CEventPump::AfterPumps), so nothing here ends the work early.
//
// wx's Dispatch() is no sign of a quit here: on GTK it says whether the
// innermost GTK loop still runs, and every nested loop that ends (a modal
// dialog's, the file chooser's) marks the loop around it as ended, until
// control is back in that loop. Work started right after a dialog saw that
// as a quit.
// GUI thread only. Called inside another such call (work started by a
// command that came through the first) it lets everything through as well;
// inside a yield that holds some kinds of events back it takes only the
// posted ones.
void HandleWaitingEvents();
