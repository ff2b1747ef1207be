/*
 * Tests the catalog file commands (new, open, compact, repair, conversion) through a fixture that
 * builds them with callbacks, one recording each path it is asked to open and one naming a single
 * catalog as open in the program. SetUp points TMPDIR at a folder of the test and TearDown
 * restores it, so a test can count what a compact leaves there. Message boxes and file dialogs are
 * answered by wxTEST_DIALOG expectations, and a helper process that holds a catalog stands for
 * another running instance. The last tests check that whole-file writers and the open dialog's
 * title behave the same however a catalog is reached or which language is active.
 */
#include "shell/CatalogFileCommands.h"
#include "files/AtomicFile.h"

#include "Config.h"
#include "CoverLayout.h"
#include "HoldingProcess.h"
#include "Misc.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "registry/Registry.h"
#include "shell/customize/ShortcutTable.h"
#include "ui/CatalogFiles.h"
#include "ui/DesktopLocale.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/testing.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <sqlite3.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CatalogFileCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test app reads its settings from this fixture's config, so LastDatabase changes made
        // by the commands land in m_config.
        m_app.config = &m_config;
        // The compact's temporary files land in a folder of the test.
        wxGetEnv("TMPDIR", &m_oldTemp);
        ASSERT_TRUE(wxMkdir(m_dir.File("tmp")));
        wxSetEnv("TMPDIR", m_dir.File("tmp"));
        // The commands get this folder as their program directory; it holds a copy of the template
        // catalog beside them.
        ASSERT_TRUE(wxMkdir(m_dir.File("program")));
        ASSERT_TRUE(wxCopyFile(TemplateCatalog(), m_dir.File("program/template.org")));
    }
    void TearDown() override
    {
        // An unset TMPDIR before the test is unset again rather than left pointing at the deleted
        // test folder.
        if (m_oldTemp.empty())
            wxUnsetEnv("TMPDIR");
        else
            wxSetEnv("TMPDIR", m_oldTemp);
    }

    // Each call builds fresh commands over the fixture's current m_refuseOpen and m_openCatalog,
    // so a test can change those between calls.
    CCatalogFileCommands Commands()
    {
        CCatalogFileCommands::SContext context;
        context.config = &m_config;
        context.programDirectory = m_dir.File("program/");
        // Every requested path is recorded, even a refused one; the open counts as done only when
        // not refused and the file exists, so a missing target reports failure.
        context.openDocumentFile = [this](const wxString& path)
        {
            m_opened.push_back(path);
            return !m_refuseOpen && wxFileName::FileExists(path);
        };
        // IsSameFile lets a catalog reached under another name still count as the open one.
        context.isCatalogOpen = [this](const wxString& path) { return IsSameFile(path, m_openCatalog); };
        return CCatalogFileCommands(context);
    }

    size_t TempFiles() const
    {
        wxArrayString files;
        // Counts only files directly in the temporary folder; with wxDIR_FILES alone, subfolders
        // are not searched.
        return wxDir::GetAllFiles(m_dir.File("tmp"), &files, wxString(), wxDIR_FILES);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    wxString m_oldTemp;
    std::vector<wxString> m_opened;
    bool m_refuseOpen = false;
    wxString m_openCatalog;
};

TEST_F(CatalogFileCommands, NewCatalogIsOpenedAndConfigured)
{
    const wxString path = m_dir.File("cds.mvk");
    EXPECT_TRUE(Commands().NewCatalog(path));
    EXPECT_EQ(m_config.m_LastDatabase, path);
    EXPECT_EQ(m_opened, std::vector<wxString>{path});
    CDataBase db;
    // Opening read-only proves the new file is a usable catalog, not just a created file.
    EXPECT_TRUE(db.Open(path, 1, 0));
}

