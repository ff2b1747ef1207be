#pragma once

// The SQL query dialog: the user's own SELECT on the open catalog, its
// result as a table.

#include <wx/dialog.h>

class CDataBase;
class CGridListCtrl;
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

    // Runs the statement box's text (the run button).
    void RunQuery();

    wxComboBox* GetStatementBox() const { return m_pStatement; }
    CGridListCtrl* GetResultGrid() const { return m_pResult; }
    wxStaticText* GetCountLabel() const { return m_pCount; }

private:
    CDataBase* m_pDataBase;
    wxComboBox* m_pStatement;
    CGridListCtrl* m_pResult;
    wxStaticText* m_pCount;
};
