#pragma once

// The program's keyboard shortcuts: key and command pairs that the main
// window applies as its accelerator table. The user's own assignments are
// kept in a text file in the configuration folder; without that file the
// program's default keys apply.

#include "shell/MainMenus.h"

#include <wx/string.h>

#include <vector>

class CShortcutTable
{
public:
    // Starts with the program's default keys.
    CShortcutTable();
    explicit CShortcutTable(std::vector<SAccelerator> entries) : m_entries(std::move(entries)) {}

    const std::vector<SAccelerator>& GetEntries() const { return m_entries; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const SAccelerator& GetAt(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }
    // The indexes of the entries of a command, in table order.
    std::vector<int> EntriesOf(int command) const;

    // Gives the key to the command; a command that had this key loses it.
    void AssignKey(int flags, int key, int command);
    // Removes one entry; nothing for an index out of range.
    void RemoveAt(int index);
    // Back to the program's default keys.
    void ResetToDefaults();

    // Reads the table from its file; false (the table unchanged) when there
    // is none or it cannot be read.
    bool Load(const wxString& path);
    // Writes the table to its file, replacing it whole; false on failure.
    bool Save(const wxString& path) const;

    // The file's text and back; Parse is false for a text without the
    // file's first line.
    wxString Format() const;
    static bool Parse(const wxString& text, std::vector<SAccelerator>& entries);

    // The user's file: $XDG_CONFIG_HOME/melvora/melvora.mac.
    static wxString DefaultFile();

    // A key as the dialogs show it, with the German modifier names of the
    // menus ("Strg+Umsch+F"), and as a menu label takes it ("Ctrl+Shift+F").
    static wxString KeyName(int flags, int key);
    static wxString MenuKeyText(int flags, int key);

private:
    std::vector<SAccelerator> m_entries;
};

// Writes each command's first key into the menu entries (its text after a
// tab), for the commands the default table or the given table has a key
// for: the menus show the keys that work, and GTK's own menu keys agree.
void ApplyShortcutsToMenuBar(wxMenuBar* bar, const CShortcutTable& table);
