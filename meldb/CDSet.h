#pragma once

// A CD set of the catalog (table CDSet).

#include "DBQuery.h"

class CCDSet : public CDBQuery
{
public:
    explicit CCDSet(CDataBase* db = nullptr);

    // Every set of the catalog, in name order: names and ids side by side.
    bool ReadAllCDSets(std::vector<wxString>& names, std::vector<long>& ids);

    long m_IDCDSet = 0;
    wxString m_szCDSetName;

protected:
    wxString GetTableName() const override { return "CDSet"; }
    wxString GetIDColumn() const override { return "IDCDSet"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_IDCDSet; }
    void SetRecordID(long id) override { m_IDCDSet = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override;
};
