// The player's own windows against the transport of a disc image: fast
// jump, indexes, A-B span, program editor and program builder.

#include "CD.h"
#include "Config.h"
#include "DiscImageFixture.h"
#include "ExpectMessageBox.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "player/ABDlg.h"
#include "player/EditDlg.h"
#include "player/FastJumpDlg.h"
#include "player/IndexDlg.h"
#include "player/IndexNewDlg.h"
#include "player/ProgramDlg.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"
#include "shell/tests/ProgramFrameTest.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/slider.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <atomic>
#include <functional>

namespace MEL_FILE_LOCAL {

// Runs a test's own steps on a modal dialog and answers with a button.
template <typename T> class CDialogSteps : public wxExpectModalBase<T>
{
public:
    // The steps run on the dialog in place of the user, and the int they return becomes the
    // dialog's modal result, such as wxID_OK or wxID_CANCEL.
    CDialogSteps(std::function<int(T*)> steps) : m_steps(std::move(steps)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_steps(dialog); }

private:
    // Called through the const OnInvoked, which works because std::function's call operator is
    // const.
    std::function<int(T*)> m_steps;
};

namespace
{
// Each of the fixture's three Audio(4) tracks is expected to last this long. The fast-jump
// position slider therefore ends at 4 (whole seconds), and the length label reads "00:04".
constexpr long kTrackMS = 4000;

// Each test starts with the main frame over a disc of three equal tracks and with the catalog's
// view already opened.
class PlayerDialogs : public CProgramFrameTest
{
protected:
    // ShowFrame must come first, because it creates the document manager that OpenWithDisc opens
    // the catalog with.
    PlayerDialogs()
    {
        ShowFrame({SDiscTrack::Audio(4), SDiscTrack::Audio(4), SDiscTrack::Audio(4)});
        m_view = OpenWithDisc();
    }

    // The track index is zero-based: the fast-jump test expects track slider value 3 to land in
    // TrackStart(2).
    long TrackStart(int track) { return static_cast<long>(m_view->GetVirtualCD().GetTrackStartPositionMS(track)); }

    CMelvoraView* m_view = nullptr;
};
} // namespace

TEST_F(PlayerDialogs, FastJumpPlaysFromTheChosenPlaceAndOpensOnce)
{
    ASSERT_NE(m_view, nullptr);
    // The command is sent twice. The second time it must bring back the same dialog, not open
    // another one.
    Command(ID_FAST_JUMP);
    CFastJumpDlg* dialog = m_view->GetFastJumpDlg();
    ASSERT_NE(dialog, nullptr);
    Command(ID_FAST_JUMP);
    EXPECT_EQ(m_view->GetFastJumpDlg(), dialog);

    auto* track = static_cast<wxSlider*>(dialog->FindWindow(CFastJumpDlg::kTrackSlider));
    auto* position = static_cast<wxSlider*>(dialog->FindWindow(CFastJumpDlg::kPositionSlider));
    // The track slider counts tracks from 1 up to the disc's three tracks.
    EXPECT_EQ(track->GetMax(), 3);
    track->SetValue(3);
    // With the second argument false the slider counts as held, so IsMoving is true. The call with
    // true ends the move and starts playback at the chosen place.
    dialog->OnSliderMoved(true, false);
    EXPECT_TRUE(dialog->IsMoving());
    EXPECT_EQ(position->GetMax(), kTrackMS / 1000);
    EXPECT_EQ(dialog->FindWindow(CFastJumpDlg::kTrackLength)->GetLabel(), "00:04");
    position->SetValue(2);
    dialog->OnSliderMoved(false, true);
    EXPECT_FALSE(dialog->IsMoving());
    CVirtualCD& cd = m_view->GetVirtualCD();
    // Slider track 3 at second 2 means 2000 ms into zero-based track 2. The 100 ms allowance
    // covers reading the position back, and the upper bound keeps the position within that track.
    EXPECT_GE(cd.GetPlayPositionMS(), TrackStart(2) + 2000 - 100);
    EXPECT_LT(cd.GetPlayPositionMS(), TrackStart(2) + kTrackMS);
    cd.Stop();

    // Following: the sliders take the playback's place unless a slider is held.
    static_cast<wxCheckBox*>(dialog->FindWindow(CFastJumpDlg::kFollow))->SetValue(true);
    // Following puts zero-based track 0 on track slider value 1, which shows the same 0-to-1 shift
    // as the jump above.
    dialog->Follow(0, 1);
    EXPECT_EQ(track->GetValue(), 1);
    EXPECT_EQ(position->GetValue(), 1);
    // This holds the position slider without releasing it, so the following Follow(1, 3) must
    // leave the track slider at 1.
    dialog->OnSliderMoved(false, false);
    dialog->Follow(1, 3);
    EXPECT_EQ(track->GetValue(), 1);

    // The dialog goes away on close, but the view's pointer is only cleared once idle processing
    // has run. The ticked follow box has been saved by then.
    dialog->Close();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_view->GetFastJumpDlg(), nullptr);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt(CFastJumpDlg::kFollowSetting, 0), 1);
}

