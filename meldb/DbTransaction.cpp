#include "DbTransaction.h"

#include "DbConnection.h"

CDbTransaction::CDbTransaction(CDbConnection& db) : m_db(db)
{
    m_active = m_db.Exec("SAVEPOINT meldb");
}

CDbTransaction::~CDbTransaction()
{
    Rollback();
}

bool CDbTransaction::Commit()
{
    if (!m_active)
        return false;
    if (m_failed)
    {
        Rollback();
        return false;
    }
    m_active = false;
    if (m_db.Exec("RELEASE meldb"))
        return true;
    m_db.Exec("ROLLBACK TO meldb");
    m_db.Exec("RELEASE meldb");
    return false;
}

void CDbTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.Exec("ROLLBACK TO meldb");
    m_db.Exec("RELEASE meldb");
}
