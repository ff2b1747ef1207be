/*
 * Checks how constructing CConvertDatabase on an open CDataBase handles a catalog's version.
 * Catalogs at 601 and 701 are upgraded to 801. The backup question, other backup names, failed
 * copies and a held catalog are covered. A step that fails must leave the catalog unchanged, other
 * versions and a missing Master row are refused with a message, and a current catalog is not
 * touched. Each test lists the boxes and the file dialog inside wxTEST_DIALOG in the order the
 * constructor shows them, with the answer for each.
 */
#include "exchange/ConvertDatabase.h"

#include "DbStatement.h"
#include "HoldingProcess.h"
#include "TempDir.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <sqlite3.h>

namespace MEL_FILE_LOCAL {

namespace
{
class ConvertDatabase : public testing::Test
{
protected:
    // The app gets the fixture's config before any test body runs, so the conversion's dialogs
    // have settings to read.
    ConvertDatabase() { m_app.config = &m_config; }

    // The version and whether the upgrade's additions are there.
    static long Version(CDataBase& db) { return db.AbfrageInt("SELECT wVersion FROM Master"); }
    static bool HasColumn(CDataBase& db, const char* table, const char* column)
    {
        return db.AbfrageInt(wxString::Format("SELECT COUNT(*) FROM pragma_table_info('%s') WHERE name = '%s'", table,
                                              column)) == 1;
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
};

TEST_F(ConvertDatabase, OlderCatalogsAreUpgradedTo801)
{
    // Both older versions must end in the same 801 layout.
    for (int version : {601, 701})
    {
        const wxString path = m_dir.File(wxString::Format("v%d.mvk", version));
        ASSERT_TRUE(WriteOldCatalog(path, version));
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        wxString question;
        // No skips the backup but still upgrades; the question's text is captured for the check
        // below.
        wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_NO, &question));
        EXPECT_TRUE(question.Contains("älteres Format")) << question;
        EXPECT_FALSE(wxFileName::FileExists(CConvertDatabase::BackupName(path))) << "No makes no copy";

        EXPECT_EQ(Version(db), 801);
        for (const char* column : {"szCDbFeld5", "szTrackbFeld3", "cTypCDbFeld1", "cTypTrackbFeld5"})
            EXPECT_TRUE(HasColumn(db, "Master", column)) << column;
        EXPECT_TRUE(HasColumn(db, "CD", "szFeld5"));
        EXPECT_TRUE(HasColumn(db, "Lied", "szFeld3"));
        EXPECT_TRUE(HasColumn(db, "Artist", "sComment"));
        // Rows are joined in ID order, so the first artist keeps "Abba" and the two without a name
        // each get a single blank as sort key.
        EXPECT_EQ(db.Abfrage("SELECT group_concat(quote(sSortKey), ',') FROM Artist ORDER BY IDArtist"),
                  "'Abba',' ',' '")
            << "an artist without name sorts under one blank";
        // All three names must exist as schema objects, giving a count of 3.
        EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('Queue', 'IndexIDCD', 'sSortKey')"),
                  3);

        // The catalog library works on the upgraded file.
        EXPECT_TRUE(db.ReadAllTables());
        CCD cd(&db);
        ASSERT_TRUE(cd.GetRecordFromID(1));
        // Index 4 is the fifth CD field, so writing it goes through the new szFeld5 column.
        cd.m_szFeld[4] = "fifth field";
        EXPECT_TRUE(cd.Write());
    }
}

TEST_F(ConvertDatabase, YesMakesTheBackupBeforeTheUpgrade)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteOldCatalog(path, 601));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // Yes copies the file before converting it, which is why the backup below still reads 601.
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_YES));
    // The backup goes next to the catalog, named "Sicherung von " plus the catalog's file name.
    EXPECT_EQ(CConvertDatabase::BackupName(path), m_dir.File("Sicherung von cds.mvk"));
    CDataBase backup;
    ASSERT_TRUE(backup.Open(CConvertDatabase::BackupName(path), 1, 0));
    EXPECT_EQ(Version(backup), 601);
    EXPECT_EQ(Version(db), 801);
}

TEST_F(ConvertDatabase, ExistingBackupAsksForAnotherName)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteOldCatalog(path, 701));
    // A plain file occupies the default backup name.
    ASSERT_TRUE(WriteTestFile(m_dir.File("Sicherung von cds.mvk"), "older backup"));
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        wxString notice;
        // The dialogs in order: the backup question (Yes), the notice that the name exists (OK),
        // then a file dialog returning the other name.
        wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_YES), CExpectBox(wxID_OK, &notice),
                      wxExpectModal<wxFileDialog>(m_dir.File("other.mvk")));
        EXPECT_TRUE(notice.Contains("schon vorhanden")) << notice;
        // The existing file at the default name is never overwritten.
        EXPECT_EQ(ReadTestFile(m_dir.File("Sicherung von cds.mvk")), "older backup");
        CDataBase copy;
        ASSERT_TRUE(copy.Open(m_dir.File("other.mvk"), 1, 0));
        EXPECT_EQ(Version(copy), 701);
        EXPECT_EQ(Version(db), 801);
    }
    // Cancelling the file dialog: no copy, the upgrade goes on.
    const wxString second = m_dir.File("second.mvk");
    ASSERT_TRUE(WriteOldCatalog(second, 701));
    ASSERT_TRUE(WriteTestFile(m_dir.File("Sicherung von second.mvk"), "x"));
    CDataBase db;
    ASSERT_TRUE(db.Open(second, 0, 0));
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_YES), CExpectBox(wxID_OK),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(Version(db), 801);
}

