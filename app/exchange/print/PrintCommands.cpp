/*
 * Runs the host's print commands. Each one shows the print dialog, then either prints through
 * wxPrinter or opens a preview. A list preview is laid out on the printer's page before it is
 * shown. ShowList pairs the shown printout with a second printout that reuses the same pages for
 * the print button. When printing had to lay the list out again, TakePrinted reopens the preview
 * on those new pages. m_pPreview, m_PreviewPlace and m_pRelaidOut are shared across these calls.
 * Closing and reopening a frame from its own buttons is deferred with CallAfter.
 */
#include "exchange/print/PrintCommands.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "SharedPrintData.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintDlg.h"
#include "exchange/print/PrintHost.h"
#include "exchange/print/PrintTexts.h"

#include <wx/app.h>
#include <wx/print.h>

#include <algorithm>

namespace
{
using namespace print_text;
const char* const kPrintSelectionKey = "SOFTWARE\\Korvel\\Melvora 2001\\PrintSelection";
constexpr unsigned kPreviewFailed = 61705;
} // namespace

CPrintCommands::~CPrintCommands()
{
    // The preview reads the view: it goes with it.
    if (CPrintPreviewFrame* frame = m_pPreview.get())
        frame->Close(true);
}

wxFrame* CPrintCommands::GetPreviewFrame() const
{
    return m_pPreview.get();
}

wxWindow* CPrintCommands::Owner(wxWindow* window) const
{
    // Falls back to the host's print parent. It then climbs to the top-level window so that
    // dialogs and messages attach to a frame, and gives null when neither window exists.
    if (!window)
        window = m_Host.GetPrintParent();
    return window ? wxGetTopLevelParent(window) : nullptr;
}

void CPrintCommands::PrintCatalog()
{
    // The host leaves single-CD mode and stores and saves its current CD before the dialog reads
    // the catalog.
    m_Host.SetPrintCurrentCD(false);
    m_Host.StoreCDData();
    m_Host.SaveCurrentCD();
    // A printer local to this command, whereas the preview and PrintCatalogWindow use the view's
    // printer.
    CCatalogPrinter printer(m_Host.GetPrintCatalog(), m_Host.GetPrintTitle());
    CSelection selection;
    wxWindow* owner = Owner(nullptr);
    CPrintDlg dialog(m_Host.GetPrintCatalog(), owner);
    dialog.SetSelection(&selection);
    dialog.SetPrinter(&printer);
    const int result = dialog.DoPrintDialog(kPrintSelectionKey);
    if (result == wxID_OK)
        PrintList(printer, selection, dialog.GetPrintType(), owner);
    else if (dialog.IsPreview())
    {
        // Copies the local selection into the host because the preview outlives this call.
        TakePreview(selection, dialog.GetPrintType());
        // The preview prints with the view's printer (NewListPrintout), so that printer's columns
        // are loaded here.
        m_Host.GetViewPrinter().LoadColumns();
        StartPrintPreview();
    }
}

void CPrintCommands::PrintCatalogWindow(CSelection& filter, wxWindow* window)
{
    CCatalogPrinter& printer = m_Host.GetViewPrinter();
    wxWindow* owner = Owner(window);
    CPrintDlg dialog(m_Host.GetPrintCatalog(), owner);
    dialog.SetSelection(&filter);
    dialog.SetPrinter(&printer);
    const int result = dialog.DoPrintDialog(wxString());
    if (result == wxID_OK)
        PrintList(printer, filter, dialog.GetPrintType(), owner);
    else if (dialog.IsPreview())
    {
        TakePreview(filter, dialog.GetPrintType());
        StartPrintPreview(owner);
    }
}

void CPrintCommands::TakePreview(CSelection& selection, int printType)
{
    m_Host.GetPrintSelection() = selection;
    m_Host.SetPrintType(printType);
}

// An empty selection says so before any printer is asked for.
bool CPrintCommands::HasRecords(CSelection& selection, int printType, wxWindow* owner)
{
    CDataBase* catalog = m_Host.GetPrintCatalog();
    if (!catalog)
        return false;
    // Clears the progress control so this check shows no progress. A count above 0 from FindFirst
    // means there is at least one record. A missing catalog returns false without a message.
    catalog->SetProgressCtrl(nullptr, 0);
    catalog->Select(selection);
    if (catalog->FindFirst(nullptr, PrintFindMode(printType)) > 0)
        return true;
    OwnedMessageBox(owner, kNoRecords, wxOK | wxICON_EXCLAMATION);
    return false;
}

void CPrintCommands::PrintList(CCatalogPrinter& printer, CSelection& selection, int printType, wxWindow* owner)
{
    if (!HasRecords(selection, printType, owner))
        return;
    // The page range is left wide because the real page count is only known after layout.
    SharedPrintDialogData().SetMinPage(1);
    SharedPrintDialogData().SetMaxPage(65535);
    wxPrinter framework(&SharedPrintDialogData());
    CCatalogPrintout printout(printer, selection, printType, m_Host.GetPrintCatalog());
    // The printer's choice is kept only when printing succeeded.
    if (framework.Print(owner, &printout, true))
        KeepPrintersChoice();
}

void CPrintCommands::StartPrintPreview(wxWindow* window)
{
    m_Host.SetPrintCurrentCD(false);
    wxWindow* owner = Owner(window);
    if (!HasRecords(m_Host.GetPrintSelection(), m_Host.GetPrintType(), owner))
        return;
    OpenPreview(owner);
}

