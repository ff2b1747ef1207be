/*
 * Keeps a field list's ids and column widths and stores them in the global settings as
 * comma-separated numbers: the ids under the name, the widths under the name plus "Size". Ids and
 * widths are separate arrays matched by index. The widths may be shorter than the ids, and a
 * missing or zero width makes GetColumnSize give the caller's default.
 */
#include "FieldList.h"

#include "Config.h"

#include <wx/listctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>

namespace
{

wxString JoinNumbers(const CUIntArray& numbers)
{
    wxString text;
    for (unsigned number : numbers)
    {
        if (!text.empty())
            text += ",";
        // A separator goes only between numbers, so {3, 5} becomes "3,5" and an empty array an
        // empty text.
        text += wxString::Format("%d", static_cast<int>(number));
    }
    return text;
}

// Splits at ',' dropping empty parts; a part that is no number counts as 0,
// as atoi reads it.
CUIntArray SplitNumbers(const wxString& text)
{
    CUIntArray numbers;
    wxStringTokenizer parts(text, ",", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
        numbers.push_back(static_cast<unsigned>(std::atoi(parts.GetNextToken().utf8_str())));
    return numbers;
}

} // namespace

CFieldList& CFieldList::operator=(const CFieldList& other)
{
    // m_StandardFields is left untouched, so a copy made by the copy constructor starts with no
    // standard fields.
    if (this != &other)
    {
        m_ids = other.m_ids;
        m_ColumnSizes = other.m_ColumnSizes;
        m_dwType = other.m_dwType;
    }
    return *this;
}

void CFieldList::Add(unsigned id, unsigned width)
{
    m_ids.push_back(id);
    m_ColumnSizes.push_back(width);
}

bool CFieldList::CDFieldsSelected() const
{
    // An empty list gives false.
    return std::any_of(m_ids.begin(), m_ids.end(), [](unsigned id) { return id < field::kFirstTrackField; });
}

int CFieldList::GetColumnSize(int index, int def) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_ColumnSizes.size())
        return def;
    unsigned width = m_ColumnSizes[static_cast<std::size_t>(index)];
    // A stored 0 reads as no width: with widths {80, 0}, both index 1 and index 2 give def.
    return width == 0 ? def : static_cast<int>(width);
}

void CFieldList::SetColumnSize(int index, int width)
{
    if (index < 0)
        return;
    auto position = static_cast<std::size_t>(index);
    // The new slots are filled with zeros, which GetColumnSize reads as unset: setting index 3 on
    // two widths gives {w0, w1, 0, width}.
    if (position >= m_ColumnSizes.size())
        m_ColumnSizes.resize(position + 1, 0);
    m_ColumnSizes[position] = static_cast<unsigned>(width);
}

void CFieldList::GetColumnSizeFromListCtrl(const wxListCtrl& list)
{
    // Stored widths past the control's column count are dropped, not kept.
    m_ColumnSizes.clear();
    // The smaller count keeps the widths from outnumbering the ids.
    int columns = std::min(list.GetColumnCount(), GetSize());
    for (int i = 0; i < columns; ++i)
        m_ColumnSizes.push_back(static_cast<unsigned>(std::max(0, list.GetColumnWidth(i))));
}

void CFieldList::Load(const wxString& name)
{
    wxString ids = CConfig::ReadGlobalRegistryKeyString(name, "");
    if (ids.empty())
    {
        // Nothing is saved under the name: the standard fields are used and no widths are kept, so
        // every column takes its default.
        m_ids = m_StandardFields;
        m_ColumnSizes.clear();
        return;
    }
    m_ids = SplitNumbers(ids);
    wxString widths = CConfig::ReadGlobalRegistryKeyString(name + "Size", "");
    // An empty width text leaves the current widths as they were, even though the ids have just
    // changed.
    if (!widths.empty())
        m_ColumnSizes = SplitNumbers(widths);
}

void CFieldList::Save(const wxString& name) const
{
    CConfig::WriteGlobalRegistryKeyString(name, JoinNumbers(m_ids));
    CConfig::WriteGlobalRegistryKeyString(name + "Size", JoinNumbers(m_ColumnSizes));
}

int CFieldList::Find(unsigned id) const
{
    auto found = std::find(m_ids.begin(), m_ids.end(), id);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}

CFieldList CFieldList::GetAllFields() const
{
    CFieldList all;
    // CD fields come first: ids 1 to 12 in id order, then the user fields 50 to 54.
    if (m_dwType & kTypeCDFields)
    {
        for (unsigned id = field::kCDLength; id <= field::kMedium; ++id)
            all.Add(id);
        for (unsigned i = 0; i < field::kUserFieldCount; ++i)
            all.Add(field::kCDUser1 + i);
    }
    if (m_dwType & kTypeTrackFields)
    {
        // These are in chooser order, not id order: the track number (103) comes before the artist
        // (100).
        for (unsigned id : {field::kTrackNumber, field::kTrackArtist, field::kTrackTitle, field::kTrackLength,
                            field::kBpm, field::kTrackCodes, field::kTrackComment})
            all.Add(id);
        for (unsigned i = 0; i < field::kUserFieldCount; ++i)
            all.Add(field::kTrackUser1 + i);
        for (unsigned id : {field::kLyrics, field::kRecordedFile, field::kSoundFile})
            all.Add(id);
    }
    return all;
}
