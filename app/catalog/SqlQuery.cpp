#include "catalog/SqlQuery.h"

#include "FreeSql.h"

ESqlRun RunSqlQuery(CDataBase& db, const wxString& statement, SSqlResult& result, wxString& error)
{
    const wxString text = wxString(statement).Trim(false);
    if (text.empty())
        return SqlNothing;
    if (text.Left(6).Upper() != "SELECT")
        return SqlNotSelect;

    CFreeSql query;
    if (query.Prepare(db, text) != CFreeSql::Ready)
    {
        error = query.GetErrorText();
        return SqlRefused;
    }
    SSqlResult found;
    for (int c = 0; c < query.GetColumnCount(); ++c)
        found.m_Columns.push_back(query.GetColumnName(c));
    while (query.Step())
    {
        std::vector<wxString> row;
        row.reserve(found.m_Columns.size());
        for (int c = 0; c < query.GetColumnCount(); ++c)
            row.push_back(query.GetText(c));
        found.m_Rows.push_back(std::move(row));
    }
    if (query.Failed())
    {
        error = query.GetErrorText();
        return SqlRefused;
    }
    if (found.m_Rows.empty())
        return SqlNoRows;
    result = std::move(found);
    return SqlRows;
}
