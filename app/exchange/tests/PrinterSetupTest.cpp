#include "PrintFixture.h"

#include "PrintDialogAnswer.h"
#include "PrinterSetupDlg.h"
#include "SharedPrintData.h"
#include "ViewPrintHost.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintPreviewFrame.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace MEL_FILE_LOCAL {

namespace
{
const char* const kFilePrinter = "Print to File";

class PrinterSetup : public CPrintTest
{
protected:
    PrinterSetup()
    {
        m_app.mainWindow = m_main;
        Add({"Queen", "Innuendo"});
        SharedPrintDialogData() = wxPrintDialogData();
    }
    ~PrinterSetup() override
    {
        if (wxFrame* preview = m_host.GetPrintCommands().GetPreviewFrame())
            preview->Close(true);
        m_main->Destroy();
        wxTheApp->ProcessPendingEvents();
        // The next tests start on the program's first printer again.
        SharedPrintDialogData() = wxPrintDialogData();
    }

    // The setup run as the user does it: "Print to File" into pdf, then OK
    // (or Cancel).
    bool ChooseFilePrinter(const wxString& pdf,
                           CPrintToFileAnswer::EButton button = CPrintToFileAnswer::EButton::kPrint)
    {
        wxPrintData elsewhere; // the file is typed into the setup, not carried in
        CPrintToFileAnswer answer(elsewhere, pdf, button);
        const bool chosen = RunPrinterSetup(m_main);
        EXPECT_TRUE(button == CPrintToFileAnswer::EButton::kPrint ? answer.HasPrinted() : answer.HasCancelled())
            << "no setup dialog";
        return chosen;
    }

    // Prints the current CD's sheet with what GTK's print dialog offers;
    // the printer it printed on.
    wxString PrintSheet()
    {
        CPrintAsOfferedAnswer answer;
        m_host.GetPrintCommands().PrintCurrentCD();
        return answer.GetPrinter();
    }

    wxFrame* m_main = new wxFrame(nullptr, wxID_ANY, "main");
    wxPanel* m_view = new wxPanel(m_main);
    CViewPrintHost m_host{m_db, m_view};
};
} // namespace

// The printer and file chosen in the setup are what the print dialogs of
// the CD sheet and of the catalog's list offer, and where they print.
TEST_F(PrinterSetup, TheCatalogsPrintsUseThePrinterChosenInTheSetup)
{
    const wxString pdf = m_dir.File("setup.pdf");
    ASSERT_TRUE(ChooseFilePrinter(pdf));
    EXPECT_EQ(SharedPrintDialogData().GetPrintData().GetPrinterName(), kFilePrinter);

    EXPECT_EQ(PrintSheet(), kFilePrinter);
    EXPECT_TRUE(wxFileExists(pdf)) << "the sheet went elsewhere";
    ASSERT_TRUE(wxRemoveFile(pdf));

    m_host.GetPrintCommands().StartPrintPreview();
    auto* preview = dynamic_cast<CPrintPreviewFrame*>(m_host.GetPrintCommands().GetPreviewFrame());
    ASSERT_TRUE(preview);
    CPrintAsOfferedAnswer answer;
    wxCommandEvent print(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
    preview->GetControlBar()->ProcessWindowEvent(print);
    EXPECT_EQ(answer.GetPrinter(), kFilePrinter);
    EXPECT_TRUE(wxFileExists(pdf)) << "the list went elsewhere";
}

// Cancel in the setup leaves the printer as it was, though the file
// printer had been chosen in it.
TEST_F(PrinterSetup, CancelInTheSetupChangesNothing)
{
    EXPECT_FALSE(ChooseFilePrinter(m_dir.File("cancelled.pdf"), CPrintToFileAnswer::EButton::kCancel));
    EXPECT_EQ(SharedPrintDialogData().GetPrintData().GetPrinterName(), "");
}

}  // namespace MEL_FILE_LOCAL
