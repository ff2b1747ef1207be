#pragma once

// Painting a window at once, in the middle of work that does not return to
// the program's loop first.

class wxWindow;

// Paints what is due in the window now, as wxWindow::Update does, once GTK
// has laid out the window's top-level window: a widget shown or added since
// its last layout (a notebook's new tab, an editor built during a fill) has
// no place yet, and painting it unplaced draws it at a negative size, with
// GTK's warnings on stderr. GTK itself lays out before each paint of its
// own; an Update paints without that.
void PaintNow(wxWindow* window);
