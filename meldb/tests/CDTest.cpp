/*
 * Tests the catalog's CD record against a fresh catalog from CCatalogTest. It covers storing with
 * Add and Write, reading back with Find or GetRecordFromID, updating in place, Copy, and reporting
 * category and medium names the catalog lacks. It also covers matching by identity or by artist
 * and title, deleting dependent rows, and rolling back writes that fail, both alone and inside the
 * caller's transaction. Further tests cover program lists, queries and recordset editing, archive
 * numbers and loans, the index on identities, the sampler captions, and case-insensitive program
 * names.
 */
#include "CD.h"
#include "CatalogFixture.h"
#include "DbStatement.h"
#include "FakeAppServices.h"
#include "Queue.h"
#include "VerlieheneCDs.h"
#include "melmisc/Config.h"

namespace MEL_FILE_LOCAL {

namespace
{
// A CD of n tracks with everything that belongs to it.
void FillCD(CCD& cd, int tracks, const wxString& identity)
{
    // Umlauts, both kinds of quotes and a BPM near the top of uint16_t are there to check that
    // text and numbers survive storage unchanged.
    cd.GetArtist()->m_szArtistName = wxString::FromUTF8("Die Ärzte");
    cd.m_szTitel = "Le Frisur \"live\" 'n' more";
    cd.GetCategory()->m_strName = "Rock";
    cd.GetMedium()->m_strName = "CD";
    cd.GetCDSet()->m_szCDSetName = "Box";
    cd.m_wNummerImSet = 2;
    cd.m_szDatum = "20010531";
    cd.m_szArchivNummer = "A-17";
    cd.m_szBildDatei = "/covers/frisur.jpg";
    cd.m_szKennzeichen = "AC";
    cd.m_szKommentar = wxString::FromUTF8("Grüße");
    cd.m_szFeld[4] = "19,99";
    cd.SetTrackCount(tracks);
    // 200000 per track, so three tracks give the 600000 checked after reading back.
    cd.m_dwGesamtlaenge = tracks * 200000L;
    for (int i = 0; i < tracks; ++i)
    {
        CTrack* t = cd.GetTrack(i);
        t->m_szTitel = wxString::Format("Lied %d", i + 1);
        t->m_dwLaenge = 200000;
        t->m_wBpm = static_cast<uint16_t>(60000 + i);
        t->m_szLiedtext = "la la";
        t->m_szFeld[2] = "x";
    }
    cd.GetIdentity()->m_szIdentity = identity;
    cd.GetPrograms()->Store("Party", "3, 1, 2");
    cd.GetPrograms()->Store("Kurz", "1");
    // Sets index 1, "Kurz", as the default; ProgramsStoreByNameWithOneDefault relies on this after
    // deleting index 0.
    cd.GetPrograms()->SetDefault(1);
    cd.GetIndexes()->Add("Solo", 61000);
    cd.GetIndexes()->Add("Ende", 180000);
}

long RowsOfCD(CDataBase& db, const char* table, long id)
{
    // The table name is formatted into the SQL and the id is bound, so only the fixed names in
    // this file are passed as table.
    return db.AbfrageInt(wxString::Format("SELECT COUNT(*) FROM %s WHERE IDCD = ?", table), DbValues(id));
}
} // namespace

TEST_F(CCatalogTest, CDRoundTripWithTracksProgramsIndexesAndIdentity)
{
    CCD cd(&m_db);
    FillCD(cd, 3, "3 12345 67890");
    // Add returns 1 on success and sets m_IDCD to the new row.
    ASSERT_EQ(cd.Add(), 1);
    ASSERT_NE(cd.m_IDCD, 0);

    CCD back(&m_db);
    // Find looks the CD up by its identity text.
    ASSERT_TRUE(back.Find("3 12345 67890"));
    EXPECT_EQ(back.m_IDCD, cd.m_IDCD);
    EXPECT_EQ(back.GetArtist()->m_szArtistName, wxString::FromUTF8("Die Ärzte"));
    EXPECT_EQ(back.m_szTitel, "Le Frisur \"live\" 'n' more");
    EXPECT_EQ(back.GetCategory()->m_strName, "Rock");
    EXPECT_EQ(back.GetMedium()->m_strName, "CD");
    EXPECT_EQ(back.GetCDSet()->m_szCDSetName, "Box");
    EXPECT_EQ(back.m_wNummerImSet, 2);
    EXPECT_EQ(back.m_szDatum, "20010531");
    EXPECT_EQ(back.m_szArchivNummer, "A-17");
    EXPECT_EQ(back.m_szBildDatei, "/covers/frisur.jpg");
    EXPECT_EQ(back.m_szKommentar, wxString::FromUTF8("Grüße"));
    EXPECT_EQ(back.m_szFeld[4], "19,99");
    EXPECT_EQ(back.m_dwGesamtlaenge, 600000);
    ASSERT_EQ(back.GetTrackCount(), 3);
    EXPECT_EQ(back.GetTrack(2)->m_szTitel, "Lied 3");
    // The track number is set by storing, counting from 1 (index 2 gives 3); FillCD never set it.
    EXPECT_EQ(back.GetTrack(2)->m_wLiedNummer, 3);
    EXPECT_EQ(back.GetTrack(2)->m_wBpm, 60002);
    EXPECT_EQ(back.GetTrack(0)->m_szFeld[2], "x");
    // A track with no artist of its own reads back with the CD's artist.
    EXPECT_EQ(back.GetTrack(1)->GetArtist()->m_szArtistName, wxString::FromUTF8("Die Ärzte"));
    ASSERT_EQ(back.GetPrograms()->GetCount(), 2);
    EXPECT_EQ(back.GetProgram(0)->m_strName, "Party");
    EXPECT_EQ(back.GetProgram(0)->m_strProgram, "3, 1, 2");
    EXPECT_EQ(back.GetPrograms()->GetDefault(), 1);
    ASSERT_EQ(back.GetIndexes()->GetCount(), 2);
    EXPECT_EQ(back.GetIndex(1)->m_strName, "Ende");
    EXPECT_EQ(back.GetIndex(1)->m_dwPosition, 180000);
    EXPECT_EQ(back.GetIdentity()->m_szIdentity, "3 12345 67890");

    // The entry one past the last track exists (the end of the disc) and is not stored.
    ASSERT_NE(back.GetTrack(3), nullptr);
    // No track exists before the first; only the end entry exists after the last.
    EXPECT_EQ(back.GetTrack(-1), nullptr);

    CCD unknown(&m_db);
    unknown.m_szTitel = "stays";
    // A failed Find must leave the record's fields as they were.
    EXPECT_FALSE(unknown.Find("no such disc"));
    EXPECT_EQ(unknown.m_szTitel, "stays");
}

TEST_F(CCatalogTest, AddOnARecordWithAnIdUpdatesInPlace)
{
    CCD cd(&m_db);
    FillCD(cd, 4, "id-1");
    ASSERT_EQ(cd.Add(), 1);
    long id = cd.m_IDCD;
    long firstTrack = cd.GetTrack(0)->m_IDLied;
    cd.m_szTitel = "Neu";
    // Going from 4 tracks to 2 must drop the rows of the two removed tracks, not leave them
    // behind.
    cd.SetTrackCount(2);
    ASSERT_EQ(cd.Add(), 1);
    EXPECT_EQ(cd.m_IDCD, id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 1);
    EXPECT_EQ(RowsOfCD(m_db, "Lied", id), 2);
    // The identity stays a single row and is not added again on the second write.
    EXPECT_EQ(RowsOfCD(m_db, "Identity", id), 1);
    // Rows of the CD keep their ids across a write.
    EXPECT_EQ(cd.GetTrack(0)->m_IDLied, firstTrack);

    // Copy keeps the target's id and makes the tracks its own.
    CCD other(&m_db);
    FillCD(other, 5, "id-2");
    other.m_szTitel = "Andere";
    ASSERT_EQ(other.Add(), 1);
    CCD target(&m_db);
    ASSERT_TRUE(target.GetRecordFromID(id));
    // Copy takes the other CD's data but keeps this record's id, so the following Write updates
    // row id.
    target.Copy(other);
    target.GetIdentity()->m_szIdentity = "id-1";
    EXPECT_EQ(target.m_IDCD, id);
    ASSERT_TRUE(target.Write());
    EXPECT_EQ(RowsOfCD(m_db, "Lied", id), 5);
    // The source CD keeps its own five track rows, so Copy copied the tracks rather than moving
    // them.
    EXPECT_EQ(RowsOfCD(m_db, "Lied", other.m_IDCD), 5);
    EXPECT_EQ(m_db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)), "Andere");

    // A record whose row went missing is stored again under its id.
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM CD WHERE IDCD = ?", DbValues(id)));
    // The CD row is gone but the record still has its id, so Write stores it again under that same
    // id.
    ASSERT_TRUE(target.Write());
    EXPECT_EQ(target.m_IDCD, id);
    EXPECT_EQ(m_db.Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)), "Andere");
    EXPECT_EQ(RowsOfCD(m_db, "Lied", id), 5);
}

