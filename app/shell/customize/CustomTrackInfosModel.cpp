/*
 * Keeps the fields of the current kind in two vectors: those on offer but not shown, and the shown
 * ones in grid order. Fill derives both from OfferedFields and the kind's stored field list in the
 * settings. Add, Remove and the moves shift entries between and within the vectors without
 * touching the settings; Store writes the shown order back on request, while Standard overwrites
 * the stored list at once. StoredList picks the list by m_kind, so Fill, Store and Standard all
 * act on the kind last set.
 */
#include "shell/customize/CustomTrackInfosModel.h"

#include "Config.h"
#include "DataBase.h"
#include "FieldList.h"
#include "MessageBoxes.h"

#include <algorithm>
#include <utility>

namespace
{
// Pairs of field id and the number of its caption string; a field not in this table gets an empty
// caption.
constexpr unsigned kCaptionOfField[][2] = {
    {field::kTrackNumber, 33},   {field::kTrackArtist, 79}, {field::kTrackTitle, 32},    {field::kTrackLength, 188},
    {field::kBpm, 109},          {field::kTrackCodes, 56},  {field::kTrackComment, 110}, {field::kLyrics, 407},
    {field::kRecordedFile, 531}, {field::kSoundFile, 563},
};

wxString Caption(unsigned id)
{
    for (const auto& entry : kCaptionOfField)
    {
        if (entry[0] == id)
            return get_string(static_cast<int>(entry[1]));
    }
    return wxString();
}

// User field numbers start at 1, the catalog's captions at index 0. A nonempty caption from the
// catalog wins; otherwise the generic text and the number are used, so field 3 reads "<text> 3".
wxString UserFieldCaption(unsigned number, const CDataBase* catalog)
{
    if (catalog && !catalog->m_strTrackFields[number - 1].empty())
        return catalog->m_strTrackFields[number - 1];
    return wxString::Format("%s %u", get_string(393), number);
}

// A negative index, such as -1 for no selection, fails before the cast, so it cannot wrap into a
// huge unsigned index.
bool IsValidIndex(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
} // namespace

// Any kind other than kVirtualCD is taken as kCD; both lists are filled at once, so the getters
// are valid right after construction.
CCustomTrackInfosModel::CCustomTrackInfosModel(CConfig& config, const CDataBase* catalog, int kind)
    : m_config(config), m_pCatalog(catalog), m_kind(kind == kVirtualCD ? kVirtualCD : kCD)
{
    Fill();
}

std::vector<CCustomTrackInfosModel::SField> CCustomTrackInfosModel::OfferedFields(int kind, const CDataBase* catalog)
{
    // The four common fields come first for both kinds, then those of the kind: six in all for a
    // virtual CD, nine and the user fields for a CD.
    std::vector<unsigned> ids = {field::kTrackNumber, field::kTrackArtist, field::kTrackTitle, field::kTrackLength};
    if (kind == kVirtualCD)
        ids.insert(ids.end(), {field::kSoundFile, field::kTrackComment});
    else
        ids.insert(ids.end(),
                   {field::kBpm, field::kTrackCodes, field::kTrackComment, field::kLyrics, field::kRecordedFile});
    std::vector<SField> fields;
    for (unsigned id : ids)
        fields.push_back({id, Caption(id)});
    if (kind != kVirtualCD)
    {
        // User fields are offered only for a CD, with consecutive ids from kTrackUser1 and caption
        // numbers from 1 to kUserFieldCount.
        for (unsigned n = 1; n <= field::kUserFieldCount; ++n)
            fields.push_back({field::kTrackUser1 + n - 1, UserFieldCaption(n, catalog)});
    }
    return fields;
}

void CCustomTrackInfosModel::SetKind(int kind)
{
    m_kind = kind == kVirtualCD ? kVirtualCD : kCD;
    Fill();
}

void CCustomTrackInfosModel::Fill()
{
    // Everything offered starts as available; each stored id found there moves to the shown list
    // in stored order, so the available list keeps the offered order minus the shown fields.
    m_available = OfferedFields(m_kind, m_pCatalog);
    m_shown.clear();
    for (unsigned id : StoredList())
    {
        auto found =
            std::find_if(m_available.begin(), m_available.end(), [id](const SField& field) { return field.id == id; });
        // A stored field this kind does not offer is not shown.
        if (found == m_available.end())
            continue;
        m_shown.push_back(*found);
        // Erasing the found field also means an id stored twice is shown once, since its second
        // lookup fails.
        m_available.erase(found);
    }
}

bool CCustomTrackInfosModel::Add(int availableIndex)
{
    if (!IsValidIndex(availableIndex, m_available.size()))
        return false;
    // The field is appended, so it becomes the last column of the grid.
    m_shown.push_back(m_available[static_cast<std::size_t>(availableIndex)]);
    m_available.erase(m_available.begin() + availableIndex);
    return true;
}

int CCustomTrackInfosModel::Remove(int shownIndex)
{
    if (!IsValidIndex(shownIndex, m_shown.size()))
        return -1;
    // Copied before the erase, which would invalidate a reference into the vector.
    const SField field = m_shown[static_cast<std::size_t>(shownIndex)];
    m_shown.erase(m_shown.begin() + shownIndex);
    // The field goes before the first available entry whose id is not smaller, or at the end when
    // none is: with ids 1, 4 and 7 available, id 5 lands at index 2.
    auto place = std::find_if(m_available.begin(), m_available.end(),
                              [&field](const SField& other) { return other.id >= field.id; });
    place = m_available.insert(place, field);
    return static_cast<int>(place - m_available.begin());
}

int CCustomTrackInfosModel::MoveUp(int shownIndex)
{
    if (!IsValidIndex(shownIndex, m_shown.size()) || shownIndex == 0)
        return shownIndex;
    std::swap(m_shown[static_cast<std::size_t>(shownIndex)], m_shown[static_cast<std::size_t>(shownIndex) - 1]);
    return shownIndex - 1;
}

int CCustomTrackInfosModel::MoveDown(int shownIndex)
{
    // Compared as unsigned sizes; the last shown field cannot move down.
    if (!IsValidIndex(shownIndex, m_shown.size()) || static_cast<std::size_t>(shownIndex) + 1 >= m_shown.size())
        return shownIndex;
    std::swap(m_shown[static_cast<std::size_t>(shownIndex)], m_shown[static_cast<std::size_t>(shownIndex) + 1]);
    return shownIndex + 1;
}

void CCustomTrackInfosModel::Standard()
{
    // A reference into the settings, so the assignment below changes the stored list at once,
    // without the sheet's OK.
    CFieldList& list = StoredList();
    // Ids and widths both new; the list keeps its type and standard fields.
    CFieldList standard;
    // The second argument of each Add is the column's width.
    standard.Add(field::kTrackNumber, 50);
    standard.Add(field::kTrackArtist, 150);
    standard.Add(field::kTrackTitle, 150);
    standard.Add(field::kTrackLength, 50);
    // The type is copied so that only the ids and widths change.
    standard.SetType(list.GetType());
    list = standard;
    // Both lists are rebuilt from the new stored list; unconfirmed changes are dropped.
    Fill();
}

void CCustomTrackInfosModel::Store()
{
    CFieldList& list = StoredList();
    // Copied before the list is emptied, so each field's old width can still be looked up.
    const CFieldList before = list;
    // The ids are replaced; widths stay where no field brings its own.
    list.RemoveAll();
    // Field i becomes column i; if the old list had it, its old width is set on the new column,
    // with 100 passed as the fallback. A field that was at old position 3 and is now first carries
    // its width to column 0.
    for (std::size_t i = 0; i < m_shown.size(); ++i)
    {
        list.Add(m_shown[i].id);
        const int previous = before.Find(m_shown[i].id);
        if (previous >= 0)
            list.SetColumnSize(static_cast<int>(i), before.GetColumnSize(previous, 100));
    }
}

CCustomTrackInfosModel::SStates CCustomTrackInfosModel::States(int availableSelection, int shownSelection) const
{
    SStates states;
    // Each button needs a valid selection in its list; Up excludes the first shown field and Down
    // the last.
    states.add = IsValidIndex(availableSelection, m_available.size());
    states.remove = IsValidIndex(shownSelection, m_shown.size());
    states.up = states.remove && shownSelection > 0;
    states.down = states.remove && static_cast<std::size_t>(shownSelection) + 1 < m_shown.size();
    return states;
}

CFieldList& CCustomTrackInfosModel::StoredList()
{
    // The kind selects which of the two lists in the settings is read and written.
    return m_kind == kVirtualCD ? m_config.m_ShowFieldsVirtualCD : m_config.m_ShowFieldsCD;
}
