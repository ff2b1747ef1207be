/*
 * Wraps one SQLite handle and the pool of prepared statements that belongs to it. Open and
 * OpenOrCreate first close any earlier handle, then open the file and run Setup, which sets the
 * busy timeout, turns on extended error codes, registers the German collation and creates a fresh
 * pool. Statement takes an idle statement from that pool or prepares a new one, and links it back
 * to the pool through a weak pointer. Close empties the pool before it closes the handle.
 */
#include "DbConnection.h"

#include "DbStatement.h"
#include "DbStatementPool.h"
#include "GermanCollate.h"

#include <sqlite3.h>

CDbConnection::~CDbConnection()
{
    Close();
}

bool CDbConnection::Open(const wxString& path, bool readOnly)
{
    Close();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.utf8_str(), &m_db, flags, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails, so Close releases it and
        // sets m_db back to null, which makes IsOpen false.
        Close();
        return false;
    }
    return Setup();
}

bool CDbConnection::OpenOrCreate(const wxString& path)
{
    Close();
    if (sqlite3_open_v2(path.utf8_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        Close();
        return false;
    }
    return Setup();
}

bool CDbConnection::Setup()
{
    // A catalog shared with a second connection of the same program (the
    // catalog window, the export) waits briefly instead of failing at once.
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    // When the collation cannot be registered, the connection is closed, so Open reports failure
    // and IsOpen is false rather than leaving a connection without GERMAN.
    if (RegisterGermanCollation(m_db) != SQLITE_OK)
    {
        Close();
        return false;
    }
    // Each open gets a new pool. Statements from an earlier handle hold a weak pointer to the old
    // pool, so they cannot return into this one.
    m_pool = std::make_shared<CDbStatementPool>();
    return true;
}

void CDbConnection::Close()
{
    // Statements still in use finalize themselves once they see the pool gone.
    if (m_pool)
    {
        // The idle statements are finalized while the handle still exists.
        m_pool->Clear();
        m_pool.reset();
    }
    if (m_db)
    {
        // The close_v2 variant puts off the real close until the statements that are still in use
        // have been finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool CDbConnection::IsReadOnly() const
{
    // sqlite3_db_readonly returns -1 when there is no "main" database, so only an exact 1 counts
    // as read-only.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool CDbConnection::Exec(const wxString& sql)
{
    if (!m_db)
        return false;
    // sqlite3_exec runs each statement of the text in turn and stops at the first error.
    return sqlite3_exec(m_db, sql.utf8_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CDbConnection::Exec(const wxString& sql, const CDbValues& values)
{
    CDbStatement st = Statement(sql);
    // The steps short-circuit in order: nothing is bound to an invalid statement, and nothing runs
    // when a bind fails.
    return st.IsValid() && st.Bind(values) && st.Run();
}

CDbStatement CDbConnection::Statement(const wxString& sql) const
{
    if (!m_db || !m_pool)
        return CDbStatement();
    SDbPoolSlot* slot = nullptr;
    // Take fills slot with the pool's slot for this text, or null once the pool knows too many
    // texts. It returns an invalid statement when no idle one waits.
    CDbStatement st = m_pool->Take(sql, slot);
    if (!st.IsValid())
    {
        const wxScopedCharBuffer text = sql.utf8_str();
        // When preparing fails, the invalid statement is returned without any pool link.
        if (!st.PrepareText(*this, text.data(), static_cast<int>(text.length()), SQLITE_PREPARE_PERSISTENT))
            return st;
    }
    // A statement without a slot is not linked to the pool, so it finalizes itself when its object
    // goes.
    if (slot)
    {
        st.m_pool = m_pool;
        st.m_poolSlot = slot;
    }
    return st;
}

int64_t CDbConnection::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int CDbConnection::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

wxString CDbConnection::ErrorText() const
{
    // An OK code returns an empty text, since sqlite3_errmsg would still return a message.
    if (!m_db || sqlite3_errcode(m_db) == SQLITE_OK)
        return wxString();
    return wxString::FromUTF8(sqlite3_errmsg(m_db));
}
