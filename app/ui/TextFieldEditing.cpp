#include "ui/TextFieldEditing.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// What the program sets into a field, and what the user puts into it, both
// reach GTK as one insert; the emission hook below sees each before the
// field's handlers and GTK do.

// wx sets a field's value (ChangeValue, SetValue) with the field's change
// notices held back, that is with its "changed" handler blocked; what the
// user types, pastes, drops or commits comes with them running.
bool IsChangedHandlerBlocked(GtkWidget* entry, gpointer owner)
{
    const guint changed = g_signal_lookup("changed", GTK_TYPE_EDITABLE);
    const auto match = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
    const auto unblocked = static_cast<GSignalMatchType>(match | G_SIGNAL_MATCH_UNBLOCKED);
    return g_signal_handler_find(entry, match, changed, 0, nullptr, nullptr, owner) != 0 &&
           g_signal_handler_find(entry, unblocked, changed, 0, nullptr, nullptr, owner) == 0;
}

// The window is the field whose GTK entry that is: a text control's own
// widget, or the entry inside a combo box.
bool IsFieldOf(wxWindow& window, GtkWidget* entry)
{
    GtkWidget* handle = window.GetHandle();
    if (handle != entry && !(handle && handle == gtk_widget_get_parent(entry) && GTK_IS_COMBO_BOX(handle)))
        return false;
    return dynamic_cast<wxTextEntry*>(&window) != nullptr;
}

wxWindow* FindFieldIn(wxWindow& window, GtkWidget* entry)
{
    if (IsFieldOf(window, entry))
        return &window;
    for (wxWindow* child : window.GetChildren())
        if (wxWindow* field = FindFieldIn(*child, entry))
            return field;
    return nullptr;
}

// The program's text field the GTK entry is; none for GTK's own dialogs.
wxWindow* FindField(GtkWidget* entry)
{
    GtkWidget* top = gtk_widget_get_toplevel(entry);
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetHandle() == top)
            return FindFieldIn(*window, entry);
    return nullptr;
}

bool IsSetByProgram(GtkWidget* entry, wxWindow& field)
{
    // wx's own handler has the text entry as its data, a combo box's the box.
    return IsChangedHandlerBlocked(entry, dynamic_cast<wxTextEntry*>(&field)) ||
           IsChangedHandlerBlocked(entry, &field);
}

// While a stored text longer than its field shows, GTK's limit is raised to
// hold it; the field's own limit is kept beside it.
constexpr char kOwnLimit[] = "melvora-own-limit";
constexpr char kRaisedLimit[] = "melvora-raised-limit";

gint OwnLimit(GtkEntry* entry)
{
    const gint limit = gtk_entry_get_max_length(entry);
    // A limit set since (SetMaxLength) is the field's own again.
    if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(entry), kRaisedLimit)) != limit)
        return limit;
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(entry), kOwnLimit));
}

