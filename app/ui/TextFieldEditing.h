#pragma once

// The program's text fields edit as a text field does, whatever the windows
// around them do with keys and lengths:
// - the editing keys (select all, copy, cut, paste, undo, delete, the caret
//   and selection keys) act on the focused field even where a window's
//   shortcut names the same key (the main window's Ctrl+A selects all
//   tracks, the catalog window's Del deletes the CD); every other shortcut
//   still works from a field;
// - what the user types, pastes (Ctrl+V, the middle button), drops or
//   commits through an input method keeps to a single-line field's limit:
//   what fits goes in, cut where the caret can stand, and the bell rings,
//   where GTK would remove the selection it replaces and then refuse the
//   whole text; a line break goes in as a space;
// - a text the program sets (ChangeValue, SetValue) shows whole even where
//   it is longer than the field's limit (a stored value GTK would otherwise
//   show empty); the limit holds again for the user's next edit and for the
//   next text set.
// The keys are bound to the application, which has key events last: what a
// field or window does with them itself comes first.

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

    wxEvtHandler& m_application;
    unsigned long m_insertHook = 0;
};
