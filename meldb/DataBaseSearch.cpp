// The search through a selection: Select, then FindFirst / FindNext hand
// out one flat row (CCDInfo) per CD or track found, in the selection's order.
// While a search runs it can let window input through, so that a Stop button
// reaches StopSearchProcess; a stop also interrupts a statement that is still
// working towards its first row.

#include "CDInfo.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "EventPump.h"
#include "Selection.h"

#include <sqlite3.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/time.h>

#include <algorithm>

struct CSearchState
{
    CSelection selection;
    int mode = FindCDList;
    bool started = false;
    std::unique_ptr<CDbStatement> rows;
    std::unique_ptr<CDbStatement> tracks;
    sqlite3* handle = nullptr; // the connection the statements belong to
    CSqlText countSql;
    CSqlText body; // FROM and WHERE of the search
    unsigned columns = SearchAllColumns;
    long count = -1;
    long row = 0;
    wxGauge* gauge = nullptr;
    bool letMessagesThrough = false;
    bool* abort = nullptr;
    wxLongLong lastYield = 0;
};

namespace
{
// The CD columns of a search row, in the order ReadCDColumns reads them,
// with the CD's artist in the named table. A column that is not asked for
// reads as empty.
wxString CDColumns(const char* artistTable, unsigned wanted)
{
    auto pick = [wanted](unsigned column, const char* expression)
    { return wxString((wanted & column) ? expression : "''"); };
    const wxString texts = (wanted & SearchCDTexts) ? "CD.szDatum, CD.szArchivNummer, CD.szKennzeichen, "
                                                      "CD.szKommentar, CD.szBildDatei, "
                                                    : "'', '', '', '', '', ";
    const wxString fields = (wanted & SearchCDTexts) ? "CD.szFeld1, CD.szFeld2, CD.szFeld3, CD.szFeld4, CD.szFeld5"
                                                     : "'', '', '', '', ''";
    return "CD.IDCD, CD.dwGesamtlaenge, CD.cAnzahlLieder, CD.wNummerImSet, " +
           pick(SearchCDSet, "CDSet.szCDSetName") + ", CD.bCDSampler, " +
           wxString::Format("%s.szArtistName AS szCDArtist, CD.szTitel, ", artistTable) +
           pick(SearchCategory,
                "(SELECT szKategorie FROM Kategorie WHERE Kategorie.IDKategorie = CD.IDKategorie)") +
           " AS szKategorie, " +
           pick(SearchMedium, "(SELECT szMedium FROM Medium WHERE Medium.IDMedium = CD.IDMedium)") +
           " AS szMedium, " + texts +
           pick(SearchIdentity, "(SELECT szIdentity FROM Identity WHERE Identity.IDCD = CD.IDCD LIMIT 1)") +
           " AS szIdentity, " + fields;
}
constexpr int kCDColumnCount = 21;

// The track columns, with the track's artist in table Artist.
const char* const kTrackColumns =
    "Lied.IDLied, Lied.wLiedNummer, Artist.szArtistName, Lied.szTitel, Lied.dwLaenge, Lied.wBpm, "
    "Lied.szKennzeichen, Lied.szKommentar, Lied.szLiedtext, Lied.szNameRecDatei, "
    "Lied.szFeld1, Lied.szFeld2, Lied.szFeld3, Lied.szFeld4, Lied.szFeld5";

int16_t Short(int64_t v)
{
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// Reads the columns asked for (ESearchColumns); the others stay empty.
void ReadCDColumns(const CDbStatement& st, CCDInfo& row, unsigned wanted)
{
    row.m_lIDCD = static_cast<long>(st.GetInt(0));
    row.m_lGesamtlaenge = static_cast<long>(st.GetInt(1));
    row.m_nAnzahlLieder = Short(st.GetInt(2));
    row.m_nNummerImSet = Short(st.GetInt(3));
    if (wanted & SearchCDSet)
        row.m_strCDSet = st.GetText(4);
    row.m_bSampler = st.GetInt(5) != 0;
    row.m_strArtist = st.GetText(6);
    row.m_strTitel = st.GetText(7);
    if (wanted & SearchCategory)
        row.m_strKategorie = st.GetText(8);
    if (wanted & SearchMedium)
        row.m_strMedium = st.GetText(9);
    if (wanted & SearchCDTexts)
    {
        row.m_strDatum = st.GetText(10);
        row.m_strArchivNummer = st.GetText(11);
        row.m_strKennzeichen = st.GetText(12);
        row.m_strKommentar = st.GetText(13);
        row.m_strBildDatei = st.GetText(14);
        for (int i = 0; i < 5; ++i)
            row.m_strFeld[i] = st.GetText(16 + i);
    }
    if (wanted & SearchIdentity)
        row.m_strIdentity = st.GetText(15);
}

CTrackInfo ReadTrackColumns(const CDbStatement& st, int first)
{
    CTrackInfo t;
    t.m_lIDLied = static_cast<long>(st.GetInt(first));
    t.m_nNummer = Short(st.GetInt(first + 1));
    t.m_strArtist = st.GetText(first + 2);
    t.m_strTitel = st.GetText(first + 3);
    t.m_lLaenge = static_cast<long>(st.GetInt(first + 4));
    t.m_nBpm = Short(st.GetInt(first + 5));
    t.m_strKennzeichen = st.GetText(first + 6);
    t.m_strKommentar = st.GetText(first + 7);
    t.m_strLiedtext = st.GetText(first + 8);
    t.m_strRecDatei = st.GetText(first + 9);
    for (int i = 0; i < 5; ++i)
        t.m_strFeld[i] = st.GetText(first + 10 + i);
    return t;
}

wxString TrackRowsSql()
{
    return wxString("SELECT ") + kTrackColumns +
           " FROM Lied LEFT JOIN Artist ON Artist.IDArtist = Lied.IDArtist WHERE Lied.IDCD = ? "
           "ORDER BY Lied.wLiedNummer, Lied.IDLied";
}

bool ReadTracks(CDbStatement& tracks, long id, CCDInfo& row)
{
    tracks.Reset();
    if (!tracks.Bind(1, static_cast<int64_t>(id)))
        return false;
    row.m_Tracks.clear();
    while (tracks.Step())
        row.m_Tracks.push_back(ReadTrackColumns(tracks, 0));
    return !tracks.Failed();
}

// Lets waiting window input through, at most every 50 ms and never from
// within another yield. Between rows everything waiting may run (posted
// events too); inside a running statement only window input, as SQLite
// allows no use of the connection from there.
void LetMessagesThrough(CSearchState& s, bool force, bool betweenRows)
{
    if (!s.letMessagesThrough || !wxTheApp)
        return;
    wxLongLong now = wxGetLocalTimeMillis();
    if (!force && now - s.lastYield < 50)
        return;
    s.lastYield = now;
    const long events = betweenRows ? wxEVT_CATEGORY_ALL : wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    // A close among the events waits until the search's caller is done;
    // the session's end, which cannot wait, stops the search.
    CEventPump pump(
        [&s]
        {
            if (s.abort)
                *s.abort = true;
        },
        CEventPump::EStopFor::SessionEnd);
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        if (!loop->IsYielding())
            loop->YieldFor(events);
        return;
    }
    // Without a running loop (a search before the main loop, tests) a
    // passing one does the work.
    wxAppTraits* traits = wxTheApp->GetTraits();
    std::unique_ptr<wxEventLoopBase> temporary(traits ? traits->CreateEventLoop() : nullptr);
    if (temporary)
        temporary->YieldFor(events);
}

// Called by SQLite while a statement works: keeps the windows alive and
// interrupts the statement once the search was stopped.
int OnProgress(void* state)
{
    auto* s = static_cast<CSearchState*>(state);
    LetMessagesThrough(*s, false, false);
    return (s->abort && *s->abort) ? 1 : 0;
}

// Runs one step of a search statement under the progress handler.
bool StepSearch(CSearchState& s, CDbStatement& st)
{
    sqlite3_progress_handler(s.handle, 10000, OnProgress, &s);
    bool row = st.Step();
    sqlite3_progress_handler(s.handle, 0, nullptr, nullptr);
    return row;
}
} // namespace

