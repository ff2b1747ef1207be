/*
 * Lets the user pick and order the columns of a field list. GetChoosableFields gives the fields on
 * offer, and the dialog keeps them in m_all and the current choice in m_chosen. After every
 * change, Fill rebuilds both list boxes from these two vectors. ChooseFields shows the dialog
 * modally and, on OK with at least one field, applies the choice through SetChosenFields, which
 * rebuilds the list while keeping each field's width.
 */
#include "FieldChooserDlg.h"

#include "DataBase.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

std::vector<unsigned> GetChoosableFields(const CDataBase* db, const CFieldList& list)
{
    std::vector<unsigned> fields;
    for (unsigned id : list.GetAllFields())
    {
        // User field ids occupy kUserFieldCount places from kCDUser1 and from kTrackUser1, and the
        // offset selects the caption.
        bool cdUser = id >= field::kCDUser1 && id < field::kCDUser1 + field::kUserFieldCount;
        bool trackUser = id >= field::kTrackUser1 && id < field::kTrackUser1 + field::kUserFieldCount;
        // Without a database, every field is offered, including user fields without a caption.
        if (db && cdUser && db->m_strCDFields[id - field::kCDUser1].empty())
            continue;
        if (db && trackUser && db->m_strTrackFields[id - field::kTrackUser1].empty())
            continue;
        fields.push_back(id);
    }
    return fields;
}

void SetChosenFields(CFieldList& list, const std::vector<unsigned>& chosen)
{
    CFieldList fresh;
    fresh.SetType(list.GetType());
    // Widths are indexed by position in the old list, so each chosen id first looks up where it
    // stood.
    const CUIntArray& widths = list.GetColumnSizes();
    for (unsigned id : chosen)
    {
        int before = list.Find(id);
        fresh.Add(id);
        // A field that was not in the list, or whose position has no width, keeps the default
        // width of the fresh list.
        if (before >= 0 && static_cast<size_t>(before) < widths.size())
            fresh.SetColumnSize(fresh.GetSize() - 1, static_cast<int>(widths[static_cast<size_t>(before)]));
    }
    // The standard fields stay the list's own.
    list = fresh;
}

bool CDataBase::ChooseFields(CFieldList& list, wxWindow* parent)
{
    CFieldChooserDlg dialog(parent, this, list);
    // Cancel, or OK with nothing chosen, leaves the list unchanged and returns false.
    if (dialog.ShowModal() != wxID_OK || dialog.GetChosen().empty())
        return false;
    SetChosenFields(list, dialog.GetChosen());
    return true;
}

CFieldChooserDlg::CFieldChooserDlg(wxWindow* parent, const CDataBase* db, const CFieldList& list)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Spalten wählen")), m_pDataBase(db),
      m_all(GetChoosableFields(db, list)), m_chosen(list.GetIds())
{
    m_pAvailable = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 240));
    m_pChosen = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 240));
    auto* add = new wxButton(this, wxID_ANY, "&>>");
    auto* remove = new wxButton(this, wxID_ANY, "&<<");
    auto* up = new wxButton(this, wxID_UP, "&Nach oben");
    auto* down = new wxButton(this, wxID_DOWN, "Nach &unten");
    // The box rows follow the vector order, so a selection is used only if it falls inside the
    // vector.
    auto selected = [](wxListBox* box, const std::vector<unsigned>& ids) -> int
    {
        int i = box->GetSelection();
        return i >= 0 && i < static_cast<int>(ids.size()) ? i : -1;
    };
    add->Bind(wxEVT_BUTTON,
              [this, selected](wxCommandEvent&)
              {
                  // The left box lists m_all minus m_chosen in m_all order, so the same vector is
                  // rebuilt here to turn the selected row into an id.
                  std::vector<unsigned> free;
                  for (unsigned id : m_all)
                      if (std::find(m_chosen.begin(), m_chosen.end(), id) == m_chosen.end())
                          free.push_back(id);
                  if (int i = selected(m_pAvailable, free); i >= 0)
                      Choose(free[static_cast<size_t>(i)]);
              });
    remove->Bind(wxEVT_BUTTON,
                 [this, selected](wxCommandEvent&)
                 {
                     if (int i = selected(m_pChosen, m_chosen); i >= 0)
                         Remove(m_chosen[static_cast<size_t>(i)]);
                 });
    up->Bind(wxEVT_BUTTON,
             [this, selected](wxCommandEvent&)
             {
                 if (int i = selected(m_pChosen, m_chosen); i >= 0)
                     Move(i, -1);
             });
    down->Bind(wxEVT_BUTTON,
               [this, selected](wxCommandEvent&)
               {
                   if (int i = selected(m_pChosen, m_chosen); i >= 0)
                       Move(i, 1);
               });

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {add, remove, up, down})
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("&Verfügbare Felder:")));
    left->Add(m_pAvailable, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("&Gewählte Spalten:")));
    right->Add(m_pChosen, 1, wxEXPAND);
    lists->Add(left, 1, wxEXPAND);
    lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 8);
    lists->Add(right, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Fill();
}

wxString CFieldChooserDlg::Name(unsigned id) const
{
    // Without a database, the id itself is shown as a number.
    return m_pDataBase ? m_pDataBase->GetFieldName(static_cast<int>(id)) : wxString::Format("%u", id);
}

void CFieldChooserDlg::Fill()
{
    // Both boxes are rebuilt from scratch, which drops the selection. Choose and Move set it
    // again.
    m_pAvailable->Clear();
    m_pChosen->Clear();
    for (unsigned id : m_all)
    {
        if (std::find(m_chosen.begin(), m_chosen.end(), id) == m_chosen.end())
            m_pAvailable->Append(Name(id));
    }
    for (unsigned id : m_chosen)
        m_pChosen->Append(Name(id));
}

void CFieldChooserDlg::Choose(unsigned id)
{
    if (std::find(m_chosen.begin(), m_chosen.end(), id) != m_chosen.end())
        return;
    m_chosen.push_back(id);
    Fill();
    // The newly added field is last, so it is selected.
    m_pChosen->SetSelection(static_cast<int>(m_chosen.size()) - 1);
}

void CFieldChooserDlg::Remove(unsigned id)
{
    m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), id), m_chosen.end());
    Fill();
}

void CFieldChooserDlg::Move(int index, int delta)
{
    int other = index + delta;
    // Moving beyond either end does nothing. For example, index 0 with delta -1 gives other -1.
    if (index < 0 || other < 0 || other >= static_cast<int>(m_chosen.size()))
        return;
    std::swap(m_chosen[static_cast<size_t>(index)], m_chosen[static_cast<size_t>(other)]);
    Fill();
    m_pChosen->SetSelection(other);
}
