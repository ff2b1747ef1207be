#include "exchange/print/CatalogPrintout.h"

#include "CD.h"
#include "DataBase.h"
#include "PrintJobGuard.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/PrintHost.h"
#include "exchange/print/PrintProgressDlg.h"
#include "exchange/print/WxDCSurface.h"


#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/filename.h>

#include <climits>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <glib-object.h>

#ifdef __WXGTK__
#include <wx/gtk/print.h>
#endif

namespace
{
// Ends the print job that GTK runs for a printout that has nothing to print
// (cancelled or empty), so that no blank page comes out.
void CancelPrintJob()
{
#ifdef __WXGTK__
    wxPrintData& data = SharedPrintDialogData().GetPrintData();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintOperation* job = native ? native->GetPrintJob() : nullptr;
    using CancelFunction = void (*)(GtkPrintOperation*);
    // GTK is loaded with wx; its function is looked up rather than linked.
    auto cancel = reinterpret_cast<CancelFunction>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel"));
    if (job && cancel)
        cancel(job);
#endif
}

// What of GTK's print operation the layout for the printer's page needs,
// looked up in the toolkit wx has loaded.
struct SGtkPrintOperation
{
    void* (*newOperation)() = nullptr;
    void (*setSettings)(void*, void*) = nullptr;
    void (*setPageSetup)(void*, void*) = nullptr;
    void (*setExportFilename)(void*, const char*) = nullptr;
    void (*setPages)(void*, int) = nullptr;
    int (*run)(void*, int, void*, GError**) = nullptr;
    void (*cancel)(void*) = nullptr;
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
    SGtkPrintOperation()
    {
        Find(newOperation, "gtk_print_operation_new");
        Find(setSettings, "gtk_print_operation_set_print_settings");
        Find(setPageSetup, "gtk_print_operation_set_default_page_setup");
        Find(setExportFilename, "gtk_print_operation_set_export_filename");
        Find(setPages, "gtk_print_operation_set_n_pages");
        Find(run, "gtk_print_operation_run");
        Find(cancel, "gtk_print_operation_cancel");
        Find(newPageSetup, "gtk_page_setup_new");
        Find(getOrientation, "gtk_print_settings_get_orientation");
        Find(setOrientation, "gtk_page_setup_set_orientation");
        Find(getPaper, "gtk_print_settings_get_paper_size");
        Find(setPaper, "gtk_page_setup_set_paper_size_and_default_margins");
        Find(freePaper, "gtk_paper_size_free");
    }
    bool IsOk() const
    {
        return newOperation && setSettings && setPageSetup && setExportFilename && setPages && run && cancel &&
               newPageSetup && getOrientation && setOrientation && getPaper && setPaper && freePaper;
    }
};

struct SExportJob
{
    const SGtkPrintOperation* gtk = nullptr;
    wxPrintData* data = nullptr;
    const FBeginExport* begin = nullptr;
    const FDrawExportPage* drawPage = nullptr;
    std::unique_ptr<wxPrinterDC> dc;
};

// GTK's job has begun: its printer DC is the printer's page. A job with
// nothing to print is cancelled before anything comes out.
void OnBeginExport(void* operation, void* context, SExportJob* job)
{
    auto* native = static_cast<wxGtkPrintNativeData*>(job->data->GetNativeData());
    native->SetPrintContext(static_cast<GtkPrintContext*>(context));
    // wx's printer takes the job's settings back from GTK before it makes
    // its DC, so its resolution is GTK's (300 unless the printer has one of
    // its own), not the quality the print data went in with.
    wxPrintData jobData(*job->data);
    jobData.ConvertFromNative();
    job->dc = std::make_unique<wxPrinterDC>(jobData);
    const int pages = job->dc->IsOk() ? (*job->begin)(*job->dc) : 0;
    if (pages > 0)
    {
        job->gtk->setPages(operation, pages);
        return;
    }
    job->dc.reset();
    native->SetPrintContext(nullptr);
    job->gtk->setPages(operation, 1);
    job->gtk->cancel(operation);
}

void OnDrawExportPage(void*, void*, int page, SExportJob* job)
{
    if (!job->dc || !*job->drawPage)
        return;
    job->dc->StartPage();
    (*job->drawPage)(*job->dc, page);
    job->dc->EndPage();
}
} // namespace

