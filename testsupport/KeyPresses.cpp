/*
 * Builds key press and release events by hand and feeds them to gtk_main_do_event on a widget's
 * top-level GDK window, which hands them on as keyboard input would. PressKey turns a wx key code
 * and modifier bits into a GDK keyval and mask, and TypeText sends one keyval per character with
 * no modifiers. CKeyAtMessageBox polls GTK's top-levels every 20 ms for a mapped message dialog
 * that has a focused widget. When it finds one, it keeps the dialog's text and presses its key
 * there, giving up after 1500 ticks.
 */
#include "KeyPresses.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
unsigned KeyvalOf(int keyCode)
{
    switch (keyCode)
    {
    case WXK_RETURN:
        return GDK_KEY_Return;
    case WXK_ESCAPE:
        return GDK_KEY_Escape;
    case WXK_DELETE:
        return GDK_KEY_Delete;
    case WXK_BACK:
        return GDK_KEY_BackSpace;
    case WXK_HOME:
        return GDK_KEY_Home;
    case WXK_END:
        return GDK_KEY_End;
    case WXK_LEFT:
        return GDK_KEY_Left;
    case WXK_RIGHT:
        return GDK_KEY_Right;
    default:
        if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
            return GDK_KEY_F1 + static_cast<unsigned>(keyCode - WXK_F1);
        // Capital letters become lowercase keyvals, as the unshifted key gives them: 'A' turns
        // into 'a', and Shift comes only from the modifiers.
        return gdk_unicode_to_keyval(
            static_cast<guint32>(keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 'a' : keyCode));
    }
}

void Send(GdkWindow* window, GdkEventType type, unsigned keyval, unsigned state)
{
    GdkEvent* event = gdk_event_new(type);
    // The event holds its own reference to the window, which gdk_event_free releases along with
    // the event.
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.time = GDK_CURRENT_TIME;
    event->key.state = state;
    event->key.keyval = keyval;
    GdkDisplay* display = gdk_window_get_display(window);
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // The first keymap entry for the keyval supplies the hardware keycode and group that handlers
    // matching by keycode need. A keyval with no entry leaves them unset.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0)
    {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(event);
    gdk_event_free(event);
}

constexpr unsigned kTickMs = 20;
// 30 s at 20 ms a tick gives 1500 ticks.
constexpr int kGiveUpTicks = 30000 / kTickMs;

// A message box on the screen, mapped, with a widget of it focused.
GtkWidget* ReadyMessageBox()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next)
    {
        auto* window = static_cast<GtkWidget*>(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_mapped(window) && gtk_window_get_focus(GTK_WINDOW(window)))
            found = window;
    }
    g_list_free(windows);
    return found;
}

void Press(wxWindow* window, unsigned keyval, unsigned state)
{
    // A hand types into the window as it stands on the screen: what it
    // still has to show or focus is done first.
    if (wxTheApp)
        wxTheApp->Yield(true);
    GtkWidget* top = gtk_widget_get_toplevel(window->GetHandle());
    GdkWindow* gdkWindow = gtk_widget_get_window(top);
    // A top-level that is not yet realized has no GDK window, so no key is sent.
    if (!gdkWindow)
        return;
    Send(gdkWindow, GDK_KEY_PRESS, keyval, state);
    Send(gdkWindow, GDK_KEY_RELEASE, keyval, state);
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}
} // namespace

void PressKey(wxWindow* window, int keyCode, int modifiers)
{
    unsigned state = 0;
    if (modifiers & wxMOD_CONTROL)
        state |= GDK_CONTROL_MASK;
    if (modifiers & wxMOD_SHIFT)
        state |= GDK_SHIFT_MASK;
    if (modifiers & wxMOD_ALT)
        state |= GDK_MOD1_MASK;
    Press(window, KeyvalOf(keyCode), state);
}

void TypeText(wxWindow* window, const wxString& text)
{
    for (wxUniChar c : text)
        Press(window, gdk_unicode_to_keyval(c.GetValue()), 0);
}

CKeyAtMessageBox::CKeyAtMessageBox(int keyCode) : CPollingAnswer(kTickMs), m_nKeyCode(keyCode)
{
}

bool CKeyAtMessageBox::Answer()
{
    // Past 1500 ticks polling ends with no key sent, and the message stays empty.
    if (Ticks() > kGiveUpTicks)
        return true;
    GtkWidget* box = ReadyMessageBox();
    if (!box)
        return false;
    gchar* text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    m_strMessage = wxString::FromUTF8(text ? text : "");
    g_free(text);
    GdkWindow* window = gtk_widget_get_window(box);
    const unsigned keyval = KeyvalOf(m_nKeyCode);
    Send(window, GDK_KEY_PRESS, keyval, 0);
    Send(window, GDK_KEY_RELEASE, keyval, 0);
    return true;
}
