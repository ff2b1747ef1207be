/*
 * Supplies the category-specific parts of the shared list dialog. The list editor works on the
 * database's categories. Each Ask hook opens the name dialog or the delete question and returns
 * false when the user cancels. On OK it returns true, with the entered name or replacement in the
 * out parameter.
 */
#include "catalog/EditCatDlg.h"

#include "DataBase.h"
#include "FieldLengths.h"
#include "MessageBoxes.h"
#include "catalog/CatalogListEditor.h"
#include "catalog/EditCatDelete.h"
#include "catalog/ListNameDlg.h"

namespace
{
// Entered names are limited to the category name field length.
constexpr int kNameLength = static_cast<int>(field_length::kCategoryName);
} // namespace

CEditCatDlg::CEditCatDlg(CDataBase* db, wxWindow* parent)
    : CCatalogListDlg(parent, "Kategorien", "Vorhandene Kategorien:", std::make_unique<CCategoryListEditor>(*db)),
      m_pDataBase(db)
{
}

bool CEditCatDlg::AskNewName(wxString& name)
{
    CListNameDlg dialog(this, wxString::FromUTF8("Neue Kategorie hinzufügen"), "&Name:", GetEditor(), wxString(),
                        kNameLength);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetEnteredName();
    return true;
}

bool CEditCatDlg::AskRename(const wxString& oldName, wxString& name)
{
    // The rename dialog starts with the old name filled in.
    CListNameDlg dialog(this, wxString::FromUTF8("Kategorie ändern"), "&Name:", GetEditor(), oldName, kNameLength);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetEnteredName();
    return true;
}

bool CEditCatDlg::AskDelete(int index, wxString& replacement)
{
    CEditCatDelete dialog(m_pDataBase, index, this);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    replacement = dialog.GetReplacement();
    return true;
}

void CEditCatDlg::ShowFullMessage()
{
    // Error 363 gets the category limit as its argument.
    ErrorResBox(this, 363, kMaxCategories);
}
