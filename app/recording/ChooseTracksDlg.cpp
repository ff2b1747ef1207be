/*
 * Lets the user build an ordered list of track numbers in the caller's array, which holds at most
 * capacity - 1 numbers followed by a terminating 0. FillGrids seeds an available grid and a chosen
 * grid from the array and the virtual disc's track count. The buttons move rows between the grids
 * and reorder the chosen one, and OnOK parses the chosen rows back into the array. With kOnceOnly
 * a track sits in only one grid at a time; without it the available grid keeps every track and a
 * track may be chosen repeatedly. UpdateEnabling runs after each change.
 */
#include "ChooseTracksDlg.h"

#include "CD.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "RecorderHost.h"
#include "VirtualCD.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <vector>

namespace
{
// Ids of the strings used as the column headers.
constexpr unsigned kNumberColumn = 33;
constexpr unsigned kTitleColumn = 6;

// Selected rows in ascending order.
std::vector<long> SelectedRows(const CGridListCtrl* grid)
{
    std::vector<long> rows;
    for (long row = grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = grid->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}
} // namespace

CChooseTracksDlg::CChooseTracksDlg(int* tracks, int capacity, unsigned captionId, unsigned promptId,
                                   unsigned flags, IRecorderHost& host, wxWindow* parent)
    : wxDialog(parent, 288, get_string(captionId), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pTracks(tracks), m_nCapacity(capacity), m_nFlags(flags), m_Host(host)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, kPromptId, get_string(promptId)), 0, wxALL, 8);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Liedauswahl");
    wxWindow* area = box->GetStaticBox();
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(area, wxID_ANY, "Vorhandene Lieder:"));
    m_pAvailable = new CGridListCtrl(area, kAvailableId, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(220, 240));
    left->Add(m_pAvailable, 1, wxEXPAND);
    box->Add(left, 1, wxEXPAND | wxALL, 4);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddStretchSpacer();
    for (const auto& [id, label] : {std::pair{kAddId, wxString::FromUTF8("Hinzu&fügen ->")},
                                    std::pair{kAddAllId, wxString::FromUTF8("Alle hin&zufügen ->")},
                                    std::pair{kRemoveId, wxString("<- &Entfernen")},
                                    std::pair{kRemoveAllId, wxString("<- &Alle entfernen")}})
        middle->Add(new wxButton(area, id, label), 0, wxEXPAND | wxBOTTOM, 4);
    middle->AddStretchSpacer();
    box->Add(middle, 0, wxEXPAND | wxALL, 4);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8("Ausgewählte Lieder:")));
    auto* chosenRow = new wxBoxSizer(wxHORIZONTAL);
    m_pChosen = new CGridListCtrl(area, kChosenId, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(220, 240));
    chosenRow->Add(m_pChosen, 1, wxEXPAND);
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    arrows->Add(new wxButton(area, kUpId, wxString::FromUTF8("\u2191"), wxDefaultPosition, wxSize(28, -1)));
    arrows->Add(new wxButton(area, kDownId, wxString::FromUTF8("\u2193"), wxDefaultPosition, wxSize(28, -1)), 0,
                wxTOP, 4);
    chosenRow->Add(arrows, 0, wxLEFT, 4);
    right->Add(chosenRow, 1, wxEXPAND);
    box->Add(right, 1, wxEXPAND | wxALL, 4);
    top->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    // Runs after SetSizerAndFit because the title column's width depends on the grid's client
    // width.
    FillGrids();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddAll(); }, kAddAllId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, kRemoveAllId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kUpId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kDownId);
    Bind(wxEVT_BUTTON, &CChooseTracksDlg::OnOK, this, wxID_OK);
    m_pAvailable->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Add(); });
    m_pChosen->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Remove(); });
    // Enabling follows every change of either grid's selection.
    auto later = [this](wxListEvent& event)
    {
        event.Skip();
        // Deferred until the event has been handled, so the selection is read after the change.
        CallAfter([this] { UpdateEnabling(); });
    };
    for (CGridListCtrl* grid : {m_pAvailable, m_pChosen})
    {
        grid->Bind(wxEVT_LIST_ITEM_SELECTED, later);
        grid->Bind(wxEVT_LIST_ITEM_DESELECTED, later);
    }
    UpdateEnabling();
}

void CChooseTracksDlg::AppendRow(CGridListCtrl* grid, const wxString& number, const wxString& title)
{
    const long row = grid->InsertItem(grid->GetItemCount(), number);
    grid->SetItem(row, 1, title);
}

