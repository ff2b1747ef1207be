#include "exchange/CreateNewCatalog.h"

#include "KeyPresses.h"
#include "TempDir.h"
#include "ui/DefaultButton.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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

// Return as the X server delivers it from the keyboard, to the dialog that
// holds the focus: GTK presses the default button for such a key, not for
// the events PressKey hands to it.
void PressReturnOnDisplay(wxDialog& dialog)
{
    wxUIActionSimulator keyboard;
    // Without a window manager the keyboard follows the pointer.
    keyboard.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
    keyboard.Char(WXK_RETURN);
    // The key's round trip through the X server; a loaded machine may take
    // seconds for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dialog.IsModal() && std::chrono::steady_clock::now() < deadline)
    {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
}

// The user's way: the name typed into the field and Return, which presses
// OK; over an existing file the question comes in the session's language.
TEST(CreateNewCatalogKeys, ReturnInTheNameFieldPressesOkAndAsksInTheSessionsLanguage)
{
    MakeOkTheDefaultButton();
    struct SCase
    {
        bool german;
        const char* question;
    };
    for (const SCase& c : {SCase{false, "already exists"}, SCase{true, "existiert bereits"}})
    {
        SCOPED_TRACE(c.question);
        CShellTestApp app(c.german);
        CTempDir dir;
        ASSERT_TRUE(WriteTestFile(dir.File("cds.mvk"), "old"));
        CCreateNewCatalog dialog(nullptr);
        dialog.m_strFolder = dir.Path();
        wxString question;
        dialog.CallAfter(
            [&]
            {
                dialog.GetNameEdit()->SetFocus();
                TypeText(&dialog, "cds");
                wxTEST_DIALOG(PressReturnOnDisplay(dialog), CExpectBox(wxID_YES, &question));
                // Ends the dialog when Return did not.
                if (dialog.IsModal())
                    dialog.EndModal(wxID_ABORT);
            });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_TRUE(question.Contains(c.question)) << question;
        EXPECT_EQ(dialog.m_strFileName, dir.File("cds.mvk"));
        dialog.Destroy();
    }
}
} // namespace

}  // namespace MEL_FILE_LOCAL
