/*
 * Builds the question shown before a category is deleted: leave its CDs as they are, or give them
 * another category picked from the remaining ones. The choice lists every category except the one
 * at index, sorted by name. GetReplacement reads the radio buttons and the choice once the dialog
 * has closed.
 */
#include "catalog/EditCatDelete.h"

#include "DataBase.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CEditCatDelete::CEditCatDelete(CDataBase* db, int index, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Kategorie löschen"))
{
    auto* text = new wxStaticText(
        this, wxID_ANY,
        wxString::FromUTF8("Wenn sie existierende Datensätze mit der zu löschenden Kategorie haben, sollten sie in "
                           "diesen Datensätzen die Kategorie ändern. Melvora kann dies für sie automatisch "
                           "erledigen."));
    text->Wrap(340);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Melvora soll ...");
    auto* keep = new wxRadioButton(group->GetStaticBox(), ID_KEEP, wxString::FromUTF8("keine Änderungen vornehmen."),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pChange = new wxRadioButton(group->GetStaticBox(), ID_CHANGE,
                                  wxString::FromUTF8("in den betreffenden Datensätzen die\nKategorie ändern in:"));
    m_pReplacement = new wxChoice(group->GetStaticBox(), ID_REPLACEMENT);
    wxArrayString others;
    // Example: categories Rock, Jazz and Pop with index 1 give Pop and Rock after sorting, so the
    // category being deleted cannot be picked.
    for (int i = 0; i < db->GetCategoryCount(); ++i)
        if (i != index)
            others.push_back(db->m_CategoryNames[static_cast<size_t>(i)]);
    others.Sort();
    m_pReplacement->Append(others);
    group->Add(keep, 0, wxALL, 4);
    group->Add(m_pChange, 0, wxALL, 4);
    group->Add(m_pReplacement, 0, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(text, 0, wxALL, 10);
    top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    // Keeping is preselected, so pressing OK at once yields an empty replacement.
    keep->SetValue(true);
}

wxString CEditCatDelete::GetReplacement() const
{
    // If change is selected but no entry is chosen, GetStringSelection gives an empty string,
    // which reads the same as keeping.
    return m_pChange->GetValue() ? m_pReplacement->GetStringSelection() : wxString();
}
