/*
 * Tests lending through three parts. CLoanBook stores loans keyed by CD id, CVerleihManagerDlg
 * lists loans and returns or edits them, and CVerleihInfo edits one loan; LendCD shows
 * CVerleihInfo for a CD from the catalog. Each test lends catalog CDs through the fixture, drives
 * a dialog either directly or through wxTEST_DIALOG, and checks the stored loan with
 * CLoanBook::Read, which fails once the CD is returned. Dates are compared against today's date,
 * taken once per fixture, and two tests swap the process locale while they run.
 */
#include "GridListCtrl.h"
#include "Misc.h"
#include "catalog/LendCD.h"
#include "catalog/LoanBook.h"
#include "catalog/VerleihInfo.h"
#include "catalog/VerleihManagerDlg.h"
#include "ui/DesktopLocale.h"
#include "ui/tests/DialogFixture.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/uilocale.h>

#include <clocale>

namespace MEL_FILE_LOCAL {

namespace
{
class Lending : public CCatalogDialogTest
{
protected:
    // The loan book works on the fixture's database; m_db belongs to the base class, so it is
    // built before m_Loans.
    Lending() : m_Loans(m_db) {}

    // Lends a newly inserted CD, lent ten days ago, with the given due date; an invalid due date
    // means no return date. Returns the CD's id.
    long LendNewCD(const wxString& artist, const wxString& title, const wxString& to, const wxDateTime& due)
    {
        SLoan loan;
        loan.m_IDCD = InsertCD(artist, title);
        loan.m_strLentTo = to;
        loan.m_LentOn = m_today - wxDateSpan::Days(10);
        loan.m_ReturnDate = due;
        EXPECT_TRUE(m_Loans.Lend(loan));
        return loan.m_IDCD;
    }

    // The list's rows as "artist|return date|red".
    std::vector<wxString> Rows(const CVerleihManagerDlg& dialog)
    {
        std::vector<wxString> rows;
        CGridListCtrl* list = dialog.GetList();
        for (long r = 0; r < list->GetItemCount(); ++r)
        {
            wxColour colour;
            // A row counts as red only when it has a user colour that is exactly wxRED. Column 0
            // is the artist and column 4 the return date.
            const bool red = list->HasUserColor(r, colour) && colour == *wxRED;
            rows.push_back(list->GetItemText(r, 0) + "|" + list->GetItemText(r, 4) + (red ? "|red" : ""));
        }
        return rows;
    }

    CLoanBook m_Loans;
    // Taken once so that every date in a test refers to the same day, even across midnight.
    const wxDateTime m_today = wxDateTime::Today();
};

TEST_F(Lending, ACDIsLentShownOverdueAndReturned)
{
    // A loan due today already counts as overdue and is red, tomorrow is not, no date shows a
    // dash, and yesterday is red.
    const long cd = LendNewCD("Abba", "Gold", "Eva", m_today);
    LendNewCD("Beatles", "Help", "Tom", m_today + wxDateSpan::Day());
    LendNewCD("Cream", "Wheels", "Ina", wxDateTime());
    LendNewCD("Doors", "L.A. Woman", "Max", m_today - wxDateSpan::Day());

    CVerleihManagerDlg dialog(&m_db, 1, nullptr);
    const wxString tomorrow = CMisc::GetLocalDate(m_today + wxDateSpan::Day());
    EXPECT_EQ(Rows(dialog),
              (std::vector<wxString>{"Abba|" + CMisc::GetLocalDate(m_today) + "|red", "Beatles|" + tomorrow, "Cream|-",
                                     "Doors|" + CMisc::GetLocalDate(m_today - wxDateSpan::Day()) + "|red"}));
    EXPECT_FALSE(dialog.FindWindow(CVerleihManagerDlg::ID_RETURN)->IsEnabled()) << "nothing selected yet";

    // Selecting the first row enables Return.
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(dialog.FindWindow(CVerleihManagerDlg::ID_RETURN)->IsEnabled());
    wxString question;
    // Answering Yes to the question, which names the artist in quotes and the title, removes both
    // the row and the loan.
    wxTEST_DIALOG(dialog.ReturnSelectedCD(), CExpectBox(wxID_YES, &question));
    EXPECT_TRUE(question.Contains("'Abba'") && question.Contains("Gold")) << question;
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
    SLoan loan;
    EXPECT_FALSE(m_Loans.Read(cd, loan)) << "returned CDs are no longer lent";
}

TEST_F(Lending, ReturnAnsweredNoKeepsTheLoan)
{
    const long cd = LendNewCD("Abba", "Gold", "Eva", wxDateTime());
    CVerleihManagerDlg dialog(&m_db, 0, nullptr);
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Answering No keeps both the loan and the row.
    wxTEST_DIALOG(dialog.ReturnSelectedCD(), CExpectBox(wxID_NO));
    SLoan loan;
    EXPECT_TRUE(m_Loans.Read(cd, loan));
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
}

TEST_F(Lending, SortingByReturnDatePutsLoansWithoutOneFirst)
{
    LendNewCD("Abba", "Gold", "Eva", m_today + wxDateSpan::Days(5));
    LendNewCD("Beatles", "Help", "Tom", wxDateTime());
    LendNewCD("Cream", "Wheels", "Ina", m_today + wxDateSpan::Days(2));
    CVerleihManagerDlg dialog(&m_db, 0, nullptr);
    // Loans without a return date come first, then the dates ascending: Beatles, then Cream in 2
    // days, then Abba in 5.
    dialog.SetSortColumn(CLoanBook::SortReturnDate);
    CGridListCtrl* list = dialog.GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), "Beatles");
    EXPECT_EQ(list->GetItemText(1, 0), "Cream");
    EXPECT_EQ(list->GetItemText(2, 0), "Abba");
    dialog.SetSortColumn(CLoanBook::SortLentTo);
    // Column 2 holds the person the CD went to.
    EXPECT_EQ(list->GetItemText(0, 2), "Eva");
}

