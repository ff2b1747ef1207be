#include "CD.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "DbTransaction.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace
{
// Sanity bound of the track list: the disc's end entry and a margin, never
// a list blown up by a garbage index.
constexpr int kMaxTrackEntries = kMaxTracks + 1;
} // namespace

CCD::CCD(CDataBase* db) : CDBQuery(db), m_Artist(db), m_CDSet(db)
{
}

void CCD::Clear()
{
    m_IDCD = 0;
    m_IDArtist = 0;
    m_szTitel.clear();
    m_dwGesamtlaenge = 0;
    m_cAnzahlLieder = 0;
    m_IDCDSet = 0;
    m_wNummerImSet = 0;
    m_bCDSampler = false;
    m_IDKategorie = 0;
    m_IDMedium = 0;
    m_szKennzeichen.clear();
    m_szArchivNummer.clear();
    m_szDatum.clear();
    m_szKommentar.clear();
    m_szBildDatei.clear();
    for (wxString& f : m_szFeld)
        f.clear();
    m_Artist = CArtist(m_pDataBase);
    m_Category = CCategory();
    m_Medium = CMedium();
    m_CDSet = CCDSet(m_pDataBase);
    m_Identity = CIdentity();
    m_Tracks.clear();
    m_Programs.RemoveAll();
    m_Indexes.RemoveAll();
}

void CCD::Copy(const CCD& source)
{
    if (this == &source)
        return;
    long id = m_IDCD;
    CDataBase* db = m_pDataBase;
    *this = source;
    m_IDCD = id;
    SetDataBase(db);
    // Ids of the other catalog mean nothing here: names are resolved again
    // when the record is stored, and the tracks become rows of this CD.
    m_Artist.SetDataBase(db);
    m_Artist.m_IDArtist = 0;
    m_CDSet.SetDataBase(db);
    m_CDSet.m_IDCDSet = 0;
    m_Category.m_lID = 0;
    m_Medium.m_lID = 0;
    for (CTrack& t : m_Tracks)
    {
        t.SetDataBase(db);
        t.m_IDLied = 0;
        t.m_IDCD = id;
        t.GetArtist()->SetDataBase(db);
        t.GetArtist()->m_IDArtist = 0;
    }
}

wxString CCD::GetArtistText() const
{
    return CCDInfo::GetArtistText(m_bCDSampler);
}

wxString CCD::GetTitleText() const
{
    return CCDInfo::GetTitleText(m_bCDSampler);
}

void CCD::SetTrackCount(int count)
{
    m_cAnzahlLieder = std::clamp(count, 0, kMaxTracks);
}

CTrack* CCD::GetTrack(int index)
{
    if (index < 0 || index >= kMaxTrackEntries)
        return nullptr;
    while (static_cast<int>(m_Tracks.size()) <= index)
    {
        m_Tracks.emplace_back(m_pDataBase);
        m_Tracks.back().m_wLiedNummer = static_cast<int>(m_Tracks.size());
    }
    return &m_Tracks[index];
}

std::vector<wxString> CCD::GetColumns() const
{
    return {"IDCD",        "IDArtist",    "szTitel",  "dwGesamtlaenge", "cAnzahlLieder",  "IDCDSet", "wNummerImSet",
            "bCDSampler",  "IDKategorie", "IDMedium", "szKennzeichen",  "szArchivNummer", "szDatum", "szKommentar",
            "szBildDatei", "szFeld1",     "szFeld2",  "szFeld3",        "szFeld4",        "szFeld5"};
}

void CCD::ReadRow(const CDbRow& row)
{
    m_IDCD = static_cast<long>(row.Int(0));
    m_IDArtist = static_cast<long>(row.Int(1));
    m_szTitel = row.Text(2);
    m_dwGesamtlaenge = static_cast<long>(row.Int(3));
    SetTrackCount(static_cast<int>(row.Int(4)));
    m_IDCDSet = static_cast<long>(row.Int(5));
    m_wNummerImSet = static_cast<int>(row.Int(6));
    m_bCDSampler = row.Int(7) != 0;
    m_IDKategorie = static_cast<long>(row.Int(8));
    m_IDMedium = static_cast<long>(row.Int(9));
    m_szKennzeichen = row.Text(10);
    m_szArchivNummer = row.Text(11);
    m_szDatum = row.Text(12);
    m_szKommentar = row.Text(13);
    m_szBildDatei = row.Text(14);
    for (size_t i = 0; i < 5; ++i)
        m_szFeld[i] = row.Text(15 + i);
}

