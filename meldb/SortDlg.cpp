/*
 * Builds the sort dialog of a selection and moves sort keys between the dialog and the selection.
 * DoSortDlg reads the selection's keys with GetSortKeys and shows CSortDlg with the fields
 * GetSortFields offers for the mode. On OK it writes the rows back through SetSortKeys. The dialog
 * keeps the offered field ids in m_fields, and each field choice lists "none" first and then those
 * fields, so choice index n stands for m_fields[n - 1]. The selection itself changes only after
 * OK.
 */
#include "SortDlg.h"

#include "DataBase.h"
#include "MelDbStrings.h"
#include "Selection.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

std::vector<unsigned> GetSortFields(const CDataBase* db, int mode)
{
    CFieldList all;
    // Any mode other than 2 offers CD fields only.
    all.SetType(mode == 2 ? CFieldList::kTypeCDFields | CFieldList::kTypeTrackFields : CFieldList::kTypeCDFields);
    std::vector<unsigned> fields;
    for (unsigned id : all.GetAllFields())
    {
        bool cdUser = id >= field::kCDUser1 && id < field::kCDUser1 + field::kUserFieldCount;
        bool trackUser = id >= field::kTrackUser1 && id < field::kTrackUser1 + field::kUserFieldCount;
        // A user field without a caption in the catalog is left out; with no catalog every user
        // field stays in the list.
        if (db && cdUser && db->m_strCDFields[id - field::kCDUser1].empty())
            continue;
        if (db && trackUser && db->m_strTrackFields[id - field::kTrackUser1].empty())
            continue;
        // The sound file is the recorded file's column.
        if (id == field::kSoundFile)
            continue;
        fields.push_back(id);
    }
    return fields;
}

SortKeyList GetSortKeys(const CSelection& selection)
{
    SortKeyList keys;
    // At most three keys are read, and each direction is paired with the field at the same
    // position.
    for (int i = 0; i < std::min(selection.m_Fields.GetSize(), kSortKeys); ++i)
        keys.emplace_back(selection.m_Fields[i], selection.m_nSortKey[i]);
    return keys;
}

void SetSortKeys(CSelection& selection, const SortKeyList& keys)
{
    // The old keys are cleared first and unused directions fall back to ascending, so no direction
    // outlives its field.
    selection.m_Fields.RemoveAll();
    selection.m_nSortKey.fill(kSortAscending);
    for (const auto& [id, direction] : keys)
    {
        // Id 0, a field already taken and any key past the third are dropped: keys (5 asc), (5
        // desc), (7 desc) give fields 5 and 7, ascending and descending.
        if (id == 0 || selection.m_Fields.Find(id) >= 0 || selection.m_Fields.GetSize() >= kSortKeys)
            continue;
        // Any nonzero direction counts as ascending and 0 as descending; the direction is stored
        // at the field's coming index before the field is added.
        selection.m_nSortKey[selection.m_Fields.GetSize()] = direction ? kSortAscending : kSortDescending;
        selection.m_Fields.Add(id);
    }
}

CSortDlg::CSortDlg(wxWindow* parent, const CDataBase* db, int mode, const SortKeyList& keys)
    : wxDialog(parent, wxID_ANY, MelDbText(IDS_SORT_TITLE)), m_fields(GetSortFields(db, mode))
{
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->AddGrowableCol(1);
    for (int i = 0; i < 3; ++i)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("&%d. Sortierfeld:", i + 1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        m_pField[i] = new wxChoice(this, wxID_ANY);
        m_pField[i]->Append(MelDbText(IDS_SORT_NONE));
        for (unsigned id : m_fields)
            m_pField[i]->Append(db ? db->GetFieldName(static_cast<int>(id)) : wxString::Format("%u", id));
        m_pField[i]->SetSelection(0);
        grid->Add(m_pField[i], 1, wxEXPAND);
        m_pDirection[i] = new wxChoice(this, wxID_ANY);
        m_pDirection[i]->Append(MelDbText(IDS_SORT_ASCENDING));
        m_pDirection[i]->Append(MelDbText(IDS_SORT_DESCENDING));
        m_pDirection[i]->SetSelection(0);
        grid->Add(m_pDirection[i]);
    }
    // Only the first three keys are shown; a key whose field is not offered leaves its row on
    // none.
    for (size_t i = 0; i < keys.size() && i < 3; ++i)
        SetRow(static_cast<int>(i), keys[i].first, keys[i].second);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
}

void CSortDlg::SetRow(int i, unsigned fieldId, int direction)
{
    if (i < 0 || i >= 3)
        return;
    auto it = std::find(m_fields.begin(), m_fields.end(), fieldId);
    // Index 0 is none, so a field found at position 1 of m_fields selects entry 2.
    m_pField[i]->SetSelection(it == m_fields.end() ? 0 : static_cast<int>(it - m_fields.begin()) + 1);
    m_pDirection[i]->SetSelection(direction == kSortDescending ? 1 : 0);
}

SortKeyList CSortDlg::GetKeys() const
{
    SortKeyList keys;
    for (int i = 0; i < 3; ++i)
    {
        int n = m_pField[i]->GetSelection();
        // Reading stops at the first row on none (or with no selection), so rows set below it are
        // ignored.
        if (n <= 0)
            break;
        keys.emplace_back(m_fields[static_cast<size_t>(n - 1)],
                          m_pDirection[i]->GetSelection() == 1 ? kSortDescending : kSortAscending);
    }
    return keys;
}

int CSelection::DoSortDlg(CDataBase* db, int mode, wxWindow* parent)
{
    // The keys go into the dialog as a copy; on Cancel the selection keeps its keys untouched.
    CSortDlg dlg(parent, db, mode, GetSortKeys(*this));
    if (dlg.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    SetSortKeys(*this, dlg.GetKeys());
    return wxID_OK;
}
