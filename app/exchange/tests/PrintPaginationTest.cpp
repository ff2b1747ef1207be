#include "PrintFixture.h"

#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintHost.h"
#include "exchange/print/PrintPreviewFrame.h"
#include "exchange/print/PrintProgressDlg.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/gtk/print.h>
#include <wx/dcprint.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <glib-object.h>

#include <memory>

namespace MEL_FILE_LOCAL {

namespace
{
class CPreviewHost : public IPrintHost
{
public:
    CPreviewHost(CDataBase& db, wxWindow* view) : m_db(db), m_view(view), m_printer(&db, "Druck"), m_commands(*this) {}

    CDataBase* GetPrintCatalog() override { return &m_db; }
    wxString GetPrintTitle() const override { return "Druck"; }
    wxWindow* GetPrintParent() override { return m_view; }
    CCatalogPrinter& GetViewPrinter() override { return m_printer; }
    CSelection& GetPrintSelection() override { return m_selection; }
    int GetPrintType() const override { return PrintShortCDList; }
    void SetPrintType(int) override {}
    bool IsPrintCurrentCD() const override { return false; }
    void SetPrintCurrentCD(bool) override {}
    CCD& GetPrintCD() override { return m_cd; }
    void StoreCDData() override {}
    bool SaveCurrentCD() override { return true; }
    CPrintCommands& GetPrintCommands() override { return m_commands; }

private:
    CDataBase& m_db;
    wxWindow* m_view;
    CCatalogPrinter m_printer;
    CSelection m_selection;
    CCD m_cd;
    CPrintCommands m_commands;
};

wxString RunTool(const char* program, const wxString& a, const wxString& b = {}, const wxString& c = {},
             const wxString& d = {}, const wxString& e = {})
{
    wxArrayString output;
    wxString command = program;
    for (const wxString& argument : {a, b, c, d, e})
        if (!argument.empty())
            command += " '" + argument + "'";
    wxExecute(command, output, wxEXEC_SYNC);
    wxString text;
    for (const wxString& line : output)
        text += line + "\n";
    return text;
}

int PdfPages(const wxString& pdf)
{
    wxRegEx pages("Pages: *([0-9]+)");
    const wxString info = RunTool("pdfinfo", pdf);
    long count = 0;
    return pages.Matches(info) && pages.GetMatch(info, 1).ToLong(&count) ? static_cast<int>(count) : -1;
}

// The album titles on a page, in order.
std::vector<wxString> AlbumsOn(const wxString& text)
{
    std::vector<wxString> albums;
    wxRegEx album("Album [0-9]{5}");
    wxString rest = text;
    while (album.Matches(rest))
    {
        size_t start = 0;
        size_t length = 0;
        album.GetMatch(&start, &length);
        albums.push_back(rest.Mid(start, length));
        rest = rest.Mid(start + length);
    }
    return albums;
}

// What of GTK the print needs, looked up in the toolkit wx has loaded.
struct SGtkPrint
{
    void* (*newOperation)() = nullptr;
    void (*setSettings)(void*, void*) = nullptr;
    void (*setPageSetup)(void*, void*) = nullptr;
    void (*setExportFilename)(void*, const char*) = nullptr;
    void (*setPages)(void*, int) = nullptr;
    int (*run)(void*, int, void*, GError**) = nullptr;
    void* (*newPageSetup)() = nullptr;
    int (*getOrientation)(void*) = nullptr;
    void (*setOrientation)(void*, int) = nullptr;
    void* (*getPaper)(void*) = nullptr;
    void (*setPaper)(void*, void*) = nullptr;
    void (*freePaper)(void*) = nullptr;

