/*
 * Drives the cover dialogs without showing them. Helpers send the same button or choice event a
 * user's action would raise. The tests check what each dialog shows and what it writes back into
 * the variable or CCoverLayout it was given. The text dialogs write only on OK, and the multi-line
 * one converts between CR LF in the target and LF in the control. The free value dialog refuses
 * bad entries with a message box and does not end with OK. The template dialog fills its position
 * fields from the chosen template, or takes typed values and clamps them.
 */
#include "CoverEnterStringDlg.h"
#include "CoverFreeValueDlg.h"
#include "CoverLayout.h"
#include "CoverZweckformDlg.h"
#include "ExpectMessageBox.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Sends the button event from the button itself, so it propagates up to the dialog's handler the
// way a real click's event does. id must name a child window of the dialog.
void Click(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->ProcessWindowEvent(event);
}

// SetSelection raises no event, so the choice event is built by hand, carrying the entry as its
// int and the choice as its object.
void Choose(wxChoice* choice, int entry)
{
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(entry);
    event.SetEventObject(choice);
    choice->ProcessWindowEvent(event);
}
} // namespace

TEST(CoverEnterStringDlg, ShowsTheTextAndWritesItBackOnlyOnOK)
{
    wxString target = "Spine";
    {
        CCoverEnterStringDlg dialog(&target, nullptr);
        EXPECT_EQ(dialog.GetTitle(), "Text eingeben");
        EXPECT_EQ(dialog.GetEdit()->GetValue(), "Spine");
        // ChangeValue edits the control without sending a text event, so only the button pressed
        // decides what reaches target.
        dialog.GetEdit()->ChangeValue("typed");
        Click(dialog, wxID_CANCEL);
        EXPECT_EQ(target, "Spine");
    }
    CCoverEnterStringDlg dialog(&target, nullptr);
    dialog.GetEdit()->ChangeValue("new spine");
    Click(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(target, "new spine");
}

TEST(CoverEnterMultiStringDlg, KeepsLinesAsCarriageReturnAndLineFeed)
{
    wxString target = "one\r\ntwo";
    CCoverEnterMultiStringDlg dialog(&target, nullptr);
    EXPECT_EQ(dialog.GetEdit()->GetId(), CCoverEnterMultiStringDlg::IDC_TEXT);
    // Each stored CR LF pair appears in the control as a single LF.
    EXPECT_EQ(dialog.GetEdit()->GetValue(), "one\ntwo");
    dialog.GetEdit()->ChangeValue("first\nsecond\nthird");
    Click(dialog, wxID_OK);
    EXPECT_EQ(target, "first\r\nsecond\r\nthird");
}

TEST(CoverEnterMultiStringDlg, EnterConfirmsAndCtrlEnterStartsALine)
{
    wxString target = "a";
    CCoverEnterMultiStringDlg dialog(&target, nullptr);
    dialog.GetEdit()->SetInsertionPointEnd();

    // Ctrl+Enter starts a new line without closing the dialog, which is why target is still "a"
    // after "b" is written.
    wxKeyEvent ctrlEnter(wxEVT_KEY_DOWN);
    ctrlEnter.m_keyCode = WXK_RETURN;
    ctrlEnter.SetControlDown(true);
    ctrlEnter.SetEventObject(dialog.GetEdit());
    dialog.GetEdit()->ProcessWindowEvent(ctrlEnter);
    dialog.GetEdit()->WriteText("b");
    EXPECT_EQ(target, "a");

    // Plain Enter acts as OK and writes the two lines back joined by CR LF.
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(dialog.GetEdit());
    dialog.GetEdit()->ProcessWindowEvent(enter);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(target, "a\r\nb");
}

TEST(CoverFreeValueDlg, RefusesBadEntriesAndStaysOpen)
{
    int target = 40;
    CCoverFreeValueDlg dialog(&target, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Freie Positionierung");
    EXPECT_EQ(dialog.GetEdit()->GetValue(), "40");
    // Each bad entry names part of the German message it must raise: 1300 and -5 lie outside 0 to
    // 1200, and the empty entry is no whole number.
    struct
    {
        const char* typed;
        const char* told;
    } bad[] = {{"1300", "zwischen 0 und 1200"}, {"", "ganze Zahl ein"}, {"-5", "zwischen 0 und 1200"}};
    for (auto c : bad)
    {
        dialog.GetEdit()->ChangeValue(c.typed);
        wxString message;
        // wxTEST_DIALOG expects the click to open a message box and gives its text to
        // CExpectMessageBox instead of showing it.
        wxTEST_DIALOG(Click(dialog, wxID_OK), CExpectMessageBox(&message));
        EXPECT_NE(message.Find(c.told), wxNOT_FOUND) << c.typed << ": " << message;
        EXPECT_EQ(target, 40);
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    }
    // 1200, the upper bound itself, is accepted.
    dialog.GetEdit()->ChangeValue("1200");
    Click(dialog, wxID_OK);
    EXPECT_EQ(target, 1200);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

TEST(CoverFreeValueDlg, CancelLeavesTheTarget)
{
    int target = 7;
    CCoverFreeValueDlg dialog(&target, nullptr);
    dialog.GetEdit()->ChangeValue("99");
    Click(dialog, wxID_CANCEL);
    EXPECT_EQ(target, 7);
}

TEST(CoverZweckformDlg, TemplatesFillThePositionsAndOKStoresTheChoice)
{
    CCoverLayout layout;
    ASSERT_TRUE(layout.LoadLabelFormats("coverfmt.def"));
    // A brand index beyond the loaded list falls back to entry 0, the user-defined one.
    layout.m_nBrandIndex = 99; // from a file written with another template list
    layout.m_bUserDefined = 0;
    CCoverZweckformDlg dialog(&layout, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Formatvorlagen");
    EXPECT_EQ(dialog.GetBrandCombo()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetBrandCombo()->GetString(0), "<benutzerdefiniert>");
    EXPECT_FALSE(dialog.GetTemplateCombo()->IsEnabled());
    EXPECT_TRUE(dialog.GetEdit(0)->IsEnabled());
    EXPECT_EQ(dialog.GetEdit(0)->GetValue(), "03.60");
    EXPECT_EQ(dialog.GetEdit(1)->GetValue(), "12.80");

    // Brand entry 1 is m_LabelFormats[0], because entry 0 is the user-defined one. Choosing it
    // enables the template list and locks the fields the template fills.
    Choose(dialog.GetBrandCombo(), 1);
    EXPECT_TRUE(dialog.GetTemplateCombo()->IsEnabled());
    EXPECT_FALSE(dialog.GetEdit(4)->IsEnabled());
    EXPECT_EQ(dialog.GetTemplateCombo()->GetCount(), layout.m_LabelFormats[0].m_Templates.size());
    const CCoverLabelTemplate& first = layout.m_LabelFormats[0].m_Templates[0];
    EXPECT_EQ(dialog.GetEdit(4)->GetValue(), CCoverTemplateChoice::FormatCentimetres(first.m_nLabelX));

    // Positions are typed in centimetres, so 0.42 becomes 42 units of 0.1 mm for the printer
    // offset.
    dialog.GetEdit(6)->ChangeValue("0.42");
    Click(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(layout.m_bUserDefined, 0);
    EXPECT_EQ(layout.m_nBrandIndex, 0);
    EXPECT_EQ(layout.m_nTemplateIndex, 0);
    EXPECT_EQ(layout.m_nLabelX, first.m_nLabelX);
    EXPECT_EQ(layout.m_nPrinterOffsetX, 42);
}

TEST(CoverZweckformDlg, UserDefinedPositionsAreTypedAndClamped)
{
    CCoverLayout layout;
    layout.LoadLabelFormats("coverfmt.def");
    CCoverZweckformDlg dialog(&layout, nullptr);
    dialog.GetEdit(0)->ChangeValue("25");
    dialog.GetEdit(2)->ChangeValue("-1");
    Click(dialog, wxID_OK);
    // Typing without choosing a brand stores the positions as user-defined with brand -1. 25 is
    // clamped down to 900 and -1 up to 0.
    EXPECT_EQ(layout.m_bUserDefined, 1);
    EXPECT_EQ(layout.m_nBrandIndex, -1);
    EXPECT_EQ(layout.m_nFrontX, 900);
    EXPECT_EQ(layout.m_nBackX, 0);
}

}  // namespace MEL_FILE_LOCAL
