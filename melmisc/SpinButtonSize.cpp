#include "SpinButtonSize.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
void (*g_spinButtonAllocate)(GtkWidget*, GtkAllocation*) = nullptr;

void AllocateAtLeastMinimum(GtkWidget* widget, GtkAllocation* allocation)
{
    int minimumWidth = 0;
    gtk_widget_get_preferred_width(widget, &minimumWidth, nullptr);
    GtkAllocation room = *allocation;
    room.width = std::max(room.width, minimumWidth);
    int minimumHeight = 0;
    gtk_widget_get_preferred_height_for_width(widget, room.width, &minimumHeight, nullptr);
    room.height = std::max(room.height, minimumHeight);
    g_spinButtonAllocate(widget, &room);
}
} // namespace

void KeepSpinButtonsAtTheirMinimumSize()
{
    // The class is where every spin button's layout passes through; wx's
    // sizes of the control stay as the sizers gave them.
    static const bool installed = []
    {
        auto* spinButtons = static_cast<GtkWidgetClass*>(g_type_class_ref(GTK_TYPE_SPIN_BUTTON));
        g_spinButtonAllocate = spinButtons->size_allocate;
        spinButtons->size_allocate = AllocateAtLeastMinimum;
        return true;
    }();
    (void)installed;
}
