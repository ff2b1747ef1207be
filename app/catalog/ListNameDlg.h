#pragma once

// The name of a new or renamed category or medium. OK checks the name with
// the list's rules and stays open, with the rule's message, on a refusal.

#include <wx/dialog.h>

class CCatalogListEditor;
class wxTextCtrl;

class CListNameDlg : public wxDialog
{
public:
    enum
    {
        ID_NAME = 1016
    };

    // oldName empty: a new entry; maxLength 0: no limit.
    CListNameDlg(wxWindow* parent, const wxString& caption, const wxString& label, const CCatalogListEditor& list,
                 const wxString& oldName, int maxLength);

    const wxString& GetEnteredName() const { return m_strName; }
    // OK: refuses the name with the list's message, or takes it.
    bool TransferDataFromWindow() override;

private:
    const CCatalogListEditor& m_List;
    wxString m_strOldName;
    wxString m_strName;
    wxTextCtrl* m_pName;
};