void CChooseTracksDlg::FillGrids()
{
    const int width = m_pAvailable->GetClientSize().GetWidth();
    for (CGridListCtrl* grid : {m_pAvailable, m_pChosen})
    {
        grid->InsertColumn(0, get_string(kNumberColumn), wxLIST_FORMAT_LEFT, 30);
        // The title column takes the rest of the width, but at least 60 pixels.
        grid->InsertColumn(1, get_string(kTitleColumn), wxLIST_FORMAT_LEFT, std::max(60, width - 30));
    }
    const bool onceOnly = (m_nFlags & kOnceOnly) != 0;
    // The GRIDLIST_DELETE_KEY flag is set only without kOnceOnly.
    m_pChosen->SetFlags(onceOnly ? GRIDLIST_GRID_LINES : GRIDLIST_GRID_LINES | GRIDLIST_DELETE_KEY);

    CCD& cd = m_Host.GetCurrentCD();
    auto title = [&cd](int number)
    {
        // Track numbers start at 1 and GetTrack indexes start at 0. A number without a track gets
        // an empty title.
        const CTrack* track = cd.GetTrack(number - 1);
        return track ? track->m_szTitel : wxString();
    };
    const int count = m_Host.GetVirtualCD().GetNumberOfTracks();
    // Indexed by track number, so it has count + 1 entries.
    std::vector<bool> chosen(count + 1, false);
    // Reads up to the terminating 0 or capacity - 1 entries. Numbers outside 1..count are dropped,
    // and with kOnceOnly so are repeats. For example, {3, 3, 0} gives one row with kOnceOnly and
    // two rows without it.
    for (int i = 0; i < m_nCapacity - 1 && m_pTracks[i] != 0; ++i)
    {
        const int number = m_pTracks[i];
        if (number < 1 || number > count || (onceOnly && chosen[number]))
            continue;
        chosen[number] = true;
        AppendRow(m_pChosen, wxString::Format("%d.", number), title(number));
    }
    for (int number = 1; number <= count; ++number)
    {
        if (!onceOnly || !chosen[number])
            AppendRow(m_pAvailable, wxString::Format("%d.", number), title(number));
    }
}

bool CChooseTracksDlg::ChosenIsFull() const
{
    // One slot of the array is kept for the terminating 0.
    return m_pChosen->GetItemCount() >= m_nCapacity - 1;
}

void CChooseTracksDlg::Add()
{
    const bool onceOnly = (m_nFlags & kOnceOnly) != 0;
    std::vector<long> rows = SelectedRows(m_pAvailable);
    // From the last selected row to the first.
    for (auto row = rows.rbegin(); row != rows.rend() && !ChosenIsFull(); ++row)
    {
        AppendRow(m_pChosen, m_pAvailable->GetItemText(*row, 0), m_pAvailable->GetItemText(*row, 1));
        if (onceOnly)
            m_pAvailable->DeleteItem(*row);
    }
    UpdateEnabling();
}

void CChooseTracksDlg::AddAll()
{
    const bool onceOnly = (m_nFlags & kOnceOnly) != 0;
    long row = 0;
    while (row < m_pAvailable->GetItemCount() && !ChosenIsFull())
    {
        AppendRow(m_pChosen, m_pAvailable->GetItemText(row, 0), m_pAvailable->GetItemText(row, 1));
        if (onceOnly)
            m_pAvailable->DeleteItem(row);
        else
            ++row;
    }
    UpdateEnabling();
}

void CChooseTracksDlg::Remove()
{
    if (m_nFlags & kOnceOnly)
    {
        // Returned rows are appended at the end of the available grid, not in track order.
        for (long row : SelectedRows(m_pChosen))
            AppendRow(m_pAvailable, m_pChosen->GetItemText(row, 0), m_pChosen->GetItemText(row, 1));
    }
    m_pChosen->DeleteSelectedItems();
    UpdateEnabling();
}

void CChooseTracksDlg::RemoveAll()
{
    if (m_nFlags & kOnceOnly)
    {
        for (long row = 0; row < m_pChosen->GetItemCount(); ++row)
            AppendRow(m_pAvailable, m_pChosen->GetItemText(row, 0), m_pChosen->GetItemText(row, 1));
    }
    m_pChosen->DeleteAllItems();
    UpdateEnabling();
}

void CChooseTracksDlg::MoveUp()
{
    // Ascending order lets a block of adjacent rows move up together. Up is disabled when the
    // first selected row is at the top.
    for (long row : SelectedRows(m_pChosen))
    {
        if (row > 0)
            m_pChosen->SwapLines(row - 1, row);
    }
    UpdateEnabling();
}

void CChooseTracksDlg::MoveDown()
{
    std::vector<long> rows = SelectedRows(m_pChosen);
    // Descending order lets a block of adjacent rows move down together.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        if (*row + 1 < m_pChosen->GetItemCount())
            m_pChosen->SwapLines(*row);
    }
    UpdateEnabling();
}

void CChooseTracksDlg::UpdateEnabling()
{
    const std::vector<long> chosen = SelectedRows(m_pChosen);
    const long count = m_pChosen->GetItemCount();
    const bool chosenSelected = !chosen.empty();
    FindWindow(kUpId)->Enable(chosenSelected && chosen.front() != 0);
    FindWindow(kDownId)->Enable(chosenSelected && chosen.back() != count - 1);
    FindWindow(kRemoveId)->Enable(chosenSelected);
    FindWindow(kRemoveAllId)->Enable(count > 0);
    // Both add buttons are disabled once the chosen grid is full.
    FindWindow(kAddId)->Enable(!SelectedRows(m_pAvailable).empty() && !ChosenIsFull());
    FindWindow(kAddAllId)->Enable(m_pAvailable->GetItemCount() > 0 && !ChosenIsFull());
}

void CChooseTracksDlg::OnOK(wxCommandEvent& event)
{
    int written = 0;
    for (long row = 0; row < m_pChosen->GetItemCount() && written < m_nCapacity - 1; ++row)
    {
        long number = 0;
        // The number is the text before the dot, for example "12." gives 12. The loop writes at
        // most capacity - 1 numbers and then the terminating 0; Skip lets the dialog close.
        m_pChosen->GetItemText(row, 0).BeforeFirst('.').ToLong(&number);
        m_pTracks[written++] = static_cast<int>(number);
    }
    m_pTracks[written] = 0;
    event.Skip();
}