void CDataBase::Select(const CSelection& selection, unsigned columns)
{
    if (!m_pSearch)
        m_pSearch = std::make_shared<CSearchState>();
    CSearchState& s = *m_pSearch;
    s.rows.reset();
    s.tracks.reset();
    s.started = false;
    s.count = -1;
    s.selection = selection;
    s.columns = columns;
}

void CDataBase::SetProgressCtrl(wxGauge* gauge, int letMessagesThrough)
{
    if (!m_pSearch)
        m_pSearch = std::make_shared<CSearchState>();
    m_pSearch->gauge = gauge;
    m_pSearch->letMessagesThrough = letMessagesThrough != 0;
}

void CDataBase::StopSearchProcess()
{
    m_bAbort = true;
}

int CDataBase::FindFirst(CCDInfo* row, int mode)
{
    if (!m_pSearch)
        m_pSearch = std::make_shared<CSearchState>();
    CSearchState& s = *m_pSearch;
    m_bAbort = false;
    s.abort = &m_bAbort;
    if (!m_db.IsOpen())
        return 0;
    if (mode == FindRestart && s.started && s.handle == m_db.Handle() && s.rows)
    {
        s.rows->Reset();
    }
    else
    {
        // The last search's statements end first: nothing of it runs while
        // this one is set up.
        s.rows.reset();
        s.tracks.reset();
        if (mode != FindRestart)
            s.mode = mode;
        const CSelection& sel = s.selection;
        bool tracks = s.mode == FindTracks;
        wxString joins = (s.columns & SearchCDSet) ? "LEFT JOIN CDSet ON CDSet.IDCDSet = CD.IDCDSet" : "";
        if (s.mode == FindLentCDs)
            joins += " INNER JOIN VerlieheneCDs ON VerlieheneCDs.IDCD = CD.IDCD";
        wxString order = GetOrderString(sel, SqlTableCD | SqlTableArtist | (tracks ? SqlTableLied : 0));
        if (order.empty())
            order = tracks ? "CDArtist.szArtistName, CD.szTitel" : "Artist.szArtistName, CD.szTitel";
        order += tracks ? ", Lied.IDCD, Lied.wLiedNummer, Lied.IDLied" : ", CD.IDCD";

        // In a track search table Artist is the track's artist, as in the
        // catalog window's track list; the CD's artist is CDArtist.
        // CDs whose artist row is missing are found too, so the CD leads the
        // join, and in the order of the artist SQLite then sorts the whole
        // result before its first row. When every CD has its artist, the
        // artist may lead: its name index gives the order, only the CDs of
        // one name are sorted at a time, and the rows stream. Whether every
        // CD has it is known without a scan per search (CCDArtistWatch); a
        // criterion on the artist finds only CDs with an artist row anyway.
        wxString from = tracks ? "FROM Lied INNER JOIN CD ON CD.IDCD = Lied.IDCD "
                                 "LEFT JOIN Artist ON Artist.IDArtist = Lied.IDArtist "
                                 "LEFT JOIN Artist AS CDArtist ON CDArtist.IDArtist = CD.IDArtist "
                        : order.StartsWith("Artist.szArtistName") &&
                                  (!sel.m_strArtist.empty() || m_artistWatch.EveryCDHasItsArtist(m_db))
                            ? "FROM Artist INNER JOIN CD ON CD.IDArtist = Artist.IDArtist "
                            : "FROM CD LEFT JOIN Artist ON Artist.IDArtist = CD.IDArtist ";
        from += joins;
        CSqlText where = GetCDWhereString(sel, 0, 1, 0);
        if (tracks)
            where.And(GetTrackWhereString(sel, 0, 1, 0));
        else if (!sel.IsEmptyTrack())
            where.And(
                SqlFormat("CD.IDCD IN (SELECT Lied.IDCD FROM Lied WHERE %s)", {GetTrackWhereString(sel, 0, 1, 0)}));
        CSqlText body(" " + from);
        if (!where.IsEmpty())
            body += CSqlText(" WHERE ") + where;

        wxString columns = CDColumns(tracks ? "CDArtist" : "Artist", s.columns);
        if (tracks)
            columns += wxString(", ") + kTrackColumns;
        CSqlText sql = CSqlText("SELECT " + columns) + body + CSqlText(" ORDER BY " + order);
        s.countSql = CSqlText("SELECT COUNT(*)") + body;
        s.body = body;
        s.count = -1;
        s.handle = m_db.Handle();
        s.rows = std::make_unique<CDbStatement>(m_db, sql.GetSql());
        s.tracks.reset();
        if (!s.rows->IsValid() || !s.rows->Bind(sql.GetValues()))
        {
            s.rows.reset();
            return 0;
        }
        if (s.mode == FindCDsWithTracks)
            s.tracks = std::make_unique<CDbStatement>(m_db, TrackRowsSql());
        s.started = true;
    }
    s.row = 0;
    s.lastYield = 0;
    if (s.gauge)
    {
        s.gauge->SetRange(std::max(1L, GetCount()));
        s.gauge->SetValue(0);
    }
    return FindNext(row, 1);
}

