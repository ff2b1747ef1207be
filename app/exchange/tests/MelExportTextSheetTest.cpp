/*
 * Tests for the text export wizard: its defaults, its settings kept between runs, when Next is on,
 * browsing, and Finish writing the file or explaining why not. Each test first deletes the export
 * settings key and fills a test catalog with awkward CDs. Run builds a sheet whose modal loop is
 * replaced by CDriveWizard, which calls the test's lambda on the live sheet and then cancels.
 * CProgressWindow closes the progress dialog at once, and message boxes are answered by
 * expectations in the order they appear. ClickNext sends a real click to the forward button so the
 * page-changing checks run as for a user. GoToFinish repeats it until the last page.
 */
#include "exchange/export/MelExportTextSheet.h"

#include "exchange/export/ExportTextSettings.h"
#include "exchange/export/MelExportTextPages.h"

#include "ExportTestCatalog.h"

#include "DataBaseProgressDlg.h"
#include "ExpectMessageBox.h"
#include "registry/Registry.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>

namespace MEL_FILE_LOCAL {

namespace
{
// Runs a lambda in place of the wizard's modal loop.
class CDriveWizard : public wxExpectModalBase<CMelExportTextSheet, CDriveWizard>
{
public:
    explicit CDriveWizard(std::function<void(CMelExportTextSheet*)> drive) : m_drive(std::move(drive)) {}

protected:
    int OnInvoked(CMelExportTextSheet* sheet) const override
    {
        // The lambda runs while the sheet is shown. Returning wxID_CANCEL then ends Run like the
        // user cancelling, which does not store the current page.
        m_drive(sheet);
        return wxID_CANCEL;
    }

private:
    std::function<void(CMelExportTextSheet*)> m_drive;
};

// The progress window, left at once: the export's thread ends all the same.
class CProgressWindow : public wxExpectModalBase<CDataBaseProgressDlg, CProgressWindow>
{
protected:
    int OnInvoked(CDataBaseProgressDlg*) const override { return wxID_OK; }
};

// The entries are taken in list order, so comparisons also check the order of exported fields.
std::vector<wxString> Entries(const wxListBox* list)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i));
    return entries;
}

class MelExportTextSheet : public testing::Test
{
protected:
    MelExportTextSheet()
    {
        // Deleting the key makes every test start from first use; otherwise choices stored by an
        // earlier test would show up as defaults.
        reg::DeleteKey(ExportTextSettings::KeyPath());
        m_catalog.AddAwkwardCDs();
    }

    // Runs a wizard, drives it, cancels it.
    void Run(const std::function<void(CMelExportTextSheet*)>& drive)
    {
        // The sheet lives on the stack for one run and exports from the fixture's catalog
        // database.
        CMelExportTextSheet sheet(&m_catalog.m_db, nullptr);
        wxTEST_DIALOG(sheet.Run(), CDriveWizard(drive));
    }

    CShellTestApp m_app;
    CExportTestCatalog m_catalog;
    CTempDir m_out;
};

TEST_F(MelExportTextSheet, FirstUseOffersTheDefaults)
{
    Run(
        [](CMelExportTextSheet* sheet)
        {
            EXPECT_TRUE(sheet->GetPage1()->GetFileName().empty());
            EXPECT_EQ(sheet->GetPage2()->GetRecordSeparator(), "Enter-key");
            EXPECT_EQ(sheet->GetPage2()->GetFieldSeparator(), "TAB");
            EXPECT_EQ(sheet->GetPage2()->GetLayout(), ExportLayoutVariable);
            // The record combo offers 24 entries, and the field combo also offers Enter-key as its
            // second entry.
            EXPECT_EQ(sheet->GetPage2()->GetRecordSeparatorCombo()->GetCount(), 24u);
            EXPECT_EQ(sheet->GetPage2()->GetFieldSeparatorCombo()->GetString(1), "Enter-key");
            // The new catalog's date caption only: 14 CD fields, 6 track
            // fields, none exported.
            EXPECT_EQ(sheet->GetPage3()->GetAvailableList()->GetCount(), 14u);
            EXPECT_EQ(sheet->GetPage3()->GetExportedList()->GetCount(), 0u);
            EXPECT_EQ(sheet->GetPage4()->GetAvailableList()->GetCount(), 6u);
            // With no selection made, the filter page shows "<keiner>".
            EXPECT_EQ(sheet->GetPage5()->GetFilterText(), "<keiner>");
        });
}

