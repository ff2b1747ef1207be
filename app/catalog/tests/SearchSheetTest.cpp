/*
 * Tests CSearchValues, which holds a CSelection's search criteria as the texts the pages show, and
 * CSearchSheet, the dialog with a CD page and a tracks page that edits a selection. Load turns
 * numbers into texts, with times as minutes and seconds and zero as empty, and Store parses them
 * back. The sheet fills its pages from the selection and writes back only when Confirm succeeds.
 * On an invalid date or time it shows a message, switches to the field's page and selects the
 * field's text.
 */
#include "catalog/SearchSheet.h"
#include "catalog/SearchCDDlg.h"
#include "catalog/SearchCodesDlg.h"
#include "catalog/SearchTracksDlg.h"
#include "catalog/SearchValues.h"

#include "ExpectMessageBox.h"
#include "GridListCtrl.h"
#include "Selection.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Store writes into a copy of the input, so any member Store leaves alone keeps its input value.
CSelection RoundTrip(const CSelection& in)
{
    CSearchValues values;
    values.Load(in);
    CSelection out = in;
    values.Store(out);
    return out;
}
} // namespace

TEST(SearchValues, EmptyBoundsShowEmptyAndComeBackAsZero)
{
    CSelection empty;
    CSearchValues values;
    values.Load(empty);
    EXPECT_EQ(values.m_CD.strLengthFrom, "");
    EXPECT_EQ(values.m_CD.strTracksTo, "");
    EXPECT_EQ(values.m_Track.strBpmFrom, "");
    const CSelection back = RoundTrip(empty);
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(back.m_lCDLengthFrom, 0);
    EXPECT_EQ(back.m_nBpmTo, 0);
}

TEST(SearchValues, TimesShowAsMinutesAndSecondsAndComeBackInWholeSeconds)
{
    CSelection s;
    s.m_lCDLengthFrom = 90500;
    s.m_lTrackLengthTo = 3723000;
    s.m_nTracksFrom = 12;
    s.m_nBpmTo = 140;
    CSearchValues values;
    values.Load(s);
    // 90500 ms is 90 s and shows as "01:30" with the 500 ms dropped, so it stores back as 90000.
    // 3723000 ms is 3723 s and shows as "62:03", with minutes not carried into hours.
    EXPECT_EQ(values.m_CD.strLengthFrom, "01:30");
    EXPECT_EQ(values.m_Track.strLengthTo, "62:03");
    EXPECT_EQ(values.m_CD.strTracksFrom, "12");
    EXPECT_EQ(values.m_Track.strBpmTo, "140");
    const CSelection back = RoundTrip(s);
    EXPECT_EQ(back.m_lCDLengthFrom, 90000);
    EXPECT_EQ(back.m_lTrackLengthTo, 3723000);
    EXPECT_EQ(back.m_nTracksFrom, 12);

    struct SCase
    {
        const char* text;
        int32_t ms;
    };
    // Stored texts are plain seconds ("75") or minutes:seconds ("1:15"), both giving 75000 ms.
    // "2:3x" reads as 2 min 3 s with the trailing characters ignored, and "abc" gives 0.
    for (const SCase& c :
         {SCase{"75", 75000}, SCase{"1:15", 75000}, SCase{"", 0}, SCase{"2:3x", 123000}, SCase{"abc", 0}})
    {
        CSearchValues v;
        v.m_Track.strLengthFrom = c.text;
        CSelection out;
        v.Store(out);
        EXPECT_EQ(out.m_lTrackLengthFrom, c.ms) << c.text;
    }
}

TEST(SearchValues, TimeTextsAreCheckedBeforeUse)
{
    // The largest valid time, "35791:23", is 2147483 s or 2147483000 ms, which still fits an
    // int32. "99999:00" is 5999940 s and does not fit.
    for (const char* valid : {"", "75", "1:15", "0", "35791:23"})
        EXPECT_TRUE(IsValidSearchTime(valid)) << valid;
    // Negative, beyond a 32-bit time, or longer than the conversion takes.
    for (const char* invalid : {"-5", "9999999999", "99999:00", "12345678901234567890"})
        EXPECT_FALSE(IsValidSearchTime(invalid)) << invalid;
}

