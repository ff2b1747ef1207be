#pragma once

// The print commands of a main view and of its catalog window: print the
// catalog through the print dialog, preview it, print the current CD, and
// the preview's Options. The view is reached through its print host.

#include <wx/string.h>
#include <wx/weakref.h>

#include "exchange/print/PrintPreviewFrame.h"

class CPrintPreviewFrame;
class CSelection;
class wxWindow;
class IPrintHost;
class wxFrame;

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
    void PreviewOptions();
    // The dialog's preview: its selection and type become the view's.
    void TakePreview(CSelection& selection, int printType);

    IPrintHost& m_Host;
    wxWeakRef<CPrintPreviewFrame> m_pPreview;
};
