#pragma once

// One track of a CD (table Lied).

#include "Artist.h"
#include "DBQuery.h"

#include <array>
#include <cstdint>

class CTrack : public CDBQuery
{
public:
    explicit CTrack(CDataBase* db = nullptr);

    // The track's own artist (on a sampler; otherwise the CD's artist is shown).
    CArtist* GetArtist() { return &m_Artist; }
    const CArtist* GetArtist() const { return &m_Artist; }
    // Empties the track's values (the catalog stays).
    void Clear();

    long m_IDLied = 0;
    long m_IDCD = 0;
    long m_IDArtist = 0;
    wxString m_szTitel;
    long m_dwLaenge = 0; // ms
    int m_wLiedNummer = 0;
    uint16_t m_wBpm = 0;
    wxString m_szKennzeichen;
    wxString m_szKommentar;
    wxString m_szLiedtext;
    wxString m_szNameRecDatei;
    std::array<wxString, 5> m_szFeld;
    // Start on the disc in ms: known while the disc is in the drive, not stored.
    long m_dwStartPosition = 0;

protected:
    wxString GetTableName() const override { return "Lied"; }
    wxString GetIDColumn() const override { return "IDLied"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_IDLied; }
    void SetRecordID(long id) override { m_IDLied = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override { Clear(); }
    bool LoadDependents() override;

private:
    CArtist m_Artist;

    // The CD loads and stores its tracks together with it.
    friend class CCD;
};
