#pragma once
// The program's open menus, as GTK shows them: a menu of a menu bar, a
// pop-up menu (during which wx runs a loop of its own) or a drop-down list.
// A close ends them first: a menu left open outlives the window it belongs
// to, or holds the close inside its loop.

// Every open menu goes, as a click beside it would close it; false when
// none was open.
bool EndOpenMenus();
// A pop-up menu is up.
bool IsPopupMenuOpen();
// Some menu is open.
bool IsMenuOpen();