TEST_F(CatalogFileCommands, FailedNewCatalogChangesNothing)
{
    m_config.m_LastDatabase = "/kept.mvk";
    wxString message;
    bool created = true;
    // The target folder does not exist, so creation fails and the box must name the path the user
    // chose.
    wxTEST_DIALOG(created = Commands().NewCatalog(m_dir.File("missing/cds.mvk")), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(created);
    EXPECT_TRUE(message.Contains("missing/cds.mvk")) << message;
    EXPECT_EQ(m_config.m_LastDatabase, "/kept.mvk");
    EXPECT_TRUE(m_opened.empty());

    // Made but not opened: no catalog to open at the next start.
    m_refuseOpen = true;
    EXPECT_FALSE(Commands().NewCatalog(m_dir.File("unopened.mvk")));
    EXPECT_EQ(m_config.m_LastDatabase, "/kept.mvk");
}

TEST_F(CatalogFileCommands, OpenCatalogIsNotReplacedByANewOne)
{
    m_openCatalog = m_dir.File("open.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(m_openCatalog));
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(m_openCatalog, 0, 0));
        ASSERT_NE(AddCD(db, "Kept", ""), 0);
    }
    // The target is the catalog the program has open, so the command refuses and the one CD added
    // above must survive.
    wxTEST_DIALOG(EXPECT_FALSE(Commands().NewCatalog(m_openCatalog)), CExpectBox(wxID_OK));
    CDataBase db;
    ASSERT_TRUE(db.Open(m_openCatalog, 1, 0));
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 1);
}

TEST_F(CatalogFileCommands, OpenedCatalogBecomesTheConfiguredOne)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    EXPECT_TRUE(Commands().OpenCatalog(path));
    EXPECT_EQ(m_config.m_LastDatabase, path);
    // A missing file fails to open and leaves the configured catalog at the last good path.
    EXPECT_FALSE(Commands().OpenCatalog(m_dir.File("missing.mvk")));
    EXPECT_EQ(m_config.m_LastDatabase, path);

    for (const char* name : {"old.st", "OLD.ST", "Old.St"})
        EXPECT_TRUE(CCatalogFileCommands::IsPredecessorCatalog(name)) << name;
    EXPECT_FALSE(CCatalogFileCommands::IsPredecessorCatalog("old.mvk"));
    // Only the final name's extension counts: a folder named with the predecessor extension does
    // not make its contents a predecessor catalog.
    EXPECT_FALSE(CCatalogFileCommands::IsPredecessorCatalog("first.st/cds.mvk"));
}

TEST_F(CatalogFileCommands, CompactIntoItsOwnName)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        for (int i = 0; i < 50; ++i)
            ASSERT_NE(AddCD(db, wxString::Format("CD %d", i), "A", {"B", "C"}), 0);
        // hex(randomblob(300000)) stores a 600000-character comment; deleting it leaves free
        // pages, so compaction has room to make the file smaller.
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO CD (szTitel, szKommentar) VALUES ('Big', hex(randomblob(300000)))"));
        ASSERT_TRUE(db.ExecuteSQL("DELETE FROM CD WHERE szTitel = 'Big'"));
    }
    const wxULongLong before = wxFileName::GetSize(path);
    // Source and target are the same path, so the compact goes through a temporary copy that then
    // replaces the original.
    EXPECT_TRUE(Commands().CompactCatalog(path, path));
    EXPECT_LT(wxFileName::GetSize(path), before);
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 1, 0));
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 50);
    EXPECT_EQ(db.Abfrage("PRAGMA integrity_check"), "ok");
    // With TMPDIR redirected in SetUp, a count of zero shows the compact's temporary file was
    // removed.
    EXPECT_EQ(TempFiles(), 0u) << "the temporary file is removed";
}

TEST_F(CatalogFileCommands, LeftoversOfAKilledCompactGoWithTheNextOne)
{
    // The child exits at once and is reaped, so its pid names a process that no longer runs, as a
    // killed compact's would.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const wxString source = m_dir.File("cds.mvk"), target = m_dir.File("small.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(source));
    // One leftover sits in the temporary folder and one beside the target, both named for the dead
    // pid, as a killed compact would leave them.
    const wxString leftovers[] = {files::OwnTempFileName(m_dir.File("tmp") + "/mel", gone, "Ab12Cd"),
                                  files::OwnTempFileName(files::TempPrefixBeside(target), gone, "Ab12Cd")};
    for (const wxString& leftover : leftovers)
        ASSERT_TRUE(WriteTestFile(leftover, "a full-size copy"));
    // The file shares the "mel" prefix but not the temporary-name form, so the cleanup must leave
    // it alone.
    ASSERT_TRUE(WriteTestFile(m_dir.File("tmp/melody.txt"), "not ours"));

    EXPECT_TRUE(Commands().CompactCatalog(source, target));
    for (const wxString& leftover : leftovers)
        EXPECT_FALSE(wxFileName::FileExists(leftover)) << leftover;
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File("tmp/melody.txt")));
    EXPECT_TRUE(wxFileName::FileExists(target));
}

