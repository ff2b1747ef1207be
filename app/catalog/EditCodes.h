#pragma once

// The texts of the codes A to Z; they can be taken over from another
// catalog file and reach the catalog only with OK.

#include <wx/dialog.h>

#include <array>

class CDataBase;
class wxTextCtrl;

class CEditCodes : public wxDialog
{
public:
    enum
    {
        ID_FIRST_CODE = 1016, // A; Z is 1041
        ID_IMPORT = 1235
    };

    CEditCodes(CDataBase* db, wxWindow* parent);

    // Shows the code texts of another catalog file; false when it cannot be read.
    bool ImportFrom(const wxString& path);
    wxTextCtrl* GetCodeEdit(int index) const { return m_pEdits[static_cast<size_t>(index)]; }

    // OK: the texts go into the catalog; a failed write keeps the dialog open.
    bool TransferDataFromWindow() override;

private:
    void OnImport(wxCommandEvent& event);

    CDataBase* m_pDataBase;
    std::array<wxTextCtrl*, 26> m_pEdits{};
};
