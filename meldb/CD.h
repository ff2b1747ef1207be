#pragma once

// One CD of the catalog with its tracks, identity, programs and indexes.
// Id 0 means the CD is not in the catalog. Artist, category, medium and CD
// set are held by name; storing the CD resolves them to ids.

#include "Artist.h"
#include "CDSet.h"
#include "CatalogName.h"
#include "DBQuery.h"
#include "IndexList.h"
#include "ProgramList.h"
#include "Track.h"

#include <wx/arrstr.h>

#include <array>
#include <vector>

class CCD : public CDBQuery
{
public:
    explicit CCD(CDataBase* db = nullptr);

    // Empties the record: id 0, no tracks, no names (the catalog stays).
    void Clear();
    // Takes every value of another record (of any catalog) but keeps this
    // record's id; the tracks become new rows of this record.
    void Copy(const CCD& source);
    // Stores the record: inserts a new CD (id 0) or updates the one it is;
    // 1 on success.
    int Add();
    // Writes the record, its tracks, identity, programs and indexes, all or
    // nothing; true on success.
    bool Write();
    // The category and medium names the last Add or Write did not find in
    // the catalog: the record was stored without them.
    const wxArrayString& GetUnknownNames() const { return m_UnknownNames; }
    // Loads the CD of that identity with everything that belongs to it;
    // false (record unchanged) when the catalog has none.
    bool Find(const wxString& identity);
    // The id of the CD of the catalog that is the same CD (by identity, or
    // else by artist, title and track count), 0 when there is none.
    long IsCDInDataBase();

    bool GetRecordFromID(long id) override;
    bool DeleteFromID(long id) override;

    // The track at a 0-based index; the list grows as needed, so entries
    // exist up to one past the last track (the end of the disc). Null for a
    // negative index or one past the limit of tracks.
    CTrack* GetTrack(int index);
    std::vector<CTrack>& GetTracks() { return m_Tracks; }
    const std::vector<CTrack>& GetTracks() const { return m_Tracks; }
    // The track count, kept between 0 and kMaxTracks.
    int GetTrackCount() const { return m_cAnzahlLieder; }
    void SetTrackCount(int count);

    // Captions of the artist and title values by the sampler rule ("Artist"
    // and "Title", or "Title 1" and "Title 2" for a sampler without the
    // sampler text).
    wxString GetArtistText() const;
    wxString GetTitleText() const;

    CArtist* GetArtist() { return &m_Artist; }
    CCategory* GetCategory() { return &m_Category; }
    CMedium* GetMedium() { return &m_Medium; }
    CCDSet* GetCDSet() { return &m_CDSet; }
    CIdentity* GetIdentity() { return &m_Identity; }
    CProgramList* GetPrograms() { return &m_Programs; }
    CProgram* GetProgram(int index) { return m_Programs.GetAt(index); }
    CIndexList* GetIndexes() { return &m_Indexes; }
    CIndex* GetIndex(int index) { return m_Indexes.GetAt(index); }
    const CArtist* GetArtist() const { return &m_Artist; }
    const CCategory* GetCategory() const { return &m_Category; }
    const CMedium* GetMedium() const { return &m_Medium; }
    const CCDSet* GetCDSet() const { return &m_CDSet; }
    const CIdentity* GetIdentity() const { return &m_Identity; }
    const CProgramList* GetPrograms() const { return &m_Programs; }
    const CIndexList* GetIndexes() const { return &m_Indexes; }

    long m_IDCD = 0;
    long m_IDArtist = 0;
    wxString m_szTitel;
    long m_dwGesamtlaenge = 0; // ms
    int m_cAnzahlLieder = 0;
    long m_IDCDSet = 0;
    int m_wNummerImSet = 0;
    bool m_bCDSampler = false;
    long m_IDKategorie = 0;
    long m_IDMedium = 0;
    wxString m_szKennzeichen;
    wxString m_szArchivNummer;
    wxString m_szDatum;
    wxString m_szKommentar;
    wxString m_szBildDatei; // cover picture file
    std::array<wxString, 5> m_szFeld;

protected:
    wxString GetTableName() const override { return "CD"; }
    wxString GetIDColumn() const override { return "IDCD"; }
    std::vector<wxString> GetColumns() const override;
    long GetRecordID() const override { return m_IDCD; }
    void SetRecordID(long id) override { m_IDCD = id; }
    void ReadRow(const CDbRow& row) override;
    CDbValues GetRowValues() const override;
    void ClearFields() override { Clear(); }
    bool LoadDependents() override;

private:
    bool ResolveNames();
    bool WriteTracks();
    bool WriteIdentity();

    CArtist m_Artist;
    CCategory m_Category;
    CMedium m_Medium;
    CCDSet m_CDSet;
    CIdentity m_Identity;
    std::vector<CTrack> m_Tracks;
    CProgramList m_Programs;
    CIndexList m_Indexes;
    wxArrayString m_UnknownNames;

    friend class CProgramList;
    friend class CIndexList;
};
