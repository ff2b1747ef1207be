/*
 * Runs SELECT statements on the catalog and moves each row into a record class through its
 * virtuals. Start prepares and binds a statement, maps the class's columns to result positions and
 * keeps a COUNT statement that GetCount runs lazily. QueryFindFirst and QueryFindNext step the
 * statement, then call ReadRow and LoadDependents. The lookup and write statements of each class
 * are built once by RecordSql and shared by all instances under a mutex. AddNew or Edit followed
 * by Update stores the record through StoreRow, while StepProgress moves a gauge and lets input
 * reach the progress window.
 */
#include "DBQuery.h"

#include "DataBase.h"
#include "DataBaseProgressDlg.h"
#include "EventPump.h"

#include <wx/app.h>
#include <wx/gauge.h>

#include <mutex>
#include <typeindex>
#include <unordered_map>

CDBQuery::CDBQuery(CDataBase* db) : m_pDataBase(db)
{
}

CDBQuery::~CDBQuery() = default;

// Only the catalog pointer is copied; the running statement, the edit state and the progress gauge
// start fresh.
CDBQuery::CDBQuery(const CDBQuery& other) : m_pDataBase(other.m_pDataBase)
{
}

CDBQuery& CDBQuery::operator=(const CDBQuery& other)
{
    if (this != &other)
        m_pDataBase = other.m_pDataBase;
    return *this;
}

namespace
{
// Joins the names with commas: {"IDCD", "szTitel"} gives "IDCD, szTitel".
wxString SelectList(const std::vector<wxString>& columns)
{
    wxString list;
    for (const wxString& c : columns)
    {
        if (!list.empty())
            list += ", ";
        list += c;
    }
    return list;
}
} // namespace

bool CDBQuery::QueryStart(const wxString& condition, const wxString& order)
{
    return QueryStart(condition, order, {});
}

bool CDBQuery::QueryStart(const wxString& condition, const wxString& order, const CDbValues& params)
{
    if (GetTableName().empty())
        return false;
    wxString from = " FROM " + GetTableName();
    // Strip returns a copy, so a condition of only spaces counts as none, while a real condition
    // is appended as given.
    if (!condition.Strip(wxString::both).empty())
        from += " WHERE " + condition;
    wxString sql = "SELECT " + SelectList(GetColumns()) + from;
    if (!order.Strip(wxString::both).empty())
        sql += " ORDER BY " + order;
    // The count shares the FROM and WHERE parts and the same bound values, but has no ORDER BY.
    return Start(sql, params, "SELECT COUNT(*)" + from);
}

bool CDBQuery::QueryStartFreeSQL(const wxString& statement)
{
    return QueryStartFreeSQL(statement, {});
}

bool CDBQuery::QueryStartFreeSQL(const wxString& statement, const CDbValues& params)
{
    // Wrapping the whole statement as a subquery lets any SELECT be counted, one with ORDER BY or
    // joins included.
    return Start(statement, params, "SELECT COUNT(*) FROM (" + statement + ")");
}

// The statements of one record class, built once: the lookup by id with its
// columns, and the writes of StoreRow.
struct CDBQuery::SRecordSql
{
    wxString byId;
    wxString countById;
    std::vector<wxString> columns;
    wxString insert;       // a new row, the catalog gives the id
    wxString insertWithId; // a new row that keeps the record's id
    wxString update;       // the row of the record's id
};

void CDBQuery::BuildWrites(SRecordSql& sql) const
{
    if (GetTableName().empty())
        return;
    const std::vector<wxString>& columns = sql.columns;
    wxString names, marks, sets;
    // Starts at 1 to skip the id column, which GetColumns lists first. With {ID, a, b} this gives
    // "(a, b) VALUES (?, ?)", "(ID, a, b) VALUES (?, ?, ?)" and "SET a = ?, b = ? WHERE ID = ?".
    for (size_t i = 1; i < columns.size(); ++i)
    {
        names += (i > 1 ? ", " : "") + columns[i];
        marks += i > 1 ? ", ?" : "?";
        sets += (i > 1 ? ", " : "") + columns[i] + " = ?";
    }
    const wxString into = "INSERT INTO " + GetTableName() + " (";
    sql.insert = into + names + ") VALUES (" + marks + ")";
    sql.insertWithId = into + GetIDColumn() + (names.empty() ? "" : ", ") + names + ") VALUES (?" +
                       (marks.empty() ? "" : ", ") + marks + ")";
    sql.update = "UPDATE " + GetTableName() + " SET " + sets + " WHERE " + GetIDColumn() + " = ?";
}

