#pragma once

// The lending manager: every lent CD with whom it went to and until when,
// overdue loans in red; loans are edited and CDs taken back here.

#include "catalog/LoanBook.h"

#include <wx/dialog.h>

class CDataBase;
class CGridListCtrl;
class wxListEvent;

class CVerleihManagerDlg : public wxDialog
{
public:
    enum
    {
        ID_LIST = 1318,
        ID_PROPERTIES = 1316,
        ID_RETURN = 1317
    };

    // overdue: opened because loans are due; the list is the same.
    CVerleihManagerDlg(CDataBase* db, int overdue, wxWindow* parent);

    // Fills the list again, sorted by the sort column.
    void FillList();
    void SetSortColumn(int column);
    int GetSortColumn() const { return m_nSortColumn; }
    CGridListCtrl* GetList() const { return m_pList; }

    // The buttons' work on the selected row (also reached by the tests).
    void EditSelectedLoan();
    void ReturnSelectedCD();

private:
    void UpdateButtons();
    long SelectedCD(long* row = nullptr) const;

    CDataBase* m_pDataBase;
    CLoanBook m_Loans;
    int m_bOverdue;
    int m_nSortColumn = CLoanBook::SortArtist;
    CGridListCtrl* m_pList;
};