TEST_F(PlayerDialogs, ABStepsAreHeldInsideTheDiscAndCancelRestores)
{
    ASSERT_NE(m_view, nullptr);
    CPlayer& player = *m_view->GetPlayer();
    const long total = static_cast<long>(m_view->GetVirtualCD().GetTotalTimeMS());
    player.m_nPosA = 500;
    player.m_nPosB = total - 200;
    // The answer is captured by value because the returned steps outlive this lambda's call.
    // player and total are taken by reference, and both live through the test.
    auto steps = [&](int answer) {
        return CDialogSteps<CEditABDlg>([&, answer](CEditABDlg* dialog) {
            // A at 500 stepped back by 1000 would reach -500. It is held at 0, the start of the
            // disc.
            dialog->Step(true, -1000);
            EXPECT_EQ(player.m_nPosA, 0);
            // B at total - 200 stepped on by 1000 is held at total, the end of the disc.
            dialog->Step(false, 1000);
            EXPECT_EQ(player.m_nPosB, total);
            EXPECT_EQ(player.m_nPosA, 0);
            dialog->Step(true, 10);
            // The field shows A in minutes, seconds and milliseconds, so 0 + 10 ms reads
            // "00:00.010".
            EXPECT_EQ(static_cast<wxTextCtrl*>(dialog->FindWindow(CEditABDlg::kFieldA))->GetValue(), "00:00.010");
            return answer;
        });
    };
    // Cancel must restore 500 and total - 200, even though the steps changed the player's values
    // while the dialog was open.
    wxTEST_DIALOG(player.EditABSpan(), steps(wxID_CANCEL));
    EXPECT_EQ(player.m_nPosA, 500);
    EXPECT_EQ(player.m_nPosB, total - 200);
    wxTEST_DIALOG(player.EditABSpan(), steps(wxID_OK));
    EXPECT_EQ(player.m_nPosA, 10);
    EXPECT_EQ(player.m_nPosB, total);
}

TEST_F(PlayerDialogs, IndexesRecallAndGoBackIntoTheRecord)
{
    ASSERT_NE(m_view, nullptr);
    Command(ID_INDEX);
    CIndexDlg* dialog = m_view->GetIndexDlg();
    ASSERT_NE(dialog, nullptr);
    long position = 0;
    // "0:05" parses to 5000 ms.
    ASSERT_TRUE(CIndexNewDlg::ParsePosition("0:05", position));
    dialog->AddIndex("Mitte", position);
    dialog->AddIndex("Weg", 1000);
    CGridListCtrl* grid = dialog->GetGrid();
    ASSERT_EQ(grid->GetItemCount(), 2);
    EXPECT_EQ(grid->GetItemText(0, 1), "00:05.000");
    grid->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The program flag is set so that the test can see Recall turn program play off.
    m_view->GetPlayer()->m_bProgram = true;
    dialog->Recall();
    CVirtualCD& cd = m_view->GetVirtualCD();
    // Index positions count from the disc's start position, so the recalled index plays from start
    // + 5000 ms.
    EXPECT_GE(cd.GetPlayPositionMS(), static_cast<long>(cd.GetStartPositionMS()) + 5000 - 100);
    EXPECT_TRUE(m_view->GetPlayer()->m_bPlaying);
    EXPECT_FALSE(m_view->GetPlayer()->m_bProgram);
    cd.Stop();
    grid->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dialog->Delete();
    ASSERT_EQ(dialog->GetWorkingList().size(), 1u);

    CCD& record = m_view->GetCurrentCD();
    // A record not yet in the catalog (id 0) gets a message box containing string 382 first. In
    // both branches the remaining index must end up in the record.
    if (record.m_IDCD == 0)
    {
        wxString message;
        wxTEST_DIALOG(dialog->StoreIndexes(), CExpectMessageBox(&message));
        EXPECT_TRUE(message.Contains(get_string(382)));
    }
    else
        dialog->StoreIndexes();
    ASSERT_EQ(record.GetIndexes()->GetCount(), 1);
    EXPECT_EQ(record.GetIndex(0)->m_strName, "Mitte");
    EXPECT_EQ(record.GetIndex(0)->m_dwPosition, 5000);
    // As with fast jump, the view forgets the dialog only after idle processing.
    dialog->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(m_view->GetIndexDlg(), nullptr);
}

