#include "catalog/CatalogFill.h"

#include "catalog/CatalogColumns.h"

#include "CDSet.h"
#include "CatalogQueries.h"
#include "DataBase.h"
#include "DbStatement.h"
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
// The number of rows of a list statement; its order does not change it.
long CountRows(CDataBase& db, const CSqlText& sql)
{
    wxString statement = sql.GetSql();
    // The order is our own text at the end, without values.
    size_t order = statement.rfind(" ORDER BY ");
    if (order != wxString::npos)
        statement.Truncate(order);
    return db.AbfrageInt("SELECT COUNT(*) FROM (" + statement + ")", sql.GetValues());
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
    CDbStatement st;
    if (!db.IsDataBaseOpened() || !st.Prepare(db.GetConnection(), sql.GetSql()) || !st.Bind(sql.GetValues()))
    {
        host.HideProgress();
        return NotStarted;
    }
    CCatalogCells cells(db, st, mode, joined, columns);
    auto addRow = [&]
    {
        wxString recorded = cells.GetRecordedFile();
        bool marked = !recorded.empty() && wxFileExists(ResolveRecordedFile(recorded, recordFolder));
        rows.Add(cells.GetRowID(), cells.GetCells(), marked);
        return rows.GetCount();
    };
    return Walk(db, sql, st, addRow, host, mode == ShowCDList ? 569 : 570);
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
    return Walk(db, sql, st, addRow, host, 568);
}

bool CCatalogFill::IsPumpDue(long count) const
{
    if (m_pumpInterval.count() == 0)
        return count % kPumpEvery == 0;
    if (count == 0 || count == kFirstScreenRows)
        return true;
    return count % kPumpEvery == 0 && std::chrono::steady_clock::now() - m_lastPump >= m_pumpInterval;
}

CCatalogFill::EResult CCatalogFill::Walk(CDataBase& db, const CSqlText& sql, CDbStatement& st,
                                         const std::function<long()>& addRow, ICatalogFillHost& host, unsigned noun)
{
    bool hasRecord = st.Step();
    if (st.Failed())
    {
        host.HideProgress();
        return NotStarted;
    }
    m_bAbort = false;
    m_bFillRunning = true;
    long count = 0;
    long shown = 0;
    EResult result = Completed;
    while (hasRecord && !m_bAbort)
    {
        shown = addRow();
        hasRecord = st.Step();
        // The range is counted once the first screen has been shown:
        // counting a long list costs more than its first rows.
        if (count == 2 * kPumpEvery)
            host.SetProgressRange(CountRows(db, sql));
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
