#pragma once

// The print and print preview of a cover layout: one page at real size with
// the view mode's areas, measured from the paper's edge.

#include "CoverLayout.h"

#include <wx/cmndata.h>
#include <wx/print.h>

class CCoverPrintout : public wxPrintout
{
public:
    // Prints a copy of the layout as it is now; its picture holders must
    // outlive the printout. printData is the print data of the job (a copy
    // of it), whose file GTK's Print to File writes.
    explicit CCoverPrintout(const CCoverLayout& layout, const wxPrintData& printData = wxPrintData());

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1 && !m_bRefused; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The printable area's distance from the paper's edge in 0.1 mm, from
    // the paper rectangle in device pixels (relative to the printable area)
    // at a resolution.
    static wxPoint PrinterOffsets(const wxRect& paperPixels, wxSize pixelsPerInch);

private:
    CCoverLayout m_Layout;
    wxPrintData m_PrintData;
    bool m_bRefused = false;
};
