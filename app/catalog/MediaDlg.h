#pragma once

// The catalog's storage media: add, rename, delete, reorder, import.

#include "catalog/CatalogListDlg.h"

class CDataBase;

class CMediaDlg : public CCatalogListDlg
{
public:
    CMediaDlg(CDataBase& db, wxWindow* parent);

protected:
    bool AskNewName(wxString& name) override;
    bool AskRename(const wxString& oldName, wxString& name) override;
    bool AskDelete(int index, wxString& replacement) override;
};
