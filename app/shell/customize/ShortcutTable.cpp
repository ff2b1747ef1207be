/*
 * Holds the key and command entries as a vector that starts as MainAccelerators, edits them, reads
 * and writes them as a text file, and writes each command's key into menu labels. The file is a
 * fixed first line followed by one line per entry: a command number, a tab and the key's menu
 * text. Format and Parse convert between that text and the entries through CommandNumber and
 * MelCommandId. Load replaces the entries only after the whole text has been parsed.
 */
#include "shell/customize/ShortcutTable.h"

#include "files/AtomicFile.h"
#include "ui/CommandIds.h"
#include "xdg/MimeApps.h"

#include <wx/accel.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <set>

namespace
{
// Parse needs this exact line first, so changing its text makes every saved file unreadable.
const char* const kFirstLine = "# Melvora keyboard shortcuts: command number, tab, key";
// More entries than any table of ours can hold mean a damaged file.
constexpr std::size_t kMaxEntries = 1000;

bool SameKey(const SAccelerator& a, int flags, int key)
{
    return a.flags == flags && a.key == key;
}

// Submenus are walked recursively; items whose command is not in the set keep their labels.
void RelabelMenu(wxMenu* menu, const std::set<int>& commands, const CShortcutTable& table)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (wxMenu* sub = item->GetSubMenu())
        {
            RelabelMenu(sub, commands, table);
            continue;
        }
        if (item->IsSeparator() || commands.count(item->GetId()) == 0)
            continue;
        // Only the text before the tab is kept, so a command that lost all its keys also loses its
        // key text.
        wxString label = item->GetItemLabel().BeforeFirst('\t');
        const std::vector<int> keys = table.EntriesOf(item->GetId());
        if (!keys.empty())
        {
            // Only the command's first entry in table order is shown.
            const SAccelerator& first = table.GetAt(keys.front());
            label += "\t" + CShortcutTable::MenuKeyText(first.flags, first.key);
        }
        // Set only when the label actually changes.
        if (label != item->GetItemLabel())
            item->SetItemLabel(label);
    }
}
} // namespace

CShortcutTable::CShortcutTable() : m_entries(MainAccelerators())
{
}

std::vector<int> CShortcutTable::EntriesOf(int command) const
{
    std::vector<int> indexes;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_entries[static_cast<std::size_t>(i)].id == command)
            indexes.push_back(i);
    }
    return indexes;
}

void CShortcutTable::AssignKey(int flags, int key, int command)
{
    // Every entry with this key is removed before the new one is appended, so a key belongs to at
    // most one command, while a command may keep several keys. The new entry goes last, so an
    // older key of the same command stays the one the menu shows.
    std::erase_if(m_entries, [&](const SAccelerator& a) { return SameKey(a, flags, key); });
    m_entries.push_back({flags, key, command});
}

void CShortcutTable::RemoveAt(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < GetCount())
        m_entries.erase(m_entries.begin() + index);
}

void CShortcutTable::ResetToDefaults()
{
    m_entries = MainAccelerators();
}

bool CShortcutTable::Load(const wxString& path)
{
    // Without the file the table stays as it is, so the defaults remain.
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    wxString text;
    // The file is read as UTF-8, matching how Save writes it.
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return false;
    std::vector<SAccelerator> entries;
    if (!Parse(text, entries))
        return false;
    // The entries are replaced only after a successful parse; a file with the right first line but
    // no valid lines gives an empty table.
    m_entries = std::move(entries);
    return true;
}

bool CShortcutTable::Save(const wxString& path) const
{
    // The folder chain is created first; its result is not checked here.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return files::WriteFileAtomically(path, Format().utf8_string());
}

wxString CShortcutTable::Format() const
{
    wxString text = wxString(kFirstLine) + "\n";
    for (const SAccelerator& a : m_entries)
        text += wxString::Format("%d\t%s\n", CommandNumber(a.id), MenuKeyText(a.flags, a.key));
    return text;
}

bool CShortcutTable::Parse(const wxString& text, std::vector<SAccelerator>& entries)
{
    // With wxTOKEN_STRTOK, runs of CR and LF count as one separator and empty tokens are dropped,
    // so CRLF, LF and blank lines all read alike.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    if (!lines.HasMoreTokens() || lines.GetNextToken() != kFirstLine)
        return false;
    entries.clear();
    // Reading stops after kMaxEntries entries; the rest of the text is ignored.
    while (lines.HasMoreTokens() && entries.size() < kMaxEntries)
    {
        const wxString line = lines.GetNextToken();
        // A line counts only if the number before its tab lies in 1 to 65535 and the text after it
        // reads as a key with a nonzero key code.
        long number = 0;
        wxAcceleratorEntry key;
        // Lines that do not read as a command and a key are passed over.
        if (!line.BeforeFirst('\t').ToLong(&number) || number <= 0 || number > 65535 ||
            !key.FromString(line.AfterFirst('\t')) || key.GetKeyCode() == 0)
            continue;
        entries.push_back({key.GetFlags(), key.GetKeyCode(), MelCommandId(static_cast<int>(number))});
    }
    return true;
}

wxString CShortcutTable::DefaultFile()
{
    return xdg::UserConfigHome() + "/melvora/melvora.mac";
}

wxString CShortcutTable::KeyName(int flags, int key)
{
    wxString name;
    // Modifiers come in a fixed order, Ctrl, Alt, then Shift, and the key itself is named without
    // them, so Ctrl+Shift+F reads "Strg+Umsch+F".
    if (flags & wxACCEL_CTRL)
        name += "Strg+";
    if (flags & wxACCEL_ALT)
        name += "Alt+";
    if (flags & wxACCEL_SHIFT)
        name += "Umsch+";
    return name + MenuKeyText(wxACCEL_NORMAL, key);
}

wxString CShortcutTable::MenuKeyText(int flags, int key)
{
    // The raw form of a wx accelerator entry, as written after the tab in menu labels and in the
    // file.
    return wxAcceleratorEntry(flags, key).ToRawString();
}

void ApplyShortcutsToMenuBar(wxMenuBar* bar, const CShortcutTable& table)
{
    if (!bar)
        return;
    // The default table's commands are included too, so a command whose default key was taken away
    // has its key text cleared from its menu entry.
    std::set<int> commands;
    for (const SAccelerator& a : MainAccelerators())
        commands.insert(a.id);
    for (const SAccelerator& a : table.GetEntries())
        commands.insert(a.id);
    // Every top-level menu of the bar is walked.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        RelabelMenu(bar->GetMenu(i), commands, table);
}
