#include "CatalogQueries.h"

#include "DataBase.h"
#include "Selection.h"

#include "DbStatement.h"

#include "melmisc/Misc.h"
#include "melmisc/TimeText.h"

#include <limits>

namespace catalogsql
{
namespace
{
const char* const kCDColumns = "CD.IDCD, CD.IDArtist, CD.szTitel, CD.dwGesamtlaenge, CD.cAnzahlLieder, CD.IDCDSet, "
                               "CD.wNummerImSet, CD.bCDSampler, CD.IDKategorie, CD.IDMedium, CD.szKennzeichen, "
                               "CD.szArchivNummer, CD.szDatum, CD.szKommentar, CD.szBildDatei, CD.szFeld1, "
                               "CD.szFeld2, CD.szFeld3, CD.szFeld4, CD.szFeld5";
const char* const kArtistColumns = "Artist.szArtistName, Artist.sSortKey, Artist.nGroup, Artist.nSex, Artist.sComment";
const char* const kTrackColumns = "Lied.IDLied, Lied.IDCD, Lied.IDArtist, Lied.szTitel, Lied.dwLaenge, "
                                  "Lied.wLiedNummer, Lied.wBpm, Lied.szKennzeichen, Lied.szKommentar, "
                                  "Lied.szLiedtext, Lied.szNameRecDatei, Lied.szFeld1, Lied.szFeld2, Lied.szFeld3, "
                                  "Lied.szFeld4, Lied.szFeld5";
// CD columns beside the track columns: those of the same name get "CD." names.
const char* const kJoinedCDColumns =
    "CD.dwGesamtlaenge, CD.cAnzahlLieder, CD.IDCDSet, CD.wNummerImSet, CD.bCDSampler, CD.IDKategorie, CD.IDMedium, "
    "CD.szArchivNummer, CD.szDatum, CD.szBildDatei, CD.IDArtist AS \"CD.IDArtist\", CD.szTitel AS \"CD.szTitel\", "
    "CD.szKennzeichen AS \"CD.szKennzeichen\", CD.szKommentar AS \"CD.szKommentar\", CD.szFeld1 AS \"CD.szFeld1\", "
    "CD.szFeld2 AS \"CD.szFeld2\", CD.szFeld3 AS \"CD.szFeld3\", CD.szFeld4 AS \"CD.szFeld4\", "
    "CD.szFeld5 AS \"CD.szFeld5\"";

// The quick search's three conditions, each from a selection holding just
// that text; the first non-empty one opens the list, the others follow with AND.
struct SQuickConditions
{
    CSqlText artist, title, track;
    bool IsEmpty() const { return artist.IsEmpty() && title.IsEmpty() && track.IsEmpty(); }
};

SQuickConditions QuickConditions(const CDataBase& db, const CSelection& quick, bool withTrack)
{
    CSelection artist, title, track;
    artist.m_strArtist = quick.m_strArtist;
    title.m_strTitle = quick.m_strTitle;
    track.m_strTrackName = quick.m_strTrackName;
    SQuickConditions c;
    c.artist = db.GetWhereString(artist, 1, 1);
    c.title = db.GetWhereString(title, 1, c.artist.IsEmpty());
    if (withTrack)
        c.track = db.GetWhereString(track, 1, c.artist.IsEmpty() && c.title.IsEmpty());
    return c;
}

CSqlText WithOrder(CSqlText sql, const wxString& order)
{
    if (!order.empty())
        sql += CSqlText(" ORDER BY " + order);
    return sql;
}

CSqlText Joined(const CSqlText& a, const CSqlText& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a + b;
    return a + CSqlText(" ") + b;
}

// The track list's condition: the quick search when it holds anything, else
// the filter's.
CSqlText TrackListCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch)
{
    SQuickConditions quick = QuickConditions(db, quickSearch, true);
    if (!quick.IsEmpty())
        return Joined(Joined(quick.artist, quick.title), quick.track);
    if (!filter.IsEmpty())
        return db.GetWhereString(filter, 0, 1);
    return CSqlText();
}

// Whether the track list's condition looks at the tracks' own columns only
// (the track's artist by a set of ids).
bool TrackListFiltersTracksOnly(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch)
{
    SQuickConditions quick = QuickConditions(db, quickSearch, true);
    if (!quick.IsEmpty())
        return quick.artist.IsEmpty() && quick.title.IsEmpty();
    return filter.IsEmptyCD();
}
} // namespace