// Lets GTK's limit hold a text of that many characters where the field's own
// limit is smaller, and gives the field its own limit back where not. GTK
// cuts a text longer than a lowered limit; the field never holds more than
// `needed` here.
void LimitTo(GtkEntry* entry, gint own, gint needed)
{
    if (own <= 0)
        return;
    const gint limit = needed > own ? needed : own;
    if (gtk_entry_get_max_length(entry) != limit)
        gtk_entry_set_max_length(entry, limit);
    g_object_set_data(G_OBJECT(entry), kOwnLimit, needed > own ? GINT_TO_POINTER(own) : nullptr);
    g_object_set_data(G_OBJECT(entry), kRaisedLimit, needed > own ? GINT_TO_POINTER(limit) : nullptr);
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// A one-line field takes a line break (CR, LF or CR LF) as a space.
std::string OnOneLine(std::string_view input)
{
    std::string line;
    for (size_t i = 0; i < input.size(); ++i)
    {
        if (!IsLineBreak(input[i]))
            line += input[i];
        else if (!(input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n'))
            line += ' ';
    }
    return line;
}

// The text cut to at most `room` characters at a place where the caret can
// stand, so that no letter loses its accent and no emoji or flag is halved.
std::string CutToRoom(const std::string& text, glong room)
{
    if (g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) <= room)
        return text;
    // Whether the caret can stand before a character depends on it and on
    // what comes before it, never on what follows.
    const auto bytesUpTo = [&text](glong characters)
    { return static_cast<size_t>(g_utf8_offset_to_pointer(text.data(), characters) - text.data()); };
    const std::string_view head(text.data(), bytesUpTo(room + 1));
    std::vector<PangoLogAttr> attrs(static_cast<size_t>(room) + 2);
    pango_get_log_attrs(head.data(), static_cast<int>(head.size()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    glong cut = room;
    while (cut > 0 && !attrs[static_cast<size_t>(cut)].is_cursor_position)
        --cut;
    return text.substr(0, bytesUpTo(cut));
}

// An emission hook cannot stop the insert: it hands the field's handlers and
// GTK the text the field takes instead. The emission frees it.
void ReplaceInsertedText(const GValue* values, const std::string& text)
{
    g_value_take_string(const_cast<GValue*>(&values[1]), g_strndup(text.data(), text.size()));
    g_value_set_int(const_cast<GValue*>(&values[2]), static_cast<gint>(text.size()));
}

// A text the program sets shows whole, even where it is longer than the
// field's limit (a stored value written through SQL, say: GTK, through wx,
// would refuse it whole and the field, then the record, would be left
// empty). What the user enters keeps to the field's limit, cut where the
// caret can stand and with the bell, where wx would refuse all of it after
// GTK removed the selection it replaces; line breaks become spaces.
gboolean FitInsertToField(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 3)
        return TRUE;
    auto* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    const gchar* text = g_value_get_string(&values[1]);
    if (!object || !GTK_IS_ENTRY(object) || !text)
        return TRUE;
    GtkWidget* widget = GTK_WIDGET(object);
    wxWindow* field = FindField(widget);
    if (!field)
        return TRUE;
    GtkEntry* entry = GTK_ENTRY(object);
    const gint own = OwnLimit(entry);
    const gint length = static_cast<gint>(gtk_entry_get_text_length(entry));
    const gint bytes = g_value_get_int(&values[2]);
    const std::string_view inserted(text, bytes < 0 ? std::strlen(text) : static_cast<size_t>(bytes));
    if (IsSetByProgram(widget, *field))
    {
        LimitTo(entry, own, length + static_cast<gint>(g_utf8_strlen(inserted.data(), inserted.size())));
        return TRUE; // stays installed
    }
    // The field's own limit holds again from the user's first edit on; a
    // text longer than that stays as it is until the user shortens it.
    LimitTo(entry, own, length);
    const std::string line = OnOneLine(inserted);
    const std::string fits = own > 0 ? CutToRoom(line, own > length ? own - length : 0) : line;
    if (fits.size() < line.size())
        wxBell();
    // Where nothing fits, wx refuses the insert itself, without a change.
    if (!fits.empty() && fits != inserted)
        ReplaceInsertedText(values, fits);
    return TRUE;
}

gulong InstallFieldInsertHook()
{
    // The interface's signals exist once its default vtable does.
    gpointer editable = g_type_default_interface_ref(GTK_TYPE_EDITABLE);
    const guint signal = g_signal_lookup("insert-text", GTK_TYPE_EDITABLE);
    g_type_default_interface_unref(editable);
    return signal ? g_signal_add_emission_hook(signal, 0, FitInsertToField, nullptr, nullptr) : 0;
}
} // namespace

CTextFieldEditing::CTextFieldEditing(wxEvtHandler& application) : m_application(application)
{
    m_application.Bind(wxEVT_CHAR_HOOK, &CTextFieldEditing::OnCharHook, this);
    m_insertHook = InstallFieldInsertHook();
}

CTextFieldEditing::~CTextFieldEditing()
{
    m_application.Unbind(wxEVT_CHAR_HOOK, &CTextFieldEditing::OnCharHook, this);
    if (m_insertHook)
        g_signal_remove_emission_hook(g_signal_lookup("insert-text", GTK_TYPE_EDITABLE), m_insertHook);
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
