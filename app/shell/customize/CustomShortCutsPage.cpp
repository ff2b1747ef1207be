/*
 * Keyboard page that edits a copy of the host's shortcut table. Commands come from MenuWithCatalog
 * through CCommandList: picking a menu fills the command list, with each command id kept as entry
 * data. Picking a command lists its keys, with each key's table index kept as entry data. Assign,
 * delete and reset change the copy and then relist through OnCommandSelected. OnSheetOk saves the
 * copy to the host's file and hands it to the host.
 */
#include "shell/customize/CustomShortCutsPage.h"

#include "MessageBoxes.h"
#include "shell/customize/HotKeyCtrl.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// The client data of a list entry: a command id or a table index.
struct CIntData : wxClientData
{
    // The list box owns this object and deletes it with its entry.
    explicit CIntData(int value) : value(value) {}
    int value;
};

int DataOf(const wxListBox* list, int index)
{
    // Gives -1 when nothing is selected or the entry has no data.
    auto* data = index >= 0 ? static_cast<CIntData*>(list->GetClientObject(static_cast<unsigned>(index))) : nullptr;
    return data ? data->value : -1;
}
} // namespace

CCustomShortCutsPage::CCustomShortCutsPage(wxWindow* parent, const SCustomizeHost& host)
    : wxPanel(parent, 342), m_host(host)
{
    // Without a host table the page starts from a default-constructed one.
    if (m_host.shortcuts)
        m_table = *m_host.shortcuts;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, U("Menüs:")), 0, wxBOTTOM, 2);
    m_pMenus = new wxChoice(this, kMenus);
    left->Add(m_pMenus, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(new wxStaticText(this, wxID_ANY, U("Befehle:")), 0, wxBOTTOM, 2);
    m_pCommands = new wxListBox(this, kCommands, wxDefaultPosition, wxSize(220, 200));
    left->Add(m_pCommands, 1, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxALL, 4);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, U("Aktuelle Tastenbelegung:")), 0, wxBOTTOM, 2);
    m_pKeys = new wxListBox(this, kKeys, wxDefaultPosition, wxSize(180, 90));
    right->Add(m_pKeys, 1, wxEXPAND | wxBOTTOM, 6);
    right->Add(new wxStaticText(this, wxID_ANY, U("Neue Tastenbelegung:")), 0, wxBOTTOM, 2);
    m_pNewKey = new CHotKeyCtrl(this, kNewKey);
    right->Add(m_pNewKey, 0, wxEXPAND | wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAssign, U("&Zuweisen")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kDelete, U("&Löschen")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kReset, U("Zurück&setzen")));
    right->Add(buttons, 0);
    columns->Add(right, 1, wxEXPAND | wxALL, 4);
    top->Add(columns, 1, wxEXPAND);

    auto* description = new wxStaticBoxSizer(wxVERTICAL, this, U("Beschreibung"));
    // Created on the static box, the parent wxWidgets expects for controls inside a
    // wxStaticBoxSizer.
    m_pDescription =
        new wxStaticText(description->GetStaticBox(), kDescription, wxString(), wxDefaultPosition, wxSize(-1, 36));
    description->Add(m_pDescription, 1, wxEXPAND | wxALL, 4);
    top->Add(description, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    // Descriptions come from string resources looked up by command id.
    m_commands.Build(MenuWithCatalog(), [](unsigned id) { return get_string(static_cast<int>(id)); });
    for (const wxString& menu : m_commands.MenuNames())
        m_pMenus->Append(menu);
    // Only selected when there is a menu; OnMenuChosen runs either way, so the lists and buttons
    // start consistent.
    if (!m_pMenus->IsEmpty())
        m_pMenus->SetSelection(0);
    OnMenuChosen();

    // Bound after the first fill; the direct OnMenuChosen call above does the initial work.
    m_pMenus->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnMenuChosen(); });
    m_pCommands->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCommandSelected(); });
    m_pKeys->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, kAssign);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kReset);
}

void CCustomShortCutsPage::OnSheetOk()
{
    // With no file name the save is skipped. A failed save shows an error, yet the table is still
    // applied.
    if (!m_host.shortcutFile.empty() && !m_table.Save(m_host.shortcutFile))
        ErrorBox(get_string(39470), m_host.shortcutFile);
    if (m_host.applyShortcuts)
        m_host.applyShortcuts(m_table);
}

void CCustomShortCutsPage::OnMenuChosen()
{
    // Remembered only for the page; the lists are rebuilt from the command list.
    m_strMenu = m_pMenus->GetStringSelection();
    m_pCommands->Clear();
    for (const CCommandList::SMenuCommand& command : m_commands.CommandsOf(m_strMenu))
        m_pCommands->Append(command.text, new CIntData(command.id));
    // Keys and description belong to a command, and none is selected after the list is rebuilt.
    m_pKeys->Clear();
    m_pDescription->SetLabel(wxString());
    UpdateButtons();
}

void CCustomShortCutsPage::OnCommandSelected()
{
    // Cleared first so no key entry keeps an index from before the table changed.
    m_pKeys->Clear();
    const int command = SelectedCommand();
    if (command < 0)
    {
        UpdateButtons();
        return;
    }
    m_pDescription->SetLabel(m_commands.GetDescription(command));
    // Rebuilt from the table after every change, so each entry's data matches the table's current
    // indices.
    for (int index : m_table.EntriesOf(command))
    {
        const SAccelerator& entry = m_table.GetAt(index);
        m_pKeys->Append(CShortcutTable::KeyName(entry.flags, entry.key), new CIntData(index));
    }
    UpdateButtons();
}

void CCustomShortCutsPage::OnAssign()
{
    const int command = SelectedCommand();
    if (command < 0)
        return;
    // Without a captured key, Assign only relists the keys.
    if (m_pNewKey->HasKey())
        m_table.AssignKey(m_pNewKey->GetKeyFlags(), m_pNewKey->GetKey(), command);
    OnCommandSelected();
}

void CCustomShortCutsPage::OnDelete()
{
    const int index = DataOf(m_pKeys, m_pKeys->GetSelection());
    if (index < 0)
        return;
    m_table.RemoveAt(index);
    OnCommandSelected();
}

void CCustomShortCutsPage::OnReset()
{
    // Only an OK answer to the question resets.
    if (MessageResBox(20528, wxOK | wxCANCEL | wxICON_QUESTION) != wxID_OK)
        return;
    m_table.ResetToDefaults();
    OnCommandSelected();
}

void CCustomShortCutsPage::UpdateButtons()
{
    // The buttons are found by id; the constructor created them.
    FindWindow(kAssign)->Enable(SelectedCommand() >= 0);
    FindWindow(kDelete)->Enable(m_pKeys->GetSelection() != wxNOT_FOUND);
}

int CCustomShortCutsPage::SelectedCommand() const
{
    return DataOf(m_pCommands, m_pCommands->GetSelection());
}
