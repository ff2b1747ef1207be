#include "catalog/CatalogFill.h"

#include "catalog/CatalogColumns.h"

#include "CDSet.h"
#include "CatalogQueries.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "EventPump.h"
#include "FileNames.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "Selection.h"

#include <wx/filename.h>

#include <algorithm>

namespace
{
// The result column a field is read from, as the list's statement names it.
wxString ColumnName(unsigned id, int mode, bool joined)
{
    const bool cdList = mode == ShowCDList;
    const wxString cdPrefix = cdList ? "" : "CD.";
    const wxString trackPrefix = joined ? "Lied." : "";
    switch (id)
    {
    case field::kCDLength:
        return "dwGesamtlaenge";
    case field::kCDTrackCount:
        return "cAnzahlLieder";
    case field::kCDSet:
        return "IDCDSet";
    case field::kSampler:
        return "bCDSampler";
    case field::kCDArtist:
        return "szArtistName";
    case field::kCDTitle:
        return cdPrefix + "szTitel";
    case field::kCategory:
        return "IDKategorie";
    case field::kDate:
        return "szDatum";
    case field::kCDCodes:
        return cdPrefix + "szKennzeichen";
    case field::kCDComment:
        return cdPrefix + "szKommentar";
    case field::kArchiveNumber:
        return "szArchivNummer";
    case field::kMedium:
        return "IDMedium";
    default:
        break;
    }
    if (id >= field::kCDUser1 && id < field::kCDUser1 + field::kUserFieldCount)
        return cdPrefix + wxString::Format("szFeld%u", id - field::kCDUser1 + 1);
    if (cdList)
        return wxString();
    switch (id)
    {
    case field::kTrackArtist:
        return "szArtistName";
    case field::kTrackTitle:
        return trackPrefix + "szTitel";
    case field::kTrackLength:
        return "dwLaenge";
    case field::kTrackNumber:
        return "wLiedNummer";
    case field::kBpm:
        return "wBpm";
    case field::kTrackCodes:
        return trackPrefix + "szKennzeichen";
    case field::kTrackComment:
        return trackPrefix + "szKommentar";
    case field::kLyrics:
        return "szLiedtext";
    case field::kRecordedFile:
        return "szNameRecDatei";
    default:
        break;
    }
    if (id >= field::kTrackUser1 && id < field::kTrackUser1 + field::kUserFieldCount)
        return trackPrefix + wxString::Format("szFeld%u", id - field::kTrackUser1 + 1);
    return wxString(); // the sound file and unknown ids show nothing
}
// The number of rows of a statement by a statement of its own, which passes
// over the catalog once more; its order does not change it.
long CountRows(CDataBase& db, const CSqlText& sql)
{
    wxString statement = sql.GetSql();
    // The order is our own text at the end, without values.
    size_t order = statement.rfind(" ORDER BY ");
    if (order != wxString::npos)
        statement.Truncate(order);
    return db.AbfrageInt("SELECT COUNT(*) FROM (" + statement + ")", sql.GetValues());
}
// Whether a statement kept few of the rows it read, so that gathering the
// rest of its result for the row count costs less than a count passing
// over the catalog again (gathering a row costs about ten times what a
// count spends on a row it reads): it read ten rows or more by full scans
// for each row it handed out; or, reading through an index, SQLite's work
// per row handed out is well beyond what handing out a row takes (1.5 to 4
// operations per column, by the plan; each row read and left adds about 5).
bool IsSelective(const CDbStatement& st, long rowsHandedOut)
{
    constexpr int64_t kRowsReadPerRowKept = 10;
    constexpr int64_t kWorkPerColumn = 5;
    return st.FullScanSteps() >= kRowsReadPerRowKept * rowsHandedOut ||
           st.VmSteps() >= kWorkPerColumn * st.ColumnCount() * rowsHandedOut;
}

// Replaces a streaming list statement, after it handed out the rows of the
// list and stands on the next, by the same statement with the
// row count: one pass gathers the rest of the result instead of a counting
// pass beside the statement's own. Only for a selective search (a full scan
// that kept few of the rows it read), and only when the new statement gives
// the rows already shown in the same order; false leaves st as it was.
bool SwitchToCountedStatement(CDataBase& db, const CSqlText& sql, CDbStatement& st, const CCatalogRows& rows,
                              const char* idName)
{
    if (!IsSelective(st, rows.GetCount() + 1))
        return false;
    const CSqlText countedSql = catalogsql::WithRowCount(sql);
    CDbStatement counted;
    if (!counted.Prepare(db.GetConnection(), countedSql.GetSql()) || !counted.Bind(countedSql.GetValues()))
        return false;
    const int id = counted.ColumnIndex(idName);
    if (id < 0 || id != st.ColumnIndex(idName))
        return false;
    for (long row = 0; row < rows.GetCount(); ++row)
        if (!counted.Step() || counted.GetInt(id) != rows.GetID(row))
            return false;
    if (!counted.Step() || counted.GetInt(id) != st.GetInt(id))
        return false;
    st = std::move(counted);
    return true;
}

// Replaces a selective streaming track search, after it handed out the rows
// of the list and stands on the next, by the rest of the search from that
// row on (TrackSearchRest): the tracks not yet read are read once, and only
// the found ones are looked up and sorted, instead of a second pass from
// the start. Returns the row count of the whole list, or -1 where it does
// not apply; st is then as it was.
long SwitchToSearchRest(CDataBase& db, const CSqlText& sql, const CSelection& filter, const CSelection& quickSearch,
                        bool cdColumns, CDbStatement& st, const CCatalogRows& rows)
{
    if (!IsSelective(st, rows.GetCount() + 1))
        return -1;
    const std::vector<wxString> order = catalogsql::TrackListStreamOrder(db, sql);
    CDbValues from;
    for (const wxString& column : order)
    {
        const int index = st.ColumnIndex(column);
        if (index < 0)
            return -1;
        from.emplace_back(st.GetInt(index));
    }
    const CSqlText restSql = catalogsql::TrackSearchRest(db, filter, quickSearch, cdColumns, order, from);
    CDbStatement rest;
    if (restSql.IsEmpty() || !rest.Prepare(db.GetConnection(), restSql.GetSql()) || !rest.Bind(restSql.GetValues()))
        return -1;
    const int id = rest.ColumnIndex("IDLied");
    if (id < 0 || !rest.Step() || rest.GetInt(id) != st.GetInt(st.ColumnIndex("IDLied")))
        return -1;
    const long restRows = static_cast<long>(rest.GetInt(rest.ColumnIndex(catalogsql::kRowCountColumn)));
    st = std::move(rest);
    return rows.GetCount() + restRows;
}
} // namespace

