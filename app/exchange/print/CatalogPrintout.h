#pragma once

// The print framework's side of catalog printing.
// CCatalogPrintout prints a catalog list as a job of its own: once the
// printer is chosen it lays the whole list out (with its progress window
// and Cancel) on a recording measured by the printer, then hands the pages
// to the printer. The preview shows such a printout laid out beforehand on
// the page a print job with the preview's print data gets
// (LayOutForPrinter); its print button prints those very pages, and lays
// the list out anew only when the print dialog chose another page (paper,
// orientation or resolution). CFramePrintout is driven page by page: the
// current CD's sheet for the preview and the printer.

#include "SharedPrintData.h"
#include "exchange/print/RecordingSurface.h"

#include <wx/print.h>

#include <functional>
#include <memory>

class CCatalogPrinter;
class CDataBase;
class CSelection;
class IPrintHost;

// A GTK print job in export mode into file, with the settings and paper
// that printing with data starts on (as wx hands them to GTK, and takes
// them back from GTK for the printer's DC). When the job begins, begin gets
// the printer's DC and answers how many pages to print (none: the job is
// cancelled before anything comes out); drawPage draws each page (from 0)
// on that DC. True when GTK carried the job out.
using FBeginExport = std::function<int(wxDC& dc)>;
using FDrawExportPage = std::function<void(wxDC& dc, int page)>;
bool RunGtkExport(wxPrintData& data, const wxString& file, const FBeginExport& begin,
                  const FDrawExportPage& drawPage);

// Sets a printout up for a printer's DC as wx's GTK printer does when a job
// begins (resolution, page and paper sizes, the DC itself).
void SetUpForPrinterDC(wxPrintout& printout, wxDC& dc);

class CCatalogPrintout : public wxPrintout
{
public:
    CCatalogPrintout(CCatalogPrinter& printer, CSelection& selection, int printType, CDataBase* catalog);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // Lays the list out on the page of the printer that printing with
    // these settings starts on (GTK's printer DC for that paper and
    // resolution, as the print dialog offers them), with the progress
    // window of a print run. False when that page could not be had; a
    // cancelled layout is aborted.
    bool LayOutForPrinter(const wxPrintData& settings);
    // Prints the pages another printout laid out (the preview's) for as
    // long as the printer's page is the one they were laid out on.
    void UsePagesOf(const CCatalogPrintout& laidOut);

    // The pages laid out; null before the printer was chosen.
    const CRecordingSurface* GetPages() const { return m_pPages.get(); }
    bool IsAborted() const { return m_bAborted; }
    // Whether this printout's pages are the other's (none laid out anew).
    bool SharesPagesWith(const CCatalogPrintout& other) const { return m_pPages == other.m_pPages; }

private:
    void LayOut();
    // Whether the pages were laid out on the page the DC now prints.
    bool IsLaidOutForThisPage() const;

    CCatalogPrinter& m_Printer;
    CSelection& m_Selection;
    int m_nPrintType;
    CDataBase* m_pCatalog;
    std::shared_ptr<CRecordingSurface> m_pPages;
    bool m_bAborted = false;
};

class CFramePrintout : public wxPrintout
{
public:
    explicit CFramePrintout(IPrintHost& host);

    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    int GetPageCount() const { return m_nPages; }

private:
    IPrintHost& m_Host;
    int m_nPages = 1;
    bool m_bRefused = false; // its file is a catalog in use
};

// The surface of a printout's DC for its page in the printer's units.
wxSize PrintoutResolution(const wxPrintout& printout);
wxSize PrintoutPixelsPerInch(const wxPrintout& printout);
