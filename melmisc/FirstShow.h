#pragma once

// A top-level window shown for the first time under a window manager.

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Lays the window out at the size it is going to have before its first show.
// wxGTK otherwise creates it as a window of 2x1 pixels while it waits for the
// window manager's frame sizes: the manager places that speck (in the middle
// of the screen), keeps the place when it grows, and GTK lays the menu bar,
// toolbars and notebooks out at that size first, with criticals on stderr.
// Call it right before the first Show (Show overrides, ShowModal included);
// later calls do nothing.
void PrepareFirstShow(wxTopLevelWindow* window);

// Whether the window manager has put the shown window on the screen: until
// then its place is not known, and a dialog centred on it lands elsewhere.
bool IsPlacedOnScreen(wxTopLevelWindow* window);

// Whether the window stands where it stays: placed on the screen, and the
// display shows its frame, decorations included, where and as large as wx
// has put it. Until then the window manager still has a move or resize of
// ours to carry out (the stored place, the size kept once the decorations
// are known), or wx has not yet heard where the manager put it.
bool StandsWhereItStays(wxTopLevelWindow* window);

// The window's frame, decorations included, where the display shows it now
// (wx's own idea of a top-level window's place can lag behind the window
// manager's moves); wx's idea while the window is not on the screen.
wxRect GetFrameOnScreen(wxTopLevelWindow* window);

// Moves the window's frame, decorations included, so that its top left
// corner stands at corner, wherever wx believes the window to be.
void MoveFrameTo(wxTopLevelWindow* window, const wxPoint& corner);

// Centres the dialog on its parent's frame as the display shows it now, kept
// on the parent's screen.
void CentreOnParentFrame(wxTopLevelWindow* dialog);
