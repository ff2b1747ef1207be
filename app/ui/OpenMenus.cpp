/*
 * Finds the menus GTK shows now by checking each top-level window for a mapped menu child and
 * climbing from it to the shell it hangs from. Each root is listed once, and the three public
 * calls all work from that list.
 */
#include "ui/OpenMenus.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace
{
// The shell a menu hangs from: a menu bar, or the pop-up menu itself.
GtkMenuShell* RootShellOf(GtkMenu* menu)
{
    GtkWidget* shell = GTK_WIDGET(menu);
    // The climb stops at a shell with no attaching menu item, such as a menu bar or a menu
    // attached to another kind of widget, and after 16 steps at most.
    for (int depth = 0; depth < 16; ++depth)
    {
        GtkWidget* item = GTK_IS_MENU(shell) ? gtk_menu_get_attach_widget(GTK_MENU(shell)) : nullptr;
        GtkWidget* parent = item && GTK_IS_MENU_ITEM(item) ? gtk_widget_get_parent(item) : nullptr;
        if (!parent || !GTK_IS_MENU_SHELL(parent))
            break;
        shell = parent;
    }
    return GTK_MENU_SHELL(shell);
}

// The shells of the menus that show now, each once.
std::vector<GtkMenuShell*> OpenMenuShells()
{
    std::vector<GtkMenuShell*> shells;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
    {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (!child || !GTK_IS_MENU(child) || !gtk_widget_get_mapped(child))
            continue;
        GtkMenuShell* root = RootShellOf(GTK_MENU(child));
        // A submenu climbs to the same root as its parent menu, so that root is kept, and later
        // cancelled, only once.
        if (std::find(shells.begin(), shells.end(), root) == shells.end())
            shells.push_back(root);
    }
    g_list_free(toplevels);
    return shells;
}

} // namespace

bool EndOpenMenus()
{
    const std::vector<GtkMenuShell*> shells = OpenMenuShells();
    for (GtkMenuShell* shell : shells)
        gtk_menu_shell_cancel(shell);
    return !shells.empty();
}

bool IsPopupMenuOpen()
{
    const std::vector<GtkMenuShell*> shells = OpenMenuShells();
    // A menu whose attach widget is not a menu item is its own root, so it counts here too.
    return std::any_of(shells.begin(), shells.end(), [](GtkMenuShell* shell) { return !GTK_IS_MENU_BAR(shell); });
}

bool IsMenuOpen()
{
    return !OpenMenuShells().empty();
}
