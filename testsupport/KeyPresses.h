#pragma once

// Keys pressed on a window as GTK delivers them from the keyboard: to its
// top-level window first, which hands them on to its focused widget (with
// wx's shortcut and character handling on the way), whatever window of the
// display holds the X input focus.

#include <wx/string.h>

class wxWindow;

// A key with Ctrl, Shift or Alt held (wxMOD_* bits), by its key code
// ('A' for the A key, WXK_RETURN, ...).
void PressKey(wxWindow* window, int keyCode, int modifiers = 0);
// Each character of the text as a key press.
void TypeText(wxWindow* window, const wxString& text);
