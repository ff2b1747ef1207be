#pragma once

// The window the category and media dialogs share: the list, add, rename,
// delete, import and the two arrows. Every change is written at once; the
// list is then shown as the catalog holds it.

#include <wx/dialog.h>

#include <memory>

class CCatalogListEditor;
class wxListBox;

class CCatalogListDlg : public wxDialog
{
public:
    enum
    {
        ID_LIST = 1000,
        ID_ADD = 1066,
        ID_RENAME = 1107,
        ID_DELETE = 1074,
        ID_IMPORT = 1235,
        ID_UP = 1153,
        ID_DOWN = 1154
    };

    ~CCatalogListDlg() override;

    wxListBox* GetList() const { return m_pList; }
    CCatalogListEditor& GetEditor() const { return *m_pEditor; }

    // The buttons' work (also reached by the tests).
    void AddEntry();
    void RenameEntry();
    void DeleteEntry();
    void MoveEntry(int direction);
    // Imports the entries of another catalog file.
    void ImportFrom(const wxString& path);

protected:
    CCatalogListDlg(wxWindow* parent, const wxString& caption, const wxString& listLabel,
                    std::unique_ptr<CCatalogListEditor> editor);

    // The name dialogs and the delete question of each list.
    virtual bool AskNewName(wxString& name) = 0;
    virtual bool AskRename(const wxString& oldName, wxString& name) = 0;
    virtual bool AskDelete(int index, wxString& replacement) = 0;
    // Shown instead of the add dialog when the list is full.
    virtual void ShowFullMessage() {}

private:
    void FillList(int select);
    void UpdateButtons();
    void OnImport(wxCommandEvent& event);

    std::unique_ptr<CCatalogListEditor> m_pEditor;
    wxListBox* m_pList;
};
