#pragma once

// GTK's spin buttons (wxSpinCtrl, wxSpinButton) fail a check of their own,
// "gtk_box_gadget_distribute: assertion 'size >= 0' failed", whenever they
// are laid out narrower than their entry and buttons need. A sizer does
// that to a control that stretches when its window is smaller than its
// content: a window's first layout at a few pixels, a narrow pane, a page
// laid out before its notebook has its size.

// From now on every spin button of the process gets at least its minimum
// size from GTK; a window too small for it clips it, as it clips any other
// control. Call it once GTK is up, before the first window shows.
void KeepSpinButtonsAtTheirMinimumSize();