CCatalogCells::CCatalogCells(const CDataBase& db, const CDbStatement& statement, int mode, bool joined,
                             const CFieldList& columns)
    : m_db(db), m_st(statement)
{
    for (unsigned id : columns)
    {
        wxString name = ColumnName(id, mode, joined);
        m_fields.push_back(id);
        m_columns.push_back(name.empty() ? -1 : statement.ColumnIndex(name));
    }
    m_idColumn = statement.ColumnIndex(mode == ShowCDList ? "IDCD" : "IDLied");
    if (mode == ShowTrackList)
        m_recordedColumn = statement.ColumnIndex("szNameRecDatei");
    // The CD sets are read once per fill, not per row.
    if (columns.Find(field::kCDSet) >= 0)
    {
        std::vector<wxString> names;
        std::vector<long> ids;
        CCDSet sets(const_cast<CDataBase*>(&db));
        sets.ReadAllCDSets(names, ids);
        for (size_t i = 0; i < ids.size() && i < names.size(); ++i)
            m_cdSets[ids[i]] = names[i];
    }
}

long CCatalogCells::GetRowID() const
{
    return m_idColumn < 0 ? 0 : static_cast<long>(m_st.GetInt(m_idColumn));
}

std::vector<wxString> CCatalogCells::GetCells() const
{
    std::vector<wxString> cells;
    cells.reserve(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        cells.push_back(m_columns[i] < 0 ? wxString() : CellText(m_fields[i], m_columns[i]));
    return cells;
}

wxString CCatalogCells::GetRecordedFile() const
{
    return m_recordedColumn < 0 ? wxString() : m_st.GetText(m_recordedColumn);
}

wxString CCatalogCells::CellText(unsigned fieldId, int column) const
{
    switch (fieldId)
    {
    case field::kCDLength:
    case field::kTrackLength:
        return CMisc::Long2Time(static_cast<long>(m_st.GetInt(column)));
    case field::kCDTrackCount:
    case field::kTrackNumber:
    case field::kBpm:
        return wxString::Format("%lld", static_cast<long long>(m_st.GetInt(column)));
    case field::kCDSet:
    {
        auto set = m_cdSets.find(static_cast<long>(m_st.GetInt(column)));
        return set == m_cdSets.end() ? wxString() : set->second;
    }
    case field::kSampler:
        return get_string(m_st.GetInt(column) ? 321 : 322);
    case field::kCategory:
        return m_db.GetCategoryFromID(static_cast<long>(m_st.GetInt(column)));
    case field::kMedium:
        return m_db.GetMediumFromID(static_cast<long>(m_st.GetInt(column)));
    case field::kDate:
        return m_db.DateShort2Long(m_st.GetText(column));
    default:
        return m_st.GetText(column);
    }
}

wxString CCatalogFill::ResolveRecordedFile(const wxString& name, const wxString& recordFolder)
{
    // A name without a folder lives in the folder of recordings.
    if (name.empty() || FindLastPathSeparator(name) != wxNOT_FOUND || recordFolder.empty())
        return name;
    wxString folder = recordFolder;
    if (!IsPathSeparator(folder.Last()))
        folder += "/";
    return folder + name;
}

CCatalogFill::EResult CCatalogFill::Run(CDataBase& db, int mode, const CSelection& filter,
                                        const CSelection& quickSearch, const CFieldList& columns,
                                        const wxString& recordFolder, CCatalogRows& rows, ICatalogFillHost& host)
{
    rows.Clear();
    host.RowsArrived(0);
    host.ShowProgress(get_string(399));

    CSqlText sql;
    bool joined = false;
    if (mode == ShowCDList)
        sql = catalogsql::CDListStatement(db, filter, quickSearch);
    else
    {
        auto track = catalogsql::TrackListStatement(db, filter, quickSearch, columns.CDFieldsSelected());
        sql = track.sql;
        joined = track.joined;
    }
    // The row count, for the progress range, comes from the list's own
    // statement where a count of its own would pass over the catalog a
    // second time: a search whose statement sorts its whole result gives it
    // with the first row, a selective streaming search once its first
    // screen is shown (SwitchToCountedStatement). Unfiltered lists and
    // searches through an index are counted, which costs them little.
    const bool filtered = sql.GetSql().Contains(" WHERE ");
    const bool countedFromStart = db.IsDataBaseOpened() && filtered && catalogsql::SortsWholeResult(db, sql);
    const CSqlText statement = countedFromStart ? catalogsql::WithRowCount(sql) : sql;
    CDbStatement st;
    if (!db.IsDataBaseOpened() || !st.Prepare(db.GetConnection(), statement.GetSql()) ||
        !st.Bind(statement.GetValues()))
    {
        host.HideProgress();
        return NotStarted;
    }
    CCatalogCells cells(db, st, mode, joined, columns);
    const char* idName = mode == ShowCDList ? "IDCD" : "IDLied";
    SRowCount count;
    if (countedFromStart)
        count.column = st.ColumnIndex(catalogsql::kRowCountColumn);
    else
        count.atFirstScreen = [&, filtered](bool hasRecord)
        {
            if (!hasRecord) // the list ends with its first screen
                return rows.GetCount();
            if (filtered && mode == ShowTrackList)
                if (const long total =
                        SwitchToSearchRest(db, sql, filter, quickSearch, columns.CDFieldsSelected(), st, rows);
                    total >= 0)
                    return total;
            if (filtered && SwitchToCountedStatement(db, sql, st, rows, idName))
                return static_cast<long>(st.GetInt(st.ColumnIndex(catalogsql::kRowCountColumn)));
            return CountRows(db, sql);
        };
    auto addRow = [&]
    {
        wxString recorded = cells.GetRecordedFile();
        bool marked = !recorded.empty() && wxFileExists(ResolveRecordedFile(recorded, recordFolder));
        rows.Add(cells.GetRowID(), cells.GetCells(), marked);
        return rows.GetCount();
    };
    return Walk(st, addRow, count, host, mode == ShowCDList ? 569 : 570);
}

CCatalogFill::EResult CCatalogFill::RunArtists(CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                                               const AddArtist& addArtist, ICatalogFillHost& host)
{
    host.ShowProgress(get_string(399));
    CSqlText condition = catalogsql::ArtistTreeCondition(db, filter, quickSearch);
    CSqlText sql("SELECT IDArtist, szArtistName, nGroup, nSex FROM Artist WHERE " + condition.GetSql() + " ORDER BY sSortKey",
                 condition.GetValues());
    CDbStatement st;
    if (!db.IsDataBaseOpened() || !st.Prepare(db.GetConnection(), sql.GetSql()) || !st.Bind(sql.GetValues()))
    {
        host.HideProgress();
        return NotStarted;
    }
    long added = 0;
    auto addRow = [&]
    {
        addArtist(static_cast<long>(st.GetInt(0)), st.GetText(1), static_cast<int>(st.GetInt(2)),
                  static_cast<int>(st.GetInt(3)));
        return ++added;
    };
    SRowCount count;
    count.atFirstScreen = [&](bool) { return CountRows(db, sql); };
    return Walk(st, addRow, count, host, 568);
}

bool CCatalogFill::IsPumpDue(long count) const
{
    if (m_pumpInterval.count() == 0)
        return count % kPumpEvery == 0;
    if (count == 0 || count == kFirstScreenRows)
        return true;
    return count % kPumpEvery == 0 && std::chrono::steady_clock::now() - m_lastPump >= m_pumpInterval;
}

CCatalogFill::EResult CCatalogFill::Walk(CDbStatement& st, const std::function<long()>& addRow,
                                         const SRowCount& rowCount, ICatalogFillHost& host, unsigned noun)
{
    bool hasRecord = st.Step();
    if (st.Failed())
    {
        host.HideProgress();
        return NotStarted;
    }
    if (hasRecord && rowCount.column >= 0)
        host.SetProgressRange(static_cast<long>(st.GetInt(rowCount.column)));
    m_bAbort = false;
    m_bFillRunning = true;
    // A close that comes with the pumped events stops the fill and waits for it.
    CEventPump pump([this] { Abort(); });
    long count = 0;
    long shown = 0;
    EResult result = Completed;
    while (hasRecord && !m_bAbort)
    {
        shown = addRow();
        hasRecord = st.Step();
        if (IsPumpDue(count))
        {
            host.RowsArrived(shown);
            if (!host.PumpMessages())
            {
                result = Quitting;
                break;
            }
            m_lastPump = std::chrono::steady_clock::now();
        }
        if (m_bAbort)
            break;
        // Otherwise the range is counted once the first screen has been
        // shown: counting a long list costs more than its first rows.
        if (count == kFirstScreenRows && rowCount.atFirstScreen)
            host.SetProgressRange(rowCount.atFirstScreen(hasRecord));
        host.SetProgressPos(count);
        ++count;
    }
    if (m_bAbort && result == Completed)
        result = Aborted;
    // A row read before Cancel arrived is shown and counted.
    count = std::max(count, shown);
    m_nCount = count;
    if (result != Quitting && host.IsWindowAlive())
    {
        host.RowsArrived(shown);
        host.HideProgress();
        host.SetCountText(wxString::Format("%ld ", count) + get_string(noun));
    }
    m_bFillRunning = false;
    return result;
}
