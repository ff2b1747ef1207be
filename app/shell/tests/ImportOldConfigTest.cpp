/*
 * Checks how CImportOldConfig reads an old INI file into CConfig, and its import flow that asks,
 * reads, tells and renames the file. Read writes the text to quillon.ini in a temporary directory
 * and calls ReadOldConfiguration directly; the fixture gives the test app the config and the
 * program directory, which ImportOldConfiguration is handed as the place to look. CLogRecorder
 * makes itself wx's log target for its lifetime and puts the previous one back, so a test can see
 * whether wx logged anything.
 */
#include "shell/ImportOldConfig.h"

#include "Config.h"
#include "TempDir.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/testing.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Keeps what wx logs while it lives.
class CLogRecorder : public wxLog
{
public:
    // SetActiveTarget returns the target it replaced, which the destructor restores.
    CLogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CLogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    const wxString& Text() const { return m_text; }

protected:
    // The level is ignored; each message becomes one line of m_text.
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { m_text += message + "\n"; }

private:
    wxLog* m_previous;
    wxString m_text;
};

class ImportOldConfigTest : public testing::Test
{
protected:
    ImportOldConfigTest()
    {
        m_app.config = &m_config;
        m_app.programDirectory = m_programDir;
    }

    void Read(const std::string& ini)
    {
        ASSERT_TRUE(WriteTestFile(m_dir.File("quillon.ini"), ini));
        CImportOldConfig::ReadOldConfiguration(m_dir.File("quillon.ini"), m_config);
    }

    CTempDir m_dir;
    // Members initialise in declaration order, so m_dir already exists when its path is read here.
    wxString m_programDir = m_dir.Path() + "/";
    CConfig m_config;
    CShellTestApp m_app;
};

TEST_F(ImportOldConfigTest, ConvertsTheKeysOfTheTable)
{
    Read("[quillon]\r\nStartIntro=15000\r\nIntroSeconds=12\r\nOnNewCD=2\r\nOnExit=1\r\nOnStart=3\r\n"
         "[Print]\r\nLeftMargin=2000\r\nRightMargin=1550\r\nTopMargin=abc\r\nMeasureUnit=1\r\n");
    // StartIntro is read in milliseconds: 15000 becomes 15.
    EXPECT_EQ(m_config.m_IntroStart, 15);
    EXPECT_EQ(m_config.m_IntroSeconds, 12);
    EXPECT_EQ(m_config.m_OnNewCD, 2);
    EXPECT_EQ(m_config.m_OnExit, 1);
    EXPECT_EQ(m_config.m_OnStart, 3);
    // Margins are read in hundredths: 2000 becomes 20.0 and 1550 becomes 15.5.
    EXPECT_DOUBLE_EQ(m_config.m_LeftMargin, 20.0);
    EXPECT_DOUBLE_EQ(m_config.m_RightMargin, 15.5);
    // Not a number, and a missing key: 0.
    EXPECT_DOUBLE_EQ(m_config.m_TopMargin, 0.0);
    EXPECT_DOUBLE_EQ(m_config.m_BottomMargin, 0.0);
    EXPECT_EQ(m_config.m_MeasureUnit, 1);
}

TEST_F(ImportOldConfigTest, MissingSectionsOverwriteWithZeroAndEmpty)
{
    // Every value is overwritten: a missing Tools section sets the count to 0 and clears the
    // commands instead of keeping them.
    m_config.m_ToolCount = 2;
    m_config.m_Tools[0].Command = "kept?";
    Read("[quillon]\r\nOnStart=1\r\n");
    EXPECT_EQ(m_config.m_ToolCount, 0);
    EXPECT_EQ(m_config.m_Tools[0].Command, "");
    for (double margin : {m_config.m_LeftMargin, m_config.m_RightMargin, m_config.m_TopMargin,
                          m_config.m_BottomMargin})
        EXPECT_DOUBLE_EQ(margin, 0.0);
    EXPECT_EQ(m_config.m_MeasureUnit, 0);
    EXPECT_EQ(m_config.m_IntroSeconds, 0);
}

