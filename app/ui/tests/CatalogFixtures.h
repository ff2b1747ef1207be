/*
 * Builds catalog files for the shell's tests. WriteOldCatalog creates a catalog in the older
 * schema with one SQL batch and stamps it with the given version. WriteEmptyCatalog copies the
 * empty template that sits beside the test program, and AddCD writes a CD and its tracks into an
 * open CDataBase. OpensCatalog is the body that another process runs: it opens a catalog and
 * passes to holdUntilEnd whether that worked. The functions share no state.
 */
#pragma once

// Catalog files for the shell's tests: copies of the empty catalog, catalogs
// of the two older formats written in SQL, and a few CDs.

#include "AppTestSupport.h"
#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "DbConnection.h"
#include "HoldingProcess.h"

#include <wx/filefn.h>

#include <vector>

// The schema of the formats 601 and 701: what the current format has
// without the user fields 3 to 5 and their types, the artist's sort key,
// group, sex and comment, and the queue.
inline bool WriteOldCatalog(const wxString& path, int version, bool withQueue = false)
{
    // When the connection cannot be opened, the function returns false before any SQL runs.
    CDbConnection db;
    if (!db.OpenOrCreate(path))
        return false;
    // The batch creates every table, then adds three artists. 'Abba' gets id 1, the first id of a
    // fresh AUTOINCREMENT table, and the single CD 'Gold' with its track 'Waterloo' uses it. The
    // other two artists have an empty name and a NULL name.
    wxString sql = R"(
CREATE TABLE Master (wVersion INTEGER NOT NULL, szDatumFeld TEXT NOT NULL DEFAULT '',
    cDatumFormat INTEGER NOT NULL DEFAULT 0, szCDbFeld1 TEXT NOT NULL DEFAULT '',
    szCDbFeld2 TEXT NOT NULL DEFAULT '', szTrackbFeld1 TEXT NOT NULL DEFAULT '',
    szTrackbFeld2 TEXT NOT NULL DEFAULT '');
CREATE TABLE Artist (IDArtist INTEGER PRIMARY KEY AUTOINCREMENT, szArtistName TEXT COLLATE GERMAN);
CREATE INDEX ArtistName ON Artist (szArtistName);
CREATE TABLE CDSet (IDCDSet INTEGER PRIMARY KEY AUTOINCREMENT, szCDSetName TEXT NOT NULL DEFAULT '' COLLATE GERMAN);
CREATE TABLE Kategorie (IDKategorie INTEGER PRIMARY KEY AUTOINCREMENT, szKategorie TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    nPosition INTEGER NOT NULL DEFAULT 0);
CREATE TABLE Medium (IDMedium INTEGER PRIMARY KEY AUTOINCREMENT, szMedium TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    nPosition INTEGER NOT NULL DEFAULT 0);
CREATE TABLE Kennzeichen (cBuchstabe TEXT PRIMARY KEY, szText TEXT NOT NULL DEFAULT '');
CREATE TABLE CD (IDCD INTEGER PRIMARY KEY AUTOINCREMENT, IDArtist INTEGER NOT NULL DEFAULT 0,
    szTitel TEXT NOT NULL DEFAULT '' COLLATE GERMAN, dwGesamtlaenge INTEGER NOT NULL DEFAULT 0,
    cAnzahlLieder INTEGER NOT NULL DEFAULT 0, IDCDSet INTEGER NOT NULL DEFAULT 0,
    wNummerImSet INTEGER NOT NULL DEFAULT 0, bCDSampler INTEGER NOT NULL DEFAULT 0,
    IDKategorie INTEGER NOT NULL DEFAULT 0, IDMedium INTEGER NOT NULL DEFAULT 0,
    szKennzeichen TEXT NOT NULL DEFAULT '', szArchivNummer TEXT NOT NULL DEFAULT '',
    szDatum TEXT NOT NULL DEFAULT '', szKommentar TEXT NOT NULL DEFAULT '', szBildDatei TEXT NOT NULL DEFAULT '',
    szFeld1 TEXT NOT NULL DEFAULT '', szFeld2 TEXT NOT NULL DEFAULT '');
CREATE TABLE Lied (IDLied INTEGER PRIMARY KEY AUTOINCREMENT, IDCD INTEGER NOT NULL DEFAULT 0,
    IDArtist INTEGER NOT NULL DEFAULT 0, szTitel TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    dwLaenge INTEGER NOT NULL DEFAULT 0, wLiedNummer INTEGER NOT NULL DEFAULT 0, wBpm INTEGER NOT NULL DEFAULT 0,
    szKennzeichen TEXT NOT NULL DEFAULT '', szKommentar TEXT NOT NULL DEFAULT '',
    szLiedtext TEXT NOT NULL DEFAULT '', szNameRecDatei TEXT NOT NULL DEFAULT '',
    szFeld1 TEXT NOT NULL DEFAULT '', szFeld2 TEXT NOT NULL DEFAULT '');
CREATE TABLE Identity (IDCD INTEGER NOT NULL, szIdentity TEXT NOT NULL DEFAULT '');
CREATE TABLE Programm (IDProgramm INTEGER PRIMARY KEY AUTOINCREMENT, IDCD INTEGER NOT NULL,
    nPosition INTEGER NOT NULL DEFAULT 0, szName TEXT NOT NULL DEFAULT '', szProgramm TEXT NOT NULL DEFAULT '',
    bStandard INTEGER NOT NULL DEFAULT 0);
CREATE TABLE Indexmarke (IDIndex INTEGER PRIMARY KEY AUTOINCREMENT, IDCD INTEGER NOT NULL,
    nPosition INTEGER NOT NULL DEFAULT 0, szName TEXT NOT NULL DEFAULT '', dwPosition INTEGER NOT NULL DEFAULT 0);
CREATE TABLE VerlieheneCDs (IDCD INTEGER PRIMARY KEY, VerliehenAn TEXT NOT NULL DEFAULT '', VerliehenAm TEXT,
    RueckgabeTermin TEXT, Kommentar TEXT NOT NULL DEFAULT '');
INSERT INTO Artist (szArtistName) VALUES ('Abba'), (''), (NULL);
INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder) VALUES (1, 'Gold', 1);
INSERT INTO Lied (IDCD, IDArtist, szTitel, wLiedNummer) VALUES (1, 1, 'Waterloo', 1);
)";
    // The version row is appended after the CREATE statements, so Master already exists when it is
    // inserted; version 601 appends INSERT INTO Master (wVersion) VALUES (601);.
    sql += wxString::Format("INSERT INTO Master (wVersion) VALUES (%d);", version);
    if (withQueue)
        sql += "CREATE TABLE Queue (Q_lIDCD INTEGER);";
    // The whole batch runs in one Exec call, and its result becomes the function's result.
    return db.Exec(sql);
}

