/*
 * Fits the generic catalog list dialog to media: a CMediaListEditor does the list work, and the
 * three Ask methods supply the name prompts and the delete question.
 */
#include "catalog/MediaDlg.h"

#include "MessageBoxes.h"
#include "catalog/CatalogListEditor.h"
#include "catalog/ListNameDlg.h"

CMediaDlg::CMediaDlg(CDataBase& db, wxWindow* parent)
    : CCatalogListDlg(parent, "Medien", "Vorhandene Medien:", std::make_unique<CMediaListEditor>(db))
{
}

bool CMediaDlg::AskNewName(wxString& name)
{
    CListNameDlg dialog(this, wxString::FromUTF8("Neues Medium hinzufügen"), "&Name:", GetEditor(), wxString(), 0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetEnteredName();
    return true;
}

bool CMediaDlg::AskRename(const wxString& oldName, wxString& name)
{
    CListNameDlg dialog(this, wxString::FromUTF8("Medium ändern"), "&Name:", GetEditor(), oldName, 0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.GetEnteredName();
    return true;
}

bool CMediaDlg::AskDelete(int index, wxString& replacement)
{
    // Deleting a medium asks for no replacement, so replacement stays empty; index must lie within
    // the editor's names.
    replacement.clear();
    return MessageResBox(456, wxYES_NO | wxICON_QUESTION, GetEditor().Names()[static_cast<size_t>(index)]) == wxID_YES;
}
