/*
 * Edits one artist record that the caller owns and later stores. The constructor fills the text
 * fields from the record. OnInitDialog fills the group and sex choices, each with a placeholder
 * entry first, and selects the record's values. On OK, Confirm checks the name and writes every
 * field back into the record.
 */
#include "catalog/EditArtistPropertiesDlg.h"

#include "Artist.h"
#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr int kName = 1123;
constexpr int kSortKey = 1369;
constexpr int kGroup = 1370;
constexpr int kSex = 1371;
constexpr int kComment = 1016;
constexpr size_t kMaxComment = 255;

// The placeholder takes entry 0, so a stored index maps straight onto the entries: 0 is the
// placeholder, 1 to 3 are the given labels. An index outside that range, such as -1 or 4, leaves
// nothing selected.
void FillChoice(wxChoice* choice, std::initializer_list<int> ids, int selection)
{
    choice->Append("<" + get_string(7056) + ">");
    for (int id : ids)
        choice->Append(get_string(id));
    if (selection >= 0 && selection < static_cast<int>(choice->GetCount()))
        choice->SetSelection(selection);
}
} // namespace

CEditArtistPropertiesDlg::CEditArtistPropertiesDlg(CArtist* artist, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Interpret"), m_pArtist(artist)
{
    // Two columns, label and control, with 5 pixels between rows and 10 between columns; column 1
    // grows with the dialog.
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    auto addRow = [&](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_pName = new wxTextCtrl(this, kName, artist->m_szArtistName, wxDefaultPosition, wxSize(260, -1));
    m_pName->SetMaxLength(100);
    addRow("&Name:", m_pName);
    m_pSortKey = new wxTextCtrl(this, kSortKey, artist->m_sSortKey);
    m_pSortKey->SetMaxLength(100);
    addRow("&Sortierschlüssel:", m_pSortKey);
    m_pGroup = new wxChoice(this, kGroup);
    addRow("&Gruppe:", m_pGroup);
    m_pSex = new wxChoice(this, kSex);
    addRow("G&eschlecht:", m_pSex);
    // The comment edit has no length limit; Confirm cuts the text when storing it.
    m_pComment = new wxTextCtrl(this, kComment, artist->m_sComment, wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    addRow("&Kommentar:", m_pComment);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    FindWindow(wxID_CANCEL)->SetLabel("Abbrechen");
    Bind(wxEVT_INIT_DIALOG, &CEditArtistPropertiesDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CEditArtistPropertiesDlg::OnOK, this, wxID_OK);
}

void CEditArtistPropertiesDlg::OnInitDialog(wxInitDialogEvent&)
{
    // Clearing first keeps a repeated init from appending the entries twice.
    m_pGroup->Clear();
    m_pSex->Clear();
    // The same texts CArtist::GetGroupString and GetSexString give per index.
    FillChoice(m_pGroup, {7052, 7051, 7053}, m_pArtist->m_nGroup);
    FillChoice(m_pSex, {7055, 7054, 7057}, m_pArtist->m_nSex);
    m_pName->SetFocus();
}

bool CEditArtistPropertiesDlg::Confirm()
{
    if (m_pName->GetValue().empty())
    {
        MessageResBox(530, wxOK | wxICON_INFORMATION);
        m_pName->SetFocus();
        return false;
    }
    m_pArtist->m_szArtistName = m_pName->GetValue();
    m_pArtist->m_sSortKey = m_pSortKey->GetValue();
    // GetSelection returns -1 when nothing is selected, and max turns that into 0, the
    // placeholder.
    m_pArtist->m_nGroup = static_cast<int16_t>(std::max(0, m_pGroup->GetSelection()));
    m_pArtist->m_nSex = static_cast<int16_t>(std::max(0, m_pSex->GetSelection()));
    // Example: a comment of 300 characters is stored as its first 255.
    m_pArtist->m_sComment = m_pComment->GetValue().Left(kMaxComment);
    return true;
}

void CEditArtistPropertiesDlg::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
