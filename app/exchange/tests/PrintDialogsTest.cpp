/*
 * Drives the print dialogs through the wxWidgets dialog test hooks and checks what they leave in
 * the printer, the selection, the config and the settings store. Each test first sets up the
 * dialog from the fixture's catalog. It then does its edits from inside the modal callback and
 * ends the dialog with OK, Cancel or Preview. The column tests reload a fresh CCatalogPrinter to
 * see what was stored. CPrintDialogTest empties the selection key and the stored print type first,
 * so every test sees a first run.
 */
#include "PrintFixture.h"

#include "GridListCtrl.h"
#include "exchange/print/PrintDlg.h"
#include "exchange/print/PrintOptionsDlg.h"
#include "exchange/print/PrintOptionsFullDlg.h"
#include "ui/tests/DialogFixture.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The settings-store path the main dialog saves the selection under; a test that passes an empty
// string instead gets no saved key, as CancelPutsSelectionColumnsAndFontBack checks.
const wxString kSelectionKey = "SOFTWARE\\Korvel\\Melvora 2001\\PrintSelection";

class CPrintDialogTest : public CPrintTest
{
protected:
    // The base fixture only deletes the Print key, so the selection key and the print-type value
    // in the product key are removed here as well.
    CPrintDialogTest()
    {
        reg::DeleteKey(kSelectionKey);
        reg::CRegistryKey key;
        if (key.Open(CConfig::kProductKey))
            key.DeleteValue(CPrintDlg::kPrintArt);
    }
};
} // namespace

