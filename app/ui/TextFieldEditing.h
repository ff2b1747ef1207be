#pragma once

// The program's text fields edit as a text field does, whatever the windows
// around them do with keys and lengths:
// - the editing keys (select all, copy, cut, paste, undo, delete, the caret
//   and selection keys) act on the focused field even where a window's
//   shortcut names the same key (the main window's Ctrl+A selects all
//   tracks, the catalog window's Del deletes the CD); every other shortcut
//   still works from a field;
// - a paste longer than a field's room inserts what fits and rings the bell,
//   where GTK would remove the selection it replaces and then refuse the
//   whole text;
// - a text set into an empty field shows whole even where it is longer than
//   the field's limit (a stored value GTK would otherwise show empty).
// Bound to the application, which has key and paste events last: what a
// field or window does with them itself comes first.

class wxClipboardTextEvent;
class wxEvtHandler;
class wxKeyEvent;

class CTextFieldEditing
{
public:
    explicit CTextFieldEditing(wxEvtHandler& application);
    ~CTextFieldEditing();
    CTextFieldEditing(const CTextFieldEditing&) = delete;
    CTextFieldEditing& operator=(const CTextFieldEditing&) = delete;

    // Whether the key, with these modifiers (wxMOD_*), edits a text field.
    static bool IsEditingKey(int keyCode, int modifiers);

private:
    void OnCharHook(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);

    wxEvtHandler& m_application;
    unsigned long m_wholeTextHook = 0;
};
