#pragma once

// The two lists of one kind of export field: the fields still available and
// the fields to export, in their order. Holds the moves of the wizard's list
// buttons, the rules that enable them, and the stored form of both lists:
// the available codes joined by commas, then ";" and the exported codes
// ("03,04,05;01,02"); without exported codes the ";" is left out.

#include "exchange/export/ExportFields.h"

#include <wx/string.h>

#include <vector>

class CDataBase;

// Which list buttons may be used for the current selections.
struct SExportListButtons
{
    bool add = false;
    bool remove = false;
    bool addAll = false;
    bool removeAll = false;
    bool up = false;
    bool down = false;
};

class CExportFieldLists
{
public:
    explicit CExportFieldLists(EExportFieldKind kind) : m_kind(kind) {}

    // Every offered field available, none exported.
    void SetDefault(const CDataBase& db);
    // Reads a stored value. CD fields: the exported part in its order, every
    // other offered field available in code order. Track fields: both parts
    // in their stored order, then offered user fields named in neither part
    // appended to the available list. Unknown, unoffered and repeated codes
    // are skipped.
    void Load(const wxString& stored, const CDataBase& db);
    wxString Format() const;

    // The moves; indices are positions in the list named. Selected entries
    // keep their list order.
    void Add(const std::vector<int>& availableIndices);
    void Remove(const std::vector<int>& exportedIndices);
    void AddAll();
    void RemoveAll();
    // Moves one exported entry a place up / down; its new index, or the old
    // one when it cannot move.
    int MoveUp(int index);
    int MoveDown(int index);

    SExportListButtons GetButtons(const std::vector<int>& selectedAvailable,
                                  const std::vector<int>& selectedExported) const;

    EExportFieldKind GetKind() const { return m_kind; }
    const std::vector<int>& GetAvailable() const { return m_available; }
    const std::vector<int>& GetExported() const { return m_exported; }

private:
    bool IsUsable(int code, const CDataBase& db) const;
    bool Contains(int code) const;

    EExportFieldKind m_kind;
    std::vector<int> m_available;
    std::vector<int> m_exported;
};
