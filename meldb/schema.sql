-- The catalog schema, version 801. template.org is built from this file at
-- build time; every new catalog is a copy of it.
-- Names: the tables and fields other parts of the program read by name keep
-- their historic German names; booleans are 0/1; dates are "yyyymmdd" text.
-- Name columns sort with the GERMAN collation that the library registers on
-- every connection (umlauts expanded, case ignored).

PRAGMA page_size = 4096;

CREATE TABLE Master (
    wVersion INTEGER NOT NULL,
    szDatumFeld TEXT NOT NULL DEFAULT '',
    cDatumFormat INTEGER NOT NULL DEFAULT 0,
    szCDbFeld1 TEXT NOT NULL DEFAULT '', szCDbFeld2 TEXT NOT NULL DEFAULT '', szCDbFeld3 TEXT NOT NULL DEFAULT '',
    szCDbFeld4 TEXT NOT NULL DEFAULT '', szCDbFeld5 TEXT NOT NULL DEFAULT '',
    szTrackbFeld1 TEXT NOT NULL DEFAULT '', szTrackbFeld2 TEXT NOT NULL DEFAULT '', szTrackbFeld3 TEXT NOT NULL DEFAULT '',
    szTrackbFeld4 TEXT NOT NULL DEFAULT '', szTrackbFeld5 TEXT NOT NULL DEFAULT '',
    cTypCDbFeld1 INTEGER NOT NULL DEFAULT 0, cTypCDbFeld2 INTEGER NOT NULL DEFAULT 0, cTypCDbFeld3 INTEGER NOT NULL DEFAULT 0,
    cTypCDbFeld4 INTEGER NOT NULL DEFAULT 0, cTypCDbFeld5 INTEGER NOT NULL DEFAULT 0,
    cTypTrackbFeld1 INTEGER NOT NULL DEFAULT 0, cTypTrackbFeld2 INTEGER NOT NULL DEFAULT 0,
    cTypTrackbFeld3 INTEGER NOT NULL DEFAULT 0, cTypTrackbFeld4 INTEGER NOT NULL DEFAULT 0,
    cTypTrackbFeld5 INTEGER NOT NULL DEFAULT 0
);
INSERT INTO Master (wVersion, szDatumFeld, cDatumFormat) VALUES (801, 'Datum', 0);

