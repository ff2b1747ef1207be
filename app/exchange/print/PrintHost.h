#pragma once

// What the print commands need of the main view that runs them: its catalog
// and title, its window, its own catalog printer, the print selection and
// type of its preview, and its current CD with the panel's edits.

#include <wx/string.h>

class CCatalogPrinter;
class CCD;
class CPrintCommands;
class CDataBase;
class CSelection;
class wxWindow;

class IPrintHost
{
public:
    virtual ~IPrintHost() = default;

    virtual CDataBase* GetPrintCatalog() = 0;
    virtual wxString GetPrintTitle() const = 0;
    virtual wxWindow* GetPrintParent() = 0;
    // The view's own printer (preview, current CD, catalog window).
    virtual CCatalogPrinter& GetViewPrinter() = 0;
    virtual CSelection& GetPrintSelection() = 0;
    virtual int GetPrintType() const = 0;
    virtual void SetPrintType(int type) = 0;
    // Set while the current CD's sheet is printed in place of the catalog.
    virtual bool IsPrintCurrentCD() const = 0;
    virtual void SetPrintCurrentCD(bool on) = 0;
    virtual CCD& GetPrintCD() = 0;
    // The panel's edits into the current CD, and the CD into the catalog.
    virtual void StoreCDData() = 0;
    virtual bool SaveCurrentCD() = 0;
    // The view's print commands (they keep its preview window).
    virtual CPrintCommands& GetPrintCommands() = 0;
};