bool RunGtkExport(wxPrintData& data, const wxString& file, const FBeginExport& begin,
                  const FDrawExportPage& drawPage)
{
    static const SGtkPrintOperation gtk;
    if (!gtk.IsOk())
        return false;
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (!native || !native->GetPrintConfig())
        return false;
    SExportJob job{&gtk, &data, &begin, &drawPage, nullptr};
    void* operation = gtk.newOperation();
    void* setup = gtk.newPageSetup();
    gtk.setOrientation(setup, gtk.getOrientation(native->GetPrintConfig()));
    if (void* paper = gtk.getPaper(native->GetPrintConfig()))
    {
        gtk.setPaper(setup, paper);
        gtk.freePaper(paper);
    }
    gtk.setSettings(operation, native->GetPrintConfig());
    gtk.setPageSetup(operation, setup);
    gtk.setExportFilename(operation, file.utf8_str());
    g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginExport), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawExportPage), &job);
    constexpr int kExport = 3;  // GTK_PRINT_OPERATION_ACTION_EXPORT
    constexpr int kApplied = 1; // GTK_PRINT_OPERATION_RESULT_APPLY
    const int result = gtk.run(operation, kExport, nullptr, nullptr);
    job.dc.reset();
    native->SetPrintContext(nullptr);
    g_object_unref(setup);
    g_object_unref(operation);
    return result == kApplied;
}

namespace
{
// Runs work on the printer DC of a GTK print job with the settings and
// paper that the print dialog starts with: the job begins, lends its DC to
// the work and is cancelled before it prints anything. False when GTK gave
// no such DC (no work was done).
bool RunOnPrinterPage(wxPrintData& data, const std::function<void(wxDC&)>& work)
{
    // An export job needs a file; nothing is written into it.
    const wxString file = wxFileName::CreateTempFileName("melvora-layout");
    if (file.empty())
        return false;
    bool done = false;
    RunGtkExport(data, file,
                 [&](wxDC& dc)
                 {
                     work(dc);
                     done = true;
                     return 0;
                 },
                 {});
    wxRemoveFile(file);
    return done;
}
} // namespace

void SetUpForPrinterDC(wxPrintout& printout, wxDC& dc)
{
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(dc.GetResolution(), dc.GetResolution());
    printout.SetDC(&dc);
    int width = 0;
    int height = 0;
    dc.GetSize(&width, &height);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    dc.GetSizeMM(&width, &height);
    printout.SetPageSizeMM(width, height);
}

wxSize PrintoutResolution(const wxPrintout& printout)
{
    int width = 0;
    int height = 0;
    printout.GetPageSizePixels(&width, &height);
    if (width <= 0 || height <= 0)
    {
        // A DC without printer data (a plain bitmap) is its own page.
        const wxDC* dc = printout.GetDC();
        return dc ? dc->GetSize() : wxSize(1, 1);
    }
    return wxSize(width, height);
}

wxSize PrintoutPixelsPerInch(const wxPrintout& printout)
{
    int x = 0;
    int y = 0;
    printout.GetPPIPrinter(&x, &y);
    if (x <= 0 || y <= 0)
    {
        const wxDC* dc = printout.GetDC();
        return dc ? dc->GetPPI() : wxSize(72, 72);
    }
    return wxSize(x, y);
}

CCatalogPrintout::CCatalogPrintout(CCatalogPrinter& printer, CSelection& selection, int printType,
                                   CDataBase* catalog)
    : wxPrintout("Melvora 2001 - " + printer.GetTitle()), m_Printer(printer), m_Selection(selection),
      m_nPrintType(printType), m_pCatalog(catalog)
{
}

void CCatalogPrintout::OnPreparePrinting()
{
    if (!IsPreview() && CancelPrintIntoUnwritableFile(SharedPrintDialogData().GetPrintData()))
    {
        m_bAborted = true;
        return;
    }
    // Pages laid out beforehand are the preview's; a job prints them as
    // they are when its page is the one they were laid out on (a layout
    // cancelled for an earlier job is done again).
    if (m_pPages && !m_bAborted && (IsPreview() || IsLaidOutForThisPage()))
        return;
    LayOut();
    if (m_bAborted)
        CancelPrintJob();
}

bool CCatalogPrintout::IsLaidOutForThisPage() const
{
    return m_pPages && GetDC() && m_pPages->GetResolution() == PrintoutResolution(*this) &&
           m_pPages->GetPixelsPerInch() == PrintoutPixelsPerInch(*this);
}

