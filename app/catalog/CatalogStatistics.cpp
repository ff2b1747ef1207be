/*
 * Answers one statistics question per call. Run maps the index onto the EStatistic order, runs the
 * matching query and fills in the result's text. For the extremes it also sets a selection and a
 * list mode that list the records holding that value. SumSeconds and SingleValue each run one
 * query and report whether it gave any value. A question left without text falls back to a shared
 * message and cannot be shown.
 */
#include "catalog/CatalogStatistics.h"

#include "DataBase.h"
#include "DbStatement.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "TimeText.h"

#include <climits>

namespace
{
// Shown where the catalog holds nothing to answer with.
constexpr unsigned kNoValues = 39601;

// The order here is the index Run receives, so reordering it changes which question each list
// entry asks; there are kCount entries.
enum EStatistic
{
    TotalTrackLength,
    TrackCount,
    LongestTrack,
    ShortestTrack,
    AverageTrackLength,
    AverageTracksPerCD,
    CDCount,
    SamplerCount,
    MostTracks,
    AverageCDLength,
    LongestCD,
    ShortestCD,
    ArtistCount,
    CDSetCount,
    AssignedCDs,
    UnassignedCDs,
    LentCDs
};

// Zero lengths are left out, so they do not pull the averages down.
const char* const kTrackLengths = "SELECT dwLaenge FROM Lied WHERE dwLaenge > 0";
const char* const kCDLengths = "SELECT dwGesamtlaenge FROM CD WHERE dwGesamtlaenge > 0";
// A CD with no row in Identity counts as unassigned; AssignedCDs is the total minus this count.
const char* const kUnassigned = "SELECT COUNT(*) FROM CD WHERE IDCD NOT IN (SELECT IDCD FROM Identity)";

int32_t ClampToInt32(long long value)
{
    // Keeps a 64-bit length within the 32-bit selection fields; for example, 3000000000 becomes
    // 2147483647.
    return static_cast<int32_t>(std::min<long long>(std::max<long long>(value, INT32_MIN), INT32_MAX));
}
} // namespace

bool CCatalogStatistics::SumSeconds(const char* sql, long long& seconds, long long& count) const
{
    seconds = 0;
    count = 0;
    CDbStatement st(m_db.GetConnection(), sql);
    while (st.Step())
    {
        seconds += RoundedSeconds(st.GetInt(0));
        ++count;
    }
    // False when there are no rows, which keeps Run from dividing by a zero count.
    return count > 0;
}

bool CCatalogStatistics::SingleValue(const char* sql, long long& value) const
{
    CDbStatement st(m_db.GetConnection(), sql);
    // MAX, MIN and SUM over no rows still give one row, holding NULL, and that case is caught here
    // as no value.
    if (!st.Step() || st.IsNull(0))
        return false;
    value = st.GetInt(0);
    return true;
}

SStatisticResult CCatalogStatistics::Run(int index) const
{
    SStatisticResult result;
    long long value = 0;
    long long count = 0;
    auto number = [&result](long long n) { result.m_strText = wxString::Format("%lld", n); };
    auto length = [&result](long long ms) { result.m_strText = CMisc::Long2Time(static_cast<long>(ms)); };
    // The extremes: the selection that lists the records with that value.
    auto showTracksOfLength = [&result](long long ms)
    {
        // From and To are set to the same value, so the selection matches only records of exactly
        // this length.
        result.m_Selection.m_lTrackLengthFrom = result.m_Selection.m_lTrackLengthTo = ClampToInt32(ms);
        result.m_nListMode = 1;
        result.m_bCanShow = true;
    };
    auto showCDsOfLength = [&result](long long ms)
    {
        result.m_Selection.m_lCDLengthFrom = result.m_Selection.m_lCDLengthTo = ClampToInt32(ms);
        result.m_nListMode = 0;
        result.m_bCanShow = true;
    };

    switch (index)
    {
    case TotalTrackLength:
        // Summed exactly and rounded once: each track rounded on its own
        // would add up to half a second per track.
        if (SingleValue("SELECT SUM(dwLaenge) FROM Lied WHERE dwLaenge > 0", value))
            result.m_strText =
                GetTextFromSeconds(static_cast<int>(std::min<long long>(RoundedSeconds(value), INT_MAX)));
        break;
    case TrackCount:
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM Lied"));
        break;
    case LongestTrack:
        if (SingleValue("SELECT MAX(dwLaenge) FROM Lied", value))
        {
            length(value);
            showTracksOfLength(value);
        }
        break;
    case ShortestTrack:
        // Zero lengths are skipped, so the result is the shortest known length.
        if (SingleValue("SELECT MIN(dwLaenge) FROM Lied WHERE dwLaenge > 0", value))
        {
            length(value);
            showTracksOfLength(value);
        }
        break;
    case AverageTrackLength:
        if (SumSeconds(kTrackLengths, value, count))
            length(value / count * 1000);
        break;
    case AverageTracksPerCD:
    {
        bool found = false;
        wxString average = m_db.Abfrage("SELECT AVG(cAnzahlLieder) FROM CD", &found);
        double d = 0;
        // The average is parsed in the C locale and shown with two decimals, so 11.5 becomes
        // 11.50; text that does not parse leaves the result empty.
        if (found && !average.empty() && average.ToCDouble(&d))
            result.m_strText = wxString::Format("%.2f", d);
        break;
    }
    case CDCount:
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM CD"));
        break;
    case SamplerCount:
        // Older catalogs hold -1 for yes.
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE bCDSampler <> 0"));
        break;
    case MostTracks:
        if (SingleValue("SELECT MAX(cAnzahlLieder) FROM CD", value))
        {
            number(value);
            // The track count goes into a 16-bit selection field.
            result.m_Selection.m_nTracksFrom = result.m_Selection.m_nTracksTo = static_cast<int16_t>(value);
            result.m_nListMode = 0;
            result.m_bCanShow = true;
        }
        break;
    case AverageCDLength:
        if (SumSeconds(kCDLengths, value, count))
            length(value / count * 1000);
        break;
    case LongestCD:
        if (SingleValue("SELECT MAX(dwGesamtlaenge) FROM CD", value))
        {
            length(value);
            showCDsOfLength(value);
        }
        break;
    case ShortestCD:
        if (SingleValue("SELECT MIN(dwGesamtlaenge) FROM CD WHERE dwGesamtlaenge > 0", value))
        {
            length(value);
            showCDsOfLength(value);
        }
        break;
    case ArtistCount:
        // Only artists named on some track are counted; an artist found only as a CD's artist is
        // not.
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM Artist WHERE IDArtist IN (SELECT IDArtist FROM Lied)"));
        break;
    case CDSetCount:
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM CDSet"));
        break;
    case AssignedCDs:
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM CD") - m_db.AbfrageInt(kUnassigned));
        break;
    case UnassignedCDs:
        number(m_db.AbfrageInt(kUnassigned));
        break;
    case LentCDs:
        number(m_db.AbfrageInt("SELECT COUNT(*) FROM VerlieheneCDs"));
        break;
    default:
        break;
    }
    // Counts always set some text, even 0. Questions that found no value and unknown indexes get
    // the shared message and no selection.
    if (result.m_strText.empty())
    {
        result.m_strText = get_string(kNoValues);
        result.m_bCanShow = false;
    }
    return result;
}
