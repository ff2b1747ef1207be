#include "PrintFixture.h"

#include "ExpectMessageBox.h"
#include "LogErrorsCollector.h"
#include "PrintDialogAnswer.h"
#include "PrinterSetupDlg.h"
#include "SharedPrintData.h"
#include "ViewPrintHost.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintPreviewFrame.h"
#include "res/StringTable.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gtk/print.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include <array>
#include <cerrno>

namespace MEL_FILE_LOCAL {

namespace
{
const char* const kFilePrinter = "Print to File";

// The GTK settings every print starts from.
GtkPrintSettings* SharedSettings()
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(SharedPrintDialogData().GetPrintData().GetNativeData());
    return native ? native->GetPrintConfig() : nullptr;
}

// The file those settings print into; empty for none.
wxString SharedOutputFile()
{
    GtkPrintSettings* settings = SharedSettings();
    const gchar* uri = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    const wxString file = path ? wxString(path, wxConvFile) : wxString();
    g_free(path);
    return file;
}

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

    // Prints the catalog's list from its preview, into the file pdf.
    void PrintListInto(const wxString& pdf)
    {
        m_host.GetPrintCommands().StartPrintPreview();
        auto* preview = dynamic_cast<CPrintPreviewFrame*>(m_host.GetPrintCommands().GetPreviewFrame());
        ASSERT_TRUE(preview);
        CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), pdf);
        wxCommandEvent print(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
        preview->GetControlBar()->ProcessWindowEvent(print);
        EXPECT_TRUE(answer.HasPrinted()) << "no print dialog";
    }

    // Prints the current CD's sheet into the file pdf.
    void PrintSheetInto(const wxString& pdf)
    {
        CPrintToFileAnswer answer(SharedPrintDialogData().GetPrintData(), pdf);
        m_host.GetPrintCommands().PrintCurrentCD();
        EXPECT_TRUE(answer.HasPrinted()) << "no print dialog";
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
// printer had been chosen in it: the program's first printer, and a
// printer chosen before with its file.
TEST_F(PrinterSetup, CancelInTheSetupChangesNothing)
{
    EXPECT_FALSE(ChooseFilePrinter(m_dir.File("cancelled.pdf"), CPrintToFileAnswer::EButton::kCancel));
    EXPECT_EQ(SharedPrintDialogData().GetPrintData().GetPrinterName(), "");
    EXPECT_EQ(SharedOutputFile(), "");

    const wxString chosen = wxFileName(m_dir.File("chosen.pdf")).GetFullPath();
    ASSERT_TRUE(ChooseFilePrinter(chosen));
    ASSERT_EQ(SharedOutputFile(), chosen);
    const wxPrintData before = SharedPrintDialogData().GetPrintData();
    EXPECT_FALSE(ChooseFilePrinter(m_dir.File("cancelled.pdf"), CPrintToFileAnswer::EButton::kCancel));
    const wxPrintData& after = SharedPrintDialogData().GetPrintData();
    EXPECT_EQ(after.GetPrinterName(), kFilePrinter);
    EXPECT_EQ(SharedOutputFile(), chosen);
    EXPECT_EQ(after.GetPaperId(), before.GetPaperId());
    EXPECT_EQ(after.GetOrientation(), before.GetOrientation());
}

// Each OK of the setup leaves one set of GTK settings, the one the prints
// start from: none of the earlier ones stays behind, unreleased, and none
// is released twice.
TEST_F(PrinterSetup, EachOkLeavesNoSettingsBehind)
{
    std::array<gpointer, 3> watched{};
    for (gpointer& settings : watched)
    {
        ASSERT_TRUE(ChooseFilePrinter(m_dir.File("chosen.pdf")));
        settings = SharedSettings();
        ASSERT_TRUE(settings);
        g_object_add_weak_pointer(G_OBJECT(settings), &settings);
    }
    gpointer current = SharedSettings();
    for (gpointer& settings : watched)
    {
        EXPECT_TRUE(!settings || settings == current) << "settings of an earlier OK still alive";
        if (settings)
            g_object_remove_weak_pointer(G_OBJECT(settings), &settings);
    }
    EXPECT_EQ(SharedOutputFile(), wxFileName(m_dir.File("chosen.pdf")).GetFullPath());
}

// A print into a file in a folder that is not there, or under a file that
// is no folder, names the file and the system's reason, for the catalog's
// list and the CD sheet alike, and nothing else is reported.
TEST_F(PrinterSetup, APrintIntoAFileThatCannotBeWrittenSaysWhichAndWhy)
{
    ASSERT_TRUE(WriteTestFile(m_dir.File("plain"), "no folder"));
    const struct
    {
        wxString file;
        int error;
    } targets[] = {{m_dir.File("missing/print.pdf"), ENOENT}, {m_dir.File("plain/print.pdf"), ENOTDIR}};
    for (const auto& target : targets)
    {
        const wxString file = wxFileName(target.file).GetFullPath();
        const wxString expected =
            wxString::Format(CStringTable::Get(47565, false), file, wxSysErrorMsgStr(target.error));
        for (const bool list : {true, false})
        {
            CLogErrorsCollector log;
            CAnswerMessageBoxes boxes;
            if (list)
                PrintListInto(file);
            else
                PrintSheetInto(file);
            const char* const what = list ? "list" : "sheet";
            EXPECT_EQ(boxes.messages, std::vector<wxString>{expected}) << what;
            EXPECT_EQ(log.errors, std::vector<wxString>{}) << what;
        }
    }
}

}  // namespace MEL_FILE_LOCAL
