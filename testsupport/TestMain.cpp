// The main of every test program: a wx application (tests of windows run
// under xvfb-run) with settings and data folders of its own, so no test ever
// touches the user's configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "HoldingProcess.h"
#include "registry/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace
{
class CTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// A failed wx assertion (among them a dialog the testing hook did not
// expect) fails the running test instead of opening a dialog that nobody
// answers.
void ReportAssertToTest(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion failed in " << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

// Points XDG_CONFIG_HOME and XDG_DATA_HOME into base and reads the settings
// store from there.
void PointUserFoldersAt(const std::string& base)
{
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("MEL_TEST_HOME", base.c_str(), 1);
    reg::ReloadStore();
}

// A new home below the system's temporary folder, with the user folders
// pointed into it; returns it (empty when it cannot be made).
std::string PointUserFoldersAtANewHome()
{
    std::string base = (wxFileName::GetTempDir() + "/melhome-XXXXXX").ToStdString();
    if (!mkdtemp(base.data()))
        return {};
    wxFileName::Mkdir(base + "/config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(base + "/data", 0700, wxPATH_MKDIR_FULL);
    PointUserFoldersAt(base);
    return base;
}

void RemoveHome(const std::string& base)
{
    if (!base.empty())
        wxFileName::Rmdir(wxString::FromUTF8(base), wxPATH_RMDIR_RECURSIVE);
}

// ctest runs a whole test suite in one process; each test still starts with
// the empty settings store and data folder it would have in a process of its
// own. The process's own home serves what runs outside a test (suite set-up).
class CFreshHomePerTest : public testing::EmptyTestEventListener
{
public:
    explicit CFreshHomePerTest(std::string processHome) : m_processHome(std::move(processHome)) {}

    void OnTestStart(const testing::TestInfo&) override { m_testHome = PointUserFoldersAtANewHome(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        RemoveHome(m_testHome);
        m_testHome.clear();
        PointUserFoldersAt(m_processHome);
    }

private:
    std::string m_processHome;
    std::string m_testHome;
};
// ctest shows a run whose tests all skipped (one that needs a session bus)
// as skipped only by this exit code: GoogleTest's summary line reads the
// same when every test failed, so the output cannot tell the two apart.
constexpr int kEverySkippedExitCode = 77;

bool EveryTestRunSkipped()
{
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    return unit.skipped_test_count() > 0 && unit.successful_test_count() == 0 && unit.failed_test_count() == 0;
}
} // namespace

int main(int argc, char** argv)
{
    // A second process of a test: only the holder runs, in the test's
    // folders, without GoogleTest or a display.
    if (const std::optional<int> holderExit = RunHolderIfAsked(argc, argv))
        return *holderExit;
    testing::InitGoogleMock(&argc, argv);
    // Listing the tests (ctest's discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Before the toolkit starts: GLib reads the user folders once.
    const std::string processHome = PointUserFoldersAtANewHome();
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshHomePerTest(processHome));
    if (!getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "disk", 1);
    // No accessibility bus: on a session bus of the test's own, GTK would
    // start one, whose daemon can outlive the test holding its output open,
    // so that ctest waits for it until the timeout.
    setenv("NO_AT_BRIDGE", "1", 1);

    wxSetAssertHandler(ReportAssertToTest);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "cannot start the wx application: is there a display (run under xvfb-run)?\n");
        return 2;
    }
    // Errors that wx would show in a dialog go to stderr instead.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int result = RUN_ALL_TESTS();
    if (result == 0 && EveryTestRunSkipped())
        result = kEverySkippedExitCode;
    wxTheApp->OnExit();
    wxEntryCleanup();
    RemoveHome(processHome);
    return result;
}