TEST_F(Lending, PropertiesStoreTheEditedLoanAndNullWithoutReturnDate)
{
    const long cd = LendNewCD("Abba", "Gold", "Eva", m_today + wxDateSpan::Days(3));
    CVerleihManagerDlg dialog(&m_db, 0, nullptr);
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Double quotes, an apostrophe and a non-ASCII letter must all survive storage unchanged.
    const wxString quoted = wxString::FromUTF8("Eva \"die Große\" O'Neil");
    auto edit = [&quoted](CVerleihInfo* info)
    {
        EXPECT_TRUE(info->FindWindow(CVerleihInfo::ID_RETURN)->IsEnabled());
        EXPECT_TRUE(info->FindWindow(CVerleihInfo::ID_RETURN_DATE)->IsEnabled());
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_LENT_TO), wxTextCtrl)->SetValue(quoted);
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_COMMENT), wxTextCtrl)->SetValue("bald");
        // Unticking the return date stores NULL in RueckgabeTermin, and the list then shows a
        // dash.
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_RETURN_ACTIVE), wxCheckBox)->SetValue(false);
        return info->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    wxTEST_DIALOG(dialog.EditSelectedLoan(), CDriveDialog<CVerleihInfo>(edit));
    SLoan loan;
    ASSERT_TRUE(m_Loans.Read(cd, loan));
    EXPECT_EQ(loan.m_strLentTo, quoted);
    EXPECT_EQ(loan.m_strComment, "bald");
    EXPECT_FALSE(loan.m_ReturnDate.IsValid());
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM VerlieheneCDs WHERE RueckgabeTermin IS NULL"), 1);
    EXPECT_EQ(dialog.GetList()->GetItemText(0, 4), "-");
}

TEST_F(Lending, ReturnConfirmedInTheLoanDialogDeletesTheLoan)
{
    const long cd = LendNewCD("Abba", "Gold", "Eva", wxDateTime());
    CVerleihManagerDlg dialog(&m_db, 0, nullptr);
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The dialog result kReturned, with no transfer at all, is enough to delete the loan and its
    // row.
    wxTEST_DIALOG(dialog.EditSelectedLoan(),
                  CDriveDialog<CVerleihInfo>([](CVerleihInfo*) { return CVerleihInfo::kReturned; }));
    SLoan loan;
    EXPECT_FALSE(m_Loans.Read(cd, loan));
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
}

TEST_F(Lending, LoanDialogNeedsWhomTheCDWentTo)
{
    CVerleihInfo info(nullptr);
    info.m_strLentTo = "Eva";
    auto check = [](CVerleihInfo* dialog)
    {
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        EXPECT_TRUE(ok->IsEnabled());
        // DoModal(0) opens without the return button, and with no return date set the date picker
        // starts disabled.
        EXPECT_FALSE(dialog->FindWindow(CVerleihInfo::ID_RETURN)->IsEnabled()) << "opened without the return button";
        EXPECT_FALSE(dialog->FindWindow(CVerleihInfo::ID_RETURN_DATE)->IsEnabled()) << "no return date set";
        // Clearing the name disables OK and makes the transfer fail.
        wxStaticCast(dialog->FindWindow(CVerleihInfo::ID_LENT_TO), wxTextCtrl)->SetValue("");
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_FALSE(dialog->TransferDataFromWindow());
        return wxID_CANCEL;
    };
    int result = 0;
    wxTEST_DIALOG(result = info.DoModal(0), CDriveDialog<CVerleihInfo>(check));
    EXPECT_EQ(result, wxID_CANCEL);
}

