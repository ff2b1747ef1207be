/*
 * Tests the start and exit sequence against a recording host, which logs each step name and
 * carries out only the steps whose effects are checked: settings in a CConfig, instance marks in a
 * folder-based hold, and catalogs opened. The fixture gives each test a program folder holding
 * template.org and clears the product's registry key. It sets a CD device list and points
 * XDG_DATA_HOME at a temporary folder, where the default catalog is created. Each test runs
 * CStartupSequence with an argument list, then compares the logged steps, the opened paths and the
 * config. What Exit stored is read back through a fresh CConfig.
 */
#include "shell/StartupSequence.h"

#include "Config.h"
#include "DataBase.h"
#include "TempDir.h"
#include "ipc/InstanceHold.h"
#include "registry/Registry.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <algorithm>
#include <string>

namespace MEL_FILE_LOCAL {

namespace
{
// Records every step and carries out those whose effects the tests look at:
// settings, instance marks, catalogs opened.
class CRecordingHost : public IStartupHost
{
public:
    // german goes to the test application, whose strings LoadText returns, so the default
    // catalog's name follows the language.
    CRecordingHost(const wxString& programDir, const wxString& instanceFolder, bool german)
        : m_app(german), m_hold(instanceFolder), m_programDir(programDir)
    {
        m_app.config = &m_config;
        m_app.programDirectory = programDir;
    }

    void RegisterHiddenTemplates() override { Log("templates 522 524"); }
    void SetLocale() override { Log("locale"); }
    // The comma operator logs the step and then yields true, so the step always succeeds.
    bool InitAutomation() override { return Log("automation"), true; }
    void EnableControlsAndSockets() override { Log("controls"); }
    void SetCommandLineValues(const SCommandLineValues& values) override
    {
        Log("command line");
        // Keeps the parsed play drive and track on the application, where the start reads them
        // from.
        m_app.commandLineDrive = values.nPlayDevice;
        m_app.commandLineTrack = values.nPlayTrack;
    }
    bool HandOverDocument(const wxString& path) override
    {
        Log("hand over " + path);
        // runningInstanceTakesFiles stands for whether a running instance accepts the file.
        return runningInstanceTakesFiles;
    }
    // True when any hold in the instances folder is taken, including one taken by a separate
    // CInstanceHold in the test.
    bool InstanceRuns() override { return m_hold.AnyInstanceHeld(); }
    bool AddInstanceHold() override { return Log("instance"), m_hold.Acquire(); }
    void ReleaseInstanceHold() override { m_hold.Release(); }
    void SetRegistryKey() override {}
    bool RegisterSignalWindowClass() override { return true; }
    void LoadDisplayBitmaps() override { Log("bitmaps"); }
    wxString ProgramDirectory() override { return m_programDir; }
    void SeedRandom() override {}
    CConfig& Config() override { return m_config; }
    void ReadArchiveSettings() override {}
    wxString LoadText(unsigned id) override { return m_app.LoadString(id); }
    void CheckAutoPlayRegistration() override
    {
        // The settings are read by now.
        Log(m_config.m_LastDatabase.empty() ? "autoplay" : "autoplay after settings");
    }
    void OfferPredecessorImport() override { Log("import"); }
    void ShowSplashScreen() override { Log("splash"); }
    void PlaySoundEvent(int event) override { Log("sound " + std::to_string(event)); }
    void LoadRecentFiles() override { Log("recent files"); }
    void RegisterCatalogTemplate() override { Log("template 129"); }
    bool CreateMainFrame() override { return Log("main frame"), true; }
    void RestoreMainWindowPlacement() override { Log("placement"); }
    void ShowMainWindow(bool show) override
    {
        Log(show ? "show" : "hide");
        mainWindowShown = show;
    }
    void RegisterShellTypes() override { Log("shell types"); }
    // The full path is kept in opened, but only the file name goes into the log, so the expected
    // step list does not depend on the temporary folder. It succeeds only for an existing file
    // while catalogsOpen is set.
    bool OpenDocumentFile(const wxString& path) override
    {
        Log("open " + wxFileName(path).GetFullName());
        opened.push_back(path);
        return wxFileName::FileExists(path) && catalogsOpen;
    }
    void QueueShellOpen(const wxString& path) override { Log("queue " + path); }
    bool IsShiftHeld() override { return shiftHeld; }
    void CreateSignalProcessor() override { Log("signal"); }
    void AcceptDroppedFiles() override { Log("drop"); }
    void ShowTipOfTheDay() override { Log("tip"); }
    void ReopenPlayerWindows() override { Log("player windows"); }
    void LoadShortcutTable() override { Log("shortcuts"); }
    void ReadPlugIns() override { Log("plug-ins"); }
    void ActivatePlugIns() override { Log("active plug-ins"); }
    void StartUpdateThread() override { Log("update thread"); }
    void DeleteSignalProcessor() override { Log("delete signal"); }

