/*
 * Implements the print progress window as a modeless dialog whose controls are built on the first
 * Begin and reused by later runs. Begin stores the printer and the catalog, installs an event pump
 * whose session-end stop calls Cancel, sets the title and disables the main window. End undoes
 * each of these. Cancel only raises the printer's cancel flag and stops the catalog search, and
 * the run itself then calls End. Closing the window is turned into a Cancel and then vetoed.
 */
#include "exchange/print/PrintProgressDlg.h"

#include "AppServices.h"
#include "DataBase.h"
#include "exchange/print/CatalogPrinter.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CPrintProgressDlg::~CPrintProgressDlg()
{
    // A dialog destroyed during a run still enables the main window again and drops the event
    // pump.
    End();
}

void CPrintProgressDlg::Begin(CCatalogPrinter* printer, CDataBase* catalog, const wxString& title)
{
    m_pPrinter = printer;
    m_pCatalog = catalog;
    // The pump's stop callback is Cancel, so a session end sets the same flags as the Cancel
    // button.
    m_pRun = std::make_unique<CEventPump>([this] { Cancel(); }, CEventPump::EStopFor::SessionEnd);
    // The controls are built only when there is no native window yet; a second Begin reuses them
    // and only sets the new title.
    if (!GetHandle())
    {
        Create(nullptr, wxID_ANY, wxString::FromUTF8("Druckvorgang läuft..."), wxDefaultPosition, wxDefaultSize,
               wxCAPTION);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, "Der Katalog"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
        m_pTitleText = new wxStaticText(this, 1064, wxString());
        sizer->Add(m_pTitleText, 0, wxLEFT | wxRIGHT | wxTOP, 10);
        sizer->Add(new wxStaticText(this, wxID_ANY, "wird gedruckt."), 0, wxLEFT | wxRIGHT | wxTOP, 10);
        m_pProgress = new wxGauge(this, 1039, 100, wxDefaultPosition, wxSize(280, -1));
        sizer->Add(m_pProgress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
        m_pPageText = new wxStaticText(this, 1112, wxString());
        sizer->Add(m_pPageText, 0, wxLEFT | wxRIGHT | wxTOP, 10);
        sizer->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxALIGN_CENTRE | wxALL, 10);
        SetSizerAndFit(sizer);
        Bind(wxEVT_BUTTON, &CPrintProgressDlg::OnCancel, this, wxID_CANCEL);
        Bind(wxEVT_CLOSE_WINDOW, &CPrintProgressDlg::OnClose, this);
    }
    m_pTitleText->SetLabel(title);
    CentreOnScreen();
    Show();
    // Only this window takes input while the run goes on.
    IAppServices* services = GetAppServices();
    wxWindow* main = services ? services->GetMainWindow() : nullptr;
    // Only a main window that was enabled is disabled and remembered, so End never enables a
    // window that was already disabled before the run.
    if (main && main->IsEnabled())
    {
        main->Disable();
        m_pDisabled = main;
    }
    // Paints the dialog at once, before the run takes up its work.
    Update();
}

void CPrintProgressDlg::SetPage(const wxString& text)
{
    // Before the first Begin there is no label, and the call does nothing.
    if (m_pPageText)
    {
        m_pPageText->SetLabel(text);
        m_pPageText->Update();
    }
}

void CPrintProgressDlg::End()
{
    if (m_pDisabled)
    {
        m_pDisabled->Enable();
        m_pDisabled = nullptr;
    }
    // End before any Begin has no native window to hide.
    if (GetHandle())
        Hide();
    m_pPrinter = nullptr;
    m_pCatalog = nullptr;
    // Resetting the pump removes the session-end hook, whose callback captured this.
    m_pRun.reset();
}

void CPrintProgressDlg::OnCancel(wxCommandEvent&)
{
    Cancel();
}

void CPrintProgressDlg::Cancel()
{
    // The window stays until the run has ended.
    if (m_pPrinter)
        m_pPrinter->m_bCancel = true;
    if (m_pCatalog)
        m_pCatalog->StopSearchProcess();
}

void CPrintProgressDlg::OnClose(wxCloseEvent& event)
{
    Cancel();
    // Vetoing keeps the window up; it goes only when the run calls End.
    event.Veto();
}
