#pragma once

// The commands the shortcut page offers: every command of the main menu with
// a catalog open, named by its menu path and caption ("Funktionen:Allgemein:
// Play"), with its prompt as description. Knows no window.

#include "shell/MainMenus.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class CCommandList
{
public:
    struct SCommand
    {
        int id = 0;
        wxString name;
        wxString description;
    };
    // One entry of a menu's command list: the name after the menu's colon.
    struct SMenuCommand
    {
        wxString text;
        int id = 0;
    };

    // Emptied and built from the menus; descriptions from the strings.
    void Build(const std::vector<SMenuItem>& menus, const PromptSource& strings);

    const std::vector<SCommand>& GetCommands() const { return m_commands; }
    // The description of a command, empty for one not listed.
    wxString GetDescription(int id) const;

    // The menus to choose from: the text before the first colon of each
    // name that has one after its first character, in order of appearance,
    // leaving out a text that an earlier entry begins with (any case).
    wxArrayString MenuNames() const;
    // The commands whose name's text before the first colon is the menu.
    std::vector<SMenuCommand> CommandsOf(const wxString& menu) const;

    // A menu text without its mnemonics and shortcut ("Katalog ö&ffnen...\tStrg+O").
    static wxString PlainText(const wxString& menuText);

private:
    void Add(const std::vector<SMenuItem>& items, const wxString& path, const PromptSource& strings);

    std::vector<SCommand> m_commands;
};