    void Log(const wxString& step) { steps.push_back(step.ToStdString()); }
    // Compares whole step strings, so a check for "autoplay" does not match "autoplay after
    // settings".
    bool Has(const std::string& step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

    std::vector<std::string> steps;
    std::vector<wxString> opened;
    // The test sets these flags before Run to steer the host's answers.
    bool shiftHeld = false;
    bool catalogsOpen = true;
    bool runningInstanceTakesFiles = false;
    bool mainWindowShown = false;

private:
    CShellTestApp m_app;
    CConfig m_config;
    ipc::CInstanceHold m_hold;
    wxString m_programDir;
};

class StartupSequence : public testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing separator lets file names be appended directly.
        m_programDir = m_dir.File("program/");
        wxFileName::Mkdir(m_programDir, 0700, wxPATH_MKDIR_FULL);
        // The default catalog is made from this template; one test removes it to make that
        // creation fail.
        ASSERT_TRUE(wxCopyFile(TemplateCatalog(), m_programDir + "template.org"));
        // Deleted, so that each test starts as a first start with no stored settings.
        reg::DeleteKey(CConfig::kProductKey);
        wxSetEnv("MELVORA_CD_DEVICES", "/dev/sr0:/dev/sr1");
        // Each test its own user data folder.
        m_hadDataHome = wxGetEnv("XDG_DATA_HOME", &m_oldDataHome);
        wxSetEnv("XDG_DATA_HOME", m_dir.File("data"));
        m_dataDir = m_dir.File("data/melvora/");
    }
    void TearDown() override
    {
        wxUnsetEnv("MELVORA_CD_DEVICES");
        if (m_hadDataHome)
            wxSetEnv("XDG_DATA_HOME", m_oldDataHome);
        else
            wxUnsetEnv("XDG_DATA_HOME");
    }

    std::unique_ptr<CRecordingHost> MakeHost(bool german = false)
    {
        // Each host has its own application and config but shares one instances folder, so the
        // hosts of one test see each other's holds.
        return std::make_unique<CRecordingHost>(m_programDir, m_dir.File("instances"), german);
    }

    // The settings as the next start reads them.
    static CConfig StoredSettings()
    {
        // A fresh CConfig reads the registry, so only what was actually written counts.
        CConfig stored;
        stored.ReadRegistry();
        return stored;
    }

    CTempDir m_dir;
    wxString m_programDir;
    // Where the default catalog belongs: $XDG_DATA_HOME/melvora/.
    wxString m_dataDir;
    wxString m_oldDataHome;
    bool m_hadDataHome = false;
};

TEST_F(StartupSequence, FirstStartRunsInOrderAndCreatesTheDefaultCatalog)
{
    auto host = MakeHost();
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({}));
    // The full order of a first start with no arguments. There is no "splash" step, because the
    // setting is off, and "autoplay" has no suffix, because no last catalog is set at that point.
    const std::vector<std::string> expected = {"templates 522 524",
                                               "locale",
                                               "automation",
                                               "controls",
                                               "command line",
                                               "instance",
                                               "bitmaps",
                                               "autoplay",
                                               "import",
                                               "sound 10",
                                               "recent files",
                                               "template 129",
                                               "main frame",
                                               "placement",
                                               "show",
                                               "shell types",
                                               "open CD-Catalog.mvk",
                                               "signal",
                                               "drop",
                                               "tip",
                                               "player windows",
                                               "shortcuts",
                                               "plug-ins",
                                               "active plug-ins",
                                               "update thread"};
    EXPECT_EQ(host->steps, expected);
    const wxString catalog = m_dataDir + "CD-Catalog.mvk";
    EXPECT_TRUE(wxFileName::FileExists(catalog));
    // The default catalog must land in the user data folder under XDG_DATA_HOME, never in the
    // program's folder.
    EXPECT_FALSE(wxFileName::FileExists(m_programDir + "CD-Catalog.mvk")) << "the program's folder is the system's";
    EXPECT_EQ(host->Config().m_LastDatabase, catalog);