TEST_F(ImportOldConfigTest, ToolsAsCountedAtMostTwenty)
{
    m_config.m_Tools[1].InitDir = "/old";
    Read("[Tools]\r\nCount=3\r\nMenuText1=Editor\r\nCommand1=C:\\tools\\new.exe %1\r\n");
    // The stated count is kept even though only tool 1 is given, so tools 2 and 3 come out empty
    // and the earlier "/old" folder is lost.
    ASSERT_EQ(m_config.m_ToolCount, 3);
    EXPECT_EQ(m_config.m_Tools[0].MenuText, "Editor");
    // Backslashes of Windows paths are no escapes.
    EXPECT_EQ(m_config.m_Tools[0].Command, "C:\\tools\\new.exe %1");
    EXPECT_EQ(m_config.m_Tools[1].MenuText, "");
    EXPECT_EQ(m_config.m_Tools[1].InitDir, "");
    EXPECT_EQ(m_config.m_Tools[2].Command, "");

    std::string many = "[Tools]\r\nCount=500\r\n";
    for (int i = 1; i <= 25; ++i)
        many += "MenuText" + std::to_string(i) + "=T" + std::to_string(i) + "\r\n";
    Read(many);
    // A count of 500 is capped at kMaxTools, and the 20th tool, index 19, is still read from
    // MenuText20.
    EXPECT_EQ(m_config.m_ToolCount, CConfig::kMaxTools);
    EXPECT_EQ(m_config.m_Tools[19].MenuText, "T20");

    Read("[Tools]\r\nCount=-4\r\nMenuText1=x\r\n");
    // A negative count becomes 0.
    EXPECT_EQ(m_config.m_ToolCount, 0);
}

TEST_F(ImportOldConfigTest, LongValuesAreCutTo99Characters)
{
    Read("[Tools]\r\nCount=1\r\nCommand1=" + std::string(150, 'a') + "\r\n");
    // A 150-character command is cut to its first 99 characters.
    EXPECT_EQ(m_config.m_Tools[0].Command.length(), 99u);
}

TEST_F(ImportOldConfigTest, YesImportsAndRenames)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("quillon.ini"), "[quillon]\r\nStartIntro=30000\r\n"));
    wxString question;
    wxString told;
    // The two boxes come in order: the question answered Yes, then the notice answered OK, each
    // text caught for comparison.
    wxTEST_DIALOG(CImportOldConfig::ImportOldConfiguration(m_programDir, m_config),
                  CExpectBox(wxID_YES, &question), CExpectBox(wxID_OK, &told));
    EXPECT_EQ(question, CStringTable::Get(340, false));
    EXPECT_EQ(told, CStringTable::Get(341, false));
    EXPECT_EQ(m_config.m_IntroStart, 30);
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File("quillon.ini")));
    // The imported file is renamed to quillon.in0 so it is not offered again.
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File("quillon.in0")));
    // Nothing left to offer.
    CImportOldConfig::ImportOldConfiguration(m_programDir, m_config);
}

TEST_F(ImportOldConfigTest, NoReadsNothingAndAFailedRenameKeepsTheFile)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("quillon.ini"), "[quillon]\r\nStartIntro=30000\r\n"));
    m_config.m_IntroStart = 7;
    // No leaves both the config and the file untouched.
    wxTEST_DIALOG(CImportOldConfig::ImportOldConfiguration(m_programDir, m_config), CExpectBox(wxID_NO));
    EXPECT_EQ(m_config.m_IntroStart, 7);
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File("quillon.ini")));

    // An existing quillon.in0 makes the rename fail.
    ASSERT_TRUE(WriteTestFile(m_dir.File("quillon.in0"), "earlier"));
    wxString told;
    // The program's own message is the only one: wx logs nothing beside it.
    CLogRecorder log;
    wxTEST_DIALOG(CImportOldConfig::ImportOldConfiguration(m_programDir, m_config), CExpectBox(wxID_YES),
                  CExpectBox(wxID_OK, &told));
    // The failure is reported with string 342 while the values are still imported, and the old
    // copy keeps its content.
    EXPECT_EQ(told, CStringTable::Get(342, false));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(m_config.m_IntroStart, 30);
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File("quillon.ini")));
    EXPECT_EQ(ReadTestFile(m_dir.File("quillon.in0")), "earlier");
}
} // namespace

}  // namespace MEL_FILE_LOCAL
