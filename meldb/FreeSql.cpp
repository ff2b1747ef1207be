/*
 * Runs SQL typed by the user on a connection of its own that opens the catalog's file read-only.
 * That connection is locked down with database settings, limits, an authorizer and a progress
 * handler. Prepare accepts the text only if it is exactly one statement that returns rows, and
 * otherwise stores the refusal text in m_strError. The statement is then prepared once more
 * through CDbStatement for stepping.
 */
#include "FreeSql.h"

#include "DataBase.h"
#include "MelDbStrings.h"

#include <sqlite3.h>

namespace
{
// The refusal text of a result.
wxString RefusalText(CFreeSql::EResult result, const wxString& detail)
{
    switch (result)
    {
    case CFreeSql::Empty:
        return MelDbText(IDS_SQL_EMPTY);
    case CFreeSql::MoreThanOne:
        return MelDbText(IDS_SQL_MORE_THAN_ONE);
    case CFreeSql::NotReadOnly:
        return MelDbText(IDS_SQL_NOT_READ_ONLY);
    case CFreeSql::Error:
        return wxString::Format(MelDbText(IDS_SQL_ERROR), detail);
    default:
        return wxString();
    }
}

// Functions a query never needs and that reach outside the statement.
bool IsForbiddenFunction(const char* name)
{
    // sqlite3_stricmp compares case-insensitively, so LOAD_EXTENSION is denied as well.
    return name && (sqlite3_stricmp(name, "load_extension") == 0 || sqlite3_stricmp(name, "fts3_tokenizer") == 0);
}

// Reading a pragma's table runs the pragma: the tables of eponymous pragma
// functions are not read here.
bool IsPragmaTable(const char* table)
{
    return table && sqlite3_strnicmp(table, "pragma_", 7) == 0;
}
} // namespace

CFreeSql::~CFreeSql()
{
    // The statement goes before the connection, so it is finalized while its handle is still open.
    m_statement.reset();
    m_connection.Close();
}

int CFreeSql::Authorize(void* self, int action, const char* name, const char* detail, const char*, const char*)
{
    // SQLite calls this during prepare for each action. Everything not listed is denied and sets
    // m_bAskedForChange, so that Prepare reports NotReadOnly instead of SQLite's error text.
    switch (action)
    {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        return IsPragmaTable(name) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_FUNCTION:
        // For SQLITE_FUNCTION, SQLite passes the function's name in the second text argument.
        return IsForbiddenFunction(detail) ? SQLITE_DENY : SQLITE_OK;
    default:
        static_cast<CFreeSql*>(self)->m_bAskedForChange = true;
        return SQLITE_DENY;
    }
}

int CFreeSql::Progress(void* self)
{
    // A nonzero return interrupts the running statement. The handler runs every 1000
    // virtual-machine operations.
    return static_cast<CFreeSql*>(self)->m_stop ? 1 : 0;
}

bool CFreeSql::OpenOwnConnection(CDataBase& db)
{
    sqlite3* catalog = db.GetConnection().Handle();
    // An in-memory or temporary catalog has an empty file name, so no own connection is opened.
    const char* file = catalog ? sqlite3_db_filename(catalog, "main") : nullptr;
    if (!file || !*file || !m_connection.Open(wxString::FromUTF8(file), true))
        return false;
    sqlite3* handle = m_connection.Handle();
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_set_authorizer(handle, &CFreeSql::Authorize, this);
    sqlite3_progress_handler(handle, 1000, &CFreeSql::Progress, this);
    return true;
}

CFreeSql::EResult CFreeSql::Prepare(CDataBase& db, const wxString& statement)
{
    m_statement.reset();
    // Each Prepare starts on a freshly opened connection.
    m_connection.Close();
    m_strError.clear();
    m_stop = false;
    m_bAskedForChange = false;
    auto refuse = [this](EResult result, const wxString& detail = wxString())
    {
        m_strError = RefusalText(result, detail);
        return result;
    };
    if (!OpenOwnConnection(db))
        return refuse(Error, m_connection.IsOpen() ? m_connection.ErrorText() : wxString());
    sqlite3* handle = m_connection.Handle();

    const wxScopedCharBuffer text = statement.utf8_str();
    const char* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    // prepare_v2 compiles only the first statement, and tail points at the rest of the text.
    if (sqlite3_prepare_v2(handle, text.data(), static_cast<int>(text.length()), &raw, &tail) != SQLITE_OK)
    {
        if (m_bAskedForChange)
            return refuse(NotReadOnly);
        return refuse(Error, wxString::FromUTF8(sqlite3_errmsg(handle)));
    }
    // Blanks and comments alone give no statement.
    if (!raw)
        return refuse(Empty);
    // SQLite counts ATTACH, BEGIN and the like as read-only too, although
    // ATTACH creates files: only a statement that returns rows is a query.
    bool readOnly = sqlite3_stmt_readonly(raw) != 0 && sqlite3_column_count(raw) > 0;
    sqlite3_finalize(raw);

    // Whatever follows must be blanks, comments or empty statements (";").
    const char* end = text.data() + text.length();
    // "SELECT 1; -- note" yields no further statement and reaches the end. "SELECT 1; SELECT 2"
    // yields one and is refused.
    while (tail && tail < end)
    {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        int rc = sqlite3_prepare_v2(handle, tail, static_cast<int>(end - tail), &next, &after);
        if (next)
        {
            sqlite3_finalize(next);
            return refuse(MoreThanOne);
        }
        // An error in the remaining text is also reported as more than one statement.
        if (rc != SQLITE_OK)
            return refuse(MoreThanOne);
        // If prepare made no progress, the loop stops here instead of running on forever.
        if (after == tail)
            break;
        tail = after;
    }
    if (!readOnly)
        return refuse(NotReadOnly);

    // Prepared again for stepping, and the authorizer checks it once more.
    m_statement = std::make_unique<CDbStatement>(m_connection, statement);
    if (!m_statement->IsValid())
    {
        m_statement.reset();
        return refuse(Error, m_connection.ErrorText());
    }
    return Ready;
}

wxString CFreeSql::GetStepErrorText() const
{
    return RefusalText(Error, m_connection.ErrorText());
}

wxString CFreeSql::GetText(int column) const
{
    CDbValue v = GetValue(column);
    if (auto i = std::get_if<int64_t>(&v))
        return wxString::Format("%lld", static_cast<long long>(*i));
    if (auto d = std::get_if<double>(&v))
        return wxString::Format("%e", *d);
    if (auto s = std::get_if<wxString>(&v))
        return *s;
    return wxString();
}
