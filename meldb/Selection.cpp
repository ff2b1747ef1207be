/*
 * Holds the search filter and sort order of a catalog list: it tells whether the CD or track part
 * of the filter is set, rewrites the sort keys, renders both as readable text and saves them to
 * and restores them from a registry key. Field names come from the open catalog when one is given,
 * otherwise from the library's texts. Sort keys are the field list m_Fields, paired by position
 * with the directions in m_nSortKey, where nonzero means ascending; only the first kSortKeys
 * fields count.
 */
#include "Selection.h"

#include "DataBase.h"
#include "MelDbStrings.h"

#include "melmisc/Misc.h"
#include "platform/registry/Registry.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <vector>

namespace
{
// Without a catalog, user fields 50..54 and 150..154 become "CD field 1".."5" and "Track field
// 1".."5"; any other id is looked up at 7100 plus the id, so track field 101 reads text 7201.
wxString FieldName(const CDataBase* db, unsigned id)
{
    if (db)
        return db->GetFieldName(static_cast<int>(id));
    if (id >= 50 && id <= 54)
        return wxString::Format(MelDbText(IDS_FIELD_CD_USER), static_cast<int>(id) - 49);
    if (id >= 150 && id <= 154)
        return wxString::Format(MelDbText(IDS_FIELD_TRACK_USER), static_cast<int>(id) - 149);
    return MelDbText((id < 100 ? IDS_FIELD_CD_BASE : IDS_FIELD_TRACK_BASE) + id);
}

// "name: from - to" with the open ends left out; nothing without a bound.
void AddRange(std::vector<wxString>& parts, const wxString& name, const wxString& from, const wxString& to)
{
    // With the English texts, tracks from 5 to 0 gives "Tracks: from 5", because NumberOrEmpty has
    // already turned the 0 into an empty text.
    if (!from.empty() && !to.empty())
        parts.push_back(wxString::Format(MelDbText(IDS_RANGE_FROM_TO), name, from, to));
    else if (!from.empty())
        parts.push_back(wxString::Format(MelDbText(IDS_RANGE_FROM), name, from));
    else if (!to.empty())
        parts.push_back(wxString::Format(MelDbText(IDS_RANGE_TO), name, to));
}

// 0 ms means no bound and becomes an empty text; NumberOrEmpty treats 0 the same way.
wxString TimeOrEmpty(long ms)
{
    return ms ? CMisc::Long2Time(ms) : wxString();
}

wxString NumberOrEmpty(long n)
{
    return n ? wxString::Format("%ld", n) : wxString();
}

// Texts are quoted, as in Title: "Live"; an empty value adds nothing.
void AddText(std::vector<wxString>& parts, const wxString& name, const wxString& value)
{
    if (!value.empty())
        parts.push_back(wxString::Format("%s: \"%s\"", name, value));
}

// Registry values: numbers as DWORDs (signed values keep their bits).
void PutNumber(reg::CRegistryKey& key, const char* name, long value)
{
    // Going through int32 to uint32 stores -1 as 0xFFFFFFFF, and GetNumber turns it back into -1.
    key.SetDWord(name, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

template <typename T> void GetNumber(const reg::CRegistryKey& key, const char* name, T& value)
{
    // A missing value leaves the field untouched, which in Restore means its default.
    if (auto v = key.QueryDWord(name))
        value = static_cast<T>(static_cast<int32_t>(*v));
}

void GetText(const reg::CRegistryKey& key, const wxString& name, wxString& value)
{
    if (auto v = key.QueryString(name))
        value = *v;
}
} // namespace

// The sort field list accepts both CD and track fields.
CSelection::CSelection()
{
    m_Fields.SetType(CFieldList::kTypeCDFields | CFieldList::kTypeTrackFields);
}

// Everything goes back to the defaults except the unused values, the CD page value, the sort
// fields and their directions, which are copied into the fresh object before it is assigned.
void CSelection::Reset()
{
    CSelection empty;
    empty.m_nUnused1 = m_nUnused1;
    empty.m_nUnused2 = m_nUnused2;
    empty.m_strUnused = m_strUnused;
    empty.m_nCDPageValue = m_nCDPageValue;
    empty.m_Fields = m_Fields;
    empty.m_nSortKey = m_nSortKey;
    *this = empty;
}

bool CSelection::IsEmptyCD() const
{
    // All five CD user fields must be empty as well.
    bool fields = std::all_of(m_strCDField.begin(), m_strCDField.end(), [](const wxString& s) { return s.empty(); });
    // The CD type counts as a filter only as NoSampler or OnlySampler; any other value sets no
    // sampler condition.
    return m_lCDLengthFrom == 0 && m_lCDLengthTo == 0 && m_nTracksFrom == 0 && m_nTracksTo == 0 &&
           (m_nCDType != CDTypeNoSampler && m_nCDType != CDTypeOnlySampler) && m_strArtist.empty() &&
           m_strTitle.empty() && m_strCategory.empty() && m_strMedium.empty() && m_strArchiveNumber.empty() &&
           m_strDateFrom.empty() && m_strDateTo.empty() && m_strCDCodes.empty() && m_strCDComment.empty() && fields;
}

bool CSelection::IsEmptyTrack() const
{
    bool fields =
        std::all_of(m_strTrackField.begin(), m_strTrackField.end(), [](const wxString& s) { return s.empty(); });
    return m_strTrackArtist.empty() && m_strTrackName.empty() && m_lTrackLengthFrom == 0 && m_lTrackLengthTo == 0 &&
           m_nBpmFrom == 0 && m_nBpmTo == 0 && m_strTrackCodes.empty() && m_strTrackComment.empty() &&
           m_strLyrics.empty() && m_strSoundFile.empty() && fields;
}

bool CSelection::IsSortedByCDField() const
{
    // Only the first kSortKeys fields are sort keys; ids below field::kFirstTrackField are CD
    // fields.
    int keys = std::min(m_Fields.GetSize(), kSortKeys);
    for (int i = 0; i < keys; ++i)
        if (m_Fields[i] < field::kFirstTrackField)
            return true;
    return false;
}

void CSelection::SetSortKey(unsigned fieldId, int direction)
{
    // A nonzero direction means ascending. The chosen field becomes the first key, the other
    // fields follow in their old order without it and keep their directions, and the list is cut
    // to kSortKeys. With room for three keys, the list A, B, C with C chosen becomes C, A, B.
    // Fields that stood beyond kSortKeys come back ascending.
    std::vector<std::pair<unsigned, int>> keys{{fieldId, direction ? kSortAscending : kSortDescending}};
    for (int i = 0; i < m_Fields.GetSize() && static_cast<int>(keys.size()) < kSortKeys; ++i)
        if (m_Fields[i] != fieldId)
            keys.emplace_back(m_Fields[i], i < kSortKeys ? m_nSortKey[i] : kSortAscending);
    // Directions beyond the new key count return to ascending, so no earlier direction is left
    // behind.
    m_Fields.RemoveAll();
    m_nSortKey.fill(kSortAscending);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        m_Fields.Add(keys[i].first);
        m_nSortKey[i] = keys[i].second;
    }
}

wxString CSelection::GetSelectionString(const CDataBase* db) const
{
    std::vector<wxString> parts;
    // Parts follow a fixed order, CD conditions first and track conditions after, whatever order
    // the catalog gives its fields.
    AddRange(parts, FieldName(db, field::kCDLength), TimeOrEmpty(m_lCDLengthFrom), TimeOrEmpty(m_lCDLengthTo));
    AddRange(parts, FieldName(db, field::kCDTrackCount), NumberOrEmpty(m_nTracksFrom), NumberOrEmpty(m_nTracksTo));
    // The sampler condition reads Yes for only samplers and No for no samplers.
    if (m_nCDType == CDTypeNoSampler || m_nCDType == CDTypeOnlySampler)
        parts.push_back(wxString::Format("%s: %s", FieldName(db, field::kSampler),
                                         MelDbText(m_nCDType == CDTypeOnlySampler ? IDS_YES : IDS_NO)));
    AddText(parts, FieldName(db, field::kCDArtist), m_strArtist);
    AddText(parts, FieldName(db, field::kCDTitle), m_strTitle);
    AddText(parts, FieldName(db, field::kCategory), m_strCategory);
    AddText(parts, FieldName(db, field::kMedium), m_strMedium);
    AddText(parts, FieldName(db, field::kArchiveNumber), m_strArchiveNumber);
    AddRange(parts, FieldName(db, field::kDate), m_strDateFrom, m_strDateTo);
    // Codes are shown without quotes, unlike the texts.
    if (!m_strCDCodes.empty())
        parts.push_back(wxString::Format("%s: %s", FieldName(db, field::kCDCodes), m_strCDCodes));
    AddText(parts, FieldName(db, field::kCDComment), m_strCDComment);
    // m_strCDField[i] belongs to field id kCDUser1 + i.
    for (unsigned i = 0; i < 5; ++i)
        AddText(parts, FieldName(db, field::kCDUser1 + i), m_strCDField[i]);
    AddText(parts, FieldName(db, field::kTrackArtist), m_strTrackArtist);
    AddText(parts, FieldName(db, field::kTrackTitle), m_strTrackName);
    AddRange(parts, FieldName(db, field::kTrackLength), TimeOrEmpty(m_lTrackLengthFrom), TimeOrEmpty(m_lTrackLengthTo));
    AddRange(parts, FieldName(db, field::kBpm), NumberOrEmpty(m_nBpmFrom), NumberOrEmpty(m_nBpmTo));
    if (!m_strTrackCodes.empty())
        parts.push_back(wxString::Format("%s: %s", FieldName(db, field::kTrackCodes), m_strTrackCodes));
    AddText(parts, FieldName(db, field::kTrackComment), m_strTrackComment);
    AddText(parts, FieldName(db, field::kLyrics), m_strLyrics);
    for (unsigned i = 0; i < 5; ++i)
        AddText(parts, FieldName(db, field::kTrackUser1 + i), m_strTrackField[i]);
    AddText(parts, FieldName(db, field::kSoundFile), m_strSoundFile);

    // Parts are joined with ", "; with no condition set the result is empty.
    wxString text;
    for (const wxString& p : parts)
        text += (text.empty() ? "" : ", ") + p;
    return text;
}

wxString CSelection::GetSortString(const CDataBase* db) const
{
    wxString text;
    int keys = std::min(m_Fields.GetSize(), kSortKeys);
    for (int i = 0; i < keys; ++i)
    {
        wxString direction = MelDbText(m_nSortKey[i] ? IDS_SORT_ASCENDING : IDS_SORT_DESCENDING);
        text += (text.empty() ? "" : ", ") + wxString::Format("%s (%s)", FieldName(db, m_Fields[i]), direction);
    }
    // Without keys the catalog lists by artist and title.
    if (text.empty())
        text = FieldName(db, field::kCDArtist) + ", " + FieldName(db, field::kCDTitle);
    return text;
}

// False when the key cannot be created or a SortKey value cannot be written.
bool CSelection::Save(const wxString& keyPath) const
{
    reg::CRegistryKey key;
    if (!key.Create(keyPath))
        return false;
    // The batch lives until the function returns, so it spans every write below.
    reg::CWriteBatch batch;
    PutNumber(key, "CDLengthFrom", m_lCDLengthFrom);
    PutNumber(key, "CDLengthTo", m_lCDLengthTo);
    PutNumber(key, "TracksFrom", m_nTracksFrom);
    PutNumber(key, "TracksTo", m_nTracksTo);
    PutNumber(key, "Unused1", m_nUnused1);
    PutNumber(key, "Unused2", m_nUnused2);
    key.SetString("UnusedText", m_strUnused);
    PutNumber(key, "CDType", m_nCDType);
    key.SetString("Artist", m_strArtist);
    key.SetString("Title", m_strTitle);
    key.SetString("Category", m_strCategory);
    key.SetString("Medium", m_strMedium);
    key.SetString("ArchiveNumber", m_strArchiveNumber);
    key.SetString("DateFrom", m_strDateFrom);
    key.SetString("DateTo", m_strDateTo);
    key.SetString("CDCodes", m_strCDCodes);
    key.SetString("CDComment", m_strCDComment);
    for (int i = 0; i < 5; ++i)
        key.SetString(wxString::Format("CDField%d", i + 1), m_strCDField[i]);
    key.SetString("TrackArtist", m_strTrackArtist);
    key.SetString("TrackName", m_strTrackName);
    PutNumber(key, "TrackLengthFrom", m_lTrackLengthFrom);
    PutNumber(key, "TrackLengthTo", m_lTrackLengthTo);
    PutNumber(key, "BpmFrom", m_nBpmFrom);
    PutNumber(key, "BpmTo", m_nBpmTo);
    key.SetString("TrackCodes", m_strTrackCodes);
    key.SetString("TrackComment", m_strTrackComment);
    key.SetString("Lyrics", m_strLyrics);
    for (int i = 0; i < 5; ++i)
        key.SetString(wxString::Format("TrackField%d", i + 1), m_strTrackField[i]);
    key.SetString("SoundFile", m_strSoundFile);
    PutNumber(key, "CDPageValue", m_nCDPageValue);
    // Sort fields are stored as one text of decimal ids joined by commas, such as "1,104".
    wxString fields;
    for (unsigned id : m_Fields)
        fields += (fields.empty() ? "" : ",") + wxString::Format("%u", id);
    key.SetString("SortFields", fields);
    bool ok = true;
    // The write stands before && so that every direction is written even after a failed one.
    for (int i = 0; i < kSortKeys; ++i)
        ok = key.SetDWord(wxString::Format("SortKey%d", i + 1), static_cast<uint32_t>(m_nSortKey[i])) && ok;
    return ok;
}

bool CSelection::Restore(const wxString& keyPath)
{
    *this = CSelection();
    reg::CRegistryKey key;
    if (!key.Open(keyPath))
        return false;
    GetNumber(key, "CDLengthFrom", m_lCDLengthFrom);
    GetNumber(key, "CDLengthTo", m_lCDLengthTo);
    GetNumber(key, "TracksFrom", m_nTracksFrom);
    GetNumber(key, "TracksTo", m_nTracksTo);
    GetNumber(key, "Unused1", m_nUnused1);
    GetNumber(key, "Unused2", m_nUnused2);
    GetText(key, "UnusedText", m_strUnused);
    GetNumber(key, "CDType", m_nCDType);
    GetText(key, "Artist", m_strArtist);
    GetText(key, "Title", m_strTitle);
    GetText(key, "Category", m_strCategory);
    GetText(key, "Medium", m_strMedium);
    GetText(key, "ArchiveNumber", m_strArchiveNumber);
    GetText(key, "DateFrom", m_strDateFrom);
    GetText(key, "DateTo", m_strDateTo);
    GetText(key, "CDCodes", m_strCDCodes);
    GetText(key, "CDComment", m_strCDComment);
    for (int i = 0; i < 5; ++i)
        GetText(key, wxString::Format("CDField%d", i + 1), m_strCDField[i]);
    GetText(key, "TrackArtist", m_strTrackArtist);
    GetText(key, "TrackName", m_strTrackName);
    GetNumber(key, "TrackLengthFrom", m_lTrackLengthFrom);
    GetNumber(key, "TrackLengthTo", m_lTrackLengthTo);
    GetNumber(key, "BpmFrom", m_nBpmFrom);
    GetNumber(key, "BpmTo", m_nBpmTo);
    GetText(key, "TrackCodes", m_strTrackCodes);
    GetText(key, "TrackComment", m_strTrackComment);
    GetText(key, "Lyrics", m_strLyrics);
    for (int i = 0; i < 5; ++i)
        GetText(key, wxString::Format("TrackField%d", i + 1), m_strTrackField[i]);
    GetText(key, "SoundFile", m_strSoundFile);
    GetNumber(key, "CDPageValue", m_nCDPageValue);
    wxString fields;
    GetText(key, "SortFields", fields);
    // The '\0' escape turns escaping off. Entries that are not positive numbers are dropped and at
    // most kSortKeys are kept, so "3,x,0,7" gives 3 and 7.
    for (const wxString& f : wxSplit(fields, ',', '\0'))
    {
        unsigned long id = 0;
        if (f.ToULong(&id) && id > 0 && m_Fields.GetSize() < kSortKeys)
            m_Fields.Add(static_cast<unsigned>(id));
    }
    for (int i = 0; i < kSortKeys; ++i)
    {
        // Any nonzero stored value reads as ascending; a missing value keeps the default.
        if (auto v = key.QueryDWord(wxString::Format("SortKey%d", i + 1)))
            m_nSortKey[i] = *v ? kSortAscending : kSortDescending;
    }
    // True once the key has opened, even if values were missing.
    return true;
}
