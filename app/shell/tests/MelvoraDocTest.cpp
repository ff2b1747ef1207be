/*
 * Tests for CMelvoraDoc that check opening a catalog, with its automatic backup, the read-only
 * title for a newer format, the upgrade of an older one and the overdue-loan check, and that check
 * Save As, code replacement and the catalog menu commands. Each test in the first fixture makes
 * its catalogs with WriteEmptyCatalog in a fresh temporary folder, and points the test
 * application's config at the fixture's own CConfig so the document reads and writes those
 * settings. Any box or dialog the document raises is answered through wxTEST_DIALOG with the
 * expected kind and button, and several tests read the box's text back through CExpectBox. The
 * last fixture opens catalogs through a document manager with views, to check which catalog is
 * remembered for the next start.
 */
#include "shell/MelvoraDoc.h"

#include "Config.h"
#include "HoldingProcess.h"
#include "MessageBoxes.h"
#include "TempDir.h"
#include "catalog/ChangeCodesDlg.h"
#include "catalog/EditCatDlg.h"
#include "catalog/EditCodes.h"
#include "catalog/MediaDlg.h"
#include "catalog/SqlDlg.h"
#include "catalog/StatisticsDlg.h"
#include "catalog/VerleihManagerDlg.h"
#include "shell/tests/CatalogWithDocManager.h"
#include "ui/CommandIds.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>

namespace MEL_FILE_LOCAL {

namespace
{
// Runs what waits for the program's loop.
void RunPendingCalls()
{
    wxGUIEventLoop loop;
    // CallAfter queues the exit behind the calls already pending, so the loop runs those calls
    // first and ends only after them.
    wxTheApp->CallAfter([&] { loop.Exit(); });
    loop.Run();
}

class MelvoraDoc : public testing::Test
{
protected:
    // The document code reads its settings through the application, so each test changes behaviour
    // just by setting fields of m_config.
    MelvoraDoc() { m_app.config = &m_config; }

    // Uses EXPECT rather than ASSERT so a helper that returns a value can report a failed write;
    // the path comes back either way and the later open then fails.
    wxString NewCatalog(const wxString& name)
    {
        wxString path = m_dir.File(name);
        EXPECT_TRUE(WriteEmptyCatalog(path));
        return path;
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
};

TEST_F(MelvoraDoc, OpeningBacksTheCatalogUpIntoTheBackupFolder)
{
    const wxString path = NewCatalog("Musik.mvk");
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        // The CD is written before the document opens the file, so a backup made at opening must
        // already hold it.
        ASSERT_NE(AddCD(db, "Blue", "A"), 0);
    }
    ASSERT_TRUE(wxMkdir(m_dir.File("backups")));
    // A plain text file under the backup's name stands in the way; the check below can open it as
    // a catalog only if opening replaced it with a real copy.
    ASSERT_TRUE(WriteTestFile(m_dir.File("backups/Musik.mv_"), "backup of the last opening"));
    m_config.m_AutoBackup = 1;
    m_config.m_AutoBackupDirectory = m_dir.File("backups"); // no trailing separator

    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetFilename(), path);
    CDataBase backup;
    // The backup's COUNT of one for the CD written above shows it was taken from the catalog as it
    // stood at opening.
    ASSERT_TRUE(backup.Open(m_dir.File("backups/Musik.mv_"), 1, 0)) << "the last backup is replaced";
    EXPECT_EQ(backup.AbfrageInt("SELECT COUNT(*) FROM CD WHERE szTitel = 'Blue'"), 1);
}

TEST_F(MelvoraDoc, FailedBackupIsReportedAndTheCatalogStaysOpen)
{
    const wxString path = NewCatalog("Musik.mvk");
    // A file named "blocked" where the backup folder should be makes the folder impossible to
    // create, so the backup has to fail.
    ASSERT_TRUE(WriteTestFile(m_dir.File("blocked"), "a file where the folder should be"));
    m_config.m_AutoBackup = 1;
    m_config.m_AutoBackupDirectory = m_dir.File("blocked/");
    CMelvoraDoc doc;
    wxString message;
    bool opened = false;
    // The failure shows one box, answered OK here, whose text is string 359; the open itself still
    // returns true.
    wxTEST_DIALOG(opened = doc.OnOpenDocument(path), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(opened);
    EXPECT_EQ(message, CStringTable::Get(359, false));
    EXPECT_TRUE(doc.m_DataBase.IsDataBaseOpened());
}

TEST_F(MelvoraDoc, MissingOrForeignFileDoesNotOpen)
{
    CMelvoraDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(m_dir.File("missing.mvk")));
    ASSERT_TRUE(WriteTestFile(m_dir.File("text.mvk"), "no catalog"));
    CMelvoraDoc other;
    // A file that exists but is not a catalog fails like a missing one, and no box is expected for
    // either case.
    EXPECT_FALSE(other.OnOpenDocument(m_dir.File("text.mvk"))); // the library logs why
}

TEST_F(MelvoraDoc, ACatalogOpenedForReadingOnlySaysSoInItsTitle)
{
    CMelvoraDoc writable;
    ASSERT_TRUE(writable.OnOpenDocument(NewCatalog("Musik.mvk")));
    EXPECT_EQ(writable.GetUserReadableName(), "Musik.mvk");

    // A catalog of a newer format is opened for reading only.
    const wxString newer = NewCatalog("Neuer.mvk");
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(newer, 0, 0));
        // Raising wVersion in Master to 9001 marks the catalog as newer than the code knows, which
        // is what makes the document open it read-only.
        ASSERT_TRUE(db.ExecuteSQL("UPDATE Master SET wVersion = 9001"));
    }
    CMelvoraDoc doc;
    bool opened = false;
    wxTEST_DIALOG(opened = doc.OnOpenDocument(newer), CExpectBox(wxID_OK));
    ASSERT_TRUE(opened);
    // The read-only title is string 47563 formatted with the file name, so it must differ from the
    // plain name a writable catalog shows.
    EXPECT_EQ(doc.GetUserReadableName(), wxString::Format(get_string(47563), "Neuer.mvk"));
    EXPECT_NE(doc.GetUserReadableName(), "Neuer.mvk");
}

