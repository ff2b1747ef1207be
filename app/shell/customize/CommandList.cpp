/*
 * Flattens a menu tree into a list of commands named by their colon-joined menu path. Build
 * recurses through Add; MenuNames and CommandsOf split each name at its first colon, and every
 * lookup is a linear scan of the list.
 */
#include "shell/customize/CommandList.h"

#include <algorithm>

// Each top-level item's text starts a path and only its children are added, so top-level items
// never become commands themselves.
void CCommandList::Build(const std::vector<SMenuItem>& menus, const PromptSource& strings)
{
    m_commands.clear();
    for (const SMenuItem& popup : menus)
        Add(popup.children, PlainText(popup.text), strings);
}

void CCommandList::Add(const std::vector<SMenuItem>& items, const wxString& path, const PromptSource& strings)
{
    for (const SMenuItem& item : items)
    {
        // Items that are neither popups nor commands are skipped.
        if (item.kind == SMenuItem::Popup)
            Add(item.children, path + ":" + PlainText(item.text), strings);
        else if (item.kind == SMenuItem::Command)
            m_commands.push_back({item.id, path + ":" + PlainText(item.text), CommandPrompt(item.id, strings)});
    }
}

// With duplicate ids, the first listed command wins.
wxString CCommandList::GetDescription(int id) const
{
    for (const SCommand& command : m_commands)
    {
        if (command.id == id)
            return command.description;
    }
    return wxString();
}

wxArrayString CCommandList::MenuNames() const
{
    wxArrayString names;
    for (const SCommand& command : m_commands)
    {
        const int colon = command.name.Find(':');
        // Skips names with no colon (-1) and names that start with one (0).
        if (colon < 1)
            continue;
        const wxString menu = command.name.Left(static_cast<size_t>(colon));
        // Case-insensitive: the menu is left out when an earlier entry begins with it.
        const bool known = std::any_of(names.begin(), names.end(),
                                       [&](const wxString& entry) { return entry.Lower().StartsWith(menu.Lower()); });
        if (!known)
            names.push_back(menu);
    }
    return names;
}

std::vector<CCommandList::SMenuCommand> CCommandList::CommandsOf(const wxString& menu) const
{
    std::vector<SMenuCommand> commands;
    for (const SCommand& command : m_commands)
    {
        const int colon = command.name.Find(':');
        // Unlike MenuNames, this comparison is exact and case-sensitive.
        if (colon >= 0 && command.name.Left(static_cast<size_t>(colon)) == menu)
            commands.push_back({command.name.Mid(static_cast<size_t>(colon) + 1), command.id});
    }
    return commands;
}

wxString CCommandList::PlainText(const wxString& menuText)
{
    wxString text;
    // The shortcut after the tab is dropped.
    const wxString caption = menuText.BeforeFirst('\t');
    for (size_t i = 0; i < caption.length(); ++i)
    {
        // "&&" stands for one ampersand, a single one marks the mnemonic.
        if (caption[i] == '&' && (i + 1 >= caption.length() || caption[i + 1] != '&'))
            continue;
        // Trace of "A&&B": the first '&' is followed by '&', so it is not skipped; i moves to the
        // second one, which is kept, giving "A&B". A trailing single '&' is dropped.
        if (caption[i] == '&')
            ++i;
        text += caption[i];
    }
    return text;
}
