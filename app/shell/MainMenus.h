#pragma once

// The main window's menus (one without a catalog, one with), the tray menu
// and the keyboard accelerators as data: German texts in both languages, a
// tab before an entry's shortcut. The frame builds its menu bar from them;
// tests read them without a window.

#include <wx/string.h>

#include <functional>
#include <vector>

class wxMenu;
class wxMenuBar;
class wxAcceleratorTable;

struct SMenuItem
{
    enum EKind
    {
        Command,
        Separator,
        Popup,
    };
    EKind kind = Command;
    int id = 0; // a command id of CommandIds.h
    wxString text;
    std::vector<SMenuItem> children; // of a popup
    bool checkable = false;
};

// Menu 128, shown while no catalog is open.
std::vector<SMenuItem> MenuWithoutCatalog();
// Menu 129, shown while a catalog's window is active.
std::vector<SMenuItem> MenuWithCatalog();
// The tray menu's one popup.
SMenuItem TrayMenu();

// Where the frame finds its entries (index of the popup in the bar, index
// of the first tool entry in the Extras popup).
constexpr int kViewPopup = 1;
constexpr int kPlugInsPopupInView = 2;
constexpr int kExtrasPopupWithCatalog = 5;
constexpr int kExtrasPopupWithoutCatalog = 2;
constexpr int kFirstToolWithCatalog = 9;
constexpr int kFirstToolWithoutCatalog = 2;

// One keyboard accelerator: wxACCEL_* flags, a WXK_ code or letter, a command.
struct SAccelerator
{
    int flags = 0;
    int key = 0;
    int id = 0;
};
// The frame's accelerators.
std::vector<SAccelerator> MainAccelerators();
wxAcceleratorTable MakeAcceleratorTable(const std::vector<SAccelerator>& accelerators);

// The menu text as wx reads it: the shortcut's German key names ("Strg",
// "Umsch") in the names wx parses; GTK shows them in the user's language.
wxString MenuLabelForWx(const wxString& text);

// The prompt and the tooltip of a command: its string, before and after the
// line break.
using PromptSource = std::function<wxString(unsigned id)>;
wxString CommandPrompt(int id, const PromptSource& strings);
wxString CommandTooltip(int id, const PromptSource& strings);

// A menu bar from the data, with each command's prompt as its help text.
wxMenuBar* BuildMenuBar(const std::vector<SMenuItem>& menus, const PromptSource& strings);
wxMenu* BuildMenu(const std::vector<SMenuItem>& items, const PromptSource& strings);
