/*
 * Tests for controls of the options dialogs: CSingleEdit, which keeps each code letter once in
 * upper case, CStaticColor's text and background colours, and the picture preview panel and
 * dialog, whose preview flag is kept under a global registry key. Controls are made on a frame
 * that is destroyed when the test ends, and key input is sent as wxEVT_CHAR events.
 */
#include "Config.h"
#include "shell/options/FileOpenBmpDialog.h"
#include "ui/SingleEdit.h"
#include "ui/StaticColor.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace MEL_FILE_LOCAL {

namespace
{
// A frame for the controls, destroyed with the test.
struct SFrame
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "test");
    // Destroy rather than delete, as wxWidgets wants for top-level windows, and it takes the child
    // controls with the frame.
    ~SFrame() { frame->Destroy(); }
};

// Sends a typed character (or a key without one) to the edit; true when the
// edit passed it on.
bool Type(CSingleEdit& edit, int keyCode, wxChar unicode)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    event.m_uniChar = unicode;
    event.SetEventObject(&edit);
    edit.ProcessWindowEvent(event);
    // The edit calls Skip for a key it does not consume, so a skipped event means the key went on
    // to the control or the window.
    return event.GetSkipped();
}
} // namespace

TEST(SingleEditTest, LettersOnlyEachOnce)
{
    struct
    {
        const char* text;
        wxChar c;
        bool accepted;
    } const cases[] = {{"AB", 'A', false}, {"AB", 'b', false}, {"AB", 'C', true}, {"AB", 'c', true},
                       {"", '1', false},   {"", ' ', false},   {"", '-', false},  {"", 0xE4, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CSingleEdit::AcceptsChar(c.text, c.c), c.accepted) << c.text << " + " << char(c.c);
    // Letters are upper-cased and kept in the order they first appear, and everything else is
    // dropped: a, b, a again, 1, -, C, space, z, B again give "ABCZ".
    EXPECT_EQ(CSingleEdit::CodeLetters("ab1a-C zB"), "ABCZ");
}

TEST(SingleEditTest, TypedPastedAndPassedKeys)
{
    SFrame frame;
    CSingleEdit edit(frame.frame, wxID_ANY, "AB");
    edit.SetInsertionPointEnd();
    EXPECT_FALSE(Type(edit, 'A', 'A'));
    EXPECT_FALSE(Type(edit, '5', '5'));
    EXPECT_FALSE(Type(edit, 'c', 'c'));
    // Of the three keys only 'c' was typed, and it appears as "C".
    EXPECT_EQ(edit.GetValue(), "ABC");
    // Keys that type nothing belong to the control or the window.
    EXPECT_TRUE(Type(edit, WXK_F5, WXK_NONE));
    EXPECT_TRUE(Type(edit, WXK_BACK, WXK_BACK));
    // Text put in at once keeps only its new letters.
    edit.WriteText("xa9by");
    EXPECT_EQ(edit.GetValue(), "ABCXY");
}

TEST(StaticColorTest, TextColourAndFixedBackground)
{
    SFrame frame;
    CStaticColor label(frame.frame, wxID_ANY, "120");
    // SetTextColor returns the colour it replaces, black at first and then the red set by the call
    // before.
    EXPECT_EQ(label.SetTextColor(*wxRED), *wxBLACK);
    EXPECT_EQ(label.SetTextColor(*wxRED), *wxRED);
    EXPECT_EQ(label.GetBackColor(), wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    EXPECT_EQ(label.GetBackgroundColour(), label.GetBackColor());
}

TEST(PicturePreviewTest, PreviewFollowsItsBoxAndTheSelection)
{
    const wxString folder = wxFileName::CreateTempFileName("melpreview");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString picture = folder + "/wide.bmp";
    ASSERT_TRUE(wxImage(40, 20).SaveFile(picture, wxBITMAP_TYPE_BMP));

    SFrame frame;
    // With the stored flag at 0 the panel starts with the preview off and shows no picture even
    // for a valid file.
    CConfig::WriteGlobalRegistryKeyInt(CFileOpenBmpDialog::kPreviewValue, 0);
    CPicturePreviewPanel panel(frame.frame, false);
    panel.ShowFile(picture);
    EXPECT_FALSE(panel.HasPicture());

    auto* box = wxStaticCast(panel.FindWindow(CPicturePreviewPanel::kPreviewCheck), wxCheckBox);
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetInt(1);
    click.SetEventObject(box);
    // Ticking the box turns the preview on, shows the picture at once, and stores 1 under the
    // global key.
    box->ProcessWindowEvent(click);
    EXPECT_TRUE(panel.HasPicture());
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt(CFileOpenBmpDialog::kPreviewValue, 0), 1);

    panel.ShowFile(folder);
    EXPECT_FALSE(panel.HasPicture());
    // A folder is no picture, so the panel clears; a 160 by 120 box gives a picture area from (2,
    // 2) of 155 by 115.
    EXPECT_EQ(CPicturePreviewPanel::PictureRect(wxSize(160, 120)), wxRect(2, 2, 155, 115));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(PicturePreviewTest, TheDialogReadsItsFlagAndTakesTheTablesFilter)
{
    CConfig::WriteGlobalRegistryKeyInt(CFileOpenBmpDialog::kPreviewValue, 0);
    CFileOpenBmpDialog off(true, "bmp", "/tmp/pattern", 0, "Bitmaps (*.bmp)|*.bmp|All (*.*)|*.*||", nullptr);
    EXPECT_FALSE(off.m_bPreview);
    // The dialog drops the trailing "||" of the table-style filter.
    EXPECT_EQ(off.GetWildcard(), "Bitmaps (*.bmp)|*.bmp|All (*.*)|*.*");
    CConfig::WriteGlobalRegistryKeyInt(CFileOpenBmpDialog::kPreviewValue, 1);
    CFileOpenBmpDialog on(true, "bmp", wxString(), 0, "All (*.*)|*.*||", nullptr);
    // m_bPreview is read from the stored flag when the dialog is constructed.
    EXPECT_TRUE(on.m_bPreview);
}

}  // namespace MEL_FILE_LOCAL
