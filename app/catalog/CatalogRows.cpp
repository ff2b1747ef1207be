/*
 * Stores list rows in four parallel containers: all cell texts packed into one UTF-8 string, each
 * row's start offset in that string, and each row's id and mark. Add appends to all four. GetText
 * walks separators from the row's start, and Remove cuts out the row's bytes and shifts the later
 * offsets. A row index must therefore mean the same row in every container.
 */
#include "catalog/CatalogRows.h"

void CCatalogRows::Clear()
{
    m_text.clear();
    // shrink_to_fit gives back the text buffer's memory, which can be large after a big list.
    m_text.shrink_to_fit();
    m_starts.clear();
    m_ids.clear();
    m_marked.clear();
}

void CCatalogRows::Add(long id, const std::vector<wxString>& cells, bool marked)
{
    m_starts.push_back(m_text.size());
    for (const wxString& cell : cells)
    {
        std::string utf8 = cell.utf8_string();
        // The separator never comes from a catalog text; a stray one stays inside its cell.
        for (char& c : utf8)
        {
            // Example: cells "A" and "BC" are stored as "A", separator, "BC", separator. A
            // separator inside a cell becomes a space so it cannot split the cell.
            if (c == kSeparator)
                c = ' ';
        }
        m_text += utf8;
        m_text += kSeparator;
    }
    m_ids.push_back(id);
    m_marked.push_back(marked);
}

long CCatalogRows::GetID(long row) const
{
    return row >= 0 && row < GetCount() ? m_ids[static_cast<size_t>(row)] : 0;
}

bool CCatalogRows::IsMarked(long row) const
{
    return row >= 0 && row < GetCount() && m_marked[static_cast<size_t>(row)];
}

wxString CCatalogRows::GetText(long row, int column) const
{
    if (row < 0 || row >= GetCount() || column < 0)
        return wxString();
    size_t index = static_cast<size_t>(row);
    size_t pos = m_starts[index];
    // The next row's start bounds this row; the last row ends where the text ends.
    size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_text.size();
    for (int c = 0; c < column; ++c)
    {
        size_t next = m_text.find(kSeparator, pos);
        if (next == std::string::npos || next >= end)
            return wxString();
        pos = next + 1;
    }
    size_t stop = m_text.find(kSeparator, pos);
    if (stop == std::string::npos || stop > end)
        return wxString();
    // Example: for cells "A" and "BC" and column 1, the first separator is at 1, so pos becomes 2
    // and stop is 4, giving "BC". A column past the row's cells gives an empty text.
    return wxString::FromUTF8(m_text.data() + pos, stop - pos);
}

long CCatalogRows::FindID(long id) const
{
    // This is a linear scan, and the first row with the id wins.
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        if (m_ids[i] == id)
            return static_cast<long>(i);
    }
    return -1;
}

void CCatalogRows::Remove(long row)
{
    if (row < 0 || row >= GetCount())
        return;
    const size_t index = static_cast<size_t>(row);
    const std::uint64_t start = m_starts[index];
    const std::uint64_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_text.size();
    m_text.erase(start, end - start);
    // Each later start drops by the removed length before this row's own entries are erased.
    for (size_t i = index + 1; i < m_starts.size(); ++i)
        m_starts[i] -= end - start;
    m_starts.erase(m_starts.begin() + row);
    m_ids.erase(m_ids.begin() + row);
    m_marked.erase(m_marked.begin() + row);
}

void CCatalogRows::SetMarked(long row, bool marked)
{
    if (row >= 0 && row < GetCount())
        m_marked[static_cast<size_t>(row)] = marked;
}