// Accepted forms include "1:05" and bare seconds "65", both giving 65000. Milliseconds after a dot
// are added, surrounding spaces are allowed, and minutes may pass 59 ("120:00" gives 7200000). A
// refused text leaves the output at its old value of 77.
TEST(IndexNewDlgTest, PositionTextsThatAreNoTimeAreRefused)
{
    const std::pair<const char*, long> good[] = {
        {"1:05", 65000}, {"65", 65000}, {"1:05.250", 65250}, {" 0:00 ", 0}, {"120:00", 7200000}};
    for (auto [text, expected] : good)
    {
        long position = -5;
        EXPECT_TRUE(CIndexNewDlg::ParsePosition(text, position)) << text;
        EXPECT_EQ(position, expected) << text;
    }
    for (const char* text : {"", "abc", "1:2:3", "-5", "1:05x", "99999999999999999999:00"})
    {
        long position = 77;
        EXPECT_FALSE(CIndexNewDlg::ParsePosition(text, position)) << text;
        EXPECT_EQ(position, 77) << text;
    }
}

TEST_F(PlayerDialogs, TheProgramEditorsResultIsPlayedInItsOrder)
{
    ASSERT_NE(m_view, nullptr);
    CPlayer& player = *m_view->GetPlayer();
    auto edit = CDialogSteps<CProgramDlg>([](CProgramDlg* dialog) {
        // The click goes through the button's own handler, as a real click would.
        auto press = [dialog](int id) {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(dialog->FindWindow(id));
            dialog->FindWindow(id)->ProcessWindowEvent(click);
        };
        press(CProgramDlg::kAddAll);
        // Adding all tracks twice gives 6 rows, so a track may stand in the program more than
        // once.
        press(CProgramDlg::kAddAll);
        auto* grid = static_cast<CGridListCtrl*>(dialog->FindWindow(CProgramDlg::kProgramGrid));
        EXPECT_EQ(grid->GetItemCount(), 6);
        // The rows are tracks 1, 2, 3, 1, 2, 3. Removing rows 0, 3 and 4 leaves tracks 2, 3, 3.
        for (long row : {0, 3, 4})
            grid->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        press(CProgramDlg::kRemove);
        grid->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // Moving the second of the two equal track-3 rows up leaves the order 2, 3, 3.
        press(CProgramDlg::kUp);
        // Three 4-second tracks give 00:12.
        EXPECT_EQ(dialog->FindWindow(CProgramDlg::kProgramLength)->GetLabel(), "00:12");
        dialog->TakeProgram();
        return wxID_OK;
    });
    wxTEST_DIALOG(Command(ID_PROGRAM), edit);
    EXPECT_TRUE(player.m_bProgram);
    EXPECT_EQ(player.m_PlayList, (std::vector<int>{2, 3, 3}));
}

TEST_F(PlayerDialogs, TheBuilderFillsTheMaximumAndBecomesThePlayList)
{
    ASSERT_NE(m_view, nullptr);
    CPlayer& player = *m_view->GetPlayer();
    auto build = CDialogSteps<CEditDlg>([](CEditDlg* dialog) {
        // A maximum of 9 s fits at most two 4-second tracks (8 s).
        static_cast<wxTextCtrl*>(dialog->FindWindow(CEditDlg::kMaximum))->SetValue("0:09");
        // Track 3 is required, so the built program must end with it.
        dialog->m_Include = {3};
        EXPECT_TRUE(dialog->Calculate());
        EXPECT_EQ(dialog->m_Built.tracks.size(), 2u);
        EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
        dialog->TakeProgram();
        return wxID_OK;
    });
    wxTEST_DIALOG(Command(ID_PROGRAM_EDIT), build);
    EXPECT_TRUE(player.m_bProgram);
    ASSERT_EQ(player.m_PlayList.size(), 2u);
    EXPECT_EQ(player.m_PlayList.back(), 3);
}

}  // namespace MEL_FILE_LOCAL
