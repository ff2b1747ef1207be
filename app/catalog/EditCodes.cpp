/*
 * Shows the 26 code texts, A to Z, as edits that start from the database's texts. Import only
 * replaces the edits' contents with the texts read from another catalog file.
 * TransferDataFromWindow, run on OK, copies all 26 into the database and writes them, so the
 * catalog changes only then.
 */
#include "catalog/EditCodes.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "catalog/CodeExpression.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
constexpr int kCodeTextLength = 50;
} // namespace

CEditCodes::CEditCodes(CDataBase* db, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Kennzeichen bearbeiten"), m_pDataBase(db)
{
    // Two columns: A to M and N to Z.
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    for (int row = 0; row < 13; ++row)
        for (int half = 0; half < 2; ++half)
        {
            // Rows are filled left then right: row 0 holds A (i 0) and N (i 13), and row 12 holds
            // M and Z, so each column reads alphabetically.
            const int i = row + half * 13;
            // 'A' + i gives the letter, and the & marks it as the label's access key.
            grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("&%c:", 'A' + i)), 0, wxALIGN_CENTER_VERTICAL);
            // Control ids follow the letter index from ID_FIRST_CODE, not the grid position.
            auto* edit = new wxTextCtrl(this, ID_FIRST_CODE + i, db->m_Codes[static_cast<size_t>(i)], wxDefaultPosition,
                                        wxSize(180, -1));
            edit->SetMaxLength(kCodeTextLength);
            m_pEdits[static_cast<size_t>(i)] = edit;
            grid->Add(edit, 1, wxEXPAND);
        }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_IMPORT, "&Importieren..."));
    buttons->AddStretchSpacer();
    // OK and Cancel use the standard ids, so the dialog's default OK handling calls
    // TransferDataFromWindow and closes only if it returns true.
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxLEFT, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CEditCodes::OnImport, this, ID_IMPORT);
}

bool CEditCodes::ImportFrom(const wxString& path)
{
    std::array<wxString, 26> codes;
    {
        wxBusyCursor wait;
        // The busy cursor covers only the read and is gone before the edits change or an error box
        // shows; a failed read leaves every edit untouched.
        if (!ReadCodesOfCatalog(path, codes))
            return false;
    }
    for (size_t i = 0; i < codes.size(); ++i)
        m_pEdits[i]->ChangeValue(codes[i]);
    return true;
}

void CEditCodes::OnImport(wxCommandEvent&)
{
    wxFileDialog dialog(this, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(),
                        FileDialogFilter(get_string(181)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A cancelled file dialog does nothing; only a read failure reports error 39997 with the path.
    if (dialog.ShowModal() == wxID_OK && !ImportFrom(dialog.GetPath()))
        ErrorResBox(this, 39997, dialog.GetPath());
}

bool CEditCodes::TransferDataFromWindow()
{
    // The edits are copied into the database's array before the write, so after a failed write
    // ReadAllCodes is what restores the stored texts there.
    for (size_t i = 0; i < m_pEdits.size(); ++i)
        m_pDataBase->m_Codes[i] = m_pEdits[i]->GetValue();
    if (!m_pDataBase->WriteAllCodes())
    {
        // The catalog keeps its texts; the dialog keeps the typed ones.
        m_pDataBase->ReadAllCodes();
        ErrorResBox(this, 39602);
        return false;
    }
    return true;
}
