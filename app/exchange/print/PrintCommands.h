#pragma once

// The print commands of a main view and of its catalog window: print the
// catalog through the print dialog, preview it, print the current CD, and
// the preview's Options. The view is reached through its print host.

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintPreviewFrame.h"

class CPrintPreviewFrame;
class CSelection;
class wxWindow;
class IPrintHost;
class wxFrame;
class wxPrintout;

class CPrintCommands
{
public:
    explicit CPrintCommands(IPrintHost& host) : m_Host(host) {}
    ~CPrintCommands();

    // The main view's print command: the print dialog on a printer of its
    // own and the saved print selection; then print or preview.
    void PrintCatalog();
    // The catalog window's: the view's printer and the window's filter; its
    // dialogs and messages belong to that window.
    void PrintCatalogWindow(CSelection& filter, wxWindow* window);
    // The preview of the view's print selection and type; a message belongs
    // to window (null: the view's frame).
    void StartPrintPreview(wxWindow* window = nullptr);
    // The current CD's sheet on the printer.
    void PrintCurrentCD();
    // The preview window while it is open.
    wxFrame* GetPreviewFrame() const;

private:
    // Dialogs and messages go to the top-level window the user acts in: a
    // window inside another (the main view's frame) cannot own one.
    wxWindow* Owner(wxWindow* window) const;
    bool HasRecords(CSelection& selection, int printType, wxWindow* owner);
    void PrintList(class CCatalogPrinter& printer, CSelection& selection, int printType, wxWindow* owner);
    void OpenPreview(wxWindow* owner);
    // The preview of the printouts in place of the one open (at its place).
    void ShowPreview(wxWindow* owner, wxPrintout* shown, wxPrintout* forPrinter,
                     std::function<void(bool)> onPrinted = {});
    // A laid-out list in the preview, from page on; its print button
    // prints those very pages.
    void ShowList(wxWindow* owner, CCatalogPrintout* shown, int page = 1);
    CCatalogPrintout* NewListPrintout();
    // The print button printed: its choice of printer, paper and resolution
    // is the next preview's; pages laid out anew for it replace the shown.
    void TakePrinted(const CCatalogPrintout& shown, const CCatalogPrintout& printed);
    void PreviewOptions();
    // The dialog's preview: its selection and type become the view's.
    void TakePreview(CSelection& selection, int printType);

    IPrintHost& m_Host;
    wxWeakRef<CPrintPreviewFrame> m_pPreview;
    // Where the next preview stands: where the one it replaces stood.
    wxRect m_PreviewPlace;
    // The pages a print laid out anew, until the preview shows them.
    std::unique_ptr<CCatalogPrintout> m_pRelaidOut;
};