// A return date before the lending day is refused with a message, as the CD
// editor refuses an impossible date; the lending day itself, or an earlier
// date that is not in use, is taken.
TEST_F(Lending, AReturnDateBeforeTheLendingDayIsRefused)
{
    // Three confirmations in one run. Yesterday with the date ticked is refused with one message
    // box, yesterday unticked is accepted because the date is not in use, and today is accepted
    // and ends the dialog.
    const long cd = InsertCD("Abba", "Gold");
    const wxDateTime yesterday = m_today - wxDateSpan::Day();
    bool refused = false;
    bool takenWhenNotInUse = false;
    auto lend = [&](CVerleihInfo* info)
    {
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_LENT_TO), wxTextCtrl)->SetValue("Eva");
        auto confirm = [info](bool active, const wxDateTime& due)
        {
            wxStaticCast(info->FindWindow(CVerleihInfo::ID_RETURN_ACTIVE), wxCheckBox)->SetValue(active);
            wxStaticCast(info->FindWindow(CVerleihInfo::ID_RETURN_DATE), wxDatePickerCtrl)->SetValue(due);
            return info->TransferDataFromWindow();
        };
        refused = !confirm(true, yesterday);
        takenWhenNotInUse = confirm(false, yesterday);
        return confirm(true, m_today) ? wxID_OK : wxID_CANCEL;
    };
    wxString warning;
    int result = 0;
    wxTEST_DIALOG(result = LendCD(m_db, cd, "Abba", "Gold", nullptr), CDriveDialog<CVerleihInfo>(lend),
                  CExpectBox(wxID_OK, &warning));
    EXPECT_TRUE(refused);
    // The warning, string 39604, names the refused date and the lending day, here today.
    EXPECT_EQ(warning, wxString::Format(CStringTable::Get(39604, false), yesterday.FormatDate(), m_today.FormatDate()));
    EXPECT_TRUE(takenWhenNotInUse);
    EXPECT_EQ(result, wxID_OK);
    SLoan loan;
    ASSERT_TRUE(m_Loans.Read(cd, loan));
    EXPECT_EQ(loan.m_ReturnDate, m_today);
}

// The desktop's locale for one test, as the program takes it at start.
class CDesktopLocale
{
public:
    // Records whether LC_ALL was set, and its value, before overriding it, so the destructor can
    // restore exactly that. UseDesktopLocale reports whether the locale could be taken.
    explicit CDesktopLocale(const char* name)
    {
        m_bHadLcAll = wxGetEnv("LC_ALL", &m_strLcAll);
        wxSetEnv("LC_ALL", name);
        m_bUsable = UseDesktopLocale();
    }
    ~CDesktopLocale()
    {
        if (m_bHadLcAll)
            wxSetEnv("LC_ALL", m_strLcAll);
        else
            wxUnsetEnv("LC_ALL");
        // Both the C runtime and wx are set back to C, so later tests do not see this test's date
        // formats.
        std::setlocale(LC_ALL, "C");
        wxUILocale::UseLocaleName("C");
    }
    bool IsUsable() const { return m_bUsable; }

private:
    wxString m_strLcAll;
    bool m_bHadLcAll = false;
    bool m_bUsable = false;
};

// The text a date picker shows.
wxString ShownText(wxWindow* window)
{
    // A date picker may be a text control or hold one among its children. The first non-empty text
    // found in a depth-first search is returned.
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->GetValue();
    for (wxWindow* child : window->GetChildren())
        if (wxString shown = ShownText(child); !shown.empty())
            return shown;
    return wxString();
}

