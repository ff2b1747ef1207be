/*
 * Maps rows of the Queue table to CQueue's fields for the CDBQuery base.
 */
#include "Queue.h"

CQueue::CQueue(CDataBase* db) : CDBQuery(db)
{
}

// The row id goes to 0 before StoreRow, so an id read earlier into this object does not carry
// over.
bool CQueue::AddCD(long idCD, long action, const wxString& identity)
{
    m_lRowID = 0;
    m_Q_lIDCD = idCD;
    m_Q_lAction = action;
    m_Q_sIdentity = identity;
    return StoreRow();
}

std::vector<wxString> CQueue::GetColumns() const
{
    return {"rowid", "Q_lIDCD", "Q_lAction", "Q_sIdentity"};
}

// Column indexes follow GetColumns: rowid, CD id, action, identity.
void CQueue::ReadRow(const CDbRow& row)
{
    m_lRowID = static_cast<long>(row.Int(0));
    m_Q_lIDCD = static_cast<long>(row.Int(1));
    m_Q_lAction = static_cast<long>(row.Int(2));
    m_Q_sIdentity = row.Text(3);
}

// The row id is left out; the values match the columns after rowid, in order.
CDbValues CQueue::GetRowValues() const
{
    return DbValues(m_Q_lIDCD, m_Q_lAction, m_Q_sIdentity);
}

void CQueue::ClearFields()
{
    m_lRowID = 0;
    m_Q_lIDCD = 0;
    m_Q_lAction = 0;
    m_Q_sIdentity.clear();
}
