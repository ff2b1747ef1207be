/*
 * A read-only text field that catches key presses through a char hook and turns them into a flags
 * and key pair, shown by name through CShortcutTable::KeyName. KeyOfEvent decides which presses
 * count; OnCharHook applies it, empties the field on Backspace or Delete, and passes other keys
 * on. A key of 0 means the field holds no combination.
 */
#include "shell/customize/HotKeyCtrl.h"

#include "shell/customize/ShortcutTable.h"

#include <wx/accel.h>

CHotKeyCtrl::CHotKeyCtrl(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY)
{
    // The hook comes first, before the dialog could take Escape or a
    // shortcut of the window acts.
    Bind(wxEVT_CHAR_HOOK, &CHotKeyCtrl::OnCharHook, this);
}

void CHotKeyCtrl::SetKey(int flags, int key)
{
    // Without a key the flags are forced to 0 as well, so HasKey is false and the field is empty.
    m_flags = key ? flags : 0;
    m_key = key;
    ChangeValue(key ? CShortcutTable::KeyName(m_flags, m_key) : wxString());
}

bool CHotKeyCtrl::KeyOfEvent(int keyCode, bool ctrl, bool alt, bool shift, int& flags, int& key)
{
    switch (keyCode)
    {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
    case WXK_NONE:
        return false;
    default:
        break;
    }
    // Tab, Enter and Escape without Ctrl or Alt go to the dialog, even with Shift, so Shift+Tab
    // still moves back; with Ctrl or Alt they are taken as keys.
    if (!ctrl && !alt && (keyCode == WXK_TAB || keyCode == WXK_RETURN || keyCode == WXK_ESCAPE))
        return false;
    flags = (ctrl ? wxACCEL_CTRL : 0) | (alt ? wxACCEL_ALT : 0) | (shift ? wxACCEL_SHIFT : 0);
    // Lowercase letters become uppercase, so 'f' (102) and 'F' (70) give the same key.
    key = keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode;
    return true;
}

void CHotKeyCtrl::OnCharHook(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Backspace or Delete alone empty the field; with a modifier they are taken like any other
    // key.
    if (!event.HasAnyModifiers() && (code == WXK_BACK || code == WXK_DELETE))
    {
        ClearKey();
        return;
    }
    int flags = 0;
    int key = 0;
    if (KeyOfEvent(code, event.ControlDown(), event.AltDown(), event.ShiftDown(), flags, key))
    {
        SetKey(flags, key);
        return;
    }
    // A modifier pressed alone is swallowed so it does not reach the dialog; other refused keys,
    // such as Tab, Enter and Escape, are skipped on for normal handling.
    const bool modifierAlone = code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT;
    if (!modifierAlone)
        event.Skip();
}
