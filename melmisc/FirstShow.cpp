#include "FirstShow.h"

#include <wx/toplevel.h>

#include <algorithm>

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