    // Exit writes the settings and deletes the signal processor; until then m_LastDatabase exists
    // only in memory.
    startup.Exit();
    EXPECT_EQ(StoredSettings().m_LastDatabase, catalog) << "settings are written at exit";
    EXPECT_TRUE(host->Has("delete signal"));
}

// The German application name of the default catalog is CD-Katalog.mvk instead of CD-Catalog.mvk.
TEST_F(StartupSequence, GermanFirstStartNamesTheCatalogInGerman)
{
    auto host = MakeHost(true);
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({}));
    EXPECT_TRUE(wxFileName::FileExists(m_dataDir + "CD-Katalog.mvk"));
    EXPECT_EQ(host->Config().m_LastDatabase, m_dataDir + "CD-Katalog.mvk");
}

// The stored last catalog and the splash setting must both act during the start. "autoplay after
// settings" and "splash" are only logged when the settings were already read.
TEST_F(StartupSequence, SettingsAreReadBeforeTheRestOfTheStart)
{
    CConfig earlier;
    earlier.ReadRegistry();
    earlier.m_LastDatabase = m_dir.File("Musik.mvk");
    earlier.m_ShowSplashScreen = 1;
    earlier.WriteRegistry();
    ASSERT_TRUE(wxCopyFile(TemplateCatalog(), m_dir.File("Musik.mvk")));

    auto host = MakeHost();
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({}));
    EXPECT_TRUE(host->Has("autoplay after settings"));
    EXPECT_TRUE(host->Has("splash"));
    EXPECT_EQ(host->opened, std::vector<wxString>{m_dir.File("Musik.mvk")});
    EXPECT_FALSE(wxFileName::FileExists(m_dataDir + "CD-Catalog.mvk")) << "no default catalog when one is set";
}

// SHIFT and /DDE both keep the start from opening any catalog. Only SHIFT still creates the
// default catalog, which is removed again so the /DDE part can check that none is made.
TEST_F(StartupSequence, ShiftAndDdeStartsOpenNothing)
{
    {
        auto host = MakeHost();
        host->shiftHeld = true;
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({}));
        EXPECT_TRUE(host->opened.empty());
        // SHIFT only holds back the opening; the first start's catalog is made.
        EXPECT_TRUE(wxRemoveFile(m_dataDir + "CD-Catalog.mvk"));
    }
    {
        auto host = MakeHost();
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({"/DDE"}));
        EXPECT_TRUE(host->opened.empty());
        EXPECT_FALSE(wxFileName::FileExists(m_dataDir + "CD-Catalog.mvk")) << "a DDE start creates no catalog";
    }
}

// With /DDE and a file, a running instance that accepts the file ends this start before the
// instance mark or the main frame. Otherwise the file is queued for after the start, and it is not
// made the configured catalog.
TEST_F(StartupSequence, DdeFileGoesToTheRunningInstanceOrIsOpenedAfterStart)
{
    {
        auto host = MakeHost();
        host->runningInstanceTakesFiles = true;
        CStartupSequence startup(*host);
        EXPECT_FALSE(startup.Run({"/DDE", "/data/Jazz.mvk"})) << "the running instance took the file";
        EXPECT_FALSE(host->Has("instance"));
        EXPECT_FALSE(host->Has("main frame"));
    }
    {
        auto host = MakeHost();
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({"/DDE", "/data/Jazz.mvk"}));
        EXPECT_TRUE(host->Has("queue /data/Jazz.mvk"));
        EXPECT_TRUE(host->Config().m_LastDatabase.empty());
    }
}

