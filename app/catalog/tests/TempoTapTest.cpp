/*
 * Tests CTempoTap, which turns the tick times of taps into a tempo, along with the tap dialog
 * CCalcBPMDlg and the duplicate-record dialog CDupRecordDlg. TapAt feeds a list of tick times to a
 * fresh CTempoTap. The tap dialog gets an injected clock through SetClock and receives posted
 * button events, so each tap lands on a chosen tick. CDupRecordDlg is clicked from inside its own
 * modal loop through CallAfter.
 */
#include "catalog/TempoTap.h"
#include "catalog/CalcBPMDlg.h"
#include "catalog/DupRecordDlg.h"

#include "ui/StaticColor.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <cstdint>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
CTempoTap TapAt(const std::vector<uint32_t>& times)
{
    CTempoTap tap;
    for (uint32_t t : times)
        tap.Tap(t);
    return tap;
}
} // namespace

TEST(TempoTap, AveragesAllIntervalsSinceTheFirstTap)
{
    struct SCase
    {
        std::vector<uint32_t> times;
        int tempo;
        const char* text;
    };
    // The tempo is 60000 times the number of intervals over the ms from the first to the last tap.
    // 4 intervals in 2000 ms give 120, and 2 uneven intervals in 1000 ms give 120 too. 60000 / 700
    // = 85.7 gives 86. In the wrap case the second tick passes 2^32 and becomes 244, yet 120 is
    // expected.
    const SCase cases[] = {
        {{}, 0, ""},
        {{1000}, 0, ""}, // the first tap only starts the clock
        {{1000, 1500}, 120, "120"},
        {{1000, 1500, 2000, 2500, 3000}, 120, "120"},
        {{0, 500, 1000}, 120, "120"},     // a first tap at tick 0 still counts
        {{1000, 1600, 2000}, 120, "120"}, // uneven taps: the average
        {{1000, 1700}, 86, "86"},         // 85.7 rounds up
        // The tick counter wraps between taps.
        {{0xFFFFFF00u, 0xFFFFFF00u + 500}, 120, "120"},
    };
    for (const SCase& c : cases)
    {
        const CTempoTap tap = TapAt(c.times);
        EXPECT_EQ(tap.GetTempo(), c.tempo) << c.times.size();
        EXPECT_EQ(tap.GetText(), c.text) << c.times.size();
        EXPECT_FALSE(tap.IsUnsteady());
    }
}

TEST(TempoTap, TapInTheSameTickIsIgnored)
{
    // A second tap on tick 1000 neither counts nor makes an interval.
    CTempoTap tap = TapAt({1000, 1000});
    EXPECT_EQ(tap.GetTapCount(), 1);
    EXPECT_EQ(tap.GetTempo(), 0);
    tap.Tap(1500);
    tap.Tap(1500);
    EXPECT_EQ(tap.GetTapCount(), 2);
    EXPECT_EQ(tap.GetTempo(), 120);
}

TEST(TempoTap, FarOffTapFromTheSeventhOnMarksTheValueUntilReset)
{
    // Six steady taps, then one after a pause three times as long.
    CTempoTap tap = TapAt({1000, 1500, 2000, 2500, 3000, 3500});
    EXPECT_FALSE(tap.IsUnsteady());
    // After six taps 500 ms apart, this interval of 1500 ms is three times as long.
    tap.Tap(5000);
    EXPECT_TRUE(tap.IsUnsteady());
    tap.Tap(5500);
    EXPECT_TRUE(tap.IsUnsteady()) << "stays until a reset";
    tap.Reset();
    EXPECT_FALSE(tap.IsUnsteady());
    EXPECT_EQ(tap.GetTempo(), 0);
    EXPECT_EQ(tap.GetText(), "");

    // Before the seventh tap a far-off interval is not judged.
    EXPECT_FALSE(TapAt({1000, 1500, 2000, 2500, 4000}).IsUnsteady());
    // A tap much too fast counts as well.
    EXPECT_TRUE(TapAt({1000, 1500, 2000, 2500, 3000, 3500, 3600}).IsUnsteady());
}

class TempoDialogs : public CCatalogDialogTest
{
};

TEST_F(TempoDialogs, TapButtonAndResetDriveTheDisplay)
{
    CCalcBPMDlg dialog(nullptr);
    uint32_t now = 1000;
    // The dialog reads its time from this clock, so each tap lands on the tick set by the lambda.
    dialog.SetClock([&now] { return now; });
    auto tap = [&](uint32_t at)
    {
        now = at;
        wxCommandEvent click(wxEVT_BUTTON, CCalcBPMDlg::ID_TAP);
        // Sent straight to the button's handler, as a click would be.
        dialog.FindWindow(CCalcBPMDlg::ID_TAP)->GetEventHandler()->ProcessEvent(click);
    };
    CStaticColor* display = dialog.GetValueDisplay();
    for (uint32_t t : {1000u, 1500u, 2000u, 2500u, 3000u, 3500u})
        tap(t);
    EXPECT_EQ(display->GetLabel(), "120");
    EXPECT_EQ(display->GetTextColor(), *wxBLACK);
    tap(5000);
    // Red marks an unsteady value; black marked the steady one.
    EXPECT_EQ(display->GetTextColor(), *wxRED);
    // Six intervals from 1000 to 5000 give 6 × 60000 / 4000 = 90, so the far-off tap still counts
    // in the average.
    EXPECT_EQ(dialog.GetTempo(), 90) << "six intervals in four seconds";

    wxCommandEvent reset(wxEVT_BUTTON, CCalcBPMDlg::ID_RESET);
    dialog.FindWindow(CCalcBPMDlg::ID_RESET)->GetEventHandler()->ProcessEvent(reset);
    EXPECT_EQ(display->GetTextColor(), *wxBLACK);
    EXPECT_EQ(display->GetLabel(), "");
    EXPECT_EQ(dialog.GetTempo(), 0) << "OK without taps gives 0";
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(CCalcBPMDlg::ID_TAP)) << "Enter taps";
}

TEST_F(TempoDialogs, DuplicateDialogAnswersWithTheIdOfItsButton)
{
    // Each pass opens the dialog modally and clicks one of its buttons, the cancel button
    // included.
    for (int id : {int(CDupRecordDlg::ID_YES), int(CDupRecordDlg::ID_YES_ALL), int(CDupRecordDlg::ID_NO),
                   int(CDupRecordDlg::ID_NO_ALL), int(wxID_CANCEL)})
    {
        CDupRecordDlg dialog(nullptr);
        dialog.m_strArtist = "Simon & Garfunkel";
        dialog.m_strTitle = "Bookends";
        int result = 0;
        wxString artist;
        // Clicks the button inside the running dialog.
        dialog.CallAfter(
            [&dialog, &artist, id]
            {
                artist = static_cast<wxStaticText*>(dialog.FindWindow(CDupRecordDlg::ID_ARTIST))->GetLabelText();
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(dialog.FindWindow(id));
                dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
            });
        // ShowModal returns the id of the button that was clicked.
        result = dialog.ShowModal();
        EXPECT_EQ(result, id);
        // GetLabelText drops mnemonic markers, so the & comes through only if the dialog escaped
        // it when it set the label.
        EXPECT_EQ(artist, "Simon & Garfunkel") << "shown as it stands, no mnemonic";
    }
}

}  // namespace MEL_FILE_LOCAL
