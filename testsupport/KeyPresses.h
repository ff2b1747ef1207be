#pragma once

// Keys pressed on a window as GTK delivers them from the keyboard: to its
// top-level window first, which hands them on to its focused widget (with
// wx's shortcut and character handling on the way), whatever window of the
// display holds the X input focus.

#include "PollingAnswer.h"

#include <wx/string.h>

class wxWindow;

// A key with Ctrl, Shift or Alt held (wxMOD_* bits), by its key code
// ('A' for the A key, WXK_RETURN, ...).
void PressKey(wxWindow* window, int keyCode, int modifiers = 0);
// Each character of the text as a key press.
void TypeText(wxWindow* window, const wxString& text);

// Presses a key in the next message box GTK shows, as a hand at the keyboard
// does: once the box stands mapped with its focus set, whichever button that
// is. A box that does not come within half a minute is left alone.
class CKeyAtMessageBox : public CPollingAnswer
{
public:
    explicit CKeyAtMessageBox(int keyCode);

    // The text of the box the key was pressed in; empty when none came.
    const wxString& GetMessage() const { return m_strMessage; }

private:
    bool Answer() override;

    int m_nKeyCode;
    wxString m_strMessage;
};
