/*
 * Maps the CDSet table onto CCDSet for the generic CDBQuery record code, reading columns in
 * GetColumns' order, and lists every set straight from the connection.
 */
#include "CDSet.h"

#include "DataBase.h"

CCDSet::CCDSet(CDataBase* db) : CDBQuery(db)
{
}

std::vector<wxString> CCDSet::GetColumns() const
{
    return {"IDCDSet", "szCDSetName"};
}

void CCDSet::ReadRow(const CDbRow& row)
{
    m_IDCDSet = static_cast<long>(row.Int(0));
    m_szCDSetName = row.Text(1);
}

CDbValues CCDSet::GetRowValues() const
{
    // Only the name goes into the written values; the id stays with SetRecordID.
    return DbValues(m_szCDSetName);
}

void CCDSet::ClearFields()
{
    m_IDCDSet = 0;
    m_szCDSetName.clear();
}

bool CCDSet::ReadAllCDSets(std::vector<wxString>& names, std::vector<long>& ids)
{
    names.clear();
    ids.clear();
    if (!m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return false;
    CDbStatement st(m_pDataBase->GetConnection(), "SELECT IDCDSet, szCDSetName FROM CDSet ORDER BY szCDSetName");
    while (st.Step())
    {
        ids.push_back(static_cast<long>(st.GetInt(0)));
        names.push_back(st.GetText(1));
    }
    // After a failed step the lists keep the rows read before it.
    return !st.Failed();
}
