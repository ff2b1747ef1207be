#include "CoverPrintout.h"

#include "CoverPainter.h"
#include "PrintJobGuard.h"

#include <wx/dcgraph.h>
#include <wx/dcprint.h>

#include <cmath>
#include <memory>

CCoverPrintout::CCoverPrintout(const CCoverLayout& layout, const wxPrintData& printData)
    : wxPrintout("CD-Cover"), m_Layout(layout), m_PrintData(printData)
{
}

void CCoverPrintout::OnPreparePrinting()
{
    m_bRefused = !IsPreview() && CancelPrintIntoUnwritableFile(m_PrintData);
}

void CCoverPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

wxPoint CCoverPrintout::PrinterOffsets(const wxRect& paperPixels, wxSize pixelsPerInch)
{
    auto convert = [](int pixels, int dpi)
    { return dpi > 0 ? static_cast<int>(std::lround(pixels * 254.0 / dpi)) : 0; };
    return wxPoint(convert(-paperPixels.x, pixelsPerInch.x), convert(-paperPixels.y, pixelsPerInch.y));
}

bool CCoverPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    int pageWidth = 0;
    int pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    wxSize ppi;
    GetPPIPrinter(&ppi.x, &ppi.y);
    if (pageWidth <= 0 || ppi.x <= 0)
        return false;
    // The preview draws into a smaller bitmap than the printer's page.
    const double shrink = static_cast<double>(dc->GetSize().x) / pageWidth;
    const wxPoint offsets = PrinterOffsets(GetPaperRectPixels(), ppi);

    CCoverLayout layout(m_Layout);
    layout.m_nPrinterOffsetX += offsets.x;
    layout.m_nPrinterOffsetY += offsets.y;
    // GTK's printer DC draws an opaque text's background and then the text
    // at the page's corner, and sizes its fonts by the screen's resolution:
    // the page is drawn through a graphics context on the printer's cairo
    // context instead, which draws texts as the screen and the preview do.
    std::unique_ptr<wxGCDC> graphics;
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc))
        graphics = std::make_unique<wxGCDC>(*printer);
    wxDC& target = graphics && graphics->IsOk() ? static_cast<wxDC&>(*graphics) : *dc;
    CCoverPainter painter(target, layout, shrink * ppi.x / 254.0, wxPoint(0, 0), true);
    painter.Paint();
    return true;
}
