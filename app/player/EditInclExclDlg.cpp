/*
 * Lets the user move tracks between two sorted multi-select list boxes. The left column offers the
 * tracks that are in neither list, and the right column holds the tracks of the chosen mode's
 * list. Each entry's text starts with the zero-padded track number: EntryText builds it, and
 * EntryTrack reads the number back when OK collects the right column. Move and the double-clicks
 * shift entries between the columns and then call UpdateControls, which enables the four buttons
 * from each column's count and selection. Run writes the mode's vector only on OK and never writes
 * the other vector.
 */
#include "player/EditInclExclDlg.h"

#include "CD.h"
#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// Lays out the text, the two columns with the four move buttons between them, and OK/Cancel. It
// then binds each button and each double-click to Move in its direction, and any selection change
// to UpdateControls.
CEditInclExclDlg::CEditInclExclDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString())
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, kText, wxString(), wxDefaultPosition, wxSize(520, 36)), 0, wxEXPAND | wxALL, 8);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Lieder:"));
    // wxLB_SORT keeps each column sorted by text, and the two-digit padding makes that numeric
    // order for tracks 1 to 99, e.g. "02" before "10".
    m_pLeft = new wxListBox(this, kLeftList, wxDefaultPosition, wxSize(220, 220), 0, nullptr,
                            wxLB_EXTENDED | wxLB_SORT);
    left->Add(m_pLeft, 1, wxEXPAND);
    lists->Add(left, 1, wxEXPAND);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    // Some labels hold an umlaut, so they are converted from UTF-8 rather than from the locale's
    // encoding.
    for (auto [id, label] : {std::pair{int(kAdd), "Hinzu&fügen ->"}, {int(kAddAll), "Alle hin&zufügen ->"},
                             {int(kRemove), "<- &Entfernen"}, {int(kRemoveAll), "<- &Alle entfernen"}})
        middle->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxEXPAND | wxBOTTOM, 4);
    lists->Add(middle, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_pRight = new wxListBox(this, kRightList, wxDefaultPosition, wxSize(220, 220), 0, nullptr,
                             wxLB_EXTENDED | wxLB_SORT);
    lists->Add(m_pRight, 1, wxEXPAND | wxTOP, 14);
    top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(m_pLeft, m_pRight, false); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(m_pLeft, m_pRight, true); }, kAddAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(m_pRight, m_pLeft, false); }, kRemove);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(m_pRight, m_pLeft, true); }, kRemoveAll);
    m_pLeft->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Move(m_pLeft, m_pRight, false); });
    m_pRight->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Move(m_pRight, m_pLeft, false); });
    for (wxListBox* list : {m_pLeft, m_pRight})
        list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateControls(); });
}

wxString CEditInclExclDlg::EntryText(int track, const wxString& title)
{
    // For example, track 7 titled "Intro" gives "07   Intro".
    return wxString::Format("%02d   %s", track, title);
}

int CEditInclExclDlg::EntryTrack(const wxString& entry)
{
    long track = 0;
    // Reads the text up to the first space, so "07   Intro" gives 7; an entry without a leading
    // number gives 0.
    return entry.BeforeFirst(' ').ToLong(&track) ? static_cast<int>(track) : 0;
}

int CEditInclExclDlg::Run(const CCD& cd, int trackCount, EMode mode, std::vector<int>& include,
                          std::vector<int>& exclude)
{
    SetTitle(get_string(mode == Include ? 118 : 119));
    FindWindow(kText)->SetLabel(get_string(mode == Include ? 163 : 117));
    const std::vector<int>& own = mode == Include ? include : exclude;
    const std::vector<int>& other = mode == Include ? exclude : include;
    // Tracks beyond the CD's track records still get an entry, with an empty title.
    for (int track = 1; track <= trackCount; ++track)
    {
        const CTrack* record = track <= static_cast<int>(cd.GetTracks().size()) ? &cd.GetTracks()[track - 1] : nullptr;
        const wxString entry = EntryText(track, record ? record->m_szTitel : wxString());
        // A track in the other mode's list gets no entry, so it cannot be chosen here. A track in
        // the own list above trackCount gets no entry either, so OK drops it.
        if (std::find(own.begin(), own.end(), track) != own.end())
            m_pRight->Append(entry);
        else if (std::find(other.begin(), other.end(), track) == other.end())
            m_pLeft->Append(entry);
    }
    UpdateControls();
    const int result = ShowModal();
    if (result == wxID_OK)
        (mode == Include ? include : exclude) = ChosenTracks();
    return result;
}

std::vector<int> CEditInclExclDlg::ChosenTracks() const
{
    std::vector<int> tracks;
    // The tracks come in the column's sorted order, not in the order they were added.
    for (unsigned i = 0; i < m_pRight->GetCount(); ++i)
        tracks.push_back(EntryTrack(m_pRight->GetString(i)));
    return tracks;
}

void CEditInclExclDlg::Move(wxListBox* from, wxListBox* to, bool all)
{
    // With all, every row of the source is taken; otherwise only the selected rows.
    wxArrayInt rows;
    if (all)
        for (unsigned i = 0; i < from->GetCount(); ++i)
            rows.Add(static_cast<int>(i));
    else
        from->GetSelections(rows);
    // Entries are appended first and then deleted from the last index in rows back to the first.
    // With ascending rows 1 and 3, row 3 goes before row 1, so deleting row 1 does not shift the
    // old row 3 to index 2.
    for (int row : rows)
        to->Append(from->GetString(static_cast<unsigned>(row)));
    for (size_t i = rows.size(); i-- > 0;)
        from->Delete(static_cast<unsigned>(rows[i]));
    UpdateControls();
}

void CEditInclExclDlg::UpdateControls()
{
    wxArrayInt selected;
    // The short-circuit skips GetSelections on an empty column; the same array is reused for both
    // columns, since only the returned count matters.
    FindWindow(kAdd)->Enable(m_pLeft->GetCount() > 0 && m_pLeft->GetSelections(selected) > 0);
    FindWindow(kAddAll)->Enable(m_pLeft->GetCount() > 0);
    FindWindow(kRemove)->Enable(m_pRight->GetCount() > 0 && m_pRight->GetSelections(selected) > 0);
    FindWindow(kRemoveAll)->Enable(m_pRight->GetCount() > 0);
}