// Each page stores its choices when it is left; the next run shows them.
TEST_F(MelExportTextSheet, StoresAndRestoresItsChoices)
{
    const wxString file = m_out.File("cds.csv");
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            // ChangeValue sends no text event. The name is still stored, because a page stores its
            // choices when it is left through ShowPage.
            sheet->GetPage1()->GetFileNameEdit()->ChangeValue(file);
            ASSERT_TRUE(sheet->ShowPage(sheet->GetPage2()));
            sheet->GetPage2()->GetFieldSeparatorCombo()->SetValue(";");
            sheet->GetPage2()->GetRecordSeparatorCombo()->SetValue("##");
            sheet->GetPage2()->GetHeaderRadio()->SetValue(true);
            ASSERT_TRUE(sheet->ShowPage(sheet->GetPage3()));
            // The list takes both selections, so Add moves the first two fields. The stored string
            // then lists the available codes before ';' and the exported codes after it, as
            // "...;01,02".
            sheet->GetPage3()->GetAvailableList()->SetSelection(1);
            sheet->GetPage3()->GetAvailableList()->SetSelection(0);
            sheet->GetPage3()->Add();
            ASSERT_TRUE(sheet->ShowPage(sheet->GetPage4()));
            sheet->GetPage4()->AddAll();
            ASSERT_TRUE(sheet->ShowPage(sheet->GetPage5()));
        });
    EXPECT_EQ(ExportTextSettings::ReadString(ExportTextSettings::kFileName), file);
    EXPECT_EQ(ExportTextSettings::ReadNumber(ExportTextSettings::kExportType), 1103u);
    EXPECT_EQ(ExportTextSettings::ReadString(ExportTextSettings::kFieldsCD), "03,04,05,06,07,08,09,10,11,12,13,16;01,02");
    // AddAll on the track page leaves nothing available: an empty part before ';' and all six
    // codes after it.
    EXPECT_EQ(ExportTextSettings::ReadString(ExportTextSettings::kFieldsTrack), ";01,02,03,04,05,06");

    Run(
        [&](CMelExportTextSheet* sheet)
        {
            EXPECT_EQ(sheet->GetPage1()->GetFileName(), file);
            EXPECT_EQ(sheet->GetPage2()->GetFieldSeparator(), ";");
            EXPECT_EQ(sheet->GetPage2()->GetRecordSeparator(), "##");
            EXPECT_EQ(sheet->GetPage2()->GetLayout(), ExportLayoutHeader);
            EXPECT_EQ(Entries(sheet->GetPage3()->GetExportedList()),
                      std::vector<wxString>({"Name of CD", "Name of Artist/Group"}));
            // The exported codes come back in the order they were added, matching the restored
            // list.
            EXPECT_EQ(sheet->GetPage3()->GetExportedCodes(), std::vector<int>({1, 2}));
            EXPECT_EQ(sheet->GetPage4()->GetExportedCodes(), std::vector<int>({1, 2, 3, 4, 5, 6}));
            // GetJob takes the file name from page 1 and the catalog path from the sheet's
            // database.
            SExportTextJob job = sheet->GetJob();
            EXPECT_EQ(job.strFileName, file);
            EXPECT_EQ(job.strCatalogPath, m_catalog.m_strPath);
        });
}