TEST_F(CPrintDialogTest, FirstRunShowsTheShortListAndOKKeepsTheChoice)
{
    CCatalogPrinter printer(&m_db);
    CSelection selection;
    {
        CPrintDlg dialog(&m_db, nullptr);
        dialog.SetSelection(&selection);
        dialog.SetPrinter(&printer);
        int type = -1;
        wxString description;
        bool options = false;
        // While modal, the callback reads the first-run state, picks the long list only to see
        // whether Options applies to it, then settles on the track list and accepts.
        wxTEST_DIALOG(EXPECT_EQ(dialog.DoPrintDialog(kSelectionKey), wxID_OK),
                      CDriveDialog<CPrintDlg>([&](CPrintDlg* d) {
                          type = d->GetPrintType();
                          description = d->GetDescription();
                          d->ChoosePrintType(PrintLongCDList);
                          options = d->IsOptionsEnabled();
                          d->ChoosePrintType(PrintTrackList);
                          d->Accept();
                          return wxID_OK;
                      }));
        EXPECT_EQ(type, PrintShortCDList);
        EXPECT_TRUE(description.StartsWith("Prints a single-line summary")) << description;
        EXPECT_FALSE(options);
        EXPECT_EQ(dialog.GetPrintType(), PrintTrackList);
    }
    // OK wrote the type to the product key and created the selection key, and a second dialog must
    // start from that stored track list.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt(CPrintDlg::kPrintArt, 0), PrintTrackList);
    EXPECT_TRUE(reg::KeyExists(kSelectionKey));

    CPrintDlg again(&m_db, nullptr);
    again.SetSelection(&selection);
    again.SetPrinter(&printer);
    int shown = -1;
    wxTEST_DIALOG(again.DoPrintDialog(kSelectionKey), CDriveDialog<CPrintDlg>([&](CPrintDlg* d) {
                      shown = d->GetPrintType();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(shown, PrintTrackList);
    // Cancelling the second dialog is not a preview.
    EXPECT_FALSE(again.IsPreview());
}

TEST_F(CPrintDialogTest, CancelPutsSelectionColumnsAndFontBack)
{
    CCatalogPrinter printer(&m_db);
    CSelection selection;
    selection.m_strArtist = "Abba";
    m_config.m_PrintFontSize = 10;
    CPrintDlg dialog(&m_db, nullptr);
    dialog.SetSelection(&selection);
    dialog.SetPrinter(&printer);
    wxTEST_DIALOG(EXPECT_EQ(dialog.DoPrintDialog(wxString()), wxID_CANCEL),
                  CDriveDialog<CPrintDlg>([&](CPrintDlg* d) {
                      EXPECT_FALSE(d->IsFilterEnabled()); // no key: the caller's own filter
                      EXPECT_TRUE(d->GetFilterText().Contains("Abba"));
                      // All three edits happen while the dialog is open; Cancel must restore the
                      // artist filter, the five columns and the font size of 10, and with no key
                      // nothing reaches the store.
                      selection.Reset();
                      printer.m_Columns.DeleteColumn(0);
                      m_config.m_PrintFontSize = 14;
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(selection.m_strArtist, "Abba");
    EXPECT_EQ(printer.m_Columns.m_nCount, 5);
    EXPECT_EQ(m_config.m_PrintFontSize, 10);
    EXPECT_FALSE(reg::KeyExists(kSelectionKey));
}

TEST_F(CPrintDialogTest, PreviewSavesAndKeepsWhatWasChosen)
{
    CCatalogPrinter printer(&m_db);
    CSelection selection;
    CPrintDlg dialog(&m_db, nullptr);
    dialog.SetSelection(&selection);
    dialog.SetPrinter(&printer);
    wxString message;
    // Preview ends the dialog with wxID_CANCEL yet is treated as a choice: the type, the title
    // filter and the column table are all kept and stored.
    wxTEST_DIALOG(EXPECT_EQ(dialog.DoPrintDialog(kSelectionKey), wxID_CANCEL),
                  CDriveDialog<CPrintDlg>([&](CPrintDlg* d) {
                      selection.m_strTitle = "Gold";
                      d->ChoosePrintType(PrintLentCDs);
                      // ClearFilter asks a yes/no box; CExpectBox answers it with No and captures
                      // its text for the check below.
                      d->ClearFilter(); // answered No below: the filter stays
                      printer.m_Columns.DeleteColumn(4);
                      d->Preview();
                      return wxID_CANCEL;
                  }),
                  CExpectBox(wxID_NO, &message));
    EXPECT_EQ(message, "Should the current filter be deleted?");
    EXPECT_TRUE(dialog.IsPreview());
    EXPECT_EQ(dialog.GetPrintType(), PrintLentCDs);
    EXPECT_EQ(selection.m_strTitle, "Gold");
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt(CPrintDlg::kPrintArt, 0), PrintLentCDs);
    CSelection saved;
    EXPECT_TRUE(saved.Restore(kSelectionKey));
    EXPECT_EQ(saved.m_strTitle, "Gold");
    // Deleting column 4 of five before previewing is stored, so a fresh printer reads four
    // columns.
    CCatalogPrinter reloaded(&m_db);
    EXPECT_EQ(reloaded.m_Columns.m_nCount, 4);
}

TEST_F(CPrintTest, ColumnChooserEditsTheTableAndOKStoresIt)
{
    CCatalogPrinter printer(&m_db);
    // With the date caption cleared, the field menu built below must lack the item for command
    // 32831.
    m_db.m_strDateField.clear();
    CPrintOptionsDlg dialog(&m_db, nullptr);
    dialog.SetPrinter(&printer);
    std::vector<int> shownWidths;
    bool dateOffered = true;
    wxTEST_DIALOG(dialog.ShowModal(), CDriveDialog<CPrintOptionsDlg>([&](CPrintOptionsDlg* d) {
                      CGridListCtrl* list = d->GetList();
                      for (int i = 0; i < list->GetColumnCount(); ++i)
                          shownWidths.push_back(list->GetColumnWidth(i));
                      d->SetClickedColumn(0);
                      // Menu item ids come from command numbers through CPrintColumnsDlg::MenuId;
                      // MakeFieldMenu builds the menu for the column set by SetClickedColumn.
                      dateOffered = d->MakeFieldMenu()->FindItem(CPrintColumnsDlg::MenuId(32831)) != nullptr;
                      EXPECT_TRUE(d->MakeFieldMenu()->IsChecked(CPrintColumnsDlg::MenuId(32801)));
                      EXPECT_TRUE(d->RunColumnCommand(32807)); // category
                      d->SetClickedColumn(1);
                      // Deleting column 1 and inserting one in its place keeps the count at five,
                      // and command 32972 gives the new column the header Medium.
                      EXPECT_TRUE(d->RunColumnCommand(kDeleteColumnCommand));
                      EXPECT_TRUE(d->RunColumnCommand(kInsertColumnCommand));
                      EXPECT_TRUE(d->RunColumnCommand(32972)); // medium
                      EXPECT_EQ(list->GetColumnCount(), 5);
                      wxListItem item;
                      item.SetMask(wxLIST_MASK_TEXT);
                      list->GetColumn(1, item);
                      EXPECT_EQ(item.GetText(), "Medium");
                      d->Accept();
                      return wxID_OK;
                  }));
    EXPECT_FALSE(dateOffered);
    ASSERT_EQ(shownWidths.size(), 5u);
    // 35:35:10:10:10 of the list's width.
    EXPECT_NEAR(shownWidths[0], shownWidths[2] * 35 / 10, 4);
    // The reload shows what OK stored: column 0 became field 7 and column 1 field 12, columns 2 to
    // 4 kept 2, 1 and 8, and the first width is the one the list showed.
    CCatalogPrinter reloaded(&m_db);
    EXPECT_EQ(std::vector<int>(reloaded.m_Columns.m_nField.begin(), reloaded.m_Columns.m_nField.begin() + 5),
              (std::vector<int>{7, 12, 2, 1, 8}));
    EXPECT_EQ(reloaded.m_Columns.m_nWidth[0], shownWidths[0]);
}

TEST_F(CPrintTest, TrackChooserOffersTheCDTitleAndArchiveNumberOnly)
{
    CCatalogPrinter printer(&m_db);
    CPrintTrackOptionsDlg dialog(&m_db, nullptr);
    dialog.SetPrinter(&printer);
    wxTEST_DIALOG(dialog.ShowModal(), CDriveDialog<CPrintTrackOptionsDlg>([&](CPrintTrackOptionsDlg* d) {
                      // Column 2 of the track table starts on the length field, stored as 102;
                      // command 32802 turns it into field 6 in the printer only.
                      d->SetClickedColumn(2);
                      const auto menu = d->MakeFieldMenu();
                      EXPECT_TRUE(menu->FindItem(CPrintColumnsDlg::MenuId(32802))); // the CD's title
                      EXPECT_TRUE(menu->FindItem(CPrintColumnsDlg::MenuId(32956))); // the CD's archive number
                      EXPECT_FALSE(menu->FindItem(CPrintColumnsDlg::MenuId(32803))); // no CD length
                      EXPECT_TRUE(menu->IsChecked(CPrintColumnsDlg::MenuId(32866))); // length, the column's field
                      EXPECT_TRUE(d->RunColumnCommand(32802));
                      return wxID_CANCEL;
                  }));
    // Cancel keeps the edit in the printer but stores nothing.
    EXPECT_EQ(printer.m_TrackColumns.m_nField[2], 6);
    CCatalogPrinter reloaded(&m_db);
    EXPECT_EQ(reloaded.m_TrackColumns.m_nField[2], 102);
}

TEST_F(CPrintTest, PictureOptionsGreyWhatDoesNotApplyAndRefuseASizeOf60)
{
    m_config.m_PrintJackora = 1;
    m_config.m_PrintTextUnderJackora = 1;
    m_config.m_PrintJackoraAlign = 0;
    m_config.m_PrintJackoraSize = 50;
    CPrintOptionsFullDlg dialog(m_config, nullptr);
    EXPECT_TRUE(dialog.GetAlignment(0)->IsEnabled());
    // SetValue sends no checkbox event, so the test sends one by hand; unchecking
    // text-under-picture must select alignment 2 and grey alignment 0.
    dialog.GetTextUnder()->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, dialog.GetTextUnder()->GetId());
    click.SetEventObject(dialog.GetTextUnder());
    dialog.GetTextUnder()->ProcessWindowEvent(click);
    EXPECT_TRUE(dialog.GetAlignment(2)->GetValue());
    EXPECT_FALSE(dialog.GetAlignment(0)->IsEnabled());

    // Sends the OK button event straight to the dialog, so its validation runs without a modal
    // loop.
    auto pressOK = [&] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.ProcessWindowEvent(ok);
    };
    // 60 lies outside 5 to 50, so OK shows the message and copies nothing, leaving size 50 and the
    // text flag of 1 in config.
    dialog.GetSize()->SetValue(60);
    wxString message;
    wxTEST_DIALOG(pressOK(), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "Please enter an integer between 5 and 50.");
    EXPECT_EQ(m_config.m_PrintJackoraSize, 50);
    EXPECT_EQ(m_config.m_PrintTextUnderJackora, 1);

    // A size of 30 passes, and OK copies the size, the cleared text flag and the forced alignment
    // 2 into config.
    dialog.GetSize()->SetValue(30);
    pressOK();
    EXPECT_EQ(m_config.m_PrintJackoraSize, 30);
    EXPECT_EQ(m_config.m_PrintTextUnderJackora, 0);
    EXPECT_EQ(m_config.m_PrintJackoraAlign, 2);
}

}  // namespace MEL_FILE_LOCAL
