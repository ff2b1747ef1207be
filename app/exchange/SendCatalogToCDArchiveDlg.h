#pragma once

// "Katalog ins CD-Archiv übertragen...": sends every CD of a catalog to the
// online archive, one after another on a worker thread, and lists each CD
// with its status. Modeless; while it sends, the other windows take no
// input. Cancel stops before the next CD; then the button closes the dialog.

#include "exchange/ArchiveTask.h"
#include "exchange/CatalogUpload.h"

#include "CDArchive.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>

class wxButton;
class wxGauge;
class wxListCtrl;
class wxStaticText;
class wxWindowDisabler;

class CSendCatalogToCDArchiveDlg : public wxDialog
{
public:
    enum
    {
        ID_LIST = 1368,
        ID_PROGRESS = 1095,
        ID_TEXT = 1224
    };

    // Creates the dialog, asks whether to send the catalog's CDs and starts
    // sending; null when the user said No (the dialog is gone then).
    static CSendCatalogToCDArchiveDlg* Run(wxWindow* parent, const CCDArchive& archive, CDataBase* catalog);

    CSendCatalogToCDArchiveDlg(wxWindow* parent, const CCDArchive& archive, CDataBase* catalog);
    ~CSendCatalogToCDArchiveDlg() override;

    bool IsCancelled() const { return m_bCancel; }
    bool IsFinished() const { return m_bFinished; }
    wxListCtrl* GetList() const { return m_pList; }
    wxGauge* GetProgress() const { return m_pProgress; }
    wxButton* GetCancelButton() const { return m_pCancel; }
    // Told of each row when its CD starts being sent (0-based).
    void SetRowStartedHandler(std::function<void(long)> handler) { m_onRowStarted = std::move(handler); }

private:
    bool AskAndStart();
    void SendNext();
    void RowDone(long row, int status);
    void Finish();
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void CancelOrClose();

    bool m_bCancel = false;
    bool m_bFinished = false;
    wxButton* m_pCancel;
    wxListCtrl* m_pList;
    wxGauge* m_pProgress;
    wxStaticText* m_pText;

    CCDArchive m_Archive;
    CCatalogUpload m_Upload;
    long m_nRow = 0;
    std::shared_ptr<CArchiveTask> m_pTask;
    std::unique_ptr<wxWindowDisabler> m_pModalState;
    std::function<void(long)> m_onRowStarted;
};
