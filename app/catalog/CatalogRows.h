#pragma once

// The rows a catalog list has read: the record id, the cell texts and the
// mark of each row, packed so that a list of a million tracks stays small.
// The grid draws from here (virtual list), row by row as it is shown.

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class CCatalogRows
{
public:
    void Clear();
    // Appends a row; cells beyond the list's columns are kept as given.
    void Add(long id, const std::vector<wxString>& cells, bool marked = false);

    long GetCount() const { return static_cast<long>(m_ids.size()); }
    long GetID(long row) const;
    wxString GetText(long row, int column) const;
    // A marked row is drawn in red (a track whose recorded file exists).
    bool IsMarked(long row) const;
    // Removes a row (a deleted record); the rows after it move up.
    void Remove(long row);
    void SetMarked(long row, bool marked);
    // The row of a record id, or -1.
    long FindID(long id) const;

private:
    static constexpr char kSeparator = '\x1f';

    std::string m_text; // UTF-8 cells, each followed by the separator
    std::vector<std::uint64_t> m_starts;
    std::vector<long> m_ids;
    std::vector<bool> m_marked;
};