TEST_F(ConvertDatabase, FailedBackupIsReportedBeforeTheUpgrade)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteOldCatalog(path, 701));
    // A folder with the backup's name makes that name count as existing, so the file dialog is
    // shown.
    ASSERT_TRUE(wxMkdir(m_dir.File("Sicherung von cds.mvk"))) << "a folder in the way of the copy";
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // The name "exists", so the other name asked for is in a missing folder.
    wxString report;
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_YES), CExpectBox(wxID_OK),
                  wxExpectModal<wxFileDialog>(m_dir.File("missing/copy.mvk")), CExpectBox(wxID_NO, &report));
    EXPECT_TRUE(report.Contains("missing/copy.mvk")) << report;
    EXPECT_EQ(Version(db), 701) << "No leaves the catalog unconverted";
}

// The backup copy never replaces a catalog another instance holds: the user
// is told so and then asked as for any backup that could not be made.
TEST_F(ConvertDatabase, BackupNeverReplacesACatalogAnotherInstanceHolds)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteOldCatalog(path, 701));
    const wxString held = CConvertDatabase::BackupName(path);
    ASSERT_TRUE(WriteEmptyCatalog(held));
    // The held file's bytes, kept to prove afterwards that nothing was written to it.
    const std::string bytes = ReadTestFile(held);
    CHoldingProcess instance(OpensCatalog, {held});
    ASSERT_TRUE(instance.Holds());
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // The backup's name exists: the notice, then that very name chosen again.
    wxString refusal;
    // Choosing the held name again brings the refusal (OK), then the same question as for a failed
    // backup, answered No.
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_YES), CExpectBox(wxID_OK),
                  wxExpectModal<wxFileDialog>(held), CExpectBox(wxID_OK, &refusal), CExpectBox(wxID_NO));
    // The refusal is string-table entry 39992 formatted with the held path.
    EXPECT_EQ(refusal, wxString::Format(CStringTable::Get(39992, false), held));
    EXPECT_TRUE(ReadTestFile(held) == bytes) << "the held catalog changed";
    EXPECT_EQ(Version(db), 701) << "No leaves the catalog unconverted";
}

TEST_F(ConvertDatabase, FailingStepLeavesTheCatalogUnchanged)
{
    const wxString path = m_dir.File("queue.mvk");
    // The catalog is written with the third argument set, and its conversion fails at a step whose
    // error names Queue.
    ASSERT_TRUE(WriteOldCatalog(path, 701, true));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    wxString error;
    // No to the backup, then OK on the error box.
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_NO), CExpectBox(wxID_OK, &error));
    EXPECT_TRUE(error.Contains("Queue")) << error;
    EXPECT_EQ(Version(db), 701) << "not marked as upgraded";
    // Columns from steps before the failing one are gone too, so all steps commit or roll back
    // together.
    EXPECT_FALSE(HasColumn(db, "Master", "szCDbFeld3")) << "every step is rolled back";
    EXPECT_FALSE(HasColumn(db, "Artist", "sSortKey"));
}

TEST_F(ConvertDatabase, OtherVersionsAreRefusedAndLeftAlone)
{
    struct SCase
    {
        int version;
        const char* message;
    };
    // Each case expects a single OK box and no backup question; 700 and 0 are invalid, and 802 is
    // newer than 801.
    for (SCase c :
         {SCase{700, "Ungültige Versionsnummer"}, SCase{0, "Ungültige Versionsnummer"}, SCase{802, "neueren Version"}})
    {
        const wxString path = m_dir.File(wxString::Format("v%d.mvk", c.version));
        ASSERT_TRUE(WriteOldCatalog(path, c.version));
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        wxString message;
        wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_OK, &message));
        EXPECT_TRUE(message.Contains(c.message)) << c.version << ": " << message;
        EXPECT_EQ(Version(db), c.version);
        EXPECT_FALSE(HasColumn(db, "Artist", "sSortKey"));
    }
}

TEST_F(ConvertDatabase, CatalogWithoutMasterRowIsNamed)
{
    const wxString path = m_dir.File("empty.mvk");
    ASSERT_TRUE(WriteOldCatalog(path, 701));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // Without a Master row there is no version to read.
    ASSERT_TRUE(db.ExecuteSQL("DELETE FROM Master"));
    wxString message;
    wxTEST_DIALOG(CConvertDatabase check(&db), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("Master-Tabelle")) << message;
}

TEST_F(ConvertDatabase, CurrentCatalogIsLeftAsItIs)
{
    const wxString path = m_dir.File("new.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // sqlite3_total_changes counts the rows changed on this connection; an equal count afterwards
    // means the constructor wrote nothing, and since no dialog is expected, none is scripted.
    long changes = sqlite3_total_changes(db.GetConnection().Handle());
    CConvertDatabase check(&db);
    EXPECT_EQ(sqlite3_total_changes(db.GetConnection().Handle()), changes);
    EXPECT_FALSE(wxFileName::FileExists(CConvertDatabase::BackupName(path)));
}
} // namespace

}  // namespace MEL_FILE_LOCAL
