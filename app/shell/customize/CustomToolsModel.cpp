/*
 * Reads and edits the user tools held in the settings object's fixed table and its count, and each
 * setter writes straight into that table, so no separate store step exists. GetCount clamps the
 * stored count to the table's size, and every method that takes an index checks it against that
 * clamped count. An index out of range therefore reads as an empty string and writes nothing. Add
 * fills the next free slot, Delete closes the gap and blanks the freed slot, and the move methods
 * swap neighbours and return the index the page should select next. States turns a selection into
 * the enabled state of the page's controls.
 */
#include "shell/customize/CustomToolsModel.h"

#include "Config.h"
#include "FileNames.h"

#include <algorithm>
#include <utility>

int CCustomToolsModel::GetCount() const
{
    // A negative stored count reads as 0 and one above kMaxTools reads as kMaxTools, so no index
    // derived from it can leave the table.
    return std::clamp(m_config.m_ToolCount, 0, CConfig::kMaxTools);
}

bool CCustomToolsModel::IsFull() const
{
    return GetCount() >= CConfig::kMaxTools;
}

wxString CCustomToolsModel::GetMenuText(int index) const
{
    // For an invalid index the getters return an empty string and do not touch the table.
    return IsValid(index) ? m_config.m_Tools[static_cast<size_t>(index)].MenuText : wxString();
}

wxString CCustomToolsModel::GetCommand(int index) const
{
    return IsValid(index) ? m_config.m_Tools[static_cast<size_t>(index)].Command : wxString();
}

wxString CCustomToolsModel::GetInitDir(int index) const
{
    return IsValid(index) ? m_config.m_Tools[static_cast<size_t>(index)].InitDir : wxString();
}

int CCustomToolsModel::Add(const wxString& command)
{
    // The table has room for twenty; a 21st would be lost on saving.
    if (IsFull())
        return -1;
    // The first unused slot is the one at the count: with 3 tools, slot 3 is written and the count
    // becomes 4.
    const int index = GetCount();
    CConfig::STool& tool = m_config.m_Tools[static_cast<size_t>(index)];
    // The command is cut first so that the menu text is made from the stored command line.
    tool.Command = command.Left(kMaxCommand);
    tool.MenuText = MenuTextFor(tool.Command);
    // Cleared explicitly so that no start folder left in the slot carries over to the new tool.
    tool.InitDir.clear();
    m_config.m_ToolCount = index + 1;
    return index;
}

void CCustomToolsModel::Delete(int index)
{
    if (!IsValid(index))
        return;
    const int count = GetCount();
    // Each later record moves one slot down: deleting index 1 of 4 copies slot 2 to 1 and slot 3
    // to 2.
    for (int i = index; i + 1 < count; ++i)
        m_config.m_Tools[static_cast<size_t>(i)] = m_config.m_Tools[static_cast<size_t>(i) + 1];
    // The last used slot is reset to an empty record, so no second copy of the moved tool stays
    // behind; in the example slot 3 is cleared and the count drops to 3.
    m_config.m_Tools[static_cast<size_t>(count) - 1] = CConfig::STool();
    m_config.m_ToolCount = count - 1;
}

int CCustomToolsModel::MoveUp(int index)
{
    // The unchanged index is returned when no move happens, so the caller can tell by comparing.
    if (!IsValid(index) || index == 0)
        return index;
    std::swap(m_config.m_Tools[static_cast<size_t>(index)], m_config.m_Tools[static_cast<size_t>(index) - 1]);
    return index - 1;
}

int CCustomToolsModel::MoveDown(int index)
{
    // The last tool cannot move down; its index comes back unchanged.
    if (!IsValid(index) || index + 1 >= GetCount())
        return index;
    std::swap(m_config.m_Tools[static_cast<size_t>(index)], m_config.m_Tools[static_cast<size_t>(index) + 1]);
    return index + 1;
}

void CCustomToolsModel::SetMenuText(int index, const wxString& text)
{
    // An invalid index is ignored; text beyond the limit is cut off.
    if (IsValid(index))
        m_config.m_Tools[static_cast<size_t>(index)].MenuText = text.Left(kMaxMenuText);
}

void CCustomToolsModel::SetCommand(int index, const wxString& text)
{
    if (IsValid(index))
        m_config.m_Tools[static_cast<size_t>(index)].Command = text.Left(kMaxCommand);
}

void CCustomToolsModel::SetInitDir(int index, const wxString& text)
{
    if (IsValid(index))
        m_config.m_Tools[static_cast<size_t>(index)].InitDir = text.Left(kMaxInitDir);
}

wxString CCustomToolsModel::MenuTextFor(const wxString& command)
{
    // The program is the command line's first word (a quoted one may hold
    // blanks); what follows are its arguments.
    wxString program = command;
    // Leading blanks are removed so the quote check sees the first real character.
    program.Trim(false);
    // A quoted program runs from after the quote to the next quote of the same kind, so `"/opt/my
    // tools/run.sh" -v` gives /opt/my tools/run.sh; without a closing quote the whole rest is
    // kept.
    if (!program.empty() && (program[0] == '"' || program[0] == '\''))
        program = program.Mid(1).BeforeFirst(program[0]);
    else
        program = program.BeforeFirst(' ');
    wxString name = GetFileNameFromPath(program);
    CutFileNameExtension(name);
    // The & is added before cutting, so it survives the cut and marks the menu text's first letter
    // as its access key.
    return ("&" + name).Left(kMaxMenuText);
}

CCustomToolsModel::SStates CCustomToolsModel::States(int selection) const
{
    // Edits and Remove need a valid selection, Up excludes the first tool and Down the last; with
    // 3 tools and selection 2, up is true and down is false. Add depends only on free room.
    SStates states;
    const bool selected = IsValid(selection);
    states.edits = selected;
    states.remove = selected;
    states.up = selected && selection > 0;
    states.down = selected && selection < GetCount() - 1;
    states.add = !IsFull();
    return states;
}