TEST(SearchValues, CountsBeyondSixteenBitsAreHeldAtTheEnd)
{
    CSearchValues v;
    v.m_CD.strTracksTo = "70000";
    v.m_Track.strBpmFrom = "12abc";
    CSelection out;
    v.Store(out);
    // 70000 is held at 32767, the signed 16-bit maximum, and "12abc" reads as its leading 12.
    EXPECT_EQ(out.m_nTracksTo, 32767);
    EXPECT_EQ(out.m_nBpmFrom, 12);
}

TEST(SearchValues, AllEntryIsNoCriterionAndUnshownMembersStay)
{
    CSelection s;
    s.m_nCDPageValue = 7;
    s.m_nUnused1 = 3;
    s.m_strUnused = "kept";
    // Sort keys, the page value and the unused members are not on the pages, so Store must leave
    // them alone. The all entry stores as an empty category.
    s.SetSortKey(6, kSortDescending);
    CSearchValues v;
    v.Load(s);
    v.m_CD.strCategory = SearchAllEntry();
    v.m_CD.strMedium = "Vinyl";
    v.Store(s);
    EXPECT_EQ(s.m_strCategory, "");
    EXPECT_EQ(s.m_strMedium, "Vinyl");
    EXPECT_EQ(s.m_nCDPageValue, 7);
    EXPECT_EQ(s.m_nUnused1, 3);
    EXPECT_EQ(s.m_strUnused, "kept");
    EXPECT_EQ(s.m_Fields[0], 6u);
}

namespace
{
class SearchSheet : public CCatalogDialogTest
{
protected:
    SearchSheet()
    {
        m_db.AddCategory("Rock");
        m_db.AddCategory("Jazz");
        m_db.AddMedium("Vinyl");
        // Only CD fields 1 and 3 and track field 0 have captions, so the CD grid gets two rows and
        // the tracks grid one.
        m_db.m_strCDFields = {"", "Label", "", "Studio", ""};
        m_db.m_strTrackFields = {"Composer", "", "", "", ""};
    }

    // Runs the sheet on the selection; drive does what the user does.
    int Edit(CSelection& selection, std::function<int(CSearchSheet*)> drive, int firstPage = 0)
    {
        // EditSelection runs the sheet modally on the selection and the fixture database. drive
        // runs inside it, and its return value becomes the modal result.
        CSearchSheet sheet(325, nullptr, firstPage);
        int result = 0;
        wxTEST_DIALOG(result = sheet.EditSelection(&selection, &m_db), CDriveDialog<CSearchSheet>(std::move(drive)));
        return result;
    }

    // These casts are unchecked, so the id must name a control of that type.
    static wxTextCtrl* Text(wxWindow* page, int id) { return static_cast<wxTextCtrl*>(page->FindWindow(id)); }
    static wxChoice* Choice(wxWindow* page, int id) { return static_cast<wxChoice*>(page->FindWindow(id)); }
};
} // namespace

