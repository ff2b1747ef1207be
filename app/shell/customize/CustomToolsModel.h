#pragma once

// The user tools of the Extras menu as the tools page edits them: the
// records and their count in the settings, changed at once. Knows no window.

#include <wx/string.h>

class CConfig;

class CCustomToolsModel
{
public:
    // Longest texts of a record and of the page's edits.
    static constexpr int kMaxMenuText = 99;
    static constexpr int kMaxCommand = 259;
    static constexpr int kMaxInitDir = 259;
    static constexpr int kMenuTextEditLimit = 100;
    static constexpr int kCommandEditLimit = 200;

    explicit CCustomToolsModel(CConfig& config) : m_config(config) {}

    int GetCount() const;
    bool IsFull() const;
    wxString GetMenuText(int index) const;
    wxString GetCommand(int index) const;
    wxString GetInitDir(int index) const;

    // A new tool at the end with this command line, its menu text made from
    // the program's name and no start folder; its index, or -1 when the
    // table is full.
    int Add(const wxString& command);
    // Removes the tool; those after it move up.
    void Delete(int index);
    // Swaps the tool with its neighbour; the tool's new index (the old one
    // when it cannot move).
    int MoveUp(int index);
    int MoveDown(int index);

    void SetMenuText(int index, const wxString& text);
    void SetCommand(int index, const wxString& text);
    void SetInitDir(int index, const wxString& text);

    // "&" and the program's file name without folder and extension.
    static wxString MenuTextFor(const wxString& command);

    // Which controls work with this selection (-1 none).
    struct SStates
    {
        bool edits = false;
        bool remove = false;
        bool up = false;
        bool down = false;
        bool add = false;
    };
    SStates States(int selection) const;

private:
    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }

    CConfig& m_config;
};