const CDBQuery::SRecordSql& CDBQuery::RecordSql() const
{
    // Shared by every instance and thread; references into the map stay valid after the lock is
    // released, because unordered_map does not move its elements when it rehashes.
    static std::mutex lock;
    static std::unordered_map<std::type_index, SRecordSql> byClass;
    std::lock_guard<std::mutex> hold(lock);
    // The key is the dynamic type, so each record class gets its own entry, built from its
    // virtuals on first use.
    auto [it, added] = byClass.try_emplace(typeid(*this));
    if (added)
    {
        wxString from = " FROM " + GetTableName() + " WHERE " + GetIDColumn() + " = ?";
        it->second.columns = GetColumns();
        it->second.byId = "SELECT " + SelectList(it->second.columns) + from;
        it->second.countById = "SELECT COUNT(*)" + from;
        BuildWrites(it->second);
    }
    return it->second;
}

bool CDBQuery::Start(const wxString& sql, const CDbValues& params, const wxString& countSql)
{
    return Start(sql, params, countSql, GetColumns());
}

bool CDBQuery::Start(const wxString& sql, const CDbValues& params, const wxString& countSql,
                     const std::vector<wxString>& columns)
{
    // Any running query ends first, so a failed Start leaves no query running.
    QueryEnd();
    if (!m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return false;
    auto st = std::make_unique<CDbStatement>(m_pDataBase->GetConnection().Statement(sql));
    if (!st->IsValid() || !st->Bind(params))
        return false;
    // CDbRow treats a negative entry of this map as a column the result lacks.
    m_columnMap = st->ColumnMap(columns);
    m_statement = std::move(st);
    m_countSql = countSql;
    m_params = params;
    // -1 means the rows have not been counted yet.
    m_nCount = -1;
    m_nRow = 0;
    if (m_pDataBase)
        m_pDataBase->m_bAbort = false;
    return true;
}

bool CDBQuery::QueryFindFirst()
{
    if (!m_statement)
        return false;
    // Rewinds the statement, so the first row can be read again after a walk.
    m_statement->Reset();
    m_nRow = 0;
    return QueryFindNext();
}

bool CDBQuery::QueryFindNext()
{
    if (!m_statement || !m_statement->Step())
        return false;
    ++m_nRow;
    StepProgress();
    return ReadCurrent();
}

bool CDBQuery::ReadCurrent()
{
    ClearFields();
    ReadRow(CDbRow(*m_statement, m_columnMap));
    // A row whose dependents fail to load returns false, which ends a caller's FindNext loop.
    return LoadDependents();
}

void CDBQuery::QueryEnd()
{
    m_statement.reset();
    m_columnMap.clear();
    m_params.clear();
    m_nCount = -1;
}

long CDBQuery::GetCount()
{
    if (!m_statement)
        return 0;
    // The count runs once per query, on the first call, with the same bound values.
    if (m_nCount < 0)
        m_nCount = m_pDataBase->AbfrageInt(m_countSql, m_params);
    return m_nCount;
}

wxString CDBQuery::GetFieldText(const wxString& name) const
{
    if (!m_statement)
        return wxString();
    int i = m_statement->ColumnIndex(name);
    return i < 0 ? wxString() : m_statement->GetText(i);
}

long CDBQuery::GetFieldLong(const wxString& name) const
{
    if (!m_statement)
        return 0;
    int i = m_statement->ColumnIndex(name);
    return i < 0 ? 0 : static_cast<long>(m_statement->GetInt(i));
}

bool CDBQuery::IsFieldNull(const wxString& name) const
{
    if (!m_statement)
        return true;
    int i = m_statement->ColumnIndex(name);
    return i < 0 || m_statement->IsNull(i);
}

bool CDBQuery::GetRecordFromID(long id)
{
    if (GetTableName().empty() || !m_pDataBase)
        return false;
    const SRecordSql& sql = RecordSql();
    // QueryEnd afterwards leaves the record filled but no query open; any query the caller had
    // running on this object is ended too.
    bool found = Start(sql.byId, DbValues(id), sql.countById, sql.columns) && QueryFindFirst();
    QueryEnd();
    return found;
}

bool CDBQuery::DeleteFromID(long id)
{
    if (GetTableName().empty() || !m_pDataBase)
        return false;
    return m_pDataBase->ExecuteSQL("DELETE FROM " + GetTableName() + " WHERE " + GetIDColumn() + " = ?", DbValues(id));
}

void CDBQuery::AddNew()
{
    ClearFields();
    // Id 0 makes StoreRow insert a new row.
    SetRecordID(0);
    m_bEditing = true;
    m_editID = 0;
}

void CDBQuery::Edit()
{
    m_bEditing = true;
    // Kept so that CancelUpdate can reload this row.
    m_editID = GetRecordID();
}

bool CDBQuery::Update()
{
    if (!m_bEditing)
        return false;
    // Editing ends even if the store fails, so CancelUpdate cannot undo a failed Update.
    m_bEditing = false;
    return StoreRow();
}

void CDBQuery::CancelUpdate()
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    // Back to the stored values (a new record is simply dropped).
    long id = m_editID;
    ClearFields();
    if (!m_pDataBase)
        return;
    // The record stays empty with id 0 when the reload finds no row.
    SetRecordID(0);
    if (id != 0)
    {
        CDbStatement st(m_pDataBase->GetConnection(), "SELECT " + SelectList(GetColumns()) + " FROM " + GetTableName() +
                                                          " WHERE " + GetIDColumn() + " = ?");
        std::vector<int> map;
        for (const wxString& c : GetColumns())
            map.push_back(st.ColumnIndex(c));
        if (st.Bind(DbValues(id)) && st.Step())
            ReadRow(CDbRow(st, map));
    }
}

