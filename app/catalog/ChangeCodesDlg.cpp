/*
 * Builds a dialog with two sorted choice lists, both filled from the catalog's code texts. After
 * OK, the texts of the selected entries are copied into m_strOldCode and m_strNewCode. The caller
 * reads them there and does the replacing.
 */
#include "catalog/ChangeCodesDlg.h"

#include "DataBase.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CChangeCodesDlg::CChangeCodesDlg(CDataBase* db, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Kennzeichen ändern"))
{
    m_pSearch = new wxChoice(this, ID_SEARCH, wxDefaultPosition, wxSize(220, -1), 0, nullptr, wxCB_SORT);
    m_pReplace = new wxChoice(this, ID_REPLACE, wxDefaultPosition, wxSize(220, -1), 0, nullptr, wxCB_SORT);
    // Only the replacement list is filled with argument 1. The code chooser uses the same
    // argument, and there entry 0 stands for no code.
    db->AddCodesToComboBox(m_pSearch, 0);
    db->AddCodesToComboBox(m_pReplace, 1);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, "&Suche nach:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pSearch, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Ersetze:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pReplace, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

bool CChangeCodesDlg::TransferDataFromWindow()
{
    // GetStringSelection gives an empty string when nothing is selected, so an unchosen search
    // list leaves m_strOldCode empty.
    m_strOldCode = m_pSearch->GetStringSelection();
    // The empty entry, or none chosen, removes the code.
    m_strNewCode = m_pReplace->GetStringSelection();
    // Always accepts. Checking the two codes is left to the caller.
    return true;
}