TEST_F(MelvoraDoc, OpeningUpgradesAnOlderCatalog)
{
    const wxString path = m_dir.File("old.mvk");
    // The catalog is written at version 701; after opening, Master must read 801.
    ASSERT_TRUE(WriteOldCatalog(path, 701));
    CMelvoraDoc doc;
    bool opened = false;
    // Opening asks one question, answered No here; the check below shows the upgrade still runs
    // and leaves the version at 801.
    wxTEST_DIALOG(opened = doc.OnOpenDocument(path), CExpectBox(wxID_NO));
    ASSERT_TRUE(opened);
    EXPECT_EQ(doc.m_DataBase.AbfrageInt("SELECT wVersion FROM Master"), 801);
}

TEST_F(MelvoraDoc, OverdueLoansAreFound)
{
    const wxString path = NewCatalog("Verleih.mvk");
    const wxDateTime today = wxDateTime::Today();
    struct SCase
    {
        wxString returnDate;
        bool overdue;
    };
    // Today and yesterday count as overdue, tomorrow does not, and an empty string is stored as
    // NULL through NULLIF, meaning no return date and so no overdue loan.
    const SCase cases[] = {{today.Format("%Y%m%d"), true},
                           {(today - wxDateSpan::Day()).Format("%Y%m%d"), true},
                           {(today + wxDateSpan::Day()).Format("%Y%m%d"), false},
                           {wxString(), false}};
    for (const SCase& c : cases)
    {
        {
            // The inner block ends this connection before the document opens the same file.
            CDataBase db;
            ASSERT_TRUE(db.Open(path, 0, 0));
            ASSERT_TRUE(db.ExecuteSQL("DELETE FROM VerlieheneCDs"));
            ASSERT_TRUE(
                db.ExecuteSQL("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn, RueckgabeTermin) VALUES (1, 'Eva', "
                              "NULLIF(?, ''))",
                              DbValues(c.returnDate)));
        }
        CMelvoraDoc doc;
        // No question inside the opening: a modal dialog there comes before
        // the main window and can end up behind it.
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // Only an overdue loan makes the document queue the lending manager, so only that case
        // expects the dialog while the pending calls run.
        if (c.overdue)
        {
            // The lending manager opens in its overdue mode once the loop runs.
            wxTEST_DIALOG(RunPendingCalls(), wxExpectDismissableModal<CVerleihManagerDlg>(wxID_CANCEL));
        }
        else
        {
            RunPendingCalls();
        }
        // The loan is checked again after the loop, so a dialog dismissed with Cancel must not
        // reset the overdue state.
        EXPECT_EQ(doc.HasOverdueLoans(), c.overdue) << c.returnDate;
    }
}