CREATE TABLE Artist (
    IDArtist INTEGER PRIMARY KEY AUTOINCREMENT,
    szArtistName TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    sSortKey TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    nGroup INTEGER NOT NULL DEFAULT 0,
    nSex INTEGER NOT NULL DEFAULT 0,
    sComment TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ArtistName ON Artist (szArtistName);
CREATE INDEX sSortKey ON Artist (sSortKey DESC);

CREATE TABLE CDSet (
    IDCDSet INTEGER PRIMARY KEY AUTOINCREMENT,
    szCDSetName TEXT NOT NULL DEFAULT '' COLLATE GERMAN
);
CREATE INDEX CDSetName ON CDSet (szCDSetName);

CREATE TABLE Kategorie (
    IDKategorie INTEGER PRIMARY KEY AUTOINCREMENT,
    szKategorie TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    nPosition INTEGER NOT NULL DEFAULT 0
);

INSERT INTO Kategorie (szKategorie, nPosition) VALUES
    ('Pop', 1), ('Rock', 2), ('Klassik', 3), ('Jazz', 4), ('Schlager', 5), ('Volksmusik', 6),
    ('Soundtrack', 7), ('Hörspiel', 8), ('Sonstiges', 9);

CREATE TABLE Medium (
    IDMedium INTEGER PRIMARY KEY AUTOINCREMENT,
    szMedium TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    nPosition INTEGER NOT NULL DEFAULT 0
);

INSERT INTO Medium (szMedium, nPosition) VALUES ('CD', 1), ('CD-R', 2);

CREATE TABLE Kennzeichen (
    cBuchstabe TEXT PRIMARY KEY,
    szText TEXT NOT NULL DEFAULT ''
);

CREATE TABLE CD (
    IDCD INTEGER PRIMARY KEY AUTOINCREMENT,
    IDArtist INTEGER NOT NULL DEFAULT 0,
    szTitel TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    dwGesamtlaenge INTEGER NOT NULL DEFAULT 0,
    cAnzahlLieder INTEGER NOT NULL DEFAULT 0,
    IDCDSet INTEGER NOT NULL DEFAULT 0,
    wNummerImSet INTEGER NOT NULL DEFAULT 0,
    bCDSampler INTEGER NOT NULL DEFAULT 0,
    IDKategorie INTEGER NOT NULL DEFAULT 0,
    IDMedium INTEGER NOT NULL DEFAULT 0,
    szKennzeichen TEXT NOT NULL DEFAULT '',
    szArchivNummer TEXT NOT NULL DEFAULT '',
    szDatum TEXT NOT NULL DEFAULT '',
    szKommentar TEXT NOT NULL DEFAULT '',
    szBildDatei TEXT NOT NULL DEFAULT '',
    szFeld1 TEXT NOT NULL DEFAULT '', szFeld2 TEXT NOT NULL DEFAULT '', szFeld3 TEXT NOT NULL DEFAULT '',
    szFeld4 TEXT NOT NULL DEFAULT '', szFeld5 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX CDArtist ON CD (IDArtist);
CREATE INDEX CDCDSet ON CD (IDCDSet);
CREATE INDEX CDArchivNummer ON CD (szArchivNummer);
-- Lists by title walk this index instead of sorting the catalog.
CREATE INDEX CDTitel ON CD (szTitel);

CREATE TABLE Lied (
    IDLied INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCD INTEGER NOT NULL DEFAULT 0,
    IDArtist INTEGER NOT NULL DEFAULT 0,
    szTitel TEXT NOT NULL DEFAULT '' COLLATE GERMAN,
    dwLaenge INTEGER NOT NULL DEFAULT 0,
    wLiedNummer INTEGER NOT NULL DEFAULT 0,
    wBpm INTEGER NOT NULL DEFAULT 0,
    szKennzeichen TEXT NOT NULL DEFAULT '',
    szKommentar TEXT NOT NULL DEFAULT '',
    szLiedtext TEXT NOT NULL DEFAULT '',
    szNameRecDatei TEXT NOT NULL DEFAULT '',
    szFeld1 TEXT NOT NULL DEFAULT '', szFeld2 TEXT NOT NULL DEFAULT '', szFeld3 TEXT NOT NULL DEFAULT '',
    szFeld4 TEXT NOT NULL DEFAULT '', szFeld5 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX LiedCD ON Lied (IDCD, wLiedNummer);
CREATE INDEX LiedArtist ON Lied (IDArtist);

-- The link between a catalog CD and a physical disc.
CREATE TABLE Identity (
    IDCD INTEGER NOT NULL,
    szIdentity TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IdentityText ON Identity (szIdentity);
CREATE INDEX IdentityCD ON Identity (IDCD);

-- Named play programs of a CD, in a stable order.
CREATE TABLE Programm (
    IDProgramm INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCD INTEGER NOT NULL,
    nPosition INTEGER NOT NULL DEFAULT 0,
    szName TEXT NOT NULL DEFAULT '',
    szProgramm TEXT NOT NULL DEFAULT '',
    bStandard INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ProgrammCD ON Programm (IDCD, nPosition);

-- Named positions (indexes) on a CD.
CREATE TABLE Indexmarke (
    IDIndex INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCD INTEGER NOT NULL,
    nPosition INTEGER NOT NULL DEFAULT 0,
    szName TEXT NOT NULL DEFAULT '',
    dwPosition INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IndexmarkeCD ON Indexmarke (IDCD, nPosition);

-- Pending online-archive actions: 1 upload, 2 search.
CREATE TABLE Queue (
    Q_lIDCD INTEGER NOT NULL,
    Q_lAction INTEGER NOT NULL DEFAULT 0,
    Q_sIdentity TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IndexIDCD ON Queue (Q_lIDCD DESC);

-- Lent CDs, at most one row per CD; dates "yyyymmdd", no return date NULL.
CREATE TABLE VerlieheneCDs (
    IDCD INTEGER PRIMARY KEY,
    VerliehenAn TEXT NOT NULL DEFAULT '',
    VerliehenAm TEXT,
    RueckgabeTermin TEXT,
    Kommentar TEXT NOT NULL DEFAULT ''
);
