/*
 * Tests the AutoPlay check and registration against the desktop's default-application list in the
 * test's user data folder. A scripted answer to the modal notice picks a button, optionally ticks
 * the box, and counts how often the notice appears. The cases cover AutoPlay switched off, entries
 * already naming the program in any letter case, accepting, and declining with the box ticked.
 * They also cover restoring saved entries, keeping a choice the user made later, a failed write,
 * and quoting the program path in the desktop entry.
 */
#include "shell/AutoPlay.h"

#include "Config.h"
#include "TempDir.h"
#include "ui/CommonCheckDlg.h"
#include "ui/tests/AppTestSupport.h"
#include "xdg/CatalogFileType.h"
#include "xdg/MimeApps.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/testing.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Answers the AutoPlay notice, ticking its check box first when asked.
class CAnswerNotice : public wxExpectModalBase<CCommonCheckDlg>
{
public:
    CAnswerNotice(int button, bool tick, int* shown) : m_button(button), m_tick(tick), m_shown(shown) {}

protected:
    // Ticks the box through the control and a checkbox event, so the dialog's own handler sees the
    // change before the button is returned.
    int OnInvoked(CCommonCheckDlg* dialog) const override
    {
        // Counts each showing, so a test can assert that the notice appeared exactly once.
        ++*m_shown;
        auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(CCommonCheckDlg::kCheckBox));
        box->SetValue(m_tick);
        wxCommandEvent event(wxEVT_CHECKBOX, CCommonCheckDlg::kCheckBox);
        event.SetInt(m_tick ? 1 : 0);
        event.SetEventObject(box);
        box->ProcessWindowEvent(event);
        return m_button;
    }

private:
    int m_button;
    bool m_tick;
    int* m_shown;
};

class AutoPlayTest : public testing::Test
{
protected:
    // The test application uses this fixture's settings.
    AutoPlayTest() { m_app.config = &m_config; }

    // An ASSERT inside a helper returns only from the helper, so the calling test goes on after a
    // failed write.
    static void SetEntries(const wxString& track, const wxString& cd)
    {
        ASSERT_TRUE(xdg::SetDefaultApplication(CAutoPlay::kTrackType, track));
        ASSERT_TRUE(xdg::SetDefaultApplication(CAutoPlay::kCDType, cd));
    }

    CConfig m_config;
    CShellTestApp m_app;
    int m_shown = 0;
};

TEST_F(AutoPlayTest, OffReadsAndOffersNothing)
{
    // With AutoPlay off the check touches nothing; the list file is not even created.
    m_config.m_AutoPlay = 0;
    CAutoPlay::CheckAutoPlay(m_config, nullptr);
    EXPECT_FALSE(wxFileName::FileExists(xdg::MimeAppsListPath()));
}

TEST_F(AutoPlayTest, EntriesNamingTheProgramInAnyCaseOfferNothing)
{
    // Both entries name the program and differ only in letter case, so no notice is shown, and an
    // unexpected dialog would fail the test.
    SetEntries("MELVORA-AUTOPLAY.DESKTOP;", "melvora-autoplay.desktop;");
    CAutoPlay::CheckAutoPlay(m_config, nullptr);
    EXPECT_TRUE(CAutoPlay::NamesProgram(CAutoPlay::kTrackType));
}

TEST_F(AutoPlayTest, YesPointsBothTypesAtTheProgramWhenOnlyOneNamedIt)
{
    // Only the track type names the program. Yes points both types at it and writes the desktop
    // entry with the play arguments and the CD MIME types. It leaves the suppress value at 0
    // because the box stayed clear.
    SetEntries("melvora-autoplay.desktop;", "rhythmbox.desktop;");
    wxTEST_DIALOG(CAutoPlay::CheckAutoPlay(m_config, nullptr), CAnswerNotice(wxID_YES, false, &m_shown));
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kTrackType), "melvora-autoplay.desktop;");
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kCDType), "melvora-autoplay.desktop;");
    const std::string entry = ReadTestFile(xdg::UserDataHome() + "/applications/melvora-autoplay.desktop");
    EXPECT_NE(entry.find(" /play %u /z\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=x-content/audio-cdda;x-scheme-handler/cdda;"), std::string::npos);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("NoStandardPlayerDlg", 0), 0);
}

TEST_F(AutoPlayTest, TickedNoKeepsTheEntriesAndSuppressesLaterOffers)
{
    // Neither type names the program; answering no with the box ticked stores 1 and keeps the CD
    // entry as it was.
    SetEntries("vlc.desktop;", "rhythmbox.desktop;");
    wxTEST_DIALOG(CAutoPlay::CheckAutoPlay(m_config, nullptr), CAnswerNotice(wxID_NO, true, &m_shown));
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("NoStandardPlayerDlg", 0), 1);
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kCDType), "rhythmbox.desktop;");
    // The next start offers nothing: an unexpected dialog would fail the test.
    CAutoPlay::CheckAutoPlay(m_config, nullptr);
    EXPECT_EQ(m_shown, 1);
}

TEST_F(AutoPlayTest, RestoringGivesBackWhatWasThereOrRemovesOurs)
{
    // The track type has no entry at the start.
    SetEntries("", "rhythmbox.desktop;");
    ASSERT_TRUE(CAutoPlay::RegisterAutoPlay());
    // Registering twice keeps the saved entries of the desktop.
    ASSERT_TRUE(CAutoPlay::RegisterAutoPlay());
    ASSERT_TRUE(CAutoPlay::RestoreStandardCDPlayer());
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kCDType), "rhythmbox.desktop;");
    // No entry before: none after, rather than an empty command.
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kTrackType), "");
    EXPECT_EQ(ReadTestFile(xdg::MimeAppsListPath()).find("x-scheme-handler/cdda"), std::string::npos);
}

TEST_F(AutoPlayTest, RestoringLeavesAChoiceTheUserMadeSince)
{
    ASSERT_TRUE(CAutoPlay::RegisterAutoPlay());
    ASSERT_TRUE(xdg::SetDefaultApplication(CAutoPlay::kCDType, "vlc.desktop;"));
    ASSERT_TRUE(CAutoPlay::RestoreStandardCDPlayer());
    EXPECT_EQ(xdg::GetDefaultApplication(CAutoPlay::kCDType), "vlc.desktop;");
}

TEST_F(AutoPlayTest, FailedRegistrationShowsError448)
{
    // A folder where mimeapps.list should be: the file cannot be replaced.
    ASSERT_TRUE(wxFileName::Mkdir(xdg::MimeAppsListPath(), 0700, wxPATH_MKDIR_FULL));
    wxString message;
    // Yes is answered first, then the error box, whose text must be string 448.
    wxTEST_DIALOG(CAutoPlay::CheckAutoPlay(m_config, nullptr), CAnswerNotice(wxID_YES, false, &m_shown),
                  CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, CStringTable::Get(448, false));
}
TEST_F(AutoPlayTest, EntryKeepsPercentSignsAndRefusesControlCharacters)
{
    // A '%' in the path is doubled inside Exec, as desktop entries require, and the path is
    // quoted, while the %u field code stays single.
    EXPECT_TRUE(CAutoPlay::DesktopEntryText("/opt/50%/melvora").Contains("Exec=\"/opt/50%%/melvora\" /play %u /z\n"));
    // A newline would start a new key in the entry, so such a path yields an empty text.
    EXPECT_EQ(CAutoPlay::DesktopEntryText("/opt/a\nX-Added=1/melvora"), "");
}
} // namespace

}  // namespace MEL_FILE_LOCAL