TEST_F(MelExportTextSheet, CancelStoresNothingOfTheCurrentPage)
{
    // Cancel on page 1 leaves the name unstored, so ReadString returns an empty optional.
    Run([](CMelExportTextSheet* sheet) { sheet->GetPage1()->GetFileNameEdit()->ChangeValue("/tmp/x.txt"); });
    EXPECT_FALSE(ExportTextSettings::ReadString(ExportTextSettings::kFileName));
}

TEST_F(MelExportTextSheet, NextFollowsTheExportLists)
{
    Run(
        [](CMelExportTextSheet* sheet)
        {
            CMelExportTextPage3* cdPage = sheet->GetPage3();
            CMelExportTextPage4* trackPage = sheet->GetPage4();
            ASSERT_TRUE(sheet->ShowPage(cdPage));
            EXPECT_TRUE(sheet->IsNextEnabled());
            cdPage->AddAll();
            EXPECT_TRUE(sheet->IsNextEnabled());
            cdPage->GetExportedList()->SetSelection(0);
            // SetSelection sends no event, so UpdateControls is called to refresh the buttons. Up
            // is off at the first entry, and Add all is off because every field is exported.
            cdPage->UpdateControls();
            EXPECT_FALSE(cdPage->GetButton(CMelExportTextListPage::ID_UP)->IsEnabled());
            EXPECT_TRUE(cdPage->GetButton(CMelExportTextListPage::ID_DOWN)->IsEnabled());
            EXPECT_FALSE(cdPage->GetButton(CMelExportTextListPage::ID_ADD_ALL)->IsEnabled());
            // Emptying the exported list turns Next off; adding one field turns it on again.
            cdPage->RemoveAll();
            EXPECT_FALSE(sheet->IsNextEnabled());
            cdPage->GetAvailableList()->SetSelection(0);
            cdPage->Add();
            EXPECT_TRUE(sheet->IsNextEnabled());

            // Track page: entered with CD fields exported, Next is on; its
            // own list emptied turns it off.
            ASSERT_TRUE(sheet->ShowPage(trackPage));
            EXPECT_TRUE(sheet->IsNextEnabled());
            trackPage->AddAll();
            trackPage->RemoveAll();
            EXPECT_FALSE(sheet->IsNextEnabled());
            // Going back and re-entering the track page with CD fields exported turns Next on even
            // though the track list is empty.
            ASSERT_TRUE(sheet->ShowPage(cdPage, false));
            ASSERT_TRUE(sheet->ShowPage(trackPage));
            EXPECT_TRUE(sheet->IsNextEnabled());
        });
}

TEST_F(MelExportTextSheet, BrowseCancelledKeepsTheTypedName)
{
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            CMelExportTextPage1* page = sheet->GetPage1();
            // The cast checks that the page really has a browse button before a click is aimed at
            // it.
            wxButton* browse = dynamic_cast<wxButton*>(page->FindWindow(CMelExportTextPage1::ID_BROWSE));
            ASSERT_TRUE(browse);
            wxCommandEvent click(wxEVT_BUTTON, CMelExportTextPage1::ID_BROWSE);
            click.SetEventObject(browse);
            page->GetFileNameEdit()->ChangeValue("/typed/by/hand.txt");
            // A cancelled file dialog must not overwrite the name typed by hand.
            wxTEST_DIALOG(browse->ProcessWindowEvent(click), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
            EXPECT_EQ(page->GetFileName(), "/typed/by/hand.txt");
        });
}

