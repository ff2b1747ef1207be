/*
 * Wraps a CFreeSql statement in two steps: Prepare checks and compiles the text, and Fetch steps
 * through the rows into an SSqlResult. Stop, called from another thread, ends Fetch early.
 * RunSqlQuery does both steps in one call on the calling thread.
 */
#include "catalog/SqlQuery.h"

#include "FreeSql.h"

CSqlQuery::CSqlQuery() : m_pQuery(std::make_unique<CFreeSql>())
{
}

CSqlQuery::~CSqlQuery() = default;

ESqlRun CSqlQuery::Prepare(CDataBase& db, const wxString& statement, wxString& error)
{
    // Only leading whitespace is trimmed: "  select 1" passes the check below, while text starting
    // with anything else returns SqlNotSelect before CFreeSql sees it.
    const wxString text = wxString(statement).Trim(false);
    if (text.empty())
        return SqlNothing;
    if (text.Left(6).Upper() != "SELECT")
        return SqlNotSelect;
    if (m_pQuery->Prepare(db, text) != CFreeSql::Ready)
    {
        error = m_pQuery->GetErrorText();
        return SqlRefused;
    }
    // SqlRows here means ready to fetch; no row has been read yet.
    return SqlRows;
}

ESqlRun CSqlQuery::Fetch(SSqlResult& result, wxString& error)
{
    SSqlResult found;
    const int columns = m_pQuery->GetColumnCount();
    for (int c = 0; c < columns; ++c)
        found.m_Columns.push_back(m_pQuery->GetColumnName(c));
    // Stop is asked between rows and between columns as well: SQLite's own
    // check only comes every so many steps.
    while (!m_bStopped && m_pQuery->Step())
    {
        // The limit is checked after Step found one more row, so exactly kMaxSqlRows rows end with
        // m_bCut false, and only a further row marks the result cut.
        if (found.m_Rows.size() == kMaxSqlRows)
        {
            found.m_bCut = true;
            break;
        }
        std::vector<wxString> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns && !m_bStopped; ++c)
            row.push_back(m_pQuery->GetText(c));
        found.m_Rows.push_back(std::move(row));
    }
    // A stop discards what was read, even a half-filled last row; result is written only on
    // SqlRows.
    if (m_bStopped)
        return SqlStopped;
    if (m_pQuery->Failed())
    {
        error = m_pQuery->GetStepErrorText();
        return SqlRefused;
    }
    if (found.m_Rows.empty())
        return SqlNoRows;
    result = std::move(found);
    return SqlRows;
}

void CSqlQuery::Stop()
{
    m_bStopped = true;
    m_pQuery->Stop();
}

ESqlRun RunSqlQuery(CDataBase& db, const wxString& statement, SSqlResult& result, wxString& error)
{
    CSqlQuery query;
    ESqlRun run = query.Prepare(db, statement, error);
    // Fetch runs only when Prepare reported the statement ready.
    return run == SqlRows ? query.Fetch(result, error) : run;
}
