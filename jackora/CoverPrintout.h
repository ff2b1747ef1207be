#pragma once

// The print and print preview of a cover layout: one page at real size with
// the view mode's areas, measured from the paper's edge.

#include "CoverLayout.h"

#include <wx/print.h>

class CCoverPrintout : public wxPrintout
{
public:
    // Prints a copy of the layout as it is now; its picture holders must
    // outlive the printout.
    explicit CCoverPrintout(const CCoverLayout& layout);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The printable area's distance from the paper's edge in 0.1 mm, from
    // the paper rectangle in device pixels (relative to the printable area)
    // at a resolution.
    static wxPoint PrinterOffsets(const wxRect& paperPixels, wxSize pixelsPerInch);

private:
    CCoverLayout m_Layout;
};
