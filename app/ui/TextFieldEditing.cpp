#include "ui/TextFieldEditing.h"

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
// wx looks the key up in the accelerator tables of the window and its
// parents up to its top-level window, before the window itself sees it.
bool IsTakenByShortcut(wxWindow& window, const wxKeyEvent& event)
{
    for (wxWindow* w = &window; w; w = w->GetParent())
    {
        const wxAcceleratorTable* table = w->GetAcceleratorTable();
        if (table && table->IsOk() && table->GetCommand(event) != -1)
            return true;
        if (w->IsTopNavigationDomain(wxWindow::Navigation_Accel))
            break;
    }
    return false;
}

// The GTK text field of the window that has the keyboard focus, if any.
GtkWidget* FocusedTextField(wxWindow& window)
{
    GtkWidget* handle = window.GetHandle();
    GtkWidget* top = handle ? gtk_widget_get_toplevel(handle) : nullptr;
    GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    if (!focus || !(GTK_IS_ENTRY(focus) || GTK_IS_TEXT_VIEW(focus)))
        return nullptr;
    return focus == handle || gtk_widget_is_ancestor(focus, handle) ? focus : nullptr;
}

// Hands the key being pressed (GDK's key value) to the field's own key
// handling, past the window's shortcuts; true when the field took it.
bool RunInField(GtkWidget* field, unsigned keyValue)
{
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    bool taken = false;
    if (event->type == GDK_KEY_PRESS && event->key.keyval == keyValue)
    {
        auto* fieldClass = GTK_WIDGET_GET_CLASS(field);
        taken = fieldClass->key_press_event && fieldClass->key_press_event(field, &event->key);
    }
    gdk_event_free(event);
    return taken;
}

// How many characters the window's single-line field takes; 0 for no limit.
int MaxLengthOf(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    // A combo box holds its field.
    if (widget && GTK_IS_COMBO_BOX(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return widget && GTK_IS_ENTRY(widget) ? gtk_entry_get_max_length(GTK_ENTRY(widget)) : 0;
}

// GTK, through wx, refuses a text longer than a field's limit whole, after
// the old text is gone: a stored value longer than its field's room (written
// by another program or through SQL) would show, and be stored back, empty.
// A field being filled from empty takes it whole; its limit grows to it.
gboolean KeepWholeTextSetIntoEmptyField(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 3)
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!object || !GTK_IS_ENTRY(object))
        return TRUE;
    GtkEntry* entry = GTK_ENTRY(object);
    const gint limit = gtk_entry_get_max_length(entry);
    const gchar* text = g_value_get_string(&values[1]);
    if (limit <= 0 || !text || gtk_entry_get_text_length(entry) != 0)
        return TRUE;
    const glong length = g_utf8_strlen(text, g_value_get_int(&values[2]));
    if (length > limit)
        gtk_entry_set_max_length(entry, static_cast<gint>(length));
    return TRUE; // stays installed
}

gulong InstallWholeTextHook()
{
    // The interface's signals exist once its default vtable does.
    gpointer editable = g_type_default_interface_ref(GTK_TYPE_EDITABLE);
    const guint signal = g_signal_lookup("insert-text", GTK_TYPE_EDITABLE);
    g_type_default_interface_unref(editable);
    return signal ? g_signal_add_emission_hook(signal, 0, KeepWholeTextSetIntoEmptyField, nullptr, nullptr) : 0;
}

bool ReadClipboardText(wxString& text)
{
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    text = data.GetText();
    return true;
}
} // namespace

CTextFieldEditing::CTextFieldEditing(wxEvtHandler& application) : m_application(application)
{
    m_application.Bind(wxEVT_CHAR_HOOK, &CTextFieldEditing::OnCharHook, this);
    m_application.Bind(wxEVT_TEXT_PASTE, &CTextFieldEditing::OnPaste, this);
    m_wholeTextHook = InstallWholeTextHook();
}

CTextFieldEditing::~CTextFieldEditing()
{
    m_application.Unbind(wxEVT_CHAR_HOOK, &CTextFieldEditing::OnCharHook, this);
    m_application.Unbind(wxEVT_TEXT_PASTE, &CTextFieldEditing::OnPaste, this);
    if (m_wholeTextHook)
        g_signal_remove_emission_hook(g_signal_lookup("insert-text", GTK_TYPE_EDITABLE), m_wholeTextHook);
}

bool CTextFieldEditing::IsEditingKey(int keyCode, int modifiers)
{
    if (modifiers & ~(wxMOD_CONTROL | wxMOD_SHIFT))
        return false;
    switch (keyCode)
    {
    case 'A':
    case 'C':
    case 'X':
    case 'V':
    case 'Z':
        return modifiers == wxMOD_CONTROL;
    case WXK_INSERT: // Ctrl+Ins copies, Shift+Ins pastes
    case WXK_NUMPAD_INSERT:
        return modifiers == wxMOD_CONTROL || modifiers == wxMOD_SHIFT;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    case WXK_BACK:
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
    case WXK_END:
    case WXK_NUMPAD_END:
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return true;
    default:
        return false;
    }
}

// Only keys a shortcut would take are handed over here: every other key
// reaches the field, and its own handlers, the usual way.
void CTextFieldEditing::OnCharHook(wxKeyEvent& event)
{
    event.Skip();
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!window || !IsEditingKey(event.GetKeyCode(), event.GetModifiers()) || !IsTakenByShortcut(*window, event))
        return;
    GtkWidget* field = FocusedTextField(*window);
    // A key the field has no use for (Ctrl+Z in a field without undo, Up in
    // a single line) goes on to the shortcut.
    if (field && RunInField(field, event.GetRawKeyCode()))
        event.Skip(false);
}

void CTextFieldEditing::OnPaste(wxClipboardTextEvent& event)
{
    event.Skip();
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    auto* field = dynamic_cast<wxTextEntry*>(window);
    const int limit = window ? MaxLengthOf(*window) : 0;
    if (!field || limit <= 0 || !field->IsEditable())
        return;
    wxString text;
    if (!ReadClipboardText(text))
        return;
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    const long kept = field->GetLastPosition() - (to - from);
    const size_t room = limit > kept ? static_cast<size_t>(limit - kept) : 0;
    if (text.length() <= room)
        return; // the field pastes it itself
    event.Skip(false);
    if (room > 0)
        field->Replace(from, to, text.Left(room));
    wxBell();
}
