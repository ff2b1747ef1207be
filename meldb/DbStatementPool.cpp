/*
 * Keeps the idle prepared statements of one connection by their SQL text. Take looks up the text's
 * slot, creating one until kMaxTexts texts are known, and pops an idle statement if one waits.
 * Give pushes a statement back unless kMaxIdle statements already wait across all slots. m_idle is
 * that total, and Clear zeroes it.
 */
#include "DbStatementPool.h"

CDbStatement CDbStatementPool::Take(const wxString& sql, SDbPoolSlot*& slot)
{
    auto it = m_slots.find(sql);
    if (it == m_slots.end())
    {
        // A new slot starts empty. Its address stays valid, because unordered_map nodes do not
        // move on rehash.
        slot = m_slots.size() < kMaxTexts ? &m_slots[sql] : nullptr;
        return CDbStatement();
    }
    slot = &it->second;
    if (slot->idle.empty())
        return CDbStatement();
    CDbStatement statement = std::move(slot->idle.back());
    slot->idle.pop_back();
    --m_idle;
    return statement;
}

void CDbStatementPool::Give(SDbPoolSlot& slot, CDbStatement&& statement)
{
    if (m_idle < kMaxIdle)
    {
        slot.idle.push_back(std::move(statement));
        ++m_idle;
    }
    else
        CDbStatement finalized(std::move(statement)); // it no longer knows the pool
}

void CDbStatementPool::Clear()
{
    // The slots stay: statements in use still point to theirs.
    for (auto& [sql, slot] : m_slots)
        slot.idle.clear();
    m_idle = 0;
}
