#include "DbStatementPool.h"

CDbStatement CDbStatementPool::Take(const wxString& sql)
{
    auto it = m_idle.find(sql);
    if (it == m_idle.end())
        return CDbStatement();
    CDbStatement statement = std::move(it->second);
    m_idle.erase(it);
    return statement;
}

void CDbStatementPool::Give(const wxString& sql, CDbStatement&& statement)
{
    if (m_idle.size() < kMaxIdle)
        m_idle.emplace(sql, std::move(statement));
    else
        CDbStatement finalized(std::move(statement)); // it no longer knows the pool
}
