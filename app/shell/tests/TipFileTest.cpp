/*
 * Tests the tip file reader and the tip dialog. Each CTipFile built on a path starts at the tip
 * after the one last shown and wraps past the end. A changed file or a stored position past its
 * end starts over at the first tip, and a missing or tipless file gives a fixed text. The fixture
 * writes a three-tip file into a temporary folder before each test, and the dialog test checks
 * that only the OK button stores the start-up check box.
 */
#include "shell/TipFile.h"

#include "Config.h"
#include "TempDir.h"
#include "shell/TipDlg.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/testing.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Only lines that begin with text count as tips. The comment, the empty line and the lines led by
// a space or tab are skipped, and the first tip's trailing carriage return is not part of it, so
// three tips are shown before wrapping.
const std::string kTips = "; comment\n"
                          "\n"
                          "First tip\r\n"
                          " indented, skipped\n"
                          "\tskipped too\n"
                          "Second tip\n"
                          "Third tip\n";

class TipFileTest : public testing::Test
{
protected:
    TipFileTest() { EXPECT_TRUE(WriteTestFile(m_path, kTips)); }

    // One showing: the tip it begins with.
    wxString Show() const { return CTipFile(m_path).m_strTip; }

    CShellTestApp m_app;
    CTempDir m_dir;
    // Declared after m_dir so the folder exists when this initialiser runs; the constructor body
    // then writes kTips there.
    wxString m_path = m_dir.File("tips.txt");
};

TEST_F(TipFileTest, EachShowingContinuesWithTheNextTipAndWraps)
{
    EXPECT_EQ(Show(), "First tip");
    EXPECT_EQ(Show(), "Second tip");
    {
        CTipFile tips(m_path);
        EXPECT_EQ(tips.m_strTip, "Third tip");
        // Wraps from the last tip to the first; once this block's object is gone, the next showing
        // continues with the second tip.
        tips.NextTip();
        EXPECT_EQ(tips.m_strTip, "First tip");
    }
    EXPECT_EQ(Show(), "Second tip");
}

TEST_F(TipFileTest, AnotherFileOrAPositionBeyondTheEndBeginsAtTheFirstTip)
{
    EXPECT_EQ(Show(), "First tip");
    // The stamp of a file made anew differs from the one stored.
    CConfig::WriteGlobalRegistryKeyString("TipsTimeStamp", "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(Show(), "First tip");
    // A position far beyond the file's few dozen bytes is not followed either.
    CConfig::WriteGlobalRegistryKeyInt("TipsFilePos", 100000);
    EXPECT_EQ(Show(), "First tip");
}

TEST_F(TipFileTest, MissingFileOrNoTipLineEndsWithAText)
{
    {
        CTipFile missing(m_dir.File("none.txt"));
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_EQ(missing.m_strTip, CStringTable::Get(603, false));
    }
    // Overwrites the fixture's file so that no line qualifies as a tip.
    ASSERT_TRUE(WriteTestFile(m_path, "; only comments\n\n  and blanks\n"));
    CTipFile empty(m_path);
    EXPECT_EQ(empty.m_strTip, CStringTable::Get(605, false));
    // With no tip to move to, the same text stays.
    empty.NextTip();
    EXPECT_EQ(empty.m_strTip, CStringTable::Get(605, false));
}

TEST_F(TipFileTest, GermanUsersGetTheGermanFileWhenItIsThere)
{
    const wxString folder = m_dir.Path() + "/";
    // There is no German file yet, so the plain one is chosen even when German is asked for.
    EXPECT_EQ(CTipFile::PathFor(folder, true), folder + "tips.txt");
    ASSERT_TRUE(WriteTestFile(m_dir.File("tips-de.txt"), "Erster Tip\n"));
    EXPECT_EQ(CTipFile::PathFor(folder, true), folder + "tips-de.txt");
    EXPECT_EQ(CTipFile::PathFor(folder, false), folder + "tips.txt");
}

// Closes the tip dialog with a button after setting its check box.
class CCloseTips : public wxExpectModalBase<CTipDlg>
{
public:
    CCloseTips(bool startup, int button, wxString* tip) : m_startup(startup), m_button(button), m_tip(tip) {}

protected:
    int OnInvoked(CTipDlg* dialog) const override
    {
        *m_tip = dialog->m_tips.m_strTip;
        // The box is cleared before the button decides, so a later 1 after Cancel shows that the
        // choice was dropped, not that it was never changed.
        dynamic_cast<wxCheckBox*>(dialog->FindWindow(CTipDlg::kStartupCheck))->SetValue(m_startup);
        // What the dialog's own OK does before it ends.
        if (m_button == wxID_OK)
            dialog->TransferDataFromWindow();
        return m_button;
    }

private:
    bool m_startup;
    int m_button;
    wxString* m_tip;
};

TEST_F(TipFileTest, OnlyCloseKeepsTheStartUpChoice)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("tips.txt"), kTips));
    const wxString folder = m_dir.Path() + "/";
    wxString tip;
    wxTEST_DIALOG(CTipDlg::ShowTipAtStartup(nullptr, folder), CCloseTips(false, wxID_CANCEL, &tip));
    EXPECT_EQ(tip, "First tip");
    // Cancel kept the stored 1 although the box was cleared.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("TipsAtStartUp", 1), 1);
    wxTEST_DIALOG(CTipDlg::ShowTipAtStartup(nullptr, folder), CCloseTips(false, wxID_OK, &tip));
    EXPECT_EQ(tip, "Second tip");
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("TipsAtStartUp", 1), 0);
    // Start-up shows nothing now; the menu's dialog still shows tips.
    CTipDlg::ShowTipAtStartup(nullptr, folder);
    // Built directly, as from the menu; its tip continues the sequence after the two start-up
    // showings.
    CTipDlg dialog(nullptr, folder);
    EXPECT_EQ(dialog.m_tips.m_strTip, "Third tip");
    EXPECT_FALSE(dialog.m_bStartup);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
