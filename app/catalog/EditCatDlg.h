#pragma once

// The catalog's categories: add, rename, delete (their CDs may get another
// category), reorder, import; at most 100.

#include "catalog/CatalogListDlg.h"

class CDataBase;

class CEditCatDlg : public CCatalogListDlg
{
public:
    CEditCatDlg(CDataBase* db, wxWindow* parent);

protected:
    bool AskNewName(wxString& name) override;
    bool AskRename(const wxString& oldName, wxString& name) override;
    bool AskDelete(int index, wxString& replacement) override;
    void ShowFullMessage() override;

private:
    CDataBase* m_pDataBase;
};