TEST_F(CCatalogTest, NamesTheCatalogDoesNotHaveAreReported)
{
    struct SCase
    {
        const char* category;
        const char* medium;
        std::vector<wxString> unknown;
    };
    // Names not in the template catalog, alone or together, are reported in the order category
    // then medium; empty names are never reported.
    const SCase cases[] = {
        {"Rock", "CD", {}},
        {"Krautrock", "CD", {"Krautrock"}},
        {"Rock", "Wachswalze", {"Wachswalze"}},
        {"Krautrock", "Wachswalze", {"Krautrock", "Wachswalze"}},
        {"", "", {}},
    };
    for (const SCase& c : cases)
    {
        CCD cd(&m_db);
        // Including both names in the identity gives each case its own disc.
        FillCD(cd, 1, wxString("unknown-") + c.category + c.medium);
        cd.GetCategory()->m_strName = c.category;
        cd.GetMedium()->m_strName = c.medium;
        // The record is stored all the same, without the names.
        ASSERT_EQ(cd.Add(), 1) << c.category << c.medium;
        const wxArrayString& unknown = cd.GetUnknownNames();
        EXPECT_EQ(std::vector<wxString>(unknown.begin(), unknown.end()), c.unknown) << c.category << c.medium;
    }
}

TEST_F(CCatalogTest, IsCDInDataBaseByIdentityOrByArtistAndTitle)
{
    CCD cd(&m_db);
    FillCD(cd, 2, "disc-a");
    ASSERT_EQ(cd.Add(), 1);

    CCD probe(&m_db);
    FillCD(probe, 2, "disc-a");
    probe.m_szTitel = "other title";
    // A matching identity is enough, even when the title differs; the result is the catalog CD's
    // id.
    EXPECT_EQ(probe.IsCDInDataBase(), cd.m_IDCD);
    probe.GetIdentity()->m_szIdentity.clear();
    // With no identity and a different title, nothing matches.
    EXPECT_EQ(probe.IsCDInDataBase(), 0);
    probe.m_szTitel = cd.m_szTitel;
    // With no identity, the same artist and title find the CD.
    EXPECT_EQ(probe.IsCDInDataBase(), cd.m_IDCD);
}

