#pragma once

// The new-catalog dialog: the file name of a catalog to create, relative to
// the current folder shown in the dialog. OK completes a name without
// extension with ".mvk", refuses the name of a catalog that is open and asks
// before an existing file is overwritten.

#include <wx/dialog.h>

#include <functional>

class wxButton;
class wxTextCtrl;

class CCreateNewCatalog : public wxDialog
{
public:
    explicit CCreateNewCatalog(wxWindow* parent);
    ~CCreateNewCatalog() override;

    // The name with ".mvk" appended when it has no extension (a dot only in
    // a folder name does not count).
    static wxString CompleteName(const wxString& name);

    // Tells whether a path names a catalog that is open in the program; the
    // dialog refuses such a name. Unset: no catalog counts as open.
    std::function<bool(const wxString& path)> m_isCatalogOpen;

    // After OK: the catalog to create.
    wxString m_strFileName;
    // The folder that a relative name is taken in.
    wxString m_strFolder;

    // The OK rule; true when the dialog may close with OK.
    bool AcceptName();
    wxTextCtrl* GetNameEdit() const { return m_pNameEdit; }
    wxButton* GetOkButton() const { return m_pOkButton; }

private:
    void OnNameChanged(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxButton* m_pOkButton = nullptr;
    wxTextCtrl* m_pNameEdit = nullptr;
};