TEST_F(SearchSheet, OkWritesWhatThePagesShowCancelLeavesTheSelection)
{
    CSelection selection;
    selection.m_strArtist = "Abba";
    selection.m_lCDLengthTo = 90500;
    selection.m_strCategory = "Jazz";
    selection.m_strCDField[0] = "hidden";
    selection.m_strCDField[1] = "EMI";

    // Loading 90500 ms shows "01:30", so OK stores 90000. The category choice starts with the all
    // entry, which is why selecting index 0 clears the category. CD type index 2 stores
    // CDTypeOnlySampler.
    auto edit = [](CSearchSheet* sheet)
    {
        CSearchCDDlg* cd = sheet->GetCDPage();
        EXPECT_EQ(Text(cd, CSearchCDDlg::ID_ARTIST)->GetValue(), "Abba");
        EXPECT_EQ(Text(cd, CSearchCDDlg::ID_LENGTH_TO)->GetValue(), "01:30");
        EXPECT_EQ(Choice(cd, CSearchCDDlg::ID_CATEGORY)->GetStringSelection(), "Jazz");
        EXPECT_EQ(Choice(cd, CSearchCDDlg::ID_CATEGORY)->GetString(0), SearchAllEntry());
        EXPECT_EQ(Choice(cd, CSearchCDDlg::ID_MEDIUM)->GetSelection(), 0) << "no medium: the all entry";
        EXPECT_EQ(Choice(cd, CSearchCDDlg::ID_CD_TYPE)->GetSelection(), 0);
        // Rows only for the fields with a caption, each bound to its field.
        CGridListCtrl* grid = cd->GetFieldGrid();
        EXPECT_EQ(grid->GetItemCount(), 2);
        EXPECT_EQ(grid->GetItemText(0, 0), "Label");
        EXPECT_EQ(grid->GetItemText(0, 1), "EMI");
        EXPECT_EQ(grid->GetItemText(1, 0), "Studio");
        grid->SetItem(1, 1, "Abbey Road");
        Text(cd, CSearchCDDlg::ID_TITLE)->ChangeValue("Gold");
        Text(cd, CSearchCDDlg::ID_TRACKS_FROM)->ChangeValue("12");
        Choice(cd, CSearchCDDlg::ID_CATEGORY)->SetSelection(0);
        Choice(cd, CSearchCDDlg::ID_CD_TYPE)->SetSelection(2);
        Text(sheet->GetTracksPage(), CSearchTracksDlg::ID_LENGTH_FROM)->ChangeValue("1:15");
        Text(sheet->GetTracksPage(), CSearchTracksDlg::ID_NAME)->ChangeValue("Waterloo");
        return sheet->Confirm() ? wxID_OK : wxID_CANCEL;
    };

    // Cancel runs the same edits on a copy, which keeps every loaded value, including the hidden
    // field 0 that OK empties.
    CSelection cancelled = selection;
    EXPECT_EQ(Edit(cancelled,
                   [&](CSearchSheet* sheet)
                   {
                       edit(sheet);
                       return int(wxID_CANCEL);
                   }),
              wxID_CANCEL);
    EXPECT_EQ(cancelled.m_strTitle, "");
    EXPECT_EQ(cancelled.m_strCategory, "Jazz");
    EXPECT_EQ(cancelled.m_lTrackLengthFrom, 0);
    EXPECT_EQ(cancelled.m_strCDField[0], "hidden");

    EXPECT_EQ(Edit(selection, edit), wxID_OK);
    EXPECT_EQ(selection.m_strArtist, "Abba");
    EXPECT_EQ(selection.m_strTitle, "Gold");
    EXPECT_EQ(selection.m_lCDLengthTo, 90000);
    EXPECT_EQ(selection.m_nTracksFrom, 12);
    EXPECT_EQ(selection.m_strCategory, "") << "the all entry";
    EXPECT_EQ(selection.m_nCDType, CDTypeOnlySampler);
    EXPECT_EQ(selection.m_lTrackLengthFrom, 75000);
    EXPECT_EQ(selection.m_strTrackName, "Waterloo");
    // Fields 2 and 4 from their rows; the fields without a caption are emptied.
    EXPECT_EQ(selection.m_strCDField, (std::array<wxString, 5>{"", "EMI", "", "Abbey Road", ""}));
}

