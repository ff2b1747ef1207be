/*
 * Turns each MEL_STRING line of AllStrings.inc into a row of id, English text and German text. A
 * copy sorted by id is built once, lookups use binary search on it, and Get picks the column by
 * language.
 */
#include "res/StringTable.h"

#include <wx/intl.h>

#include <algorithm>

namespace
{
#define MEL_STRING(id, english, german) {id, english, german},
// The closing all-empty row keeps the array valid even when the include adds nothing;
// SortedEntries leaves it out through end() - 1.
const SStringEntry kEntries[] = {
#include "AllStrings.inc"
    {0, "", ""},
};
#undef MEL_STRING

std::vector<SStringEntry> SortedEntries()
{
    std::vector<SStringEntry> entries(std::begin(kEntries), std::end(kEntries) - 1);
    // A stable sort keeps rows with equal ids in include order, so lower_bound finds the first one
    // defined.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SStringEntry& a, const SStringEntry& b) { return a.id < b.id; });
    return entries;
}
} // namespace

const std::vector<SStringEntry>& CStringTable::All()
{
    // Built on the first call only; C++ runs the initialisation of a function-local static once.
    static const std::vector<SStringEntry> entries = SortedEntries();
    return entries;
}

const SStringEntry* CStringTable::Find(unsigned id)
{
    const auto& entries = All();
    auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                  [](const SStringEntry& entry, unsigned wanted) { return entry.id < wanted; });
    return found != entries.end() && found->id == id ? &*found : nullptr;
}

wxString CStringTable::Get(unsigned id, bool german)
{
    const SStringEntry* entry = Find(id);
    if (!entry)
        return wxString();
    return wxString::FromUTF8(german ? entry->german : entry->english);
}

bool CStringTable::IsGermanLocale()
{
    int language = wxLocale::GetSystemLanguage();
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
    // Canonical names such as "de_DE" or "de_AT" all count as German.
    return info && info->CanonicalName.StartsWith("de");
}
