#include "exchange/print/PrintCommands.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "exchange/print/CatalogPrinter.h"
#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintDlg.h"
#include "exchange/print/PrintHost.h"
#include "exchange/print/PrintTexts.h"

#include <wx/app.h>
#include <wx/print.h>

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
    if (!window)
        window = m_Host.GetPrintParent();
    return window ? wxGetTopLevelParent(window) : nullptr;
}

void CPrintCommands::PrintCatalog()
{
    m_Host.SetPrintCurrentCD(false);
    m_Host.StoreCDData();
    m_Host.SaveCurrentCD();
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
        TakePreview(selection, dialog.GetPrintType());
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
    SharedPrintDialogData().SetMinPage(1);
    SharedPrintDialogData().SetMaxPage(65535);
    wxPrinter framework(&SharedPrintDialogData());
    CCatalogPrintout printout(printer, selection, printType, m_Host.GetPrintCatalog());
    framework.Print(owner, &printout, true);
    SharedPrintDialogData() = framework.GetPrintDialogData();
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
    wxRect place;
    if (CPrintPreviewFrame* old = m_pPreview.get())
    {
        place = old->GetRect();
        // Closing gives the other windows back before the new preview takes them.
        old->Close(true);
    }
    wxPrintout* shown = nullptr;
    wxPrintout* forPrinter = nullptr;
    if (m_Host.IsPrintCurrentCD())
    {
        shown = new CFramePrintout(m_Host);
        forPrinter = new CFramePrintout(m_Host);
    }
    else
    {
        // The list shown is laid out on the printer's page, as printing it
        // will lay it out, behind the progress window of a print run.
        auto* list = new CCatalogPrintout(m_Host.GetViewPrinter(), m_Host.GetPrintSelection(), m_Host.GetPrintType(),
                                          m_Host.GetPrintCatalog());
        const bool laidOut = list->LayOutForPrinter(SharedPrintDialogData().GetPrintData());
        if (laidOut && list->IsAborted())
        {
            delete list; // cancelled
            return;
        }
        shown = laidOut ? static_cast<wxPrintout*>(list) : new CFramePrintout(m_Host);
        if (!laidOut)
            delete list;
        forPrinter = new CCatalogPrintout(m_Host.GetViewPrinter(), m_Host.GetPrintSelection(), m_Host.GetPrintType(),
                                          m_Host.GetPrintCatalog());
    }
    auto* preview = new wxPrintPreview(shown, forPrinter, &SharedPrintDialogData());
    if (!preview->IsOk())
    {
        delete preview;
        OwnedMessageBox(owner, kPreviewFailed, wxOK | wxICON_EXCLAMATION);
        return;
    }
    auto* frame = new CPrintPreviewFrame(preview, owner, [this] { PreviewOptions(); });
    frame->Initialize();
    if (!place.IsEmpty())
        frame->SetSize(place);
    else
        frame->Centre();
    frame->Show();
    m_pPreview = frame;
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
    m_Host.GetPrintSelection().Save(kPrintSelectionKey);
    if (dialog.DoPrintDialog(kPrintSelectionKey) != wxID_OK)
        return;
    m_Host.SetPrintType(dialog.GetPrintType());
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
    m_Host.SetPrintCurrentCD(true);
    wxPrinter framework(&SharedPrintDialogData());
    CFramePrintout printout(m_Host);
    framework.Print(Owner(nullptr), &printout, true);
    SharedPrintDialogData() = framework.GetPrintDialogData();
}