TEST_F(SearchSheet, OpensOnTheRequestedPageWithTheCatalogsLabels)
{
    m_db.m_strDateField = "Kaufdatum";
    CSelection selection;
    EXPECT_EQ(Edit(
                  selection,
                  [](CSearchSheet* sheet)
                  {
                      // firstPage 1 opens the tracks page. The date label is m_strDateField
                      // followed by a colon.
                      EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 1);
                      EXPECT_EQ(sheet->GetTitle(), "Filter");
                      EXPECT_EQ(sheet->GetCDPage()->FindWindow(CSearchCDDlg::ID_DATE_LABEL)->GetLabel(), "Kaufdatum:");
                      EXPECT_EQ(sheet->GetTracksPage()->GetFieldGrid()->GetItemCount(), 1);
                      return int(wxID_OK);
                  },
                  1),
              wxID_OK);
}

TEST_F(SearchSheet, InvalidTimeIsReportedAndTheSheetStaysOpen)
{
    CSelection selection;
    selection.m_lTrackLengthTo = 60000;
    wxString message;
    const int result = Edit(selection,
                            [&](CSearchSheet* sheet)
                            {
                                // "-3" fails the time check. Confirm shows a message naming the
                                // text, returns false and switches to page 1, which holds the
                                // field, and the selection keeps 60000.
                                Text(sheet->GetTracksPage(), CSearchTracksDlg::ID_LENGTH_TO)->ChangeValue("-3");
                                bool confirmed = true;
                                wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message));
                                EXPECT_FALSE(confirmed);
                                EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 1) << "the page of the field";
                                return int(wxID_CANCEL);
                            });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(message.Contains("-3")) << message;
    EXPECT_EQ(selection.m_lTrackLengthTo, 60000);
    // The track page's time fields hold no more than the CD page's.
    CSearchSheet sheet(325, nullptr, 1);
    Text(sheet.GetTracksPage(), CSearchTracksDlg::ID_LENGTH_FROM)->SetValue("");
    Text(sheet.GetTracksPage(), CSearchTracksDlg::ID_LENGTH_FROM)->WriteText("123456789012345");
    EXPECT_LE(Text(sheet.GetTracksPage(), CSearchTracksDlg::ID_LENGTH_FROM)->GetValue().length(), 10u);
}

