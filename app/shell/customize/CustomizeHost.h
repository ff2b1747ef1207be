#pragma once

// What the customize sheet and its pages need of the program.

#include <wx/string.h>

#include <functional>

class CConfig;
class CDataBase;
class CShortcutTable;

struct SCustomizeHost
{
    CConfig* config = nullptr;
    // The open catalog of the track-field page (its user fields' captions);
    // may be null.
    const CDataBase* catalog = nullptr;
    // Whether the track-field page starts with the virtual CD's fields.
    bool virtualCD = false;
    // The keys the program uses now; the shortcut page starts from a copy.
    const CShortcutTable* shortcuts = nullptr;
    // Where the shortcut page saves its table on OK.
    wxString shortcutFile;
    // Makes a confirmed table the program's keys.
    std::function<void(const CShortcutTable&)> applyShortcuts;
};
