#include "FirstShow.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

void PrepareFirstShow(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget) || gtk_widget_get_realized(widget) || window->IsShown())
        return;
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    // Only a window never laid out: GTK's own mark for it is 1x1 at -1,-1.
    if (allocation.width > 1 || allocation.height > 1)
        return;
    // The children first take their places in the window's client area, so
    // that GTK lays none out at a size of nothing.
    window->SendSizeEvent();
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    GtkRequisition minimum{};
    gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    allocation = {0, 0, std::max(width, minimum.width), std::max(height, minimum.height)};
    gtk_widget_size_allocate(widget, &allocation);
}

bool IsPlacedOnScreen(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdkWindow && gdk_window_is_viewable(gdkWindow) &&
           !(gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_WITHDRAWN);
}

wxRect GetFrameOnScreen(wxTopLevelWindow* window)
{
    if (!window)
        return wxRect();
    GtkWidget* widget = window->GetHandle();
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow || !gdk_window_is_viewable(gdkWindow))
        return window->GetScreenRect();
    GdkRectangle shown{};
    gdk_window_get_frame_extents(gdkWindow, &shown);
    return wxRect(shown.x, shown.y, shown.width, shown.height);
}

bool StandsWhereItStays(wxTopLevelWindow* window)
{
    if (!IsPlacedOnScreen(window))
        return false;
    // Without a window manager nothing moves a mapped window, and wx's idea
    // of its decorations need not match the bare window.
    GdkScreen* screen = gtk_widget_get_screen(window->GetHandle());
    if (GDK_IS_X11_SCREEN(screen) && g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "unknown") == 0)
        return true;
    return GetFrameOnScreen(window) == window->GetScreenRect();
}

void MoveFrameTo(wxTopLevelWindow* window, const wxPoint& corner)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    // wx skips a move to where it believes the window already is, and its
    // belief can lag behind the window manager's placement.
    gtk_window_move(GTK_WINDOW(widget), corner.x, corner.y);
}

void CentreOnParentFrame(wxTopLevelWindow* dialog)
{
    auto* parent = dialog ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(dialog->GetParent())) : nullptr;
    if (!parent)
    {
        if (dialog)
            dialog->CentreOnParent();
        return;
    }
    const wxRect frame = GetFrameOnScreen(parent);
    const wxSize size = dialog->GetSize();
    wxPoint corner(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2);
    const int screen = wxDisplay::GetFromWindow(parent);
    const wxRect area = wxDisplay(screen == wxNOT_FOUND ? 0u : static_cast<unsigned>(screen)).GetClientArea();
    corner.x = std::clamp(corner.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x));
    corner.y = std::clamp(corner.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y));
    dialog->Move(corner);
}