TEST_F(MelExportTextSheet, FinishWritesTheFileOrSaysWhyNot)
{
    const wxString file = m_out.File("cds.txt");
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            sheet->GetPage1()->GetFileNameEdit()->ChangeValue(file);
            sheet->GetPage3()->AddAll();
            // With the artist filter "Bernd" only one CD is written. The default TAB field
            // separator makes the file begin "Dreier\tBer".
            sheet->GetPage5()->GetSelection().m_strArtist = "Bernd";
            EExportResult result = EExportResult::Cancelled;
            wxString done;
            // Finish first shows the progress dialog and then the result box; the expectations are
            // listed in that order.
            wxTEST_DIALOG(result = sheet->GetPage5()->OnWizardFinish(), CProgressWindow(),
                          CExpectBox(wxID_OK, &done));
            EXPECT_EQ(result, EExportResult::Written);
            EXPECT_EQ(ReadTestFile(file).substr(0, 10), "Dreier\tBer");
            // The user is told that it is done, with the count and the file.
            EXPECT_TRUE(done.Contains("CDs written: 1\n") && done.Contains("'" + file + "'")) << done;

            // A target that cannot be made: the message names it, no file.
            const wxString bad = file + "/inside.txt";
            sheet->GetPage1()->GetFileNameEdit()->ChangeValue(bad);
            wxString message;
            wxTEST_DIALOG(result = sheet->GetPage5()->OnWizardFinish(), CProgressWindow(),
                          CExpectBox(wxID_OK, &message));
            EXPECT_EQ(result, EExportResult::FileNotCreated);
            EXPECT_TRUE(message.Contains("'" + bad + "'")) << message;
            EXPECT_FALSE(wxFileExists(bad));
        });
}
} // namespace

namespace
{
// A click on the wizard's Next (or Finish) button.
void ClickNext(CMelExportTextSheet* sheet)
{
    wxWindow* next = sheet->FindWindow(wxID_FORWARD);
    ASSERT_TRUE(next);
    wxCommandEvent click(wxEVT_BUTTON, wxID_FORWARD);
    click.SetEventObject(next);
    // The click goes through the button's own handler so the wizard moves pages and runs its
    // checks as on a real click.
    next->GetEventHandler()->ProcessEvent(click);
}

// A refused target (here the open catalog itself) keeps the wizard open on
// its file page with the name chosen; another name then is written.
TEST_F(MelExportTextSheet, ARefusedTargetLeavesTheWizardOnItsFilePage)
{
    // The catalog's bytes are kept to show that the refused export never touched it.
    const std::string catalogBytes = ReadTestFile(m_catalog.m_strPath);
    const wxString good = m_out.File("cds.txt");
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            sheet->GetPage1()->GetFileNameEdit()->ChangeValue(m_catalog.m_strPath);
            // Two clicks take page 1 to page 3. After AddAll, two more clicks reach the last page.
            for (int page = 1; page < 3; ++page)
                ClickNext(sheet);
            sheet->GetPage3()->AddAll();
            ClickNext(sheet);
            ClickNext(sheet);
            ASSERT_EQ(sheet->GetCurrentPage(), sheet->GetPage5());
            wxString refusal;
            // Finish shows progress, then the refusal naming the file, and the wizard returns to
            // page 1.
            wxTEST_DIALOG(ClickNext(sheet), CProgressWindow(), CExpectBox(wxID_OK, &refusal));
            EXPECT_TRUE(refusal.Contains("'" + m_catalog.m_strPath + "'")) << refusal;
            EXPECT_EQ(sheet->GetCurrentPage(), sheet->GetPage1());
            wxTextCtrl* name = sheet->GetPage1()->GetFileNameEdit();
            long from = 0;
            long to = 0;
            name->GetSelection(&from, &to);
            // A selection as long as the text means the whole refused name is selected.
            EXPECT_EQ(to - from, name->GetLastPosition()) << "the refused name is selected for typing over";
            EXPECT_EQ(ReadTestFile(m_catalog.m_strPath), catalogBytes);
            // The refused name must not be stored, or the next run would offer it again.
            EXPECT_NE(ExportTextSettings::ReadString(ExportTextSettings::kFileName).value_or(wxString()),
                      m_catalog.m_strPath)
                << "the next run would offer the refused name";

            name->ChangeValue(good);
            // Four clicks lead from page 1 to the last page; the fifth click, wrapped in the
            // dialog expectations, is Finish.
            for (int page = 1; page < 5; ++page)
                ClickNext(sheet);
            ASSERT_EQ(sheet->GetCurrentPage(), sheet->GetPage5());
            wxTEST_DIALOG(ClickNext(sheet), CProgressWindow(), CExpectBox(wxID_OK));
            // A null current page means the wizard has closed after the successful export.
            EXPECT_FALSE(sheet->GetCurrentPage()) << "the wizard ended";
            EXPECT_EQ(ExportTextSettings::ReadString(ExportTextSettings::kFileName).value_or(wxString()), good);
        });
    EXPECT_FALSE(ReadTestFile(good).empty());
}