CSqlText CDListStatement(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch)
{
    CSqlText sql(wxString("SELECT ") + kCDColumns + ", " + kArtistColumns +
                 " FROM CD INNER JOIN Artist ON CD.IDArtist = Artist.IDArtist");
    SQuickConditions quick = QuickConditions(db, quickSearch, false);
    if (!quick.IsEmpty())
        sql += CSqlText(" WHERE ") + Joined(quick.artist, quick.title);
    else if (!filter.IsEmptyCD())
        sql += CSqlText(" WHERE ") + db.GetCDWhereString(filter, 0, 1, 0);
    return WithOrder(sql, db.GetOrderString(filter, SqlTableCD | SqlTableArtist));
}

STrackListStatement TrackListStatement(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                                       bool cdColumns)
{
    SQuickConditions quick = QuickConditions(db, quickSearch, true);
    STrackListStatement out;
    // A quick search by CD title needs the CD table as well.
    out.joined = cdColumns || !filter.IsEmptyCD() || filter.IsSortedByCDField() || !quick.title.IsEmpty();
    wxString columns = wxString("SELECT ") + kTrackColumns + ", " + kArtistColumns;
    out.sql = out.joined ? CSqlText(columns + ", " + kJoinedCDColumns +
                                    " FROM (Artist INNER JOIN Lied ON Artist.IDArtist = Lied.IDArtist) "
                                    "INNER JOIN CD ON (CD.IDCD = Lied.IDCD)")
                         : CSqlText(columns + " FROM Lied INNER JOIN Artist ON Lied.IDArtist = Artist.IDArtist");
    const CSqlText condition = TrackListCondition(db, filter, quickSearch);
    if (!condition.IsEmpty())
        out.sql += CSqlText(" WHERE ") + condition;
    out.sql = WithOrder(out.sql, db.GetOrderString(filter, SqlTableCD | SqlTableArtist | SqlTableLied));
    return out;
}

std::vector<wxString> TrackListStreamOrder(CDataBase& db, const CSqlText& statement)
{
    if (statement.GetSql().Contains(" ORDER BY "))
        return {};
    std::vector<wxString> steps;
    CDbStatement plan(db.GetConnection(), "EXPLAIN QUERY PLAN " + statement.GetSql());
    while (plan.Step())
        steps.push_back(plan.GetText(3));
    if (plan.Failed() || steps.empty())
        return {};
    if (steps[0] == "SCAN Lied")
        return {"IDLied"};
    // The artists in the order of their ids, then each one's tracks by the
    // index of the tracks' artist, which keeps equal artists in id order.
    if (steps.size() >= 2 && steps[0] == "SCAN Artist" && steps[1] == "SEARCH Lied USING INDEX LiedArtist (IDArtist=?)")
        return {"IDArtist", "IDLied"};
    return {};
}

CSqlText TrackSearchRest(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                         bool cdColumns, const std::vector<wxString>& order, const CDbValues& from)
{
    if (order.empty() || order.size() != from.size() || !TrackListFiltersTracksOnly(db, filter, quickSearch))
        return CSqlText();
    const CSqlText condition = TrackListCondition(db, filter, quickSearch);
    if (condition.IsEmpty())
        return CSqlText();
    const bool joined = TrackListStatement(db, filter, quickSearch, cdColumns).joined;
    wxString sql = wxString("SELECT ") + kTrackColumns + ", " + kArtistColumns;
    if (joined)
        sql += wxString(", ") + kJoinedCDColumns;
    // CROSS JOIN keeps the tracks the outer loop: the tracks are scanned in
    // table order, their own conditions decide, and only a found track's
    // artist (and CD) is looked up. The unary + keeps the position from
    // walking an index of the tracks, which would look up every track.
    sql += wxString(", COUNT(*) OVER () AS ") + kRowCountColumn +
           " FROM Lied CROSS JOIN Artist ON Lied.IDArtist = Artist.IDArtist";
    if (joined)
        sql += " CROSS JOIN CD ON CD.IDCD = Lied.IDCD";
    wxString columns, values, orderBy;
    for (const wxString& column : order)
    {
        const bool first = columns.empty();
        columns += (first ? "" : ", ") + wxString(column == "IDLied" ? "Lied." : "+Lied.") + column;
        values += first ? "?" : ", ?";
        orderBy += (first ? "" : ", ") + wxString("Lied.") + column;
    }
    CSqlText position("(" + columns + ") >= (" + values + ")", from);
    return CSqlText(sql + " WHERE ") + position + CSqlText(" AND (") + condition + CSqlText(") ORDER BY " + orderBy);
}