bool CDBQuery::StoreRow()
{
    if (!m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return false;
    // The statements of the class are built once and prepared once per
    // connection (its pool): an import stores thousands of rows.
    const SRecordSql& sql = RecordSql();
    if (sql.insert.empty()) // no table of its own
        return false;
    CDbConnection& db = m_pDataBase->GetConnection();
    CDbValues values = GetRowValues();
    const long id = GetRecordID();
    if (id != 0)
    {
        // The record's row when it is there; else a new row that keeps the id
        // (its own, or a row that went missing).
        values.emplace_back(static_cast<int64_t>(id));
        {
            CDbStatement update = db.Statement(sql.update);
            if (!update.IsValid() || !update.Bind(values) || !update.Run())
                return false;
        }
        // For example, id 17 with no row changes nothing, so the id moves from the end of the
        // values to the front, matching insertWithId.
        if (db.Changes() > 0)
            return true;
        values.pop_back();
        values.insert(values.begin(), static_cast<int64_t>(id));
        return db.Exec(sql.insertWithId, values);
    }
    if (!db.Exec(sql.insert, values))
        return false;
    // The record takes the catalog's new id, so a later Update changes this row instead of
    // inserting again.
    SetRecordID(static_cast<long>(db.LastInsertId()));
    return true;
}

void CDBQuery::SetProgressDlg(CDataBaseProgressDlg* dlg, int show)
{
    // show 0 detaches the dialog and its gauge.
    m_pProgressDlg = show ? dlg : nullptr;
    m_pProgress = m_pProgressDlg ? m_pProgressDlg->GetProgressCtrl() : nullptr;
}

void CDBQuery::SetProgressCtrl(wxGauge* gauge)
{
    m_pProgressDlg = nullptr;
    m_pProgress = gauge;
}

void CDBQuery::StepProgress()
{
    if (!m_pProgress)
        return;
    long count = GetCount();
    // The first call runs the COUNT statement, and an empty count leaves the gauge alone.
    if (count <= 0)
        return;
    if (m_pProgress->GetRange() != count)
        m_pProgress->SetRange(static_cast<int>(count));
    // Capped at the range in case more rows come than were counted.
    m_pProgress->SetValue(static_cast<int>(std::min(m_nRow, count)));
    // Let the progress window (its Cancel button) take input during a long
    // walk; every other window stays disabled meanwhile.
    if (wxTheApp && (m_nRow % 50) == 1)
    {
        // A close among the events waits until the walk's caller is done.
        CEventPump pump;
        // The yield runs at rows 1, 51, 101 and so on, and only lets UI and user input events
        // through.
        wxTheApp->SafeYieldFor(wxGetTopLevelParent(m_pProgress), wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    }
}
