#pragma once

// A recordset on the catalog and the base of the record classes. A query
// runs QueryStart (or QueryStartFreeSQL), QueryFindFirst, QueryFindNext
// until false, QueryEnd; each row found is read into the record's members.
// Conditions and orders are SQL text the program builds from its own
// fragments (field names, ids, numbers); values that come from outside go in
// as bound parameters (the CDbValues overloads).

#include "DbStatement.h"
#include "DbValue.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CDataBase;
class CDataBaseProgressDlg;
class wxGauge;

// The values of the current row, addressed by the position of a column in
// the record's column list.
class CDbRow
{
public:
    CDbRow(const CDbStatement& st, const std::vector<int>& map) : m_st(st), m_map(map) {}
    bool Has(size_t k) const { return k < m_map.size() && m_map[k] >= 0; }
    bool IsNull(size_t k) const { return !Has(k) || m_st.IsNull(m_map[k]); }
    int64_t Int(size_t k) const { return Has(k) ? m_st.GetInt(m_map[k]) : 0; }
    wxString Text(size_t k) const { return Has(k) ? m_st.GetText(m_map[k]) : wxString(); }

private:
    const CDbStatement& m_st;
    const std::vector<int>& m_map;
};

class CDBQuery
{
public:
    explicit CDBQuery(CDataBase* db = nullptr);
    virtual ~CDBQuery();
    // Copies the record's catalog, never a running query.
    CDBQuery(const CDBQuery& other);
    CDBQuery& operator=(const CDBQuery& other);

    void SetDataBase(CDataBase* db) { m_pDataBase = db; }
    CDataBase* GetDataBase() const { return m_pDataBase; }

    // Selects the rows of the record's table; condition and order may be empty.
    bool QueryStart(const wxString& condition = wxString(), const wxString& order = wxString());
    bool QueryStart(const wxString& condition, const wxString& order, const CDbValues& params);
    // Runs a whole SELECT statement; the record reads the columns it knows by name.
    bool QueryStartFreeSQL(const wxString& statement);
    bool QueryStartFreeSQL(const wxString& statement, const CDbValues& params);
    // Reads the first (next) row into the record; false when there is none.
    bool QueryFindFirst();
    bool QueryFindNext();
    void QueryEnd();
    bool IsQueryRunning() const { return m_statement != nullptr; }
    // The number of rows of the running query (0 when none runs).
    long GetCount();

    // A column of the current row by name ("szTitel" or "CD.szTitel").
    wxString GetFieldText(const wxString& name) const;
    long GetFieldLong(const wxString& name) const;
    bool IsFieldNull(const wxString& name) const;

    // Loads the record with that id; false when there is none.
    virtual bool GetRecordFromID(long id);
    // Deletes the record with that id (and what belongs to it); true on success.
    virtual bool DeleteFromID(long id);

    // Editing a record as a recordset would: AddNew starts an empty record,
    // Edit the current one; Update stores it (insert or update) and
    // CancelUpdate drops the changes.
    void AddNew();
    void Edit();
    bool Update();
    void CancelUpdate();

    // Progress while a query walks its rows: the dialog's (or the given)
    // gauge follows the row number, and window events are let through.
    void SetProgressDlg(CDataBaseProgressDlg* dlg, int show = 1);
    void SetProgressCtrl(wxGauge* gauge);

protected:
    // What a record class tells the base about its table. The base alone
    // (free SQL only) has no table. Fixed for a class: the lookup by id
    // builds its SQL from them once per class.
    virtual wxString GetTableName() const { return wxString(); }
    virtual wxString GetIDColumn() const { return wxString(); }
    // The stored columns, the id column first.
    virtual std::vector<wxString> GetColumns() const { return {}; }
    virtual long GetRecordID() const { return 0; }
    virtual void SetRecordID(long) {}
    // Reads the current row into the members (positions as in GetColumns).
    virtual void ReadRow(const CDbRow&) {}
    // The values of the columns after the id, for insert and update.
    virtual CDbValues GetRowValues() const { return {}; }
    virtual void ClearFields() {}
    // Called after a row was read, to load what hangs on it (tracks ...).
    virtual bool LoadDependents() { return true; }

    // Inserts (id 0) or updates the record's own row; no transaction of its own.
    bool StoreRow();

    CDataBase* m_pDataBase = nullptr;

private:
    struct SRecordSql;
    const SRecordSql& RecordSql() const;
    void BuildWrites(SRecordSql& sql) const;
    bool Start(const wxString& sql, const CDbValues& params, const wxString& countSql);
    bool Start(const wxString& sql, const CDbValues& params, const wxString& countSql,
               const std::vector<wxString>& columns);
    bool ReadCurrent();
    void StepProgress();

    std::unique_ptr<CDbStatement> m_statement;
    std::vector<int> m_columnMap;
    wxString m_countSql;
    CDbValues m_params;
    long m_nCount = -1;
    long m_nRow = 0;
    bool m_bEditing = false;
    long m_editID = 0;
    CDataBaseProgressDlg* m_pProgressDlg = nullptr;
    wxGauge* m_pProgress = nullptr;
};
