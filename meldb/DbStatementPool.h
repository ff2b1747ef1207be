#pragma once

// The prepared statements of one connection that wait to be used again:
// the program's own statements run over and over (a CD lookup runs seven),
// and preparing them anew each time costs more than running them. A
// statement taken from the pool goes back when its object goes, reset and
// with its bindings cleared; one still in use is never handed out twice.

#include "DbStatement.h"

#include <wx/string.h>

#include <string_view>
#include <unordered_map>
#include <vector>

// The idle statements of one text. A statement in use knows its slot, so
// that it goes back without its text being copied or looked up again.
struct SDbPoolSlot
{
    std::vector<CDbStatement> idle;
};

class CDbStatementPool
{
public:
    CDbStatementPool() = default;
    CDbStatementPool(const CDbStatementPool&) = delete;
    CDbStatementPool& operator=(const CDbStatementPool&) = delete;

    // An idle statement of that text (an invalid one when none waits) and
    // the slot it goes back to; no slot once the pool knows too many texts.
    CDbStatement Take(const wxString& sql, SDbPoolSlot*& slot);
    // Keeps a statement in its slot for the next Take of its text
    // (finalizes it when the pool is full).
    void Give(SDbPoolSlot& slot, CDbStatement&& statement);
    // Finalizes every idle statement (before the connection closes).
    void Clear();

private:
    // Enough for every fixed statement of the program; free SQL typed by
    // the user must not make the pool grow without end.
    static constexpr size_t kMaxIdle = 96;
    static constexpr size_t kMaxTexts = 256;

    // Keyed by the text as the program wrote it: no conversion to UTF-8
    // before a statement is found.
    struct SHash
    {
        size_t operator()(const wxString& s) const
        {
            return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
        }
    };
    // Slots stay where they are (nodes of the map) while statements of
    // theirs are in use.
    std::unordered_map<wxString, SDbPoolSlot, SHash> m_slots;
    size_t m_idle = 0;
};
