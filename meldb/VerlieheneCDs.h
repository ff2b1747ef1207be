#pragma once

// Lent CDs (table VerlieheneCDs): at most one row per CD. Dates are
// "yyyymmdd"; an empty return date is stored as NULL (none set).

#include "DBQuery.h"

class CVerlieheneCDs : public CDBQuery
{
public:
    explicit CVerlieheneCDs(CDataBase* db = nullptr);

    long m_IDCD = 0;
    wxString m_VerliehenAn;
    wxString m_VerliehenAm;
    wxString m_RueckgabeTermin;
    wxString m_Kommentar;

protected:
    wxString GetTableName() const override { return "VerlieheneCDs"; }
    wxString GetIDColumn() const override { return "IDCD"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_IDCD; }
    void SetRecordID(long id) override { m_IDCD = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override;
};