void CPrintCommands::OpenPreview(wxWindow* owner)
{
    if (CPrintPreviewFrame* old = m_pPreview.get())
    {
        // Closing gives the other windows back before the new preview takes them.
        m_PreviewPlace = old->GetRect();
        old->Close(true);
    }
    if (m_Host.IsPrintCurrentCD())
    {
        ShowPreview(owner, new CFramePrintout(m_Host), new CFramePrintout(m_Host));
        return;
    }
    // The list shown is laid out on the printer's page, as printing it
    // will lay it out, behind the progress window of a print run.
    std::unique_ptr<CCatalogPrintout> list(NewListPrintout());
    // When the printer's page can't be had, the preview shows a frame printout, and the printer
    // gets a fresh list printout that is not laid out beforehand.
    if (!list->LayOutForPrinter(SharedPrintDialogData().GetPrintData()))
    {
        ShowPreview(owner, new CFramePrintout(m_Host), NewListPrintout());
        return;
    }
    // An aborted layout shows nothing, and the unique_ptr frees the printout.
    if (!list->IsAborted()) // else cancelled
        ShowList(owner, list.release());
}

CCatalogPrintout* CPrintCommands::NewListPrintout()
{
    return new CCatalogPrintout(m_Host.GetViewPrinter(), m_Host.GetPrintSelection(), m_Host.GetPrintType(),
                                m_Host.GetPrintCatalog());
}

void CPrintCommands::ShowList(wxWindow* owner, CCatalogPrintout* shown, int page)
{
    // The requested page is clamped to the shown page count. Page 5 of 3 opens at 3, and pages
    // above 1 only are set.
    const int pages = shown->GetPages() ? shown->GetPages()->GetPageCount() : 1;
    CCatalogPrintout* forPrinter = NewListPrintout();
    forPrinter->UsePagesOf(*shown);
    ShowPreview(owner, shown, forPrinter, [this, shown, forPrinter](bool printed) {
        if (printed)
            TakePrinted(*shown, *forPrinter);
    });
    if (CPrintPreviewFrame* frame = m_pPreview.get(); frame && page > 1)
        frame->GetPreview()->SetCurrentPage(std::min(page, std::max(pages, 1)));
}

void CPrintCommands::ShowPreview(wxWindow* owner, wxPrintout* shown, wxPrintout* forPrinter,
                                 std::function<void(bool)> onPrinted)
{
    auto* preview = new CPrintPreview(shown, forPrinter, &SharedPrintDialogData(), std::move(onPrinted));
    if (!preview->IsOk())
    {
        // wxPrintPreview owns its printouts, so deleting it also deletes both printouts.
        delete preview;
        OwnedMessageBox(owner, kPreviewFailed, wxOK | wxICON_EXCLAMATION);
        return;
    }
    auto* frame = new CPrintPreviewFrame(preview, owner, [this] { PreviewOptions(); });
    frame->Initialize();
    if (!m_PreviewPlace.IsEmpty())
        frame->SetSize(m_PreviewPlace);
    else
        frame->Centre();
    // The saved place is used only once; later previews are centred unless a place is saved again.
    m_PreviewPlace = wxRect();
    frame->Show();
    m_pPreview = frame;
}

void CPrintCommands::TakePrinted(const CCatalogPrintout& shown, const CCatalogPrintout& printed)
{
    KeepPrintersChoice();
    // Nothing to reopen when printing reused the shown pages, laid nothing out, or was cancelled.
    if (printed.SharesPagesWith(shown) || !printed.GetPages() || printed.IsAborted())
        return;
    m_pRelaidOut.reset(NewListPrintout());
    m_pRelaidOut->UsePagesOf(printed);
    // The frame whose button printed goes; the new one shows the same page.
    if (wxTheApp)
        wxTheApp->CallAfter([this] {
            CPrintPreviewFrame* current = m_pPreview.get();
            if (!current || !m_pRelaidOut)
                return;
            const int page = current->GetPreview()->GetCurrentPage();
            wxWindow* owner = current->GetParent() ? current->GetParent() : Owner(nullptr);
            m_PreviewPlace = current->GetRect();
            current->Close(true);
            ShowList(owner, m_pRelaidOut.release(), page);
        });
}

// Options of the preview: the print dialog on the preview's settings; OK
// lays the preview out again from page 1.
void CPrintCommands::PreviewOptions()
{
    CCatalogPrinter& printer = m_Host.GetViewPrinter();
    CPrintDlg dialog(m_Host.GetPrintCatalog(), m_pPreview.get());
    dialog.SetSelection(&m_Host.GetPrintSelection());
    dialog.SetPrinter(&printer);
    dialog.SetPrintType(m_Host.GetPrintType());
    // The selection is saved under the key the dialog is given before the dialog runs.
    m_Host.GetPrintSelection().Save(kPrintSelectionKey);
    if (dialog.DoPrintDialog(kPrintSelectionKey) != wxID_OK)
        return;
    m_Host.SetPrintType(dialog.GetPrintType());
    // Leaves single-CD mode so the reopened preview shows the list.
    m_Host.SetPrintCurrentCD(false);
    // The frame whose button runs this goes; the new one starts at page 1.
    // Until then the preview is the window the user acts in: a message
    // belongs to it, and the new preview to the preview's own owner.
    if (wxTheApp)
        wxTheApp->CallAfter([this] {
            CPrintPreviewFrame* current = m_pPreview.get();
            wxWindow* owner = current && current->GetParent() ? current->GetParent() : Owner(nullptr);
            if (HasRecords(m_Host.GetPrintSelection(), m_Host.GetPrintType(), current ? current : owner))
                OpenPreview(owner);
        });
}

void CPrintCommands::PrintCurrentCD()
{
    m_Host.StoreCDData();
    // Set before printing because CFramePrintout asks the host for its pages.
    m_Host.SetPrintCurrentCD(true);
    wxPrinter framework(&SharedPrintDialogData());
    CFramePrintout printout(m_Host);
    if (framework.Print(Owner(nullptr), &printout, true))
        KeepPrintersChoice();
}