    template <typename F> static void Find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    SGtkPrint()
    {
        Find(newOperation, "gtk_print_operation_new");
        Find(setSettings, "gtk_print_operation_set_print_settings");
        Find(setPageSetup, "gtk_print_operation_set_default_page_setup");
        Find(setExportFilename, "gtk_print_operation_set_export_filename");
        Find(setPages, "gtk_print_operation_set_n_pages");
        Find(run, "gtk_print_operation_run");
        Find(newPageSetup, "gtk_page_setup_new");
        Find(getOrientation, "gtk_print_settings_get_orientation");
        Find(setOrientation, "gtk_page_setup_set_orientation");
        Find(getPaper, "gtk_print_settings_get_paper_size");
        Find(setPaper, "gtk_page_setup_set_paper_size_and_default_margins");
        Find(freePaper, "gtk_paper_size_free");
    }
    bool IsOk() const
    {
        return newOperation && setSettings && setPageSetup && setExportFilename && setPages && run && newPageSetup &&
               getOrientation && setOrientation && getPaper && setPaper && freePaper;
    }
};

struct SJob
{
    wxPrintout* printout;
    wxPrintData* data;
    std::unique_ptr<wxPrinterDC> dc;
};

// What the print framework does when GTK's job begins: the printer's DC for
// the job's context, the printout measured on it, the number of pages.
void BeginPrint(void* operation, void* context, SJob& job)
{
    static_cast<wxGtkPrintNativeData*>(job.data->GetNativeData())
        ->SetPrintContext(static_cast<GtkPrintContext*>(context));
    job.dc = std::make_unique<wxPrinterDC>(*job.data);
    wxPrintout& printout = *job.printout;
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(job.dc->GetResolution(), job.dc->GetResolution());
    printout.SetDC(job.dc.get());
    int width = 0;
    int height = 0;
    job.dc->GetSize(&width, &height);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    job.dc->GetSizeMM(&width, &height);
    printout.SetPageSizeMM(width, height);
    printout.OnPreparePrinting();
    int minPage = 0;
    int maxPage = 0;
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    static const SGtkPrint gtk;
    gtk.setPages(operation, maxPage - minPage + 1);
}

void DrawPage(int page, SJob& job)
{
    if (!job.printout->HasPage(page + 1))
        return;
    job.dc->StartPage();
    job.printout->OnPrintPage(page + 1);
    job.dc->EndPage();
}

class PrintPagination : public CPrintTest
{
protected:
    PrintPagination() { m_app.mainWindow = m_main; }
    ~PrintPagination() override
    {
        if (wxFrame* preview = m_host.GetPrintCommands().GetPreviewFrame())
            preview->Close(true);
        m_main->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Prints the printout as the print command does, through GTK's print
    // operation with the settings and paper its dialog starts with, here
    // in export mode: the PDF is what GTK's PDF printer writes.
    static bool PrintToPdf(wxPrintout& printout, const wxString& pdf)
    {
        static const SGtkPrint gtk;
        if (!gtk.IsOk())
            return false;
        wxPrintData data = SharedPrintDialogData().GetPrintData();
        data.ConvertToNative();
        auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
        SJob job{&printout, &data, nullptr};
        void* operation = gtk.newOperation();
        gtk.setSettings(operation, native->GetPrintConfig());
        void* setup = gtk.newPageSetup();
        gtk.setOrientation(setup, gtk.getOrientation(native->GetPrintConfig()));
        if (void* paper = gtk.getPaper(native->GetPrintConfig()))
        {
            gtk.setPaper(setup, paper);
            gtk.freePaper(paper);
        }
        gtk.setPageSetup(operation, setup);
        gtk.setExportFilename(operation, pdf.utf8_str());
        g_signal_connect(operation, "begin-print", G_CALLBACK(+[](void* op, void* context, SJob* job)
                                                             { BeginPrint(op, context, *job); }),
                         &job);
        g_signal_connect(operation, "draw-page", G_CALLBACK(+[](void*, void*, int page, SJob* job)
                                                           { DrawPage(page, *job); }),
                         &job);
        constexpr int kExport = 3; // GTK_PRINT_OPERATION_ACTION_EXPORT
        constexpr int kApplied = 1;
        const int result = gtk.run(operation, kExport, nullptr, nullptr);
        g_object_unref(operation);
        g_object_unref(setup);
        return result == kApplied && wxFileExists(pdf);
    }

    wxFrame* m_main = new wxFrame(nullptr, wxID_ANY, "main");
    wxPanel* m_view = new wxPanel(m_main);
    CPreviewHost m_host{m_db, m_view};
};
} // namespace

// The preview shows the pages the printer prints: as many ("Seite 1 von
// N"), with the same rows on each, for the paper the print starts with.
TEST_F(PrintPagination, ThePreviewShowsThePagesThePrinterPrints)
{
    AddMany(1200);
    const wxString pdf = m_dir.File("list.pdf");
    CCatalogPrintout printout(m_host.GetViewPrinter(), m_host.GetPrintSelection(), PrintShortCDList, &m_db);
    ASSERT_TRUE(PrintToPdf(printout, pdf));
    const int printed = PdfPages(pdf);
    ASSERT_GT(printed, 10);

    m_host.GetPrintCommands().StartPrintPreview();
    auto* frame = dynamic_cast<CPrintPreviewFrame*>(m_host.GetPrintCommands().GetPreviewFrame());
    ASSERT_TRUE(frame);
    wxPrintPreviewBase* preview = frame->GetPreview();
    ASSERT_TRUE(preview->RenderPage(1));
    EXPECT_EQ(preview->GetMaxPage(), printed);
    auto* shown = dynamic_cast<CCatalogPrintout*>(preview->GetPrintout());
    ASSERT_TRUE(shown && shown->GetPages());
    for (int page : {1, printed / 2, printed})
    {
        const wxString pageText = wxString::Format("%d", page);
        const std::vector<wxString> inPdf = AlbumsOn(RunTool("pdftotext", "-f", pageText, "-l", pageText, pdf + "' '-"));
        EXPECT_FALSE(inPdf.empty()) << page;
        EXPECT_EQ(AlbumsOn(shown->GetPages()->PageText(page - 1)), inPdf) << "page " << page;
    }
}

namespace
{
// Presses Cancel of the first print progress window that shows.
class CCancelProgressWhenShown : public wxEventFilter
{
public:
    CCancelProgressWhenShown() { wxEvtHandler::AddFilter(this); }
    ~CCancelProgressWhenShown() override { wxEvtHandler::RemoveFilter(this); }
    bool HasCancelled() const { return m_bCancelled; }

    int FilterEvent(wxEvent& event) override
    {
        auto* progress = dynamic_cast<CPrintProgressDlg*>(event.GetEventObject());
        if (!m_bCancelled && progress && event.GetEventType() == wxEVT_SHOW)
        {
            m_bCancelled = true;
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(progress->FindWindow(wxID_CANCEL));
            progress->GetEventHandler()->QueueEvent(click.Clone());
        }
        return Event_Skip;
    }

private:
    bool m_bCancelled = false;
};
} // namespace

// A long preview is laid out behind the print's progress window; its
// Cancel opens no preview.
TEST_F(PrintPagination, ALongPreviewShowsProgressAndCanBeCancelled)
{
    AddMany(20000);
    CCancelProgressWhenShown cancel;
    m_host.GetPrintCommands().StartPrintPreview();
    EXPECT_TRUE(cancel.HasCancelled()) << "no progress window";
    EXPECT_FALSE(m_host.GetPrintCommands().GetPreviewFrame());
    EXPECT_TRUE(m_main->IsEnabled());
}

}  // namespace MEL_FILE_LOCAL