TEST_F(MelvoraDoc, SaveAsGoesOnWithTheCopy)
{
    const wxString path = NewCatalog("Musik.mvk");
    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_NE(AddCD(doc.m_DataBase, "Before", ""), 0);

    // Opening alone already records the catalog as the last database.
    EXPECT_EQ(m_config.m_LastDatabase, path);

    const wxString copy = m_dir.File("Kopie.mvk");
    // After Save As the document's name, its database path and the remembered last database all
    // move to the copy, and the next write goes there.
    ASSERT_TRUE(doc.SaveCatalogAs(copy));
    EXPECT_EQ(doc.GetFilename(), copy);
    EXPECT_EQ(doc.m_DataBase.GetDataBasePath(), copy);
    EXPECT_EQ(m_config.m_LastDatabase, copy) << "the next start opens the catalog worked in";
    ASSERT_NE(AddCD(doc.m_DataBase, "After", ""), 0);

    CDataBase original;
    ASSERT_TRUE(original.Open(path, 1, 0));
    // The original keeps only the CD written before the copy, and the copy holds both.
    EXPECT_EQ(original.AbfrageInt("SELECT COUNT(*) FROM CD"), 1) << "later changes reach the copy only";
    EXPECT_EQ(doc.m_DataBase.AbfrageInt("SELECT COUNT(*) FROM CD"), 2);
}

// A copy into a folder that is not there, or under a file that is no
// folder, names the file and the system's reason; the catalog stays open
// under its old name and takes changes.
TEST_F(MelvoraDoc, FailedSaveAsSaysWhyAndKeepsTheFile)
{
    const wxString path = NewCatalog("Musik.mvk");
    ASSERT_TRUE(WriteTestFile(m_dir.File("plain"), "no folder"));
    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const struct
    {
        wxString target;
        int error;
    } targets[] = {{m_dir.File("no/such/folder/Kopie.mvk"), ENOENT}, {m_dir.File("plain/Kopie.mvk"), ENOTDIR}};
    for (const auto& target : targets)
    {
        SCOPED_TRACE(target.target);
        wxString message;
        bool saved = true;
        wxTEST_DIALOG(saved = doc.SaveCatalogAs(target.target), CExpectBox(wxID_OK, &message));
        EXPECT_FALSE(saved);
        const wxString reason = wxSysErrorMsgStr(target.error);
        EXPECT_EQ(message.utf8_string(),
                  wxString::Format(m_app.LoadString(39991), target.target, reason).utf8_string());
        EXPECT_EQ(doc.GetFilename(), path);
        // A failed copy leaves both the document's name and the remembered last database on the
        // original.
        EXPECT_EQ(m_config.m_LastDatabase, path);
    }
    EXPECT_NE(AddCD(doc.m_DataBase, "Still writable", ""), 0);
}

TEST_F(MelvoraDoc, ReplaceCodeNeverDuplicatesALetter)
{
    struct SCase
    {
        const char* codes;
        char oldCode;
        char newCode;
        const char* result;
        bool changed;
    };
    const SCase cases[] = {
        {"ABC", 'B', 0, "AC", true},    // removed
        {"ABC", 'B', 'Z', "AZC", true}, // replaced in place
        {"ABC", 'B', 'C', "AC", true},  // C is there already
        {"BAB", 'B', 0, "A", true},     // every occurrence
        {"AC", 'B', 'Z', "AC", false},  // no old code
        {"", 'B', 'Z', "", false},
    };
    for (const SCase& c : cases)
    {
        wxString codes = c.codes;
        // A new code of 0 means removal; ReplaceCode changes the string in place and returns
        // whether anything changed, so "BAB" without B becomes "A" and returns true.
        EXPECT_EQ(CMelvoraDoc::ReplaceCode(codes, c.oldCode, c.newCode ? wxUniChar(c.newCode) : wxUniChar(0)),
                  c.changed)
            << c.codes;
        EXPECT_EQ(codes, c.result) << c.codes;
    }
}

