/*
 * Checks the program editor over a record built in memory: loading and writing back the stored
 * text, inverting, moving selected rows with their selection, shuffling with injected draws, the
 * button states, and the mark on the default program in the list entries. A specialised modal
 * expectation then drives the save dialog. It types a name, ticks the default box and returns OK
 * only when the dialog takes its fields. This lets the test answer the dialog's question and read
 * which stored program it found.
 */
#include "player/ProgramEditor.h"

#include "CD.h"
#include "ExpectMessageBox.h"
#include "player/ProgramSaveDlg.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Builds a record with the given count of tracks, titled "Lied 1" onwards, where track n lasts n
// minutes. Both the count field and the track vector are set so that they agree.
CCD MakeCD(int tracks)
{
    CCD cd;
    cd.m_cAnzahlLieder = tracks;
    cd.GetTracks().resize(static_cast<size_t>(tracks));
    for (int i = 0; i < tracks; ++i)
    {
        cd.GetTracks()[static_cast<size_t>(i)].m_szTitel = wxString::Format("Lied %d", i + 1);
        cd.GetTracks()[static_cast<size_t>(i)].m_dwLaenge = (i + 1) * 60000L;
    }
    return cd;
}
} // namespace

TEST(ProgramEditorTest, StoredTextLoadsAndWritesBackInOrder)
{
    CCD cd = MakeCD(12);
    CProgramEditor editor(cd);
    editor.Load("12, 3");
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{12, 3}));
    EXPECT_EQ(editor.GetTitle(12), "Lied 12");
    EXPECT_EQ(editor.GetProgramText(), "12, 3");
    // Tracks 12 and 3 last 12 and 3 minutes, 15 in all.
    EXPECT_EQ(editor.GetLengthMS(), 15 * 60000L);
    // Numbers the record has no track for are dropped, not read past its list.
    editor.Load("2, 13, 0, x, 1");
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{2, 1}));
    EXPECT_EQ(editor.GetTitle(13), "");
}

TEST(ProgramEditorTest, InvertTakesTheTracksNotNamed)
{
    CCD cd = MakeCD(3);
    CProgramEditor editor(cd);
    // Track 1, named twice, still counts once, which leaves 2 and 3 in ascending order.
    editor.m_Rows = {1, 1};
    editor.Invert();
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{2, 3}));
}

TEST(ProgramEditorTest, MovesCarryTheSelectionAndStopAtTheEdges)
{
    CCD cd = MakeCD(5);
    CProgramEditor editor(cd);
    editor.m_Rows = {1, 2, 3, 4};
    // Rows 1 and 3 (counting from 0) are selected. Each swaps with the row above it, and its
    // selection flag goes along.
    std::vector<bool> selected{false, true, false, true};
    editor.MoveUp(selected);
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false}));
    // The first row is selected: up is off, even with other rows selected.
    SProgramButtons buttons = editor.GetButtons(selected, false, 0);
    EXPECT_FALSE(buttons.up);
    EXPECT_TRUE(buttons.down);
    // Rows 0 and 2 are selected now, so moving down undoes the move up.
    editor.MoveDown(selected);
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{1, 2, 3, 4}));
    // A selected last row turns down off, while the third row of four can still move down.
    EXPECT_FALSE(editor.GetButtons({false, false, false, true}, false, 0).down);
    EXPECT_TRUE(editor.GetButtons({false, false, true, false}, false, 0).down);
}

TEST(ProgramEditorTest, ButtonsFollowRowsSelectionAndStoredPrograms)
{
    CCD cd = MakeCD(3);
    CProgramEditor editor(cd);
    // With no rows and nothing selected, each listed button is off.
    SProgramButtons empty = editor.GetButtons({}, false, 0);
    EXPECT_FALSE(empty.up || empty.remove || empty.removeAll || empty.save || empty.shuffle || empty.load ||
                 empty.erase || empty.add);
    editor.AddAll();
    // After AddAll the three tracks are rows. With true and 2 as the last arguments, load and
    // erase are on as well, but remove stays off while no row is selected.
    SProgramButtons some = editor.GetButtons({false, false, false}, true, 2);
    EXPECT_TRUE(some.removeAll && some.save && some.shuffle && some.load && some.erase && some.add);
    EXPECT_FALSE(some.remove);
}