// Another hold makes /z refuse the start, and the refused start's Exit stores nothing. Without /z
// a second instance runs alongside, and its exit keeps the first hold. Once that hold is released,
// /z starts.
TEST_F(StartupSequence, SingleInstanceSwitchIsRefusedWhileAnInstanceRuns)
{
    ipc::CInstanceHold running(m_dir.File("instances"));
    ASSERT_TRUE(running.Acquire());

    auto host = MakeHost();
    CStartupSequence refused(*host);
    // Changed, so that any write by Exit would leave a non-empty value in the registry.
    host->Config().m_LastDatabase = "changed by the refused start";
    EXPECT_FALSE(refused.Run({"/play", "D:\\Track05.cda", "/z"}));
    EXPECT_FALSE(host->Has("main frame"));
    refused.Exit();
    EXPECT_TRUE(StoredSettings().m_LastDatabase.empty()) << "a refused start writes no settings";

    // Without the switch a second instance starts and adds its own mark;
    // its exit leaves the first instance visible.
    auto second = MakeHost();
    CStartupSequence start(*second);
    ASSERT_TRUE(start.Run({}));
    start.Exit();
    EXPECT_TRUE(ipc::CInstanceHold(m_dir.File("instances")).AnyInstanceHeld());

    running.Release();
    auto third = MakeHost();
    CStartupSequence after(*third);
    EXPECT_TRUE(after.Run({"/z"}));
}

TEST_F(StartupSequence, PlayDriveReplacesTheConfiguredDriveAndIsSaved)
{
    auto host = MakeHost();
    CStartupSequence startup(*host);
    // E:\Track03.cda gives play device 1 and track 3. The device replaces m_CDDevice and is stored
    // at exit.
    ASSERT_TRUE(startup.Run({"/PLAY", "E:\\Track03.cda"}));
    EXPECT_EQ(startup.GetValues().nPlayDevice, 1);
    EXPECT_EQ(startup.GetValues().nPlayTrack, 3);
    EXPECT_EQ(host->Config().m_CDDevice, 1);
    startup.Exit();
    EXPECT_EQ(StoredSettings().m_CDDevice, 1);
}

// A catalog named on the command line is opened once and made the configured catalog. A relative
// name is resolved against the working folder; with /dde after the name it is only queued. A file
// that fails to open makes Run return false.
TEST_F(StartupSequence, CommandLineCatalogIsOpenedAndConfigured)
{
    const wxString catalog = m_dir.File("Klassik.mvk");
    ASSERT_TRUE(wxCopyFile(TemplateCatalog(), catalog));
    auto host = MakeHost();
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({catalog}));
    EXPECT_EQ(host->opened, std::vector<wxString>{catalog}) << "opened once, as the shell command";
    EXPECT_EQ(host->Config().m_LastDatabase, catalog);

    // A name relative to the folder the program was started in.
    const wxString startFolder = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path()));
    auto relative = MakeHost();
    CStartupSequence relativeStart(*relative);
    bool started = relativeStart.Run({"Klassik.mvk"});
    // The working folder is restored before the ASSERT, which returns early and would otherwise
    // leave later tests in the temporary folder.
    wxSetWorkingDirectory(startFolder);
    ASSERT_TRUE(started);
    EXPECT_EQ(relative->opened, std::vector<wxString>{catalog}) << "opened under its full path";
    EXPECT_EQ(relative->Config().m_LastDatabase, catalog);

    // Handed on to be opened once the start is done (/DDE after the name):
    // it is configured by its own opening, not by the start.
    auto handedOn = MakeHost();
    CStartupSequence handedOnStart(*handedOn);
    ASSERT_TRUE(handedOnStart.Run({catalog, "/dde"}));
    EXPECT_TRUE(handedOn->Has("queue " + catalog.ToStdString()));
    EXPECT_TRUE(handedOn->Config().m_LastDatabase.empty());

    auto missing = MakeHost();
    missing->catalogsOpen = false;
    CStartupSequence failing(*missing);
    EXPECT_FALSE(failing.Run({m_dir.File("missing.mvk")})) << "a failed shell command ends the start";
}

