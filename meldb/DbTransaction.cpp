/*
 * Runs writes inside a savepoint named meldb, which also works inside an enclosing one. ROLLBACK
 * TO and RELEASE of that name act on the innermost meldb savepoint. Commit releases it, and
 * Rollback and the destructor undo and drop it.
 */
#include "DbTransaction.h"

#include "DbConnection.h"

namespace
{
// Kept as wxString: the statements are found in the connection's pool by their text.
const wxString kBegin = "SAVEPOINT meldb";
const wxString kEnd = "RELEASE meldb";
} // namespace

CDbTransaction::CDbTransaction(CDbConnection& db) : m_db(db)
{
    m_active = m_db.Exec(kBegin, {});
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
    if (m_db.Exec(kEnd, {}))
        return true;
    // When RELEASE fails, the savepoint is still undone and dropped, so the enclosing transaction
    // does not keep these writes.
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
