#pragma once
// Return in a dialog's field presses its OK button, as on every desktop: a
// dialog that names no default button of its own gets its affirmative one
// (OK) as the default when it is shown modally.

// Starts doing so for every modal dialog; the program calls it before its
// first dialog can show.
void MakeOkTheDefaultButton();