TEST_F(CatalogFileCommands, FailedCompactLeavesNothingBehind)
{
    // A text file with a catalog's extension is not a database, so the compact fails with a
    // message box.
    ASSERT_TRUE(WriteTestFile(m_dir.File("text.mvk"), "no catalog"));
    wxString message;
    wxTEST_DIALOG(EXPECT_FALSE(Commands().CompactCatalog(m_dir.File("text.mvk"), m_dir.File("out.mvk"))),
                  CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(message.empty());
    // Neither the target nor a temporary copy may remain after the failure.
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File("out.mvk")));
    EXPECT_EQ(TempFiles(), 0u);

    // A catalog that is open in the program is not replaced under it.
    m_openCatalog = m_dir.File("open.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(m_openCatalog));
    ASSERT_TRUE(WriteEmptyCatalog(m_dir.File("source.mvk")));
    // Compacting onto the catalog the program has open is refused with a message box.
    wxTEST_DIALOG(EXPECT_FALSE(Commands().CompactCatalog(m_dir.File("source.mvk"), m_openCatalog)),
                  CExpectBox(wxID_OK));
}

// A catalog another instance holds is replaced by no command: each says so
// with the message for open catalogs and the file keeps every byte. A holder
// that was killed holds nothing.
TEST_F(CatalogFileCommands, NoCommandReplacesACatalogAnotherInstanceHolds)
{
    const wxString held = m_dir.File("held.mvk");
    const wxString source = m_dir.File("source.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(held));
    ASSERT_TRUE(WriteEmptyCatalog(source));
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(held, 0, 0));
        ASSERT_NE(AddCD(db, "Kept", ""), 0);
    }
    // The held catalog's exact bytes are kept to prove every refusal below leaves the file
    // untouched.
    const std::string bytes = ReadTestFile(held);
    CHoldingProcess instance(OpensCatalog, {held});
    ASSERT_TRUE(instance.Holds());

    const std::pair<const char*, std::function<bool()>> commands[] = {
        {"new catalog", [&] { return Commands().NewCatalog(held); }},
        {"conversion", [&] { return Commands().ConvertPredecessor(m_dir.File("old.st"), held); }},
        {"compact onto it", [&] { return Commands().CompactCatalog(source, held); }},
    };
    // Each command gets fresh state and its own trace name, so a failure shows which one wrote or
    // reported wrongly.
    for (const auto& [name, run] : commands)
    {
        SCOPED_TRACE(name);
        wxString message;
        bool done = true;
        wxTEST_DIALOG(done = run(), CExpectBox(wxID_OK, &message));
        EXPECT_FALSE(done);
        // Each refusal shows the same formatted table string with the held path.
        EXPECT_EQ(message, wxString::Format(CStringTable::Get(39992, false), held));
        EXPECT_TRUE(ReadTestFile(held) == bytes) << "the held catalog changed";
    }
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(TempFiles(), 0u);

    // Once the holder is killed, the catalog counts as free again and the compact may replace it.
    instance.Kill();
    EXPECT_TRUE(Commands().CompactCatalog(source, held));
    CDataBase db;
    ASSERT_TRUE(db.Open(held, 1, 0));
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD"), 0) << "the compacted source took its place";
}

