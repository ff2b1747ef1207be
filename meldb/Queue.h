/*
 * CQueue holds one row of the Queue table: a CD id, an action code and an identity text, with
 * SQLite's rowid as the record id.
 */
#pragma once

// Pending online-archive actions (table Queue).

#include "DBQuery.h"

class CQueue : public CDBQuery
{
public:
    // The codes stored in m_Q_lAction.
    enum EAction
    {
        ActionUpload = 1,
        ActionSearch = 2
    };

    explicit CQueue(CDataBase* db = nullptr);

    // Adds a pending action for a CD; true on success.
    bool AddCD(long idCD, long action, const wxString& identity);

    // 0 until a row is read or SetRecordID sets it.
    long m_lRowID = 0;
    long m_Q_lIDCD = 0;
    long m_Q_lAction = 0;
    wxString m_Q_sIdentity;

protected:
    wxString GetTableName() const override { return "Queue"; }
    // Records are addressed by SQLite's rowid.
    wxString GetIDColumn() const override { return "rowid"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_lRowID; }
    void SetRecordID(long id) override { m_lRowID = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override;
};
