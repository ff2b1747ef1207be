#pragma once

// The progress window of a print run: the catalog being printed, a bar that
// follows the search, the page being printed, and Cancel, which stops the
// run before its next row. It is modeless and stays live while the run
// handles waiting events between rows; the main window is disabled meanwhile.
// The session's end, which cannot wait for a long run, stops it as its
// Cancel does; a plain close waits for the run.

#include "exchange/print/PrintProgress.h"

#include "EventPump.h"

#include <wx/dialog.h>

#include <memory>

class wxGauge;
class wxStaticText;

class CPrintProgressDlg : public wxDialog, public IPrintProgress
{
public:
    CPrintProgressDlg() = default;
    ~CPrintProgressDlg() override;

    void Begin(CCatalogPrinter* printer, CDataBase* catalog, const wxString& title) override;
    void SetPage(const wxString& text) override;
    wxGauge* GetProgressBar() override { return m_pProgress; }
    void End() override;

private:
    void Cancel();
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxGauge* m_pProgress = nullptr;
    wxStaticText* m_pPageText = nullptr;
    wxStaticText* m_pTitleText = nullptr;
    CCatalogPrinter* m_pPrinter = nullptr;
    CDataBase* m_pCatalog = nullptr;
    wxWindow* m_pDisabled = nullptr;
    std::unique_ptr<CEventPump> m_pRun;
};
