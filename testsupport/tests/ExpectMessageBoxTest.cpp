/*
 * Checks CExpectMessageBox under wxTEST_DIALOG: an Optional expectation records what a shown box
 * held and answers it, or else leaves the record empty; a required one fails when no box appears.
 */
#include "ExpectMessageBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/msgdlg.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The pattern the tests use to forbid a box, here with a box that appears.
void ForbidABoxThatAppears()
{
    wxString message;
    // With Optional the hook accepts the box, so the failure comes from the non-empty message
    // check below.
    wxTEST_DIALOG(wxMessageBox("forbidden box", "Title"), CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty()) << "box shown: " << message;
}

void ExpectABoxThatNeverAppears()
{
    wxString message;
    wxTEST_DIALOG({}, CExpectMessageBox(&message));
}
} // namespace

TEST(ExpectMessageBox, OptionalStillRecordsWhatTheBoxShowed)
{
    wxString message, title;
    long style = 0;
    int answer = 0;
    // The wxID_NO given as the answer comes back from wxMessageBox as wxNO, as checked below.
    wxTEST_DIALOG(answer = wxMessageBox("Delete it?", "Question", wxYES_NO | wxICON_QUESTION),
                  CExpectMessageBox(&message, wxID_NO, &title, &style).Optional());
    EXPECT_EQ(message, "Delete it?");
    EXPECT_EQ(title, "Question");
    EXPECT_TRUE(style & wxYES_NO);
    EXPECT_EQ(answer, wxNO);
}

TEST(ExpectMessageBox, OptionalBoxThatStaysAwayLeavesTheRecordEmpty)
{
    wxString message;
    wxTEST_DIALOG({}, CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty());
}

TEST(ExpectMessageBox, ForbiddenBoxThatAppearsFailsTheTest)
{
    // EXPECT_NONFATAL_FAILURE passes only when the helper raises exactly one non-fatal failure
    // whose message contains this text.
    EXPECT_NONFATAL_FAILURE(ForbidABoxThatAppears(), "forbidden box");
}

TEST(ExpectMessageBox, ExpectedBoxThatNeverAppearsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(ExpectABoxThatNeverAppears(), "was not shown");
}

}  // namespace MEL_FILE_LOCAL
