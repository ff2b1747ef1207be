/*
 * Keeps a CD's named play programs in memory, matched by name without regard to case and with at
 * most one flagged as default, and writes them to the Programm table in list order.
 */
#include "ProgramList.h"

#include "CD.h"
#include "DataBase.h"
#include "DbTransaction.h"

CProgram* CProgramList::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? &m_Programs[index] : nullptr;
}

const CProgram* CProgramList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_Programs[index] : nullptr;
}

// The first match wins; the comparison ignores case, so "Party" finds "party".
int CProgramList::Find(const wxString& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Programs[i].m_strName.IsSameAs(name, false))
            return i;
    return -1;
}

// Replacing keeps the program's index and its default flag; a new program is appended and is not
// the default.
int CProgramList::Store(const wxString& name, const wxString& program)
{
    int index = Find(name);
    if (index >= 0)
    {
        m_Programs[index].m_strName = name;
        m_Programs[index].m_strProgram = program;
        return index;
    }
    m_Programs.push_back({name, program, false});
    return GetCount() - 1;
}

// Later programs move down one index, and the default flag moves with its program.
bool CProgramList::Delete(int index)
{
    if (!GetAt(index))
        return false;
    m_Programs.erase(m_Programs.begin() + index);
    return true;
}

int CProgramList::GetDefault() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Programs[i].m_bDefault)
            return i;
    return -1;
}

// Sets the flag at the given index and clears all others; any index outside the list, -1 included,
// leaves none set.
void CProgramList::SetDefault(int index)
{
    for (int i = 0; i < GetCount(); ++i)
        m_Programs[i].m_bDefault = i == index;
}

bool CProgramList::Write(const CCD& cd) const
{
    CDataBase* db = cd.GetDataBase();
    if (cd.m_IDCD == 0 || !db || !db->IsDataBaseOpened())
        return false;
    static const wxString deleteRows = "DELETE FROM Programm WHERE IDCD = ?";
    // Emptying the list is one statement, whole by itself.
    if (GetCount() == 0)
        return db->ExecuteSQL(deleteRows, DbValues(cd.m_IDCD));
    // The delete and all inserts share one transaction; a failed insert returns before Commit is
    // reached.
    CDbTransaction t(db->GetConnection());
    if (!db->ExecuteSQL(deleteRows, DbValues(cd.m_IDCD)))
        return false;
    // nPosition is the list index and bStandard holds the default flag as 1 or 0.
    for (int i = 0; i < GetCount(); ++i)
    {
        const CProgram& p = m_Programs[i];
        if (!db->ExecuteSQL("INSERT INTO Programm (IDCD, nPosition, szName, szProgramm, bStandard) "
                            "VALUES (?, ?, ?, ?, ?)",
                            DbValues(cd.m_IDCD, i, p.m_strName, p.m_strProgram, p.m_bDefault ? 1 : 0)))
            return false;
    }
    return t.Commit();
}