TEST_F(MelvoraDoc, ChangeCodesWritesEachChangedCDOnce)
{
    const wxString path = NewCatalog("Codes.mvk");
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 0, 0));
    // "One" has codes ABC and tracks coded B, BC and A; "Three" has no codes of its own, only a
    // track coded B.
    long changed = AddCD(db, "One", "ABC", {"B", "BC", "A"});
    long untouched = AddCD(db, "Two", "AC", {"C"});
    long tracksOnly = AddCD(db, "Three", "", {"B"});
    ASSERT_TRUE(changed && untouched && tracksOnly);

    // The count is of CDs written, not of fields: removing B changes One's own codes and two of
    // its tracks, and one track of Three, which gives 2; Two has no B and is not written.
    EXPECT_EQ(CMelvoraDoc::ChangeCodes(db, 'B', 0), 2);
    CCD cd(&db);
    ASSERT_TRUE(cd.GetRecordFromID(changed));
    EXPECT_EQ(cd.m_szKennzeichen, "AC");
    // Guards the GetTrack calls below, which index the first three tracks.
    ASSERT_EQ(cd.GetTracks().size() >= 3, true);
    EXPECT_EQ(cd.GetTrack(0)->m_szKennzeichen, "");
    EXPECT_EQ(cd.GetTrack(1)->m_szKennzeichen, "C");
    EXPECT_EQ(cd.GetTrack(2)->m_szKennzeichen, "A");
    ASSERT_TRUE(cd.GetRecordFromID(untouched));
    EXPECT_EQ(cd.m_szKennzeichen, "AC");

    // Turning A into C merges with the C already present, so One goes from AC to C, and so does
    // its track A; Two goes from AC to C as well.
    EXPECT_EQ(CMelvoraDoc::ChangeCodes(db, 'A', 'C'), 2) << "One (AC, track A) and Two (AC)";
    ASSERT_TRUE(cd.GetRecordFromID(changed));
    EXPECT_EQ(cd.m_szKennzeichen, "C");
    EXPECT_EQ(cd.GetTrack(2)->m_szKennzeichen, "C");
}

TEST_F(MelvoraDoc, BackupIsNeverCopiedOverTheOpenCatalog)
{
    // A backup opened from the backup folder would be its own backup.
    ASSERT_TRUE(wxMkdir(m_dir.File("backups")));
    // The catalog itself lies in the backup folder under the backup's name.
    const wxString path = m_dir.File("backups/Musik.mv_");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    m_config.m_AutoBackup = 1;
    m_config.m_AutoBackupDirectory = m_dir.File("backups");
    {
        CMelvoraDoc doc;
        bool opened = false;
        wxString message;
        wxTEST_DIALOG(opened = doc.OnOpenDocument(path), CExpectBox(wxID_OK, &message));
        ASSERT_TRUE(opened);
        // The box is the same one a failed backup shows, string 359, and opening still succeeds.
        EXPECT_EQ(message, CStringTable::Get(359, false));
        ASSERT_NE(AddCD(doc.m_DataBase, "Written after opening", ""), 0);
    }
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 1, 0));
    // One CD shows the write after opening reached the file and no backup copy replaced it.
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 1) << "what the document wrote reached the file";
}