TEST_F(CatalogFileCommands, RepairRebuildsBrokenIndexes)
{
    const wxString path = m_dir.File("cds.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(path));
    {
        // Artists written by a program whose name order differed from ours:
        // the name index no longer matches the catalog's own order.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.utf8_str(), &raw), SQLITE_OK);
        sqlite3_create_collation(
            raw, "GERMAN", SQLITE_UTF8, nullptr,
            [](void*, int n1, const void* a, int n2, const void* b)
            {
                int c =
                    std::string(static_cast<const char*>(b), n2).compare(std::string(static_cast<const char*>(a), n1));
                return c;
            });
        ASSERT_EQ(sqlite3_exec(raw,
                               "INSERT INTO Artist (szArtistName) VALUES ('Anton'), ('Berta'), ('Cäsar'), "
                               "('Dora'), ('Emil'), ('Friedrich')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 1, 0));
        // The fixture must fail the integrity check before the repair, or the test would prove
        // nothing.
        ASSERT_NE(db.Abfrage("PRAGMA integrity_check"), "ok") << "the fixture must be damaged";
    }
    wxString message;
    // Repair rebuilds the indexes; success is reported with a table string, and the file then
    // passes the integrity check.
    wxTEST_DIALOG(EXPECT_TRUE(Commands().RepairCatalog(path)), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, CStringTable::Get(415, false));
    CDataBase db;
    ASSERT_TRUE(db.Open(path, 1, 0));
    EXPECT_EQ(db.Abfrage("PRAGMA integrity_check"), "ok");
}

TEST_F(CatalogFileCommands, RepairReportsSuccessOnlyWhenTheCheckPasses)
{
    // 8192 bytes of 'x' are no SQLite file, so the repair cannot succeed and must not show the
    // success text.
    ASSERT_TRUE(WriteTestFile(m_dir.File("text.mvk"), std::string(8192, 'x')));
    wxString message;
    wxTEST_DIALOG(EXPECT_FALSE(Commands().RepairCatalog(m_dir.File("text.mvk"))), CExpectBox(wxID_OK, &message));
    EXPECT_NE(message, CStringTable::Get(415, false));
}

TEST_F(CatalogFileCommands, CompletedSaveNameIsNotReplacedWithoutAsking)
{
    // The file dialog asked about "out"; "out.mvk" is what would be replaced.
    ASSERT_TRUE(WriteEmptyCatalog(m_dir.File("source.mvk")));
    ASSERT_TRUE(WriteTestFile(m_dir.File("out.mvk"), "kept"));
    wxString question;
    // The first file dialog picks the source, the second returns "out" without an extension; the
    // command completes it to "out.mvk", finds it exists and asks, and No must keep it.
    wxTEST_DIALOG(Commands().RunCompactCatalog(), wxExpectModal<wxFileDialog>(m_dir.File("source.mvk")),
                  wxExpectModal<wxFileDialog>(m_dir.File("out")), CExpectBox(wxID_NO, &question));
    EXPECT_TRUE(question.Contains("out.mvk")) << question;
    EXPECT_EQ(ReadTestFile(m_dir.File("out.mvk")), "kept");

    // Answering Yes lets the compact replace out.mvk with a catalog that opens.
    wxTEST_DIALOG(Commands().RunCompactCatalog(), wxExpectModal<wxFileDialog>(m_dir.File("source.mvk")),
                  wxExpectModal<wxFileDialog>(m_dir.File("out")), CExpectBox(wxID_YES));
    CDataBase db;
    EXPECT_TRUE(db.Open(m_dir.File("out.mvk"), 1, 0)) << "Yes replaces it";
}
} // namespace

namespace
{
// Cancels a file dialog and keeps its title.
class CExpectFileDialogTitle : public wxExpectModalBase<wxFileDialog, CExpectFileDialogTitle>
{
public:
    explicit CExpectFileDialogTitle(wxString* title) : m_title(title) {}

protected:
    // Storing the message and returning cancel ends RunOpenCatalog without opening anything, so
    // only the title is checked.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_title = dialog->GetMessage();
        return wxID_CANCEL;
    }

private:
    wxString* m_title;
};
} // namespace

// A file dialog without a title of its own carries the one the desktop's
// own dialog has, in the session's language: in a German session German,
// never wx's English default "Select a file".
TEST_F(CatalogFileCommands, TheOpenDialogsTitleIsInTheSessionsLanguage)
{
    // The open dialog is given no title of its own, so its title comes from wx's translation of
    // the default.
    UseProgramLanguageForWx(true);
    wxString title;
    wxTEST_DIALOG(Commands().RunOpenCatalog(), CExpectFileDialogTitle(&title));
    // The save title is read while the program language is still in force, then compared after it
    // is switched back.
    const wxString saveTitle = CMisc::DefaultFileDialogTitle(wxFD_SAVE);
    UseProgramLanguageForWx(false);
    EXPECT_EQ(title, wxString::FromUTF8("Datei öffnen"));
    EXPECT_EQ(saveTitle, "Speichern unter");

    wxTEST_DIALOG(Commands().RunOpenCatalog(), CExpectFileDialogTitle(&title));
    // Clearing the translations leaves wx's untranslated default, which the title captured just
    // before must equal.
    wxTranslations::Set(nullptr);
    EXPECT_EQ(title, "Open File");
}

// Every file the program writes whole (a layout, a virtual CD's list, the
// settings, the shortcut table) refuses a catalog in use, reached by its
// name, a symbolic link or a hard link, whether this process or another
// instance holds it: the catalog stays byte for byte.
TEST_F(CatalogFileCommands, NoWriteReplacesACatalogInUse)
{
    const wxString catalog = m_dir.File("held.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(catalog));
    const std::string bytes = ReadTestFile(catalog);
    // A symbolic and a hard link give two more names for the same catalog; the hard link shares
    // its bytes, so writing through either could change it.
    ASSERT_EQ(symlink(catalog.fn_str(), m_dir.File("symbolic").fn_str()), 0);
    ASSERT_EQ(link(catalog.fn_str(), m_dir.File("hard").fn_str()), 0);
    const wxString targets[] = {catalog, m_dir.File("symbolic"), m_dir.File("hard")};

    const std::pair<const char*, std::function<bool(const wxString&)>> writers[] = {
        {"cover layout", [](const wxString& target) { return CCoverLayout().Save(target); }},
        {"virtual CD",
         [](const wxString& target)
         {
             CVirtualCD disc;
             disc.OpenVirtual();
             return disc.Save(target);
         }},
        {"shortcut table", [](const wxString& target) { return CShortcutTable().Save(target); }},
        {"settings",
         [](const wxString& target)
         {
             // The settings' store made the target, as a link can make it.
             reg::CRegistryKey key;
             key.Create("SOFTWARE\\Test"); // the store and its folder
             const wxString store = reg::GetStoreFile();
             wxFileName::Mkdir(wxFileName(store).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
             unlink(store.fn_str());
             // If the link cannot be made the writer reports success, which fails the expectation
             // below.
             if (link(target.fn_str(), store.fn_str()) != 0)
                 return true;
             wxLogNull quiet; // the refusal is logged
             key.SetString("Name", "value");
             // A refused write leaves the store linked to the target with equal bytes; a write
             // that went through replaced the store, so the bytes differ.
             const bool written = ReadTestFile(store) != ReadTestFile(target);
             unlink(store.fn_str());
             return written;
         }},
    };
    auto writeOverCatalog = [&](const char* holder)
    {
        for (const auto& [writer, write] : writers)
        {
            for (const wxString& target : targets)
            {
                SCOPED_TRACE(wxString::Format("%s, %s, %s", holder, writer, target));
                EXPECT_FALSE(write(target));
                EXPECT_TRUE(ReadTestFile(catalog) == bytes) << "the catalog was replaced";
                // For the symbolic link only, the link itself must still exist as a link, not be
                // replaced by a plain file.
                EXPECT_TRUE(wxFileName::Exists(target, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW) ||
                            target != m_dir.File("symbolic"));
            }
        }
    };
    {
        // First round: this process holds the catalog through its own open database.
        CDataBase db;
        ASSERT_TRUE(db.Open(catalog, 0, 0));
        writeOverCatalog("this process");
    }
    CHoldingProcess instance(OpensCatalog, {catalog});
    ASSERT_TRUE(instance.Holds());
    writeOverCatalog("another instance");
    wxArrayString temporaries;
    // No write round may leave a temporary file in the test folder, hidden ones included.
    EXPECT_EQ(wxDir::GetAllFiles(m_dir.Path(), &temporaries, "*.mel-tmp-*", wxDIR_FILES | wxDIR_HIDDEN), 0u);

    instance.End();
    // Once nobody holds the catalog, saving through the hard link is allowed and changes the
    // shared bytes.
    EXPECT_TRUE(CShortcutTable().Save(m_dir.File("hard")));
    EXPECT_FALSE(ReadTestFile(m_dir.File("hard")) == bytes) << "a catalog nobody holds is a file like any other";
}

}  // namespace MEL_FILE_LOCAL