// What another instance of the program does to hold a catalog: open it.
MEL_HOLDER(OpensCatalog, args, holdUntilEnd)
{
    // Opens the catalog named by the first argument, passing zero for both further parameters;
    // args.at throws when no argument was given.
    CDataBase db;
    // holdUntilEnd receives whether Open returned nonzero.
    holdUntilEnd(db.Open(args.at(0), 0, 0) != 0);
    return 0;
}

// A copy of the empty catalog.
inline bool WriteEmptyCatalog(const wxString& path)
{
    // The third argument lets the copy replace a file already at path.
    return wxCopyFile(TemplateCatalog(), path, true);
}

// A CD with codes for itself and its tracks; its id.
inline long AddCD(CDataBase& db, const wxString& title, const wxString& codes,
                  const std::vector<wxString>& trackCodes = {})
{
    // Every CD gets the artist name 'Artist', so only the title and codes tell CDs apart.
    CCD cd(&db);
    cd.m_szTitel = title;
    cd.GetArtist()->m_szArtistName = "Artist";
    cd.m_szKennzeichen = codes;
    // The count is set before the loop, which then fills tracks 0 to n-1 by index; an empty
    // trackCodes gives a CD without tracks.
    cd.SetTrackCount(static_cast<int>(trackCodes.size()));
    for (size_t i = 0; i < trackCodes.size(); ++i)
    {
        CTrack* track = cd.GetTrack(static_cast<int>(i));
        // Tracks are numbered from 1: codes {"x", "y"} give track 1 'Track 1' with code x and
        // track 2 'Track 2' with code y.
        track->m_wLiedNummer = static_cast<int>(i + 1);
        track->m_szTitel = wxString::Format("Track %zu", i + 1);
        track->m_szKennzeichen = trackCodes[i];
    }
    // Yields the id that Write gave the CD, or 0 when writing fails.
    return cd.Write() ? cd.m_IDCD : 0;
}
