#include "exchange/CreateNewCatalog.h"

#include "TempDir.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
TEST(CreateNewCatalog, NameWithoutExtensionGetsMvk)
{
    struct SCase
    {
        const char* typed;
        const char* completed;
    };
    const SCase cases[] = {{"cds", "cds.mvk"},
                           {"cds.dat", "cds.dat"},
                           {"/home/my.data/cds", "/home/my.data/cds.mvk"},
                           {"C:\\my.data\\cds", "C:\\my.data\\cds.mvk"},
                           {"cds.mvk", "cds.mvk"}};
    for (const SCase& c : cases)
        EXPECT_EQ(CCreateNewCatalog::CompleteName(c.typed), c.completed) << c.typed;
}

class CreateNewCatalogDialog : public testing::Test
{
protected:
    CreateNewCatalogDialog() { m_dialog.m_strFolder = m_dir.Path(); }
    ~CreateNewCatalogDialog() override { m_dialog.Destroy(); }

    CShellTestApp m_app;
    CTempDir m_dir;
    CCreateNewCatalog m_dialog{nullptr};
};

TEST_F(CreateNewCatalogDialog, OkFollowsTheEdit)
{
    EXPECT_FALSE(m_dialog.GetOkButton()->IsEnabled());
    m_dialog.GetNameEdit()->SetValue("cds");
    EXPECT_TRUE(m_dialog.GetOkButton()->IsEnabled());
    m_dialog.GetNameEdit()->SetValue("");
    EXPECT_FALSE(m_dialog.GetOkButton()->IsEnabled());
}

TEST_F(CreateNewCatalogDialog, NewNameIsCompletedInTheCurrentFolder)
{
    m_dialog.GetNameEdit()->SetValue("cds");
    EXPECT_TRUE(m_dialog.AcceptName());
    EXPECT_EQ(m_dialog.m_strFileName, m_dir.File("cds.mvk"));
}

TEST_F(CreateNewCatalogDialog, ExistingFileIsOverwrittenOnlyAfterYes)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("cds.mvk"), "old"));
    m_dialog.GetNameEdit()->SetValue("cds");
    wxString question;
    bool accepted = true;
    wxTEST_DIALOG(accepted = m_dialog.AcceptName(), CExpectBox(wxID_NO, &question));
    EXPECT_FALSE(accepted) << "No keeps the dialog open";
    EXPECT_TRUE(question.Contains("cds.mvk")) << question;
    EXPECT_EQ(m_dialog.GetNameEdit()->GetValue(), "cds.mvk") << "the completed name shows";
    wxTEST_DIALOG(accepted = m_dialog.AcceptName(), CExpectBox(wxID_YES));
    EXPECT_TRUE(accepted);
}

TEST_F(CreateNewCatalogDialog, OpenCatalogIsRefused)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("open.mvk"), "in use"));
    m_dialog.m_isCatalogOpen = [this](const wxString& path) { return path == m_dir.File("open.mvk"); };
    m_dialog.GetNameEdit()->SetValue("open");
    bool accepted = true;
    wxTEST_DIALOG(accepted = m_dialog.AcceptName(), CExpectBox(wxID_OK));
    EXPECT_FALSE(accepted);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