CSqlText WithRowCount(const CSqlText& listStatement)
{
    // The list statements name plain columns before their first FROM.
    wxString sql = listStatement.GetSql();
    const size_t from = sql.find(" FROM ");
    if (from == wxString::npos)
        return listStatement;
    sql.insert(from, wxString(", COUNT(*) OVER () AS ") + kRowCountColumn);
    return CSqlText(sql, listStatement.GetValues());
}

bool SortsWholeResult(CDataBase& db, const CSqlText& statement)
{
    CDbStatement plan(db.GetConnection(), "EXPLAIN QUERY PLAN " + statement.GetSql());
    // Rows: id, parent, unused, detail; a sort of part of the order (an
    // index gives the rest) is worded otherwise.
    while (plan.Step())
        if (plan.GetInt(1) == 0 && plan.GetText(3) == "USE TEMP B-TREE FOR ORDER BY")
            return true;
    return false;
}

CSqlText ArtistTreeCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch)
{
    if (!quickSearch.IsEmpty())
    {
        CSelection artist, title, track;
        artist.m_strArtist = quickSearch.m_strArtist;
        title.m_strTitle = quickSearch.m_strTitle;
        track.m_strTrackName = quickSearch.m_strTrackName;
        CSqlText artistCond = db.GetWhereString(artist, 1, 0);
        bool withTrack = !track.IsEmpty();
        CSqlText titleCond;
        if (!title.IsEmpty())
            titleCond =
                withTrack ? db.GetWhereString(title, 1, 0) : CSqlText("WHERE ") + db.GetWhereString(title, 1, 1);
        if (withTrack)
            return SqlFormat("IDArtist IN (SELECT IDArtist FROM CD WHERE IDCD IN (SELECT IDCD FROM Lied %s) %s) %s",
                             {CSqlText("WHERE ") + db.GetWhereString(track, 1, 1), titleCond, artistCond});
        return SqlFormat("IDArtist IN (SELECT IDArtist FROM CD %s) %s", {titleCond, artistCond});
    }
    bool hasTrack = !filter.IsEmptyTrack();
    CSqlText cdCond;
    if (!filter.IsEmptyCD())
        cdCond = CSqlText(hasTrack ? "AND " : "WHERE ") + db.GetCDWhereString(filter, 0, 1, 0);
    if (hasTrack)
        return SqlFormat("IDArtist IN (SELECT IDArtist FROM CD WHERE IDCD IN (SELECT IDCD FROM Lied %s) %s)",
                         {CSqlText("WHERE ") + db.GetTrackWhereString(filter, 0, 1, 0), cdCond});
    // Every artist with a CD: EXISTS probes the CD index per artist, so the
    // first rows come at once; IN (SELECT ...) would first gather the artist
    // of every CD of the catalog.
    if (cdCond.IsEmpty())
        return CSqlText("EXISTS (SELECT 1 FROM CD WHERE CD.IDArtist = Artist.IDArtist)");
    return SqlFormat("IDArtist IN (SELECT IDArtist FROM CD %s)", {cdCond});
}

CSqlText ArtistCDsCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch, long artistId)
{
    bool quick = !quickSearch.IsEmpty();
    const CSelection& s = quick ? quickSearch : filter;
    CSqlText cdPart = db.GetCDWhereString(s, quick, 0, 1);
    CSqlText trackPart = db.GetTrackWhereString(s, quick, 1, 0);
    // Only CDs that have a track (that passes the track criteria) are listed.
    // EXISTS probes the track index per CD of the artist; IN (SELECT ...)
    // would first gather the CD ids of every track of the catalog.
    CSqlText head("IDArtist = ? ", DbValues(artistId));
    if (!trackPart.IsEmpty())
        return head + SqlFormat("AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD AND (%s)) %s",
                                {trackPart, cdPart});
    return head + SqlFormat("AND EXISTS (SELECT 1 FROM Lied WHERE Lied.IDCD = CD.IDCD) %s", {cdPart});
}

CSqlText CDTracksCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch, long cdId)
{
    CSqlText trackCond;
    if (!quickSearch.IsEmptyTrack())
        trackCond = db.GetTrackWhereString(quickSearch, 1, 0, 1);
    else if (!filter.IsEmptyTrack())
        trackCond = db.GetTrackWhereString(filter, 0, 0, 1);
    return CSqlText("IDCD = ? ", DbValues(cdId)) + trackCond;
}

