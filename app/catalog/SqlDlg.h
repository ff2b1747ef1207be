#pragma once

// The SQL query dialog: the user's own SELECT on the open catalog, its
// result as a table. The rows are fetched off the GUI thread; while they
// come, the run button stops the query.

#include "catalog/SqlQuery.h"

#include <wx/dialog.h>

#include <memory>
#include <thread>

class CDataBase;
class CGridListCtrl;
class wxButton;
class wxComboBox;
class wxStaticText;

class CSqlDlg : public wxDialog
{
public:
    enum
    {
        ID_STATEMENT = 526,
        ID_RESULT = 527,
        ID_COUNT = 528,
        ID_RUN = 1237
    };

    CSqlDlg(CDataBase* db, wxWindow* parent);
    ~CSqlDlg() override;

    // Runs the statement box's text (the run button); stops a running query.
    void RunQuery();
    bool IsQueryRunning() const { return m_pRunning != nullptr; }

    wxComboBox* GetStatementBox() const { return m_pStatement; }
    CGridListCtrl* GetResultGrid() const { return m_pResult; }
    wxStaticText* GetCountLabel() const { return m_pCount; }

private:
    void StartQuery();
    void StopQuery();
    void OnQueryDone(ESqlRun run, const std::shared_ptr<SSqlResult>& result, const wxString& error);
    void ShowResult(const SSqlResult& result);

    CDataBase* m_pDataBase;
    wxComboBox* m_pStatement;
    wxButton* m_pRun;
    CGridListCtrl* m_pResult;
    wxStaticText* m_pCount;
    std::shared_ptr<CSqlQuery> m_pRunning;
    std::thread m_Worker;
};
