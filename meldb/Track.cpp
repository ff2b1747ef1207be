/*
 * Maps one track row between the Lied table and its members for the CDBQuery base. It also holds
 * the track's artist, which is loaded after the row by its id.
 */
#include "Track.h"

#include "DataBase.h"

CTrack::CTrack(CDataBase* db) : CDBQuery(db), m_Artist(db)
{
}

void CTrack::Clear()
{
    m_IDLied = 0;
    m_IDCD = 0;
    m_IDArtist = 0;
    m_szTitel.clear();
    m_dwLaenge = 0;
    m_wLiedNummer = 0;
    m_wBpm = 0;
    m_szKennzeichen.clear();
    m_szKommentar.clear();
    m_szLiedtext.clear();
    m_szNameRecDatei.clear();
    for (wxString& f : m_szFeld)
        f.clear();
    m_dwStartPosition = 0;
    // The artist is replaced by a new one bound to the same catalog, so no artist of a former
    // track stays.
    m_Artist = CArtist(m_pDataBase);
}

std::vector<wxString> CTrack::GetColumns() const
{
    return {"IDLied",  "IDCD",          "IDArtist",    "szTitel",    "dwLaenge",       "wLiedNummer",
            "wBpm",    "szKennzeichen", "szKommentar", "szLiedtext", "szNameRecDatei", "szFeld1",
            "szFeld2", "szFeld3",       "szFeld4",     "szFeld5"};
}

void CTrack::ReadRow(const CDbRow& row)
{
    // The indices follow the order of GetColumns, so a new column means changing both lists.
    m_IDLied = static_cast<long>(row.Int(0));
    m_IDCD = static_cast<long>(row.Int(1));
    m_IDArtist = static_cast<long>(row.Int(2));
    m_szTitel = row.Text(3);
    m_dwLaenge = static_cast<long>(row.Int(4));
    m_wLiedNummer = static_cast<int>(row.Int(5));
    m_wBpm = static_cast<uint16_t>(row.Int(6));
    m_szKennzeichen = row.Text(7);
    m_szKommentar = row.Text(8);
    m_szLiedtext = row.Text(9);
    m_szNameRecDatei = row.Text(10);
    for (size_t i = 0; i < 5; ++i)
        m_szFeld[i] = row.Text(11 + i);
}

CDbValues CTrack::GetRowValues() const
{
    // IDLied is left out: the values start at IDCD and follow GetColumns from its second entry
    // onward.
    return DbValues(m_IDCD, m_IDArtist, m_szTitel, m_dwLaenge, m_wLiedNummer, m_wBpm, m_szKennzeichen, m_szKommentar,
                    m_szLiedtext, m_szNameRecDatei, m_szFeld[0], m_szFeld[1], m_szFeld[2], m_szFeld[3], m_szFeld[4]);
}

bool CTrack::LoadDependents()
{
    // The artist is bound to the track's current catalog before it reads anything.
    m_Artist.SetDataBase(m_pDataBase);
    // With no artist id the artist is not looked up; the result is true either way.
    if (m_IDArtist != 0)
        m_Artist.GetRecordFromID(m_IDArtist);
    return true;
}
