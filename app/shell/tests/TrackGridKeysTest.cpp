#include "KeyPresses.h"
#include "shell/MainCDDlg.h"
#include "shell/MainGridListCtrl.h"
#include "shell/tests/ProgramFrameTest.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The main frame with a catalog open and a disc of two tracks; the track
// grid shows number, title and length. Keys go through the frame's
// shortcuts as they do from the keyboard.
class TrackGridKeys : public CProgramFrameTest
{
protected:
    TrackGridKeys()
    {
        m_config.m_ShowFieldsCD = CFieldList(CUIntArray{103, 101, 102});
        ShowFrame({SDiscTrack::Audio(2), SDiscTrack::Audio(2)});
        m_view = OpenWithDisc();
    }

    CGridListCtrl* Grid() const { return m_view->GetCDPanel()->GetGrid(); }

    // The running in-place editor, as the focus shows it.
    static wxTextCtrl* FocusedEditor() { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()); }

    CMelvoraView* m_view = nullptr;
};

constexpr int kTitleColumn = 1;

// The frame's Ctrl+A selects all tracks; in the editor it selects the
// editor's text, and what is typed next replaces it.
TEST_F(TrackGridKeys, EditorKeepsItsEditingKeysFromTheFramesShortcuts)
{
    ASSERT_NE(m_view, nullptr);
    CGridListCtrl* grid = Grid();
    ASSERT_TRUE(grid->IsColumnEditable(kTitleColumn));
    ASSERT_TRUE(grid->EditCell(0, kTitleColumn));
    wxTextCtrl* editor = FocusedEditor();
    ASSERT_NE(editor, nullptr);

    TypeText(editor, "Alt");
    ASSERT_EQ(editor->GetValue(), "Alt");
    PressKey(editor, 'A', wxMOD_CONTROL);
    ASSERT_EQ(FocusedEditor(), editor) << "Ctrl+A ended the edit";
    long from = -1, to = -1;
    editor->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    EXPECT_EQ(grid->GetSelectedItemCount(), 0) << "the frame's Ctrl+A selected the tracks";

    TypeText(editor, "Neu");
    EXPECT_EQ(editor->GetValue(), "Neu");
    PressKey(editor, WXK_HOME);
    PressKey(editor, WXK_DELETE);
    EXPECT_EQ(editor->GetValue(), "eu");
    PressKey(editor, WXK_RETURN);
    EXPECT_EQ(grid->GetItemText(0, kTitleColumn), "eu");
    EXPECT_EQ(FocusedEditor(), nullptr);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