int CDataBase::FindNext(CCDInfo* row, int mode)
{
    if (!m_pSearch || !m_pSearch->rows)
        return 0;
    CSearchState& s = *m_pSearch;
    // A catalog closed or opened again since the search began has nothing of it.
    if (!m_db.IsOpen() || s.handle != m_db.Handle())
    {
        s.rows.reset();
        s.tracks.reset();
        return 0;
    }
    LetMessagesThrough(s, s.row % 100 == 0, true);
    if (m_bAbort || !StepSearch(s, *s.rows))
        return 0;
    ++s.row;
    if (s.gauge && s.count > 0)
        s.gauge->SetValue(static_cast<int>(std::min(s.row, s.count)));
    if (!row || mode == 0)
        return 1;
    row->Clear();
    ReadCDColumns(*s.rows, *row, s.columns);
    if (s.mode == FindTracks)
        row->m_Tracks.push_back(ReadTrackColumns(*s.rows, kCDColumnCount));
    else if (s.mode == FindCDsWithTracks && s.tracks && !ReadTracks(*s.tracks, row->m_lIDCD, *row))
        return 0;
    return 1;
}

long CDataBase::GetCount()
{
    if (!m_pSearch || !m_pSearch->started)
        return 0;
    CSearchState& s = *m_pSearch;
    if (s.count < 0)
        s.count = AbfrageInt(s.countSql.GetSql(), s.countSql.GetValues());
    return s.count;
}

long CDataBase::GetMostTracks()
{
    if (!m_pSearch || !m_pSearch->started)
        return 0;
    const CSqlText& body = m_pSearch->body;
    return AbfrageInt("SELECT MAX((SELECT COUNT(*) FROM Lied AS Counted WHERE Counted.IDCD = CD.IDCD))" +
                          body.GetSql(),
                      body.GetValues());
}

bool CDataBase::ReadRecord(CCDInfo* row, long id)
{
    if (!row || !m_db.IsOpen())
        return false;
    CDbStatement cd(m_db, "SELECT " + CDColumns("Artist", SearchAllColumns) +
                              " FROM CD LEFT JOIN Artist ON Artist.IDArtist = CD.IDArtist "
                              "LEFT JOIN CDSet ON CDSet.IDCDSet = CD.IDCDSet WHERE CD.IDCD = ?");
    if (!cd.Bind(DbValues(id)) || !cd.Step())
        return false;
    row->Clear();
    ReadCDColumns(cd, *row, SearchAllColumns);
    CDbStatement tracks(m_db, TrackRowsSql());
    return ReadTracks(tracks, id, *row);
}
