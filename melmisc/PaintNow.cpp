#include "PaintNow.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void PaintNow(wxWindow* window)
{
    if (!window)
        return;
    GtkWidget* widget = window->GetHandle();
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    // The layout that GTK's frame clock would run before its next paint.
    // A window whose new size still waits for the window manager keeps its
    // paints back until then.
    if (top && GTK_IS_WINDOW(top) && gtk_widget_get_visible(top))
        gtk_container_check_resize(GTK_CONTAINER(top));
    window->Update();
}