// With the mini player stored as on but its catalog missing, the main window is shown and
// m_SmallCDPlayer is reset to 0; with SHIFT it is shown as well. A queued /DDE file leaves it
// hidden. Once the catalog exists, only the mini player shows.
TEST_F(StartupSequence, MiniPlayerStartShowsTheMainWindowWhenNoCatalogOpens)
{
    CConfig earlier;
    earlier.ReadRegistry();
    earlier.m_SmallCDPlayer = 1;
    earlier.m_LastDatabase = m_dir.File("gone.mvk");
    earlier.WriteRegistry();
    {
        auto host = MakeHost();
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({}));
        EXPECT_TRUE(host->mainWindowShown);
        EXPECT_EQ(host->Config().m_SmallCDPlayer, 0);
    }
    {
        auto host = MakeHost();
        host->shiftHeld = true;
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({}));
        EXPECT_TRUE(host->mainWindowShown) << "never a process without a window";
    }
    {
        // The desktop's open of a file: its view brings the mini player once
        // the start is done.
        auto host = MakeHost();
        CStartupSequence startup(*host);
        ASSERT_TRUE(startup.Run({"/DDE", "/data/Jazz.mvk"}));
        EXPECT_TRUE(host->Has("queue /data/Jazz.mvk"));
        EXPECT_FALSE(host->mainWindowShown);
    }
    ASSERT_TRUE(wxCopyFile(TemplateCatalog(), m_dir.File("gone.mvk")));
    auto host = MakeHost();
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({}));
    EXPECT_FALSE(host->mainWindowShown) << "only the mini player shows";
}

// Without the template the default catalog cannot be made. One message box naming the file is
// shown, answered with OK, and the start goes on with nothing configured or opened and the main
// window shown.
TEST_F(StartupSequence, FailedDefaultCatalogIsReportedAndNotConfigured)
{
    wxRemoveFile(m_programDir + "template.org");
    auto host = MakeHost();
    CStartupSequence startup(*host);
    wxString message;
    bool started = false;
    wxTEST_DIALOG(started = startup.Run({}), CExpectBox(wxID_OK, &message));
    ASSERT_TRUE(started);
    EXPECT_TRUE(message.Contains("CD-Catalog.mvk")) << message;
    EXPECT_TRUE(host->Config().m_LastDatabase.empty());
    EXPECT_TRUE(host->opened.empty());
    EXPECT_TRUE(host->mainWindowShown);
}

// A default catalog that already exists must be opened and configured as it is, not replaced from
// the template.
TEST_F(StartupSequence, StartWithoutSettingsKeepsAnExistingDefaultCatalog)
{
    // The settings were reset, the catalog of earlier starts is still there.
    const wxString catalog = m_dataDir + "CD-Catalog.mvk";
    ASSERT_TRUE(wxFileName::Mkdir(m_dataDir, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxCopyFile(TemplateCatalog(), catalog));
    {
        // The scope closes this connection before the start opens the same file.
        CDataBase db;
        ASSERT_TRUE(db.Open(catalog, 0, 0));
        ASSERT_TRUE(db.ExecuteSQL("INSERT INTO CD (szTitel) VALUES ('Kept')"));
    }
    auto host = MakeHost();
    CStartupSequence startup(*host);
    ASSERT_TRUE(startup.Run({}));
    EXPECT_EQ(host->Config().m_LastDatabase, catalog);
    EXPECT_EQ(host->opened, std::vector<wxString>{catalog});
    CDataBase db;
    ASSERT_TRUE(db.Open(catalog, 1, 0));
    // The row inserted before the start is still there, so the file was not overwritten.
    EXPECT_EQ(db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE szTitel = 'Kept'"), 1);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