// Next from the current page to the last one.
void GoToFinish(CMelExportTextSheet* sheet)
{
    // The loop stops as soon as the last page is reached, so it works from any page with at most
    // four clicks.
    for (int page = 1; page < 5 && sheet->GetCurrentPage() != sheet->GetPage5(); ++page)
        ClickNext(sheet);
    ASSERT_EQ(sheet->GetCurrentPage(), sheet->GetPage5());
}

// A file that exists is replaced only when the user says so: Nein keeps it
// byte for byte and the wizard on its file page, Ja writes the export. A
// name taken through the chooser, which asked already, is not asked again.
TEST_F(MelExportTextSheet, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const wxString file = m_out.File("mine.txt");
    const std::string mine = "the user's own\r\nlines\r\n";
    ASSERT_TRUE(WriteTestFile(file, mine));
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            sheet->GetPage3()->AddAll();
            sheet->GetPage5()->GetSelection().m_strArtist = "Bernd";
            sheet->GetPage1()->GetFileNameEdit()->ChangeValue(file);
            GoToFinish(sheet);
            wxString question;
            long style = 0;
            // The question is answered No and its style captured. The check then requires Yes and
            // No without Cancel.
            wxTEST_DIALOG(ClickNext(sheet), CExpectMessageBox(&question, wxID_NO, nullptr, &style));
            EXPECT_TRUE(question.Contains("'" + file + "'")) << question;
            EXPECT_EQ(style & (wxYES_NO | wxCANCEL), wxYES_NO);
            EXPECT_EQ(sheet->GetCurrentPage(), sheet->GetPage1());
            EXPECT_EQ(sheet->GetPage1()->GetFileName(), file);
            EXPECT_EQ(ReadTestFile(file), mine);

            GoToFinish(sheet);
            // Yes to the replace question is followed by the progress dialog and the done box, in
            // that order.
            wxTEST_DIALOG(ClickNext(sheet), CExpectMessageBox(nullptr, wxID_YES), CProgressWindow(),
                          CExpectBox(wxID_OK));
            EXPECT_FALSE(sheet->GetCurrentPage()) << "the wizard ended";
        });
    EXPECT_EQ(ReadTestFile(file).substr(0, 10), "Dreier\tBer");

    ASSERT_TRUE(WriteTestFile(file, mine));
    Run(
        [&](CMelExportTextSheet* sheet)
        {
            CMelExportTextPage1* page = sheet->GetPage1();
            wxCommandEvent click(wxEVT_BUTTON, CMelExportTextPage1::ID_BROWSE);
            click.SetEventObject(page->FindWindow(CMelExportTextPage1::ID_BROWSE));
            page->GetFileNameEdit()->ChangeValue(m_out.File("other.txt"));
            // The file dialog returns the existing file. Only progress and the done box are
            // expected later, which shows no replace question is asked again.
            wxTEST_DIALOG(page->ProcessWindowEvent(click), wxExpectModal<wxFileDialog>(file));
            ASSERT_EQ(page->GetFileName(), file);
            GoToFinish(sheet);
            wxTEST_DIALOG(ClickNext(sheet), CProgressWindow(), CExpectBox(wxID_OK));
            EXPECT_FALSE(sheet->GetCurrentPage()) << "the wizard ended";
        });
    // The user's file was replaced by the export.
    EXPECT_NE(ReadTestFile(file), mine);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