void CCatalogPrintout::LayOut()
{
    wxDC* dc = GetDC();
    if (!dc)
        return;
    const wxSize resolution = PrintoutResolution(*this);
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface measure(*dc, resolution, PrintoutPixelsPerInch(*this));
    m_pPages = std::make_shared<CRecordingSurface>(measure);
    CPrintProgressDlg progress;
    m_Printer.SetProgress(&progress);
    m_Printer.m_pSelection = &m_Selection;
    m_Printer.PrintCatalog(*m_pPages, nullptr, m_nPrintType, m_pCatalog, false, nullptr);
    m_Printer.SetProgress(nullptr);
    m_pPages->DetachMeasure();
    m_bAborted = m_pPages->IsDocAborted() || m_pPages->GetPageCount() == 0;
}

bool CCatalogPrintout::LayOutForPrinter(const wxPrintData& settings)
{
    wxPrintData data = settings;
    return RunOnPrinterPage(data, [this](wxDC& dc) {
        SetUpForPrinterDC(*this, dc);
        LayOut();
        SetDC(nullptr);
    });
}

void CCatalogPrintout::UsePagesOf(const CCatalogPrintout& laidOut)
{
    m_pPages = laidOut.m_pPages;
    m_bAborted = laidOut.m_bAborted;
}

void CCatalogPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int pages = m_pPages ? std::max(1, m_pPages->GetPageCount()) : 1;
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CCatalogPrintout::HasPage(int page)
{
    return m_pPages && !m_bAborted && page >= 1 && page <= m_pPages->GetPageCount();
}

bool CCatalogPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // The page as it was laid out, fitted to this DC (the preview's is not
    // the printer's).
    const wxSize resolution = m_pPages->GetResolution();
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface surface(*dc, resolution, m_pPages->GetPixelsPerInch());
    m_pPages->Replay(page - 1, surface);
    return true;
}

CFramePrintout::CFramePrintout(IPrintHost& host) : wxPrintout("Melvora 2001 - " + host.GetPrintTitle()), m_Host(host)
{
}

// The number of pages: everything laid out once without drawing.
void CFramePrintout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    m_bRefused = dc && !IsPreview() && CancelPrintIntoUnwritableFile(SharedPrintDialogData().GetPrintData());
    if (!dc || m_bRefused)
        return;
    m_Host.StoreCDData();
    const wxSize resolution = PrintoutResolution(*this);
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface surface(*dc, resolution, PrintoutPixelsPerInch(*this));
    CCatalogPrinter& printer = m_Host.GetViewPrinter();
    printer.m_pSelection = &m_Host.GetPrintSelection();
    if (m_Host.IsPrintCurrentCD())
    {
        m_nPages = std::max(1, printer.PrintCDSheet(&m_Host.GetPrintCD(), surface, 1, true, 0, nullptr));
        return;
    }
    OnBeginPrinting();
    SPrintInfo info;
    info.currentPage = INT_MAX;
    m_nPages = std::max(1, printer.PrintCatalog(surface, &info, m_Host.GetPrintType(), m_Host.GetPrintCatalog(),
                                                true, nullptr));
}

void CFramePrintout::OnBeginPrinting()
{
    CDataBase* catalog = m_Host.GetPrintCatalog();
    if (m_Host.IsPrintCurrentCD() || !catalog)
        return;
    catalog->SetProgressCtrl(nullptr, 0);
    catalog->Select(m_Host.GetPrintSelection());
    catalog->FindFirst(nullptr, PrintFindMode(m_Host.GetPrintType()));
}

void CFramePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = m_nPages;
    *pageFrom = 1;
    *pageTo = m_nPages;
}

bool CFramePrintout::HasPage(int page)
{
    return !m_bRefused && page >= 1 && page <= m_nPages;
}

bool CFramePrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    const wxSize resolution = PrintoutResolution(*this);
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface surface(*dc, resolution, PrintoutPixelsPerInch(*this));
    CCatalogPrinter& printer = m_Host.GetViewPrinter();
    printer.m_pSelection = &m_Host.GetPrintSelection();
    bool more = false;
    if (m_Host.IsPrintCurrentCD())
        printer.PrintCDSheet(&m_Host.GetPrintCD(), surface, 1, true, page, &more);
    else
    {
        SPrintInfo info;
        info.currentPage = page;
        printer.PrintCatalog(surface, &info, m_Host.GetPrintType(), m_Host.GetPrintCatalog(), true, &more);
    }
    return true;
}