TEST_F(SearchSheet, ImpossibleDatesAndTimesAreRefusedOnOkWithTheFieldSelected)
{
    m_db.m_cDateFormat = DateDayMonthYear;
    struct SCase
    {
        size_t page;
        int id;
        const char* text;
        const char* inMessage;
    };
    // Each case puts a bad text on one page, switches to the other page and presses OK. The sheet
    // must stay open with return code 0, switch back to the field's page and select the field's
    // whole text, while the selection keeps m_strDateTo "2001". "31.02.2001" is refused even
    // though each of its parts is in range.
    const SCase cases[] = {
        {0, CSearchCDDlg::ID_DATE_FROM, "99.99.9999", "TT.MM.JJJJ"},
        {0, CSearchCDDlg::ID_DATE_TO, "31.02.2001", "TT.MM.JJJJ"},
        {0, CSearchCDDlg::ID_DATE_FROM, "13.2001", "TT.MM.JJJJ"},
        {0, CSearchCDDlg::ID_LENGTH_FROM, "-3", "-3"},
        {0, CSearchCDDlg::ID_LENGTH_TO, "99999:00", "99999:00"},
        {1, CSearchTracksDlg::ID_LENGTH_FROM, "-7", "-7"},
        {1, CSearchTracksDlg::ID_LENGTH_TO, "9999999999", "9999999999"},
    };
    for (const SCase& c : cases)
    {
        CSelection selection;
        selection.m_strDateTo = "2001";
        wxString message;
        long selectedFrom = -1, selectedTo = -1;
        Edit(selection,
             [&](CSearchSheet* sheet)
             {
                 // The user is on the other page when pressing OK.
                 wxWindow* page = sheet->GetBookCtrl()->GetPage(c.page);
                 Text(page, c.id)->ChangeValue(c.text);
                 // 1 - c.page is the other of the two pages.
                 sheet->GetBookCtrl()->ChangeSelection(1 - c.page);
                 wxWindow* ok = sheet->FindWindow(wxID_OK);
                 wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                 click.SetEventObject(ok);
                 // The click goes through the OK button's handler, so the check runs as it would
                 // for a real press.
                 wxTEST_DIALOG(ok->GetEventHandler()->ProcessEvent(click), CExpectMessageBox(&message));
                 EXPECT_EQ(sheet->GetReturnCode(), 0) << c.text << ": the sheet stays open";
                 EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), int(c.page)) << c.text;
                 Text(page, c.id)->GetSelection(&selectedFrom, &selectedTo);
                 return int(wxID_CANCEL);
             });
        EXPECT_TRUE(message.Contains(c.inMessage)) << c.text << ": " << message;
        EXPECT_EQ(selectedFrom, 0) << c.text;
        EXPECT_EQ(selectedTo, long(strlen(c.text))) << c.text;
        EXPECT_EQ(selection.m_strDateTo, "2001");
    }

    // A year, or month and year, bounds a search of day dates.
    CSelection selection;
    // Optional lets the test pass when no message box appears, and the empty message confirms that
    // none did.
    EXPECT_EQ(Edit(selection,
                   [&](CSearchSheet* sheet)
                   {
                       Text(sheet->GetCDPage(), CSearchCDDlg::ID_DATE_FROM)->ChangeValue("1990");
                       Text(sheet->GetCDPage(), CSearchCDDlg::ID_DATE_TO)->ChangeValue("05.2001");
                       wxString message;
                       bool confirmed = false;
                       wxTEST_DIALOG(confirmed = sheet->Confirm(), CExpectMessageBox(&message).Optional());
                       EXPECT_TRUE(message.empty()) << message;
                       return confirmed ? int(wxID_OK) : int(wxID_CANCEL);
                   }),
              wxID_OK);
    EXPECT_EQ(selection.m_strDateFrom, "1990");
    EXPECT_EQ(selection.m_strDateTo, "05.2001");
}

TEST_F(SearchSheet, CodeDialogSetsTheExpressionOnlyOnOk)
{
    m_db.m_Codes[0] = "Live";
    CSelection selection;
    selection.m_strCDCodes = "A";
    // Each run clears the selection in the first code list. On cancel, the expression stays "A"
    // even though the sheet is confirmed. On OK, the stub calls TransferDataFromWindow itself,
    // nothing is chosen and the expression becomes empty.
    auto openCodes = [](CSearchSheet* sheet, int answer)
    {
        wxCommandEvent click(wxEVT_BUTTON, CSearchCDDlg::ID_CODES);
        wxWindow* button = sheet->GetCDPage()->FindWindow(CSearchCDDlg::ID_CODES);
        wxTEST_DIALOG(button->GetEventHandler()->ProcessEvent(click),
                      CDriveDialog<CSearchCodesDlg>(
                          [answer](CSearchCodesDlg* codes)
                          {
                              codes->GetCodeList(0)->SetSelection(wxNOT_FOUND);
                              if (answer == wxID_OK)
                                  codes->TransferDataFromWindow();
                              return answer;
                          }));
    };
    Edit(selection,
         [&](CSearchSheet* sheet)
         {
             openCodes(sheet, wxID_CANCEL);
             return sheet->Confirm() ? int(wxID_OK) : int(wxID_CANCEL);
         });
    EXPECT_EQ(selection.m_strCDCodes, "A") << "cancelled: unchanged";
    Edit(selection,
         [&](CSearchSheet* sheet)
         {
             openCodes(sheet, wxID_OK);
             return sheet->Confirm() ? int(wxID_OK) : int(wxID_CANCEL);
         });
    EXPECT_EQ(selection.m_strCDCodes, "") << "no code chosen any more";
}

}  // namespace MEL_FILE_LOCAL
