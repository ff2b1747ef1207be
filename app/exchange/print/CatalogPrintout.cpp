#include "exchange/print/CatalogPrintout.h"

#include "CD.h"
#include "DataBase.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/PrintHost.h"
#include "exchange/print/PrintProgressDlg.h"
#include "exchange/print/WxDCSurface.h"

#include <wx/dc.h>

#include <climits>
#include <dlfcn.h>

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
} // namespace

wxPrintDialogData& SharedPrintDialogData()
{
    static wxPrintDialogData data;
    return data;
}

wxPageSetupDialogData& SharedPageSetupData()
{
    static wxPageSetupDialogData data;
    return data;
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
    wxDC* dc = GetDC();
    if (!dc)
        return;
    const wxSize resolution = PrintoutResolution(*this);
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface measure(*dc, resolution, PrintoutPixelsPerInch(*this));
    m_pPages = std::make_unique<CRecordingSurface>(measure);
    CPrintProgressDlg progress;
    m_Printer.SetProgress(&progress);
    m_Printer.m_pSelection = &m_Selection;
    m_Printer.PrintCatalog(*m_pPages, nullptr, m_nPrintType, m_pCatalog, false, nullptr);
    m_Printer.SetProgress(nullptr);
    m_pPages->DetachMeasure();
    m_bAborted = m_pPages->IsDocAborted() || m_pPages->GetPageCount() == 0;
    if (m_bAborted)
        CancelPrintJob();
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
    const wxSize resolution = PrintoutResolution(*this);
    CWxDCSurface::ScaleToPage(*dc, resolution);
    CWxDCSurface surface(*dc, resolution, PrintoutPixelsPerInch(*this));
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
    if (!dc)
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
    return page >= 1 && page <= m_nPages;
}

bool CFramePrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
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