CDbValues CCD::GetRowValues() const
{
    return DbValues(m_IDArtist, m_szTitel, m_dwGesamtlaenge, m_cAnzahlLieder, m_IDCDSet, m_wNummerImSet,
                    m_bCDSampler ? 1 : 0, m_IDKategorie, m_IDMedium, m_szKennzeichen, m_szArchivNummer, m_szDatum,
                    m_szKommentar, m_szBildDatei, m_szFeld[0], m_szFeld[1], m_szFeld[2], m_szFeld[3], m_szFeld[4]);
}

bool CCD::LoadDependents()
{
    CDataBase* db = m_pDataBase;
    if (!db || !db->IsDataBaseOpened())
        return false;
    CDbConnection& conn = db->GetConnection();

    m_Artist = CArtist(db);
    if (m_IDArtist != 0)
        m_Artist.GetRecordFromID(m_IDArtist);
    m_CDSet = CCDSet(db);
    if (m_IDCDSet != 0)
        m_CDSet.GetRecordFromID(m_IDCDSet);
    m_Category = {m_IDKategorie, m_IDKategorie ? db->GetCategoryFromID(m_IDKategorie) : wxString()};
    if (m_IDKategorie && m_Category.m_strName.empty())
        m_Category.m_strName =
            db->Abfrage("SELECT szKategorie FROM Kategorie WHERE IDKategorie = ?", DbValues(m_IDKategorie));
    m_Medium = {m_IDMedium, m_IDMedium ? db->GetMediumFromID(m_IDMedium) : wxString()};
    if (m_IDMedium && m_Medium.m_strName.empty())
        m_Medium.m_strName = db->Abfrage("SELECT szMedium FROM Medium WHERE IDMedium = ?", DbValues(m_IDMedium));
    static const wxString identitySql = "SELECT szIdentity FROM Identity WHERE IDCD = ? LIMIT 1";
    m_Identity.m_szIdentity = db->Abfrage(identitySql, DbValues(m_IDCD));

    // Tracks with their artists in one statement; the track's columns come
    // first, in the order CTrack::ReadRow reads them.
    m_Tracks.clear();
    {
        static const size_t trackColumns = CTrack().GetColumns().size();
        static const std::vector<int> map = []
        {
            std::vector<int> positions(trackColumns);
            for (size_t i = 0; i < positions.size(); ++i)
                positions[i] = static_cast<int>(i);
            return positions;
        }();
        static const wxString sql = []
        {
            wxString list;
            for (const wxString& c : CTrack().GetColumns())
                list += "Lied." + c + ", ";
            return "SELECT " + list +
                   "Artist.szArtistName, Artist.sSortKey, Artist.nGroup, Artist.nSex, Artist.sComment "
                   "FROM Lied LEFT JOIN Artist ON Artist.IDArtist = Lied.IDArtist "
                   "WHERE Lied.IDCD = ? ORDER BY Lied.wLiedNummer, Lied.IDLied";
        }();
        CDbStatement st = conn.Statement(sql);
        st.Bind(DbValues(m_IDCD));
        m_Tracks.reserve(static_cast<size_t>(m_cAnzahlLieder) + 1);
        const int n = static_cast<int>(trackColumns);
        while (st.Step() && static_cast<int>(m_Tracks.size()) < kMaxTrackEntries)
        {
            CTrack& t = m_Tracks.emplace_back(db);
            t.ReadRow(CDbRow(st, map));
            CArtist* a = t.GetArtist();
            a->m_IDArtist = t.m_IDArtist;
            a->m_szArtistName = st.GetText(n);
            a->m_sSortKey = st.GetText(n + 1);
            a->m_nGroup = static_cast<int16_t>(st.GetInt(n + 2));
            a->m_nSex = static_cast<int16_t>(st.GetInt(n + 3));
            a->m_sComment = st.GetText(n + 4);
        }
    }

    m_Programs.RemoveAll();
    {
        static const wxString sql = "SELECT szName, szProgramm, bStandard FROM Programm WHERE IDCD = ? "
                                    "ORDER BY nPosition, IDProgramm";
        CDbStatement st = conn.Statement(sql);
        st.Bind(DbValues(m_IDCD));
        while (st.Step())
            m_Programs.m_Programs.push_back({st.GetText(0), st.GetText(1), st.GetInt(2) != 0});
    }
    m_Indexes.RemoveAll();
    {
        static const wxString sql =
            "SELECT szName, dwPosition FROM Indexmarke WHERE IDCD = ? ORDER BY nPosition, IDIndex";
        CDbStatement st = conn.Statement(sql);
        st.Bind(DbValues(m_IDCD));
        while (st.Step())
            m_Indexes.Add(st.GetText(0), static_cast<long>(st.GetInt(1)));
    }
    return true;
}