// ---- statistics ----------------------------------------------------------------

namespace
{
enum EKind
{
    SumSeconds,    // total of whole seconds, in words
    Count,         // "%d"
    Length,        // ms as minutes and seconds
    AverageLength, // whole seconds summed and averaged, as minutes and seconds
    Average        // "%.2f"
};

struct SStatistic
{
    const char* sql;
    EKind kind;
};

// Record-wise sums count each length as its rounded whole seconds.
const SStatistic kStatistics[kStatisticCount] = {
    {"SELECT SUM((dwLaenge + 500) / 1000), COUNT(*) FROM Lied WHERE dwLaenge > 0", SumSeconds},
    {"SELECT COUNT(*) FROM Lied", Count},
    {"SELECT MAX(dwLaenge) FROM Lied", Length},
    {"SELECT MIN(dwLaenge) FROM Lied WHERE dwLaenge > 0", Length},
    {"SELECT SUM((dwLaenge + 500) / 1000), COUNT(*) FROM Lied WHERE dwLaenge > 0", AverageLength},
    {"SELECT AVG(cAnzahlLieder) FROM CD", Average},
    {"SELECT COUNT(*) FROM CD", Count},
    {"SELECT COUNT(*) FROM CD WHERE bCDSampler <> 0", Count},
    {"SELECT MAX(cAnzahlLieder) FROM CD", Count},
    {"SELECT SUM((dwGesamtlaenge + 500) / 1000), COUNT(*) FROM CD WHERE dwGesamtlaenge > 0", AverageLength},
    {"SELECT MAX(dwGesamtlaenge) FROM CD", Length},
    {"SELECT MIN(dwGesamtlaenge) FROM CD WHERE dwGesamtlaenge > 0", Length},
    {"SELECT COUNT(*) FROM Artist WHERE IDArtist IN (SELECT IDArtist FROM Lied)", Count},
    {"SELECT COUNT(*) FROM CDSet", Count},
    {"SELECT COUNT(*) FROM CD WHERE IDCD IN (SELECT IDCD FROM Identity)", Count},
    {"SELECT COUNT(*) FROM CD WHERE IDCD NOT IN (SELECT IDCD FROM Identity)", Count},
    {"SELECT COUNT(*) FROM VerlieheneCDs", Count},
};
} // namespace

bool RunStatistic(CDataBase& db, int index, SStatisticResult& result)
{
    result = SStatisticResult();
    if (index < 0 || index >= kStatisticCount || !db.IsDataBaseOpened())
        return false;
    const SStatistic& s = kStatistics[index];
    CDbStatement st(db.GetConnection(), s.sql);
    if (!st.Step() || st.IsNull(0))
        return !st.Failed();
    switch (s.kind)
    {
    case SumSeconds:
        result.value = static_cast<double>(st.GetInt(0));
        result.text = GetTextFromSeconds(static_cast<int>(st.GetInt(0)));
        break;
    case Count:
        result.value = static_cast<double>(st.GetInt(0));
        result.text = wxString::Format("%lld", static_cast<long long>(st.GetInt(0)));
        break;
    case Length:
        result.value = static_cast<double>(st.GetInt(0));
        result.text = CMisc::Long2Time(static_cast<long>(st.GetInt(0)));
        break;
    case AverageLength:
    {
        int64_t count = st.GetInt(1);
        if (count <= 0)
            return true;
        long ms = static_cast<long>(st.GetInt(0) / count * 1000);
        result.value = static_cast<double>(ms);
        result.text = CMisc::Long2Time(ms);
        break;
    }
    case Average:
        result.value = st.GetDouble(0);
        result.text = wxString::Format("%.2f", result.value);
        break;
    }
    result.found = true;
    return true;
}

bool StatisticSelection(int index, long value, CSelection& selection, int& listMode)
{
    switch (index)
    {
    case 2:
    case 3:
        selection.Reset();
        selection.m_lTrackLengthFrom = selection.m_lTrackLengthTo = static_cast<int32_t>(value);
        listMode = 1;
        return true;
    case 8:
        selection.Reset();
        selection.m_nTracksFrom = selection.m_nTracksTo = static_cast<int16_t>(value);
        listMode = 0;
        return true;
    case 10:
    case 11:
        selection.Reset();
        selection.m_lCDLengthFrom = selection.m_lCDLengthTo = static_cast<int32_t>(value);
        listMode = 0;
        return true;
    default:
        return false;
    }
}
} // namespace catalogsql
