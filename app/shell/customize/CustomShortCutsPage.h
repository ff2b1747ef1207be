#pragma once

// The customize page "Tastatur": the commands of the main menu by menu, the
// keys of the chosen command, and assigning, removing and resetting keys.
// Works on a copy of the program's table, saved and applied on OK.

#include "shell/customize/CommandList.h"
#include "shell/customize/CustomizeHost.h"
#include "shell/customize/ShortcutTable.h"

#include <wx/panel.h>

class CHotKeyCtrl;
class wxButton;
class wxChoice;
class wxListBox;
class wxStaticText;

class CCustomShortCutsPage : public wxPanel
{
public:
    enum
    {
        kMenus = 1110,
        kCommands = 1262,
        kKeys = 1263,
        kNewKey = 1261,
        kAssign = 1264,
        kDelete = 1003,
        kReset = 1158,
        kDescription = 1111,
    };

    CCustomShortCutsPage(wxWindow* parent, const SCustomizeHost& host);

    // The sheet's OK: saves the table and makes it the program's keys.
    void OnSheetOk();

    const CShortcutTable& GetTable() const { return m_table; }
    const CCommandList& GetCommandList() const { return m_commands; }

private:
    void OnMenuChosen();
    void OnCommandSelected();
    void OnAssign();
    void OnDelete();
    void OnReset();
    void UpdateButtons();
    int SelectedCommand() const;

    SCustomizeHost m_host;
    wxString m_strMenu;
    CCommandList m_commands;
    CShortcutTable m_table;

    wxChoice* m_pMenus = nullptr;
    wxListBox* m_pCommands = nullptr;
    wxListBox* m_pKeys = nullptr;
    CHotKeyCtrl* m_pNewKey = nullptr;
    wxStaticText* m_pDescription = nullptr;
};