TEST(ProgramEditorTest, ShuffleSwapsRowsWithTheGivenDraws)
{
    CCD cd = MakeCD(3);
    int calls = 0;
    // Each draw must start at 0; returning the upper end lets the test count the calls.
    CProgramEditor editor(cd, [&](int low, int high) {
        EXPECT_EQ(low, 0);
        ++calls;
        return high;
    });
    editor.m_Rows = {7};
    editor.Shuffle();
    EXPECT_EQ(editor.m_Rows, (std::vector<int>{7}));
    // With no rows, Shuffle asks for no draw at all.
    editor.m_Rows.clear();
    calls = 0;
    editor.Shuffle();
    EXPECT_EQ(calls, 0);
    // calls is still 0 here, so the draws alternate 0, 1, 0, … starting from 0.
    CProgramEditor pairs(cd, [&](int, int) { return calls++ % 2; });
    pairs.m_Rows = {1, 2};
    pairs.Shuffle(); // 101 swaps of rows 0 and 1: an odd count ends swapped
    EXPECT_EQ(pairs.m_Rows, (std::vector<int>{2, 1}));
}

TEST(ProgramEditorTest, DefaultProgramIsMarkedInTheLists)
{
    CProgramList programs;
    programs.Store("Party", "1");
    programs.Store("Kurz", "2");
    // Index 1 is the second stored program, so only its entry starts with the » mark; the entries
    // keep the order of storing.
    programs.SetDefault(1);
    const wxArrayString entries = CProgramEditor::ProgramListEntries(programs);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].StartsWith(wxString::FromUTF8("»")));
    EXPECT_TRUE(entries[0].EndsWith("Party"));
    EXPECT_TRUE(entries[1].StartsWith(wxString::FromUTF8("»")));
}

}  // namespace MEL_FILE_LOCAL

// Saving under a name of other case asks, and Yes lets the caller store over it.
template <> class wxExpectModal<CProgramSaveDlg> : public wxExpectModalBase<CProgramSaveDlg>
{
public:
    // The name to type into the dialog's name field.
    explicit wxExpectModal(wxString name) : m_name(std::move(name)) {}

protected:
    // Runs while the dialog is modal: it types the name, ticks the default box and ends the dialog
    // with OK only if TakeFields accepts the fields.
    int OnInvoked(CProgramSaveDlg* dialog) const override
    {
        static_cast<wxTextCtrl*>(dialog->FindWindow(CProgramSaveDlg::kName))->SetValue(m_name);
        static_cast<wxCheckBox*>(dialog->FindWindow(CProgramSaveDlg::kDefault))->SetValue(true);
        return dialog->TakeFields() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_name;
};

namespace MEL_FILE_LOCAL {

TEST(ProgramSaveDlgTest, ANameOfOtherCaseAsksAndFindsTheStoredProgram)
{
    CShellTestApp app; // the string table
    CCD cd = MakeCD(3);
    // The stored name Mix differs from the typed mix only in case.
    cd.GetPrograms()->Store("Party", "1");
    cd.GetPrograms()->Store("Mix", "2");
    CProgramSaveDlg dialog(&cd, nullptr);
    wxString question;
    // The expectations follow the order the windows open: the save dialog first, then the
    // question, which is answered Yes and whose text lands in question.
    wxTEST_DIALOG(EXPECT_EQ(dialog.ShowModal(), wxID_OK), wxExpectModal<CProgramSaveDlg>("mix"),
                  CExpectMessageBox(&question, wxID_YES));
    EXPECT_TRUE(question.Contains("mix"));
    // Mix was stored second, so the found index is 1, and the ticked box sets m_bDefault.
    EXPECT_EQ(dialog.m_nFound, 1);
    EXPECT_TRUE(dialog.m_bDefault);
}

}  // namespace MEL_FILE_LOCAL