TEST_F(CCatalogTest, DeleteRemovesEveryDependentRow)
{
    CCD keep(&m_db), gone(&m_db);
    FillCD(keep, 2, "keep");
    FillCD(gone, 3, "gone");
    ASSERT_EQ(keep.Add(), 1);
    ASSERT_EQ(gone.Add(), 1);
    long id = gone.m_IDCD;
    CQueue queue(&m_db);
    // A queue entry and a loan for the CD are dependent rows that the delete has to remove.
    ASSERT_TRUE(queue.AddCD(id, CQueue::ActionUpload, "gone"));
    ASSERT_TRUE(queue.AddCD(keep.m_IDCD, CQueue::ActionSearch, "keep"));
    CVerlieheneCDs loan(&m_db);
    loan.AddNew();
    loan.m_IDCD = id;
    loan.m_VerliehenAn = "Anna";
    loan.m_VerliehenAm = "20240101";
    ASSERT_TRUE(loan.Update());

    ASSERT_TRUE(gone.DeleteFromID(id));
    EXPECT_EQ(gone.m_IDCD, 0);
    for (const char* table : {"CD", "Lied", "Identity", "VerlieheneCDs", "Programm", "Indexmarke"})
        EXPECT_EQ(RowsOfCD(m_db, table, id), 0) << table;
    // Only the queue entry of the other CD is left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Queue"), 1);
    EXPECT_EQ(RowsOfCD(m_db, "Lied", keep.m_IDCD), 2);

    // FillCD gives both CDs the same artist, so this removes the last CD along with its tracks and
    // queue entry.
    ASSERT_TRUE(m_db.DeleteAllCDsFromArtist(keep.m_IDArtist));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Queue"), 0);
}

