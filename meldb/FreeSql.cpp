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
} // namespace

CFreeSql::EResult CFreeSql::Prepare(CDataBase& db, const wxString& statement)
{
    m_statement.reset();
    m_strError.clear();
    auto refuse = [this](EResult result, const wxString& detail = wxString())
    {
        m_strError = RefusalText(result, detail);
        return result;
    };
    sqlite3* handle = db.GetConnection().Handle();
    if (!handle)
        return refuse(Error, wxString());

    const wxScopedCharBuffer text = statement.utf8_str();
    const char* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, text.data(), static_cast<int>(text.length()), &raw, &tail) != SQLITE_OK)
        return refuse(Error, wxString::FromUTF8(sqlite3_errmsg(handle)));
    // Blanks and comments alone give no statement.
    if (!raw)
        return refuse(Empty);
    // SQLite counts ATTACH, BEGIN and the like as read-only too, although
    // ATTACH creates files: only a statement that returns rows is a query.
    bool readOnly = sqlite3_stmt_readonly(raw) != 0 && sqlite3_column_count(raw) > 0;
    sqlite3_finalize(raw);

    // Whatever follows must be blanks, comments or empty statements (";").
    const char* end = text.data() + text.length();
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
        if (rc != SQLITE_OK)
            return refuse(MoreThanOne);
        if (after == tail)
            break;
        tail = after;
    }
    if (!readOnly)
        return refuse(NotReadOnly);

    m_statement = std::make_unique<CDbStatement>(db.GetConnection(), statement);
    if (!m_statement->IsValid())
    {
        m_statement.reset();
        return refuse(Error, db.GetConnection().ErrorText());
    }
    return Ready;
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
