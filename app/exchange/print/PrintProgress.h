#pragma once

// What the catalog printer tells the progress window of a print run, so that
// the run itself needs no window: the program shows a dialog with Cancel,
// tests count what it was told.

#include <wx/string.h>

class CCatalogPrinter;
class CDataBase;
class wxGauge;

class IPrintProgress
{
public:
    virtual ~IPrintProgress() = default;

    // The run starts: the window of the run comes up (the main window is
    // disabled while it runs). title is the catalog document's title.
    virtual void Begin(CCatalogPrinter* printer, CDataBase* catalog, const wxString& title) = 0;
    // The page being printed.
    virtual void SetPage(const wxString& text) = 0;
    // The bar that follows the catalog search; may be null.
    virtual wxGauge* GetProgressBar() = 0;
    // The run ended; the window goes.
    virtual void End() = 0;
};