bool CCD::GetRecordFromID(long id)
{
    return CDBQuery::GetRecordFromID(id);
}

bool CCD::Find(const wxString& identity)
{
    if (identity.empty() || !m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return false;
    // One read transaction for the whole record: the CD, its tracks and the
    // rest come from one state of the file, which is locked once, not once
    // for every statement.
    CDbTransaction snapshot(m_pDataBase->GetConnection());
    static const wxString sql = "SELECT IDCD FROM Identity WHERE szIdentity = ? ORDER BY IDCD LIMIT 1";
    long id = m_pDataBase->AbfrageInt(sql, DbValues(identity));
    if (id == 0)
        return false;
    CCD found(m_pDataBase);
    if (!found.GetRecordFromID(id))
        return false;
    snapshot.Commit();
    found.m_Identity.m_szIdentity = identity;
    *this = std::move(found);
    return true;
}

long CCD::IsCDInDataBase()
{
    if (!m_pDataBase || !m_pDataBase->IsDataBaseOpened())
        return 0;
    if (!m_Identity.m_szIdentity.empty())
    {
        static const wxString byIdentity = "SELECT IDCD FROM Identity WHERE szIdentity = ? ORDER BY IDCD LIMIT 1";
        long id = m_pDataBase->AbfrageInt(byIdentity, DbValues(m_Identity.m_szIdentity));
        if (id != 0)
            return id;
    }
    // Without a disc link the same artist, title and track count make the same CD.
    static const wxString byNames = "SELECT CD.IDCD FROM CD INNER JOIN Artist ON Artist.IDArtist = CD.IDArtist "
                                    "WHERE Artist.szArtistName = ? AND CD.szTitel = ? AND CD.cAnzahlLieder = ? "
                                    "ORDER BY CD.IDCD LIMIT 1";
    return m_pDataBase->AbfrageInt(byNames, DbValues(m_Artist.m_szArtistName, m_szTitel, m_cAnzahlLieder));
}

bool CCD::ResolveNames()
{
    CDataBase* db = m_pDataBase;
    m_IDArtist = db->GetIDFromArtist(m_Artist.m_szArtistName);
    if (m_IDArtist == 0)
        return false;
    m_Artist.m_IDArtist = m_IDArtist;
    m_IDKategorie = m_Category.m_strName.empty() ? 0 : db->GetIDFromCategory(m_Category.m_strName);
    m_Category.m_lID = m_IDKategorie;
    m_IDMedium = m_Medium.m_strName.empty() ? 0 : db->GetIDFromMedium(m_Medium.m_strName);
    m_Medium.m_lID = m_IDMedium;
    // Categories and media are only made by the user; a name the catalog
    // lacks is left out, and the caller hears of it.
    m_UnknownNames.clear();
    if (!m_Category.m_strName.empty() && m_IDKategorie == 0)
        m_UnknownNames.push_back(m_Category.m_strName);
    if (!m_Medium.m_strName.empty() && m_IDMedium == 0)
        m_UnknownNames.push_back(m_Medium.m_strName);
    m_IDCDSet = db->GetIDFromCDSet(m_CDSet.m_szCDSetName);
    m_CDSet.m_IDCDSet = m_IDCDSet;
    if (m_IDCDSet == 0)
        m_wNummerImSet = 0;
    SetTrackCount(m_cAnzahlLieder);
    return true;
}

bool CCD::WriteTracks()
{
    CDataBase* db = m_pDataBase;
    // The CD's rows are rewritten; rows that were this CD's keep their ids
    // (lists refer to them), others become new rows.
    std::set<long> ownIds;
    {
        static const wxString ownRows = "SELECT IDLied FROM Lied WHERE IDCD = ?";
        CDbStatement st = db->GetConnection().Statement(ownRows);
        st.Bind(DbValues(m_IDCD));
        while (st.Step())
            ownIds.insert(static_cast<long>(st.GetInt(0)));
        if (st.Failed())
            return false;
    }
    static const wxString deleteRows = "DELETE FROM Lied WHERE IDCD = ?";
    if (!db->ExecuteSQL(deleteRows, DbValues(m_IDCD)))
        return false;
    for (int i = 0; i < m_cAnzahlLieder; ++i)
    {
        CTrack& t = *GetTrack(i);
        t.SetDataBase(db);
        t.m_IDCD = m_IDCD;
        t.m_wLiedNummer = i + 1;
        // On a sampler each track has its own artist; otherwise (and for a
        // sampler track without one) the CD's artist.
        const wxString& name = t.GetArtist()->m_szArtistName;
        t.m_IDArtist = (m_bCDSampler && !name.empty()) ? db->GetIDFromArtist(name) : m_IDArtist;
        if (t.m_IDArtist == 0)
            return false;
        t.GetArtist()->m_IDArtist = t.m_IDArtist;
        if (!ownIds.count(t.m_IDLied))
            t.m_IDLied = 0;
        if (!t.StoreRow())
            return false;
    }
    return true;
}

bool CCD::WriteIdentity()
{
    CDataBase* db = m_pDataBase;
    // Texts kept as wxString: written for every CD of an import.
    static const wxString deleteLink = "DELETE FROM Identity WHERE IDCD = ?";
    static const wxString addLink = "INSERT INTO Identity (IDCD, szIdentity) VALUES (?, ?)";
    if (!db->ExecuteSQL(deleteLink, DbValues(m_IDCD)))
        return false;
    if (m_Identity.m_szIdentity.empty())
        return true;
    return db->ExecuteSQL(addLink, DbValues(m_IDCD, m_Identity.m_szIdentity));
}

bool CCD::Write()
{
    CDataBase* db = m_pDataBase;
    if (!db || !db->IsDataBaseOpened() || db->IsReadOnly())
        return false;
    // The record is only changed in memory once everything reached the file.
    CCD backup(*this);
    // Inside a caller's transaction a failed write fails the whole unit, so
    // the record needs no savepoint of its own: for each CD of an import it
    // would copy the pages it changes into a statement journal.
    std::optional<CDbTransaction> own;
    if (!db->IsInTransaction())
        own.emplace(db->GetConnection());
    bool ok = (!own || own->IsActive()) && ResolveNames() && StoreRow() && WriteTracks() && WriteIdentity() &&
              m_Programs.Write(*this) && m_Indexes.Write(*this) && (!own || own->Commit());
    if (!ok)
    {
        if (own)
            own->Rollback();
        *this = backup;
        // A caller that deleted the CD's track rows first must not commit that alone.
        db->MarkTransactionFailed();
    }
    return ok;
}

int CCD::Add()
{
    return Write() ? 1 : 0;
}

bool CCD::DeleteFromID(long id)
{
    CDataBase* db = m_pDataBase;
    if (!db || !db->IsDataBaseOpened() || id == 0)
        return false;
    CDbTransaction t(db->GetConnection());
    for (const char* table : {"Lied", "Identity", "VerlieheneCDs", "Programm", "Indexmarke"})
        if (!db->ExecuteSQL(wxString::Format("DELETE FROM %s WHERE IDCD = ?", table), DbValues(id)))
            return false;
    if (!db->ExecuteSQL("DELETE FROM Queue WHERE Q_lIDCD = ?", DbValues(id)) ||
        !db->ExecuteSQL("DELETE FROM CD WHERE IDCD = ?", DbValues(id)))
        return false;
    if (!t.Commit())
        return false;
    if (m_IDCD == id)
        m_IDCD = 0;
    return true;
}
