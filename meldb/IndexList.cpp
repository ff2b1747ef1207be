/*
 * Keeps a CD's index marks in memory and writes them to the Indexmarke table, replacing every row
 * stored for that CD.
 */
#include "IndexList.h"

#include "CD.h"
#include "DataBase.h"
#include "DbTransaction.h"

// Out-of-range indexes, negative ones included, give nullptr instead of an element.
CIndex* CIndexList::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? &m_Indexes[index] : nullptr;
}

const CIndex* CIndexList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_Indexes[index] : nullptr;
}

void CIndexList::Add(const wxString& name, long position)
{
    m_Indexes.push_back({name, position});
}

// CDs with no catalog id (0) or without an open catalog are refused before the table is touched.
bool CIndexList::Write(const CCD& cd) const
{
    CDataBase* db = cd.GetDataBase();
    if (cd.m_IDCD == 0 || !db || !db->IsDataBaseOpened())
        return false;
    static const wxString deleteRows = "DELETE FROM Indexmarke WHERE IDCD = ?";
    // Emptying the list is one statement, whole by itself.
    if (GetCount() == 0)
        return db->ExecuteSQL(deleteRows, DbValues(cd.m_IDCD));
    // The old rows go and the new ones are added inside one transaction; any failed statement
    // returns before Commit is reached.
    CDbTransaction t(db->GetConnection());
    if (!db->ExecuteSQL(deleteRows, DbValues(cd.m_IDCD)))
        return false;
    // nPosition is the list index, so the list's order is stored with the rows; the first mark
    // gets 0.
    for (int i = 0; i < GetCount(); ++i)
        if (!db->ExecuteSQL("INSERT INTO Indexmarke (IDCD, nPosition, szName, dwPosition) VALUES (?, ?, ?, ?)",
                            DbValues(cd.m_IDCD, i, m_Indexes[i].m_strName, m_Indexes[i].m_dwPosition)))
            return false;
    return t.Commit();
}