TEST_F(Lending, DatesFollowTheDesktopsLocale)
{
    // Day 15 and month 12 cannot be confused, so the text shows the order of day and month; one
    // month later crosses into 2027.
    const wxDateTime day(15, wxDateTime::Dec, 2026);
    {
        CDesktopLocale german("de_DE.UTF-8");
        // Skipped rather than failed where the German locale is missing.
        if (!german.IsUsable())
            GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed here (scripts/setup generates it)";
        EXPECT_EQ(CMisc::GetLocalDate(day), "15.12.2026");
        CVerleihInfo info(nullptr);
        info.m_strLentTo = "Eva";
        info.m_LentOn = day;
        info.m_ReturnDate = day + wxDateSpan::Month();
        info.m_bReturnDateActive = true;
        auto look = [](CVerleihInfo* dialog)
        {
            EXPECT_EQ(ShownText(dialog->FindWindow(CVerleihInfo::ID_LENT_ON)), "15.12.2026");
            EXPECT_EQ(ShownText(dialog->FindWindow(CVerleihInfo::ID_RETURN_DATE)), "15.01.2027");
            return wxID_CANCEL;
        };
        wxTEST_DIALOG(info.DoModal(1), CDriveDialog<CVerleihInfo>(look));

        // The manager's columns show their headers and whole dates.
        CVerleihManagerDlg manager(&m_db, 0, nullptr);
        CGridListCtrl* list = manager.GetList();
        for (int c = 0; c < list->GetColumnCount(); ++c)
        {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(c, column);
            // Every column must be wider than its header text.
            EXPECT_GT(list->GetColumnWidth(c), list->GetTextExtent(column.GetText()).x) << column.GetText();
        }
        // Columns 3 and 4 hold dates and must fit a whole one.
        for (int c : {3, 4})
            EXPECT_GT(list->GetColumnWidth(c), list->GetTextExtent("15.12.2026").x) << "date column " << c;
    }
    {
        CDesktopLocale american("en_US.UTF-8");
        // Checked only when the locale exists; unlike the German one, its absence does not skip
        // the test.
        if (american.IsUsable())
        {
            EXPECT_EQ(CMisc::GetLocalDate(day), "12/15/2026");
        }
    }
}

TEST_F(Lending, ADateRoundTripsAsAWholeDay)
{
    // A leap day with a time of day: storage keeps only the date as YYYYMMDD, and reading it back
    // gives midnight of that day.
    const wxDateTime day(29, wxDateTime::Feb, 2024, 15, 30);
    EXPECT_EQ(CLoanBook::DateToStored(day), "20240229");
    EXPECT_EQ(CLoanBook::StoredToDate("20240229"), day.GetDateOnly());
    // Empty input, seven digits, dashes and a trailing character after an impossible day are all
    // read as invalid dates.
    for (const char* bad : {"", "2024022", "2024-02-29", "20240230x"})
        EXPECT_FALSE(CLoanBook::StoredToDate(bad).IsValid()) << bad;
}

TEST_F(Lending, LendingACDFromTheCatalogStoresTheLoan)
{
    const long cd = InsertCD("Abba", "Gold");
    auto lend = [](CVerleihInfo* info)
    {
        // A CD not yet lent opens without Return, and OK stays disabled until a name is entered.
        EXPECT_FALSE(info->FindWindow(CVerleihInfo::ID_RETURN)->IsEnabled()) << "a CD not lent cannot come back";
        EXPECT_FALSE(info->FindWindow(wxID_OK)->IsEnabled()) << "nobody named yet";
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_LENT_TO), wxTextCtrl)->SetValue("Eva");
        wxStaticCast(info->FindWindow(CVerleihInfo::ID_RETURN_ACTIVE), wxCheckBox)->SetValue(true);
        return info->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    int result = 0;
    wxTEST_DIALOG(result = LendCD(m_db, cd, "Abba", "Gold", nullptr), CDriveDialog<CVerleihInfo>(lend));
    EXPECT_EQ(result, wxID_OK);
    SLoan loan;
    ASSERT_TRUE(m_Loans.Read(cd, loan));
    EXPECT_EQ(loan.m_strLentTo, "Eva");
    EXPECT_EQ(loan.m_LentOn, m_today);
    // Ticking the return date without changing it keeps the offered date, today, so the loan is
    // overdue at once.
    EXPECT_EQ(loan.m_ReturnDate, m_today) << "the offered return date is today";
    EXPECT_TRUE(CLoanBook::IsOverdue(loan, m_today));

    // Lent again: the dialog shows the loan and can take the CD back.
    auto giveBack = [](CVerleihInfo* info)
    {
        EXPECT_EQ(wxStaticCast(info->FindWindow(CVerleihInfo::ID_LENT_TO), wxTextCtrl)->GetValue(), "Eva");
        EXPECT_TRUE(info->FindWindow(CVerleihInfo::ID_RETURN)->IsEnabled());
        return CVerleihInfo::kReturned;
    };
    // LendCD on a CD already lent shows the existing loan, and returning kReturned deletes it.
    wxTEST_DIALOG(LendCD(m_db, cd, "Abba", "Gold", nullptr), CDriveDialog<CVerleihInfo>(giveBack));
    EXPECT_FALSE(m_Loans.Read(cd, loan));
}
} // namespace

}  // namespace MEL_FILE_LOCAL