TEST_F(MelvoraDoc, SaveAsDoesNotReplaceACatalogOpenInAnotherDocument)
{
    const wxString first = NewCatalog("Erster.mvk");
    const wxString second = NewCatalog("Zweiter.mvk");
    wxDocManager manager;
    CMelvoraDoc other;
    ASSERT_TRUE(other.OnOpenDocument(second));
    // The other document is registered with the manager, so the copy can find the catalog open in
    // it.
    manager.AddDocument(&other);
    // The manager must not delete the document of the stack.
    struct SRemove
    {
        wxDocManager& manager;
        wxDocument* doc;
        ~SRemove() { manager.RemoveDocument(doc); }
    } remove{manager, &other};

    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    ASSERT_NE(AddCD(doc.m_DataBase, "Only in the first", ""), 0);
    bool saved = true;
    wxString message;
    // The refusal shows a box whose text names the target file, and the document keeps its first
    // name.
    wxTEST_DIALOG(saved = doc.SaveCatalogAs(second), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(message.Contains("Zweiter.mvk")) << message;
    EXPECT_EQ(doc.GetFilename(), first);
    ASSERT_NE(AddCD(other.m_DataBase, "Still reaches the second", ""), 0);
    CDataBase check;
    ASSERT_TRUE(check.Open(second, 1, 0));
    // The second catalog has only the CD the other document wrote after the refusal, so nothing
    // from the first reached it.
    EXPECT_EQ(check.AbfrageInt("SELECT COUNT(*) FROM CD"), 1);
}
// Save As onto a catalog another instance holds is refused: that catalog
// keeps every byte and the document its own file, until the holder is gone.
TEST_F(MelvoraDoc, SaveAsDoesNotReplaceACatalogAnotherInstanceHolds)
{
    const wxString first = NewCatalog("Erster.mvk");
    const wxString held = NewCatalog("Gehalten.mvk");
    // The held catalog's bytes are read before the other process opens it, to prove later that it
    // was left untouched.
    const std::string bytes = ReadTestFile(held);
    CHoldingProcess instance(OpensCatalog, {held});
    ASSERT_TRUE(instance.Holds());
    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    ASSERT_NE(AddCD(doc.m_DataBase, "Only in the first", ""), 0);

    wxString message;
    wxCommandEvent saveAs(wxEVT_MENU, ID_FILE_SAVE_AS);
    // The menu command runs the whole Save As: the file dialog returns the held path, and then the
    // refusal box, with string 39992, is answered OK.
    wxTEST_DIALOG(doc.ProcessEvent(saveAs), wxExpectModal<wxFileDialog>(held), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, wxString::Format(CStringTable::Get(39992, false), held));
    EXPECT_TRUE(ReadTestFile(held) == bytes) << "the held catalog changed";
    EXPECT_EQ(doc.GetFilename(), first);

    // Once the holding process is gone, the same Save As succeeds, and the copy holds the one CD
    // of the first catalog.
    instance.Kill();
    EXPECT_TRUE(doc.SaveCatalogAs(held));
    EXPECT_EQ(doc.m_DataBase.AbfrageInt("SELECT COUNT(*) FROM CD"), 1);
}
TEST_F(MelvoraDoc, CatalogCommandsOpenTheirDialogs)
{
    const wxString path = NewCatalog("Musik.mvk");
    CMelvoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // ProcessEvent returns true only when some handler took the command, so each line also checks
    // that the document handles that id.
    auto run = [&doc](int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        return doc.ProcessEvent(command);
    };
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_SQL_QUERY)), wxExpectDismissableModal<CSqlDlg>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_STATISTICS)), wxExpectDismissableModal<CStatisticsDlg>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_LENDING_MANAGER)), wxExpectDismissableModal<CVerleihManagerDlg>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_CATALOG_CATEGORIES)), wxExpectDismissableModal<CEditCatDlg>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_CATALOG_MEDIA)), wxExpectDismissableModal<CMediaDlg>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_CATALOG_CODES)), wxExpectDismissableModal<CEditCodes>(wxID_CANCEL));
    wxTEST_DIALOG(EXPECT_TRUE(run(ID_CATALOG_CHANGE_CODES)), wxExpectDismissableModal<CChangeCodesDlg>(wxID_CANCEL));
}

class MelvoraDocWithViews : public CatalogWithDocManager
{
};

// The next start opens the catalog that opened last, or that was saved
// under a new name. A file that is no catalog, whose view shows while its
// open fails, never becomes it.
TEST_F(MelvoraDocWithViews, TheNextStartOpensTheCatalogThatOpened)
{
    // As at a start: the file's tab is the first, and shows at once.
    const wxString before = m_catalog.m_dir.File("Vorher.mvk");
    m_config.m_LastDatabase = before;
    const wxString broken = m_catalog.m_dir.File("Kaputt.mvk");
    ASSERT_TRUE(WriteTestFile(broken, "no catalog"));
    // The failed open of a file that is no catalog returns no document and must leave the
    // remembered catalog as it was.
    EXPECT_EQ(m_manager->CreateDocument(broken, wxDOC_SILENT), nullptr);
    EXPECT_EQ(m_config.m_LastDatabase, before);

    CMelvoraDoc* doc = OpenCatalog();
    ASSERT_NE(doc, nullptr);
    // The catalog that opened becomes the one for the next start.
    EXPECT_EQ(m_config.m_LastDatabase, m_catalog.m_path);

    const wxString copy = m_catalog.m_dir.File("Kopie.mvk");
    ASSERT_TRUE(doc->SaveCatalogAs(copy));
    EXPECT_EQ(m_config.m_LastDatabase, copy);
    // Activating the view again afterwards must not bring back the path the document was opened
    // under.
    doc->GetFirstView()->Activate(true);
    EXPECT_EQ(m_config.m_LastDatabase, copy);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
