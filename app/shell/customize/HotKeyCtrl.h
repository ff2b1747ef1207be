#pragma once

// A field that takes a key combination as it is pressed and shows its name
// ("Strg+Umsch+F"). Tab moves on and Backspace empties it; a key pressed
// here does not act as a shortcut or a dialog key.

#include <wx/textctrl.h>

class CHotKeyCtrl : public wxTextCtrl
{
public:
    CHotKeyCtrl(wxWindow* parent, wxWindowID id);

    bool HasKey() const { return m_key != 0; }
    int GetKeyFlags() const { return m_flags; }
    int GetKey() const { return m_key; }
    void SetKey(int flags, int key);
    void ClearKey() { SetKey(0, 0); }

    // The key a key event gives the field: false for keys it leaves to the
    // dialog (Tab, Enter and Escape alone) or ignores (a modifier alone).
    static bool KeyOfEvent(int keyCode, bool ctrl, bool alt, bool shift, int& flags, int& key);

private:
    void OnCharHook(wxKeyEvent& event);

    int m_flags = 0;
    int m_key = 0;
};
