#pragma once

// An artist of the catalog (table Artist).

#include "DBQuery.h"

#include <cstdint>

class CArtist : public CDBQuery
{
public:
    explicit CArtist(CDataBase* db = nullptr);

    // The name of the group value and of the sex value, as the artist dialog lists them.
    wxString GetGroupString() const;
    wxString GetSexString() const;
    static wxString GetGroupString(int group);
    static wxString GetSexString(int sex);

    long m_IDArtist = 0;
    wxString m_szArtistName;
    wxString m_sSortKey;
    int16_t m_nGroup = 0;
    int16_t m_nSex = 0;
    wxString m_sComment;

protected:
    wxString GetTableName() const override { return "Artist"; }
    wxString GetIDColumn() const override { return "IDArtist"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_IDArtist; }
    void SetRecordID(long id) override { m_IDArtist = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override;
};