TEST_F(CCatalogTest, AFailingWriteLeavesNoCDWithoutItsTracks)
{
    // A track the file refuses halfway through the write.
    ASSERT_TRUE(m_db.ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON Lied WHEN NEW.szTitel = 'boom' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CCD cd(&m_db);
    FillCD(cd, 3, "fails");
    cd.GetTrack(2)->m_szTitel = "boom";
    // The third track is refused, so Add returns 0, resets the id to 0, and leaves no CD, track or
    // identity row behind.
    EXPECT_EQ(cd.Add(), 0);
    EXPECT_EQ(cd.m_IDCD, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Identity"), 0);

    // An update that fails keeps the stored CD as it was.
    cd.GetTrack(2)->m_szTitel = "Lied 3";
    ASSERT_EQ(cd.Add(), 1);
    cd.m_szTitel = "changed";
    cd.GetTrack(0)->m_szTitel = "boom";
    // The write fails on track 0, so the stored title and tracks stay as they were.
    EXPECT_FALSE(cd.Write());
    EXPECT_EQ(m_db.Abfrage("SELECT szTitel FROM CD"), "Le Frisur \"live\" 'n' more");
    EXPECT_EQ(cd.m_szTitel, "changed"); // the record keeps the user's edits
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Lied"), 3);
    EXPECT_EQ(m_db.Abfrage("SELECT szTitel FROM Lied WHERE wLiedNummer = 1"), "Lied 1");
}

TEST_F(CCatalogTest, AFailingWriteInsideTheCallersTransactionUndoesTheWholeUnit)
{
    // The properties command: delete the CD's track rows, write the CD, commit.
    ASSERT_TRUE(m_db.ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON Lied WHEN NEW.szTitel = 'boom' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CCD cd(&m_db);
    FillCD(cd, 3, "unit");
    ASSERT_EQ(cd.Add(), 1);
    cd.SetTrackCount(2);
    cd.GetTrack(1)->m_szTitel = "boom";

    ASSERT_TRUE(m_db.BeginTransaction());
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Lied WHERE Lied.IDCD = ?", DbValues(cd.m_IDCD)));
    EXPECT_FALSE(cd.Write());
    // The failed Write spoils the caller's unit, so the commit fails and the deleted track rows
    // come back.
    EXPECT_FALSE(m_db.CommitTransaction());
    EXPECT_EQ(RowsOfCD(m_db, "Lied", cd.m_IDCD), 3);

    // The next unit commits as usual.
    cd.GetTrack(1)->m_szTitel = "Lied 2";
    ASSERT_TRUE(m_db.BeginTransaction());
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Lied WHERE Lied.IDCD = ?", DbValues(cd.m_IDCD)));
    EXPECT_TRUE(cd.Write());
    EXPECT_TRUE(m_db.CommitTransaction());
    EXPECT_EQ(RowsOfCD(m_db, "Lied", cd.m_IDCD), 2);
}

TEST_F(CCatalogTest, ProgramsStoreByNameWithOneDefault)
{
    CProgramList list;
    // Store returns the index it used; a name already present keeps its place.
    EXPECT_EQ(list.Store("A", "1, 2"), 0);
    EXPECT_EQ(list.Store("B", "2"), 1);
    EXPECT_EQ(list.Store("A", "3"), 0); // same name: replaced in place
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->m_strProgram, "3");
    EXPECT_EQ(list.GetDefault(), -1);
    list.SetDefault(1);
    // Only one program can be the default, so setting index 0 clears index 1.
    list.SetDefault(0);
    EXPECT_EQ(list.GetDefault(), 0);
    EXPECT_FALSE(list.GetAt(1)->m_bDefault);
    list.SetDefault(-1);
    EXPECT_EQ(list.GetDefault(), -1);
    EXPECT_TRUE(list.Delete(0));
    EXPECT_FALSE(list.Delete(5));
    EXPECT_EQ(list.GetAt(0)->m_strName, "B");

    // Writing needs a CD of the catalog.
    CCD cd(&m_db);
    FillCD(cd, 2, "prog");
    // Returns false before Add because the CD has no catalog id yet.
    EXPECT_FALSE(cd.GetPrograms()->Write(cd));
    ASSERT_EQ(cd.Add(), 1);
    cd.GetPrograms()->Delete(0);
    cd.GetIndexes()->RemoveAll();
    cd.GetIndexes()->Add("neu", 5);
    ASSERT_TRUE(cd.GetPrograms()->Write(cd));
    ASSERT_TRUE(cd.GetIndexes()->Write(cd));
    CCD back(&m_db);
    ASSERT_TRUE(back.GetRecordFromID(cd.m_IDCD));
    ASSERT_EQ(back.GetPrograms()->GetCount(), 1);
    // Deleting "Party" moves the default "Kurz" to index 0, and it stays the default after
    // writing.
    EXPECT_EQ(back.GetPrograms()->GetDefault(), 0);
    ASSERT_EQ(back.GetIndexes()->GetCount(), 1);
    EXPECT_EQ(back.GetIndex(0)->m_strName, "neu");
}

TEST_F(CCatalogTest, QueriesWalkRowsAndRecordsEditAsRecordsets)
{
    for (const char* name : {"Zappa", "Abba", "Ärzte"})
        m_db.GetIDFromArtist(wxString::FromUTF8(name));
    CArtist artist(&m_db);
    ASSERT_TRUE(artist.QueryStart("", "szArtistName"));
    EXPECT_EQ(artist.GetCount(), 3);
    wxString names;
    for (bool ok = artist.QueryFindFirst(); ok; ok = artist.QueryFindNext())
        names += artist.m_szArtistName + ";";
    artist.QueryEnd();
    // Ärzte sorts between Abba and Zappa. Sorting by UTF-8 bytes would put it last, since Ä starts
    // with byte 0xC3 and Z is 0x5A.
    EXPECT_EQ(names, wxString::FromUTF8("Abba;Ärzte;Zappa;"));

    // Edit, cancel, edit, update.
    ASSERT_TRUE(artist.QueryStart("szArtistName = ?", "", DbValues("Abba")) && artist.QueryFindFirst());
    artist.Edit();
    artist.m_sComment = "dropped";
    // CancelUpdate throws away changes made since Edit.
    artist.CancelUpdate();
    EXPECT_EQ(artist.m_sComment, "");
    artist.Edit();
    artist.m_nGroup = 1;
    artist.m_nSex = 3;
    ASSERT_TRUE(artist.Update());
    artist.QueryEnd();
    CArtist back(&m_db);
    ASSERT_TRUE(back.GetRecordFromID(artist.m_IDArtist));
    EXPECT_EQ(back.m_nGroup, 1);
    // Group 1 reads as "Group" and sex 3 as "Mixed"; sex 0 reads as "<not specified>".
    EXPECT_EQ(back.GetGroupString(), "Group");
    EXPECT_EQ(back.GetSexString(), "Mixed");
    EXPECT_EQ(CArtist::GetSexString(0), "<not specified>");

    // A new record gets its id on Update.
    CArtist fresh(&m_db);
    fresh.AddNew();
    fresh.m_szArtistName = "Neu";
    ASSERT_TRUE(fresh.Update());
    EXPECT_NE(fresh.m_IDArtist, 0);

    // Free SQL reads columns by name, also of one table in a join.
    CCD cd(&m_db);
    FillCD(cd, 2, "free");
    ASSERT_EQ(cd.Add(), 1);
    CDBQuery q(&m_db);
    ASSERT_TRUE(q.QueryStartFreeSQL("SELECT * FROM Lied INNER JOIN CD ON CD.IDCD = Lied.IDCD ORDER BY wLiedNummer"));
    EXPECT_EQ(q.GetCount(), 2);
    ASSERT_TRUE(q.QueryFindFirst());
    // In a join, a column name qualified with its table picks that table's column from the two
    // szTitel columns.
    EXPECT_EQ(q.GetFieldText("Lied.szTitel"), "Lied 1");
    EXPECT_EQ(q.GetFieldText("CD.szTitel"), cd.m_szTitel);
    EXPECT_EQ(q.GetFieldLong("wLiedNummer"), 1);
    ASSERT_TRUE(q.QueryFindNext());
    EXPECT_FALSE(q.QueryFindNext());
}

TEST_F(CCatalogTest, CheckArchiveNumberAndLoans)
{
    CCD cd(&m_db);
    FillCD(cd, 1, "arch");
    ASSERT_EQ(cd.Add(), 1);
    EXPECT_EQ(m_db.CheckArchiveNumber("A-17"), cd.m_IDCD);
    EXPECT_EQ(m_db.CheckArchiveNumber("A-18"), 0);
    // An empty number matches no CD, even though other CDs may have an empty archive number.
    EXPECT_EQ(m_db.CheckArchiveNumber(""), 0);

    CVerlieheneCDs loan(&m_db);
    loan.AddNew();
    loan.m_IDCD = cd.m_IDCD;
    loan.m_VerliehenAn = "Ben \"B\" O'Neil";
    loan.m_VerliehenAm = "20240301";
    ASSERT_TRUE(loan.Update());
    // The return date stays NULL until it is set.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VerlieheneCDs WHERE RueckgabeTermin IS NULL"), 1);
    CVerlieheneCDs back(&m_db);
    ASSERT_TRUE(back.GetRecordFromID(cd.m_IDCD));
    EXPECT_EQ(back.m_VerliehenAn, "Ben \"B\" O'Neil");
    back.Edit();
    back.m_RueckgabeTermin = "20240315";
    ASSERT_TRUE(back.Update());
    EXPECT_EQ(m_db.Abfrage("SELECT RueckgabeTermin FROM VerlieheneCDs"), "20240315");
}

TEST_F(CCatalogTest, IdentityLookupUsesAnIndex)
{
    CDbStatement plan(m_db.GetConnection(),
                      "EXPLAIN QUERY PLAN SELECT IDCD FROM Identity WHERE szIdentity = ? ORDER BY IDCD LIMIT 1");
    ASSERT_TRUE(plan.Bind(DbValues("x")));
    wxString steps;
    while (plan.Step())
        steps += plan.GetText(plan.ColumnCount() - 1) + "\n";
    EXPECT_NE(steps.Find("INDEX IdentityText"), wxNOT_FOUND) << steps;
}

TEST(CDCaptions, ArtistAndTitleCaptionsFollowTheSamplerRule)
{
    CConfig config;
    CFakeAppServices app;
    app.config = &config;
    struct Case
    {
        bool sampler;
        int useText;
        const char* artist;
        const char* title;
    } cases[] = {
        {false, 0, "Artist", "Title"},
        {false, 1, "Artist", "Title"},
        {true, 1, "Artist", "Title"},
        {true, 0, "Title 1", "Title 2"},
    };
    for (const Case& c : cases)
    {
        // The setting is read through the fake app services, so it must be changed before the
        // captions are asked for.
        config.m_SamplerUseText = c.useText;
        CCD cd;
        cd.m_bCDSampler = c.sampler;
        EXPECT_EQ(cd.GetArtistText(), c.artist) << c.sampler << c.useText;
        EXPECT_EQ(cd.GetTitleText(), c.title) << c.sampler << c.useText;
    }
}

TEST(ProgramListTest, StoringUnderANameOfOtherCaseReplacesThatProgram)
{
    CProgramList programs;
    programs.Store("Party", "1, 2");
    programs.Store("Mix", "3");
    EXPECT_EQ(programs.Find("MIX"), 1);
    // Names match whatever their case; the program keeps its place, takes the new spelling and
    // gets the new tracks.
    EXPECT_EQ(programs.Store("mix", "2, 3"), 1);
    programs.SetDefault(programs.Find("mix"));
    ASSERT_EQ(programs.GetCount(), 2);
    EXPECT_EQ(programs.GetAt(1)->m_strName, "mix");
    EXPECT_EQ(programs.GetAt(1)->m_strProgram, "2, 3");
    EXPECT_EQ(programs.GetDefault(), 1);
}

}  // namespace MEL_FILE_LOCAL
