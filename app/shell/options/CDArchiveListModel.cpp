/*
 * Shows the archive client's entry vector as list rows and edits that vector in place through the
 * reference the model holds, so every add, change, remove or move reaches the client when it is
 * called. Each row index is checked by IsRow against the vector's current size before any
 * indexing. An invalid row gives an empty row, an unchanged index or false, and the vector is not
 * touched. GetButtons and the move methods share the same first-row and last-row rules. The mask
 * helpers map bit i to box i.
 */
#include "shell/options/CDArchiveListModel.h"

#include "CDArchive.h"
#include "MessageBoxes.h"

#include <utility>

int CCDArchiveListModel::GetRowCount() const
{
    return static_cast<int>(m_archive.m_Archives.size());
}

std::array<wxString, CCDArchiveListModel::kColumns> CCDArchiveListModel::GetRow(int row) const
{
    // An invalid row, including -1 for no selection, gives four empty strings.
    if (!IsRow(row))
        return {};
    const CCDArchiveEntry& entry = m_archive.m_Archives[static_cast<std::size_t>(row)];
    // The active and automatic columns share the same pair of string-table entries, chosen by each
    // flag.
    return {TypeText(entry.m_nType), entry.m_strSource, get_string(entry.m_bActive ? 321 : 322),
            get_string(entry.m_bAutomatic ? 321 : 322)};
}

wxString CCDArchiveListModel::TypeText(int type)
{
    switch (type)
    {
    case kArchiveCatalogFile:
        return get_string(493);
    case kArchiveOwnInternet:
        return get_string(494);
    case kArchiveCddbSockets:
        return get_string(495) + " (Sockets)";
    case kArchiveCddbHttp:
        return get_string(495) + " (Http)";
    // An unknown type shows an empty cell instead of failing.
    default:
        return wxString();
    }
}

CCDArchiveListModel::SButtons CCDArchiveListModel::GetButtons(int selected) const
{
    SButtons buttons;
    if (!IsRow(selected))
        return buttons;
    buttons.change = buttons.remove = buttons.info = true;
    // With three rows, row 0 enables down only, row 2 enables up only and row 1 enables both; a
    // single row enables neither.
    buttons.up = selected > 0;
    buttons.down = selected < GetRowCount() - 1;
    return buttons;
}

int CCDArchiveListModel::Add(CCDArchiveEntry entry)
{
    // This overwrites whatever the caller set, so a new entry always starts active.
    entry.m_bActive = true;
    m_archive.m_Archives.push_back(std::move(entry));
    return GetRowCount() - 1;
}

void CCDArchiveListModel::Change(int row, const CCDArchiveEntry& entry)
{
    if (IsRow(row))
        m_archive.m_Archives[static_cast<std::size_t>(row)] = entry;
}

bool CCDArchiveListModel::Remove(int row)
{
    if (!IsRow(row))
        return false;
    m_archive.m_Archives.erase(m_archive.m_Archives.begin() + row);
    return true;
}

int CCDArchiveListModel::MoveUp(int row)
{
    // Row 0 or an invalid row comes back unchanged, so the caller's selection stays where it was.
    if (!IsRow(row) || row == 0)
        return row;
    std::swap(m_archive.m_Archives[static_cast<std::size_t>(row)], m_archive.m_Archives[static_cast<std::size_t>(row - 1)]);
    return row - 1;
}

int CCDArchiveListModel::MoveDown(int row)
{
    if (!IsRow(row) || row == GetRowCount() - 1)
        return row;
    std::swap(m_archive.m_Archives[static_cast<std::size_t>(row)], m_archive.m_Archives[static_cast<std::size_t>(row + 1)]);
    return row + 1;
}

std::array<bool, CCDArchiveListModel::kFields> CCDArchiveListModel::FieldsFromMask(int mask)
{
    std::array<bool, kFields> fields{};
    for (int i = 0; i < kFields; ++i)
        fields[static_cast<std::size_t>(i)] = (mask & (1 << i)) != 0;
    return fields;
}

int CCDArchiveListModel::MaskFromFields(const std::array<bool, kFields>& fields)
{
    // Only the low kFields bits can be set, so FieldsFromMask followed by this gives back the mask
    // without its higher bits.
    int mask = 0;
    for (int i = 0; i < kFields; ++i)
    {
        if (fields[static_cast<std::size_t>(i)])
            mask |= 1 << i;
    }
    return mask;
}

wxString CCDArchiveListModel::ProxyText(const wxString& server, int port)
{
    return wxString::Format("%s:%d", server, port);
}
