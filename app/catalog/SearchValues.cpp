/*
 * Converts between a CSelection's search criteria and the texts the two search pages edit. Load
 * turns zero times and counts into empty texts and copies strings as they are. Store parses the
 * texts back, clamping times and counts into their types' ranges and turning the all entry of
 * category and medium into an empty string. Both walk the same members in the same order.
 */
#include "catalog/SearchValues.h"

#include "MessageBoxes.h"
#include "Misc.h"
#include "Selection.h"
#include "TimeText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
constexpr unsigned kAll = 370;

wxString TimeText(int32_t ms)
{
    // A zero time shows as an empty field rather than as a time text.
    return ms != 0 ? CMisc::Long2Time(ms) : wxString();
}

wxString CountText(int16_t count)
{
    return count != 0 ? wxString::Format("%d", count) : wxString();
}

int32_t TimeValue(const wxString& text)
{
    // The parsed time is clamped to 0 .. INT32_MAX before the cast, so a negative result stores 0.
    return static_cast<int32_t>(std::clamp(time2long(text), 0L, static_cast<long>(INT32_MAX)));
}

// The leading number as far as its digits go; a count beyond 16 bits is
// held at the end of the range instead of wrapping round.
int16_t CountValue(const wxString& text)
{
    // strtol reads the leading digits only: "120 bpm" gives 120, "abc" gives 0, and "99999" is
    // held at 32767.
    const long value = std::strtol(text.utf8_str(), nullptr, 10);
    return static_cast<int16_t>(std::clamp(value, static_cast<long>(INT16_MIN), static_cast<long>(INT16_MAX)));
}

wxString NameValue(const wxString& text)
{
    // The all entry stores as empty text; any other name is kept as typed.
    return text == SearchAllEntry() ? wxString() : text;
}
} // namespace

wxString SearchAllEntry()
{
    return "<" + get_string(kAll) + ">";
}

bool IsValidSearchTime(const wxString& text)
{
    const long ms = time2long(text);
    // Valid exactly when the parsed time lies in the range TimeValue stores without clamping.
    return ms >= 0 && ms <= INT32_MAX;
}

void CSearchValues::Load(const CSelection& s)
{
    m_CD.nCDType = s.m_nCDType;
    m_CD.strArtist = s.m_strArtist;
    m_CD.strTitle = s.m_strTitle;
    m_CD.strLengthFrom = TimeText(s.m_lCDLengthFrom);
    m_CD.strLengthTo = TimeText(s.m_lCDLengthTo);
    m_CD.strTracksFrom = CountText(s.m_nTracksFrom);
    m_CD.strTracksTo = CountText(s.m_nTracksTo);
    m_CD.strDateFrom = s.m_strDateFrom;
    m_CD.strDateTo = s.m_strDateTo;
    m_CD.strArchiveNumber = s.m_strArchiveNumber;
    m_CD.strCategory = s.m_strCategory;
    m_CD.strMedium = s.m_strMedium;
    m_CD.strComment = s.m_strCDComment;
    m_CD.strCodes = s.m_strCDCodes;
    m_CD.strFields = s.m_strCDField;

    m_Track.strArtist = s.m_strTrackArtist;
    m_Track.strName = s.m_strTrackName;
    m_Track.strLengthFrom = TimeText(s.m_lTrackLengthFrom);
    m_Track.strLengthTo = TimeText(s.m_lTrackLengthTo);
    m_Track.strBpmFrom = CountText(s.m_nBpmFrom);
    m_Track.strBpmTo = CountText(s.m_nBpmTo);
    m_Track.strComment = s.m_strTrackComment;
    m_Track.strLyrics = s.m_strLyrics;
    m_Track.strSoundFile = s.m_strSoundFile;
    m_Track.strCodes = s.m_strTrackCodes;
    m_Track.strFields = s.m_strTrackField;
}

void CSearchValues::Store(CSelection& s) const
{
    // The CD type narrows to 16 bits; -1 for none chosen survives the cast.
    s.m_nCDType = static_cast<int16_t>(m_CD.nCDType);
    s.m_strArtist = m_CD.strArtist;
    s.m_strTitle = m_CD.strTitle;
    s.m_lCDLengthFrom = TimeValue(m_CD.strLengthFrom);
    s.m_lCDLengthTo = TimeValue(m_CD.strLengthTo);
    s.m_nTracksFrom = CountValue(m_CD.strTracksFrom);
    s.m_nTracksTo = CountValue(m_CD.strTracksTo);
    s.m_strDateFrom = m_CD.strDateFrom;
    s.m_strDateTo = m_CD.strDateTo;
    s.m_strArchiveNumber = m_CD.strArchiveNumber;
    // Only category and medium pass through NameValue, the two lists that carry the all entry.
    s.m_strCategory = NameValue(m_CD.strCategory);
    s.m_strMedium = NameValue(m_CD.strMedium);
    s.m_strCDComment = m_CD.strComment;
    s.m_strCDCodes = m_CD.strCodes;
    s.m_strCDField = m_CD.strFields;

    s.m_strTrackArtist = m_Track.strArtist;
    s.m_strTrackName = m_Track.strName;
    s.m_lTrackLengthFrom = TimeValue(m_Track.strLengthFrom);
    s.m_lTrackLengthTo = TimeValue(m_Track.strLengthTo);
    s.m_nBpmFrom = CountValue(m_Track.strBpmFrom);
    s.m_nBpmTo = CountValue(m_Track.strBpmTo);
    s.m_strTrackComment = m_Track.strComment;
    s.m_strLyrics = m_Track.strLyrics;
    s.m_strSoundFile = m_Track.strSoundFile;
    s.m_strTrackCodes = m_Track.strCodes;
    s.m_strTrackField = m_Track.strFields;
}
