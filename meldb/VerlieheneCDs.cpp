/*
 * Maps a row of the lent-CDs table to its members for the CDBQuery base, with the CD id as the
 * row's key.
 */
#include "VerlieheneCDs.h"

CVerlieheneCDs::CVerlieheneCDs(CDataBase* db) : CDBQuery(db)
{
}

std::vector<wxString> CVerlieheneCDs::GetColumns() const
{
    return {"IDCD", "VerliehenAn", "VerliehenAm", "RueckgabeTermin", "Kommentar"};
}

void CVerlieheneCDs::ReadRow(const CDbRow& row)
{
    m_IDCD = static_cast<long>(row.Int(0));
    m_VerliehenAn = row.Text(1);
    m_VerliehenAm = row.Text(2);
    m_RueckgabeTermin = row.Text(3);
    m_Kommentar = row.Text(4);
}

CDbValues CVerlieheneCDs::GetRowValues() const
{
    // Either date, when empty, is written as NULL rather than as an empty text.
    auto dateOrNull = [](const wxString& d) -> CDbValue
    {
        if (d.empty())
            return std::monostate{};
        return d;
    };
    // The CD id is not among these values; they follow GetColumns from its second entry.
    return {m_VerliehenAn, dateOrNull(m_VerliehenAm), dateOrNull(m_RueckgabeTermin), m_Kommentar};
}

void CVerlieheneCDs::ClearFields()
{
    m_IDCD = 0;
    m_VerliehenAn.clear();
    m_VerliehenAm.clear();
    m_RueckgabeTermin.clear();
    m_Kommentar.clear();
}
