/*
 * Builds the two-grid program window: the left grid lists every track of the CD, and the right
 * grid shows CProgramEditor's rows. Every change goes through Edit. Edit reads the rows back from
 * the right grid, whose Delete key can remove rows without the editor knowing. It then records the
 * selection, lets the editor change rows and selection, refills the grid and reselects.
 * UpdateControls derives each button's state and the program length from the editor. ShowModal
 * starts from m_Program, and OK copies the rows back into m_Program and writes the stored
 * programs.
 */
#include "player/ProgramDlg.h"

#include "CD.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "player/ProgramDeleteDlg.h"
#include "player/ProgramLoadDlg.h"
#include "player/ProgramSaveDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
constexpr int kNumberColumnWidth = 30;

void AddColumns(CGridListCtrl* grid)
{
    grid->AppendColumn(get_string(33), wxLIST_FORMAT_LEFT, kNumberColumnWidth);
    // The name column takes the client width left after the number column, but never less than 60
    // pixels; a 250-pixel client gives 220.
    grid->AppendColumn(get_string(6), wxLIST_FORMAT_LEFT,
                       std::max(60, grid->GetClientSize().GetWidth() - kNumberColumnWidth));
}

std::vector<long> SelectedRows(const CGridListCtrl* grid)
{
    std::vector<long> rows;
    // GetNextItem starting at -1 yields the selected rows in ascending order and returns -1 after
    // the last one.
    for (long row = grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = grid->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}
} // namespace

CProgramDlg::CProgramDlg(CCD* cd, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Programm", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pCD(cd), m_Editor(*cd)
{
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Vorhandene Lieder:"));
    m_pTrackGrid = new CGridListCtrl(this, kTrackGrid, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(250, 260));
    left->Add(m_pTrackGrid, 1, wxEXPAND | wxTOP, 3);
    lists->Add(left, 1, wxEXPAND);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{int(kAdd), "Hinzu&fügen ->"}, {int(kAddAll), "Alle hin&zufügen ->"},
                             {int(kRemove), "<- &Entfernen"}, {int(kRemoveAll), "<- &Alle entfernen"}})
        middle->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxEXPAND | wxBOTTOM, 4);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new wxButton(this, kUp, wxString::FromUTF8("▲"), wxDefaultPosition, wxSize(40, -1)));
    arrows->Add(new wxButton(this, kDown, wxString::FromUTF8("▼"), wxDefaultPosition, wxSize(40, -1)), 0,
                wxLEFT, 4);
    middle->Add(arrows, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    for (auto [id, label] : {std::pair{int(kShuffle), "&Shuffle"}, {int(kInvert), "&Invertieren"},
                             {int(kLoad), "&Laden..."}, {int(kSave), "S&peichern..."}, {int(kDelete), "Lös&chen..."}})
        middle->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxEXPAND | wxBOTTOM, 4);
    lists->Add(middle, 0, wxLEFT | wxRIGHT, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Aktuelles Programm:"));
    m_pProgramGrid = new CGridListCtrl(this, kProgramGrid, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(250, 260));
    right->Add(m_pProgramGrid, 1, wxEXPAND | wxTOP, 3);
    lists->Add(right, 1, wxEXPAND);

    // Four columns put both label/value pairs on one line, with a gap of 2 between rows and 12
    // between columns.
    auto* lengths = new wxFlexGridSizer(4, 2, 12);
    lengths->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Gesamtlänge:")));
    lengths->Add(new wxStaticText(this, kTotalLength, CMisc::Long2Time(cd->m_dwGesamtlaenge)));
    lengths->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Programmlänge:")));
    lengths->Add(new wxStaticText(this, kProgramLength, "00:00"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(lists, 1, wxEXPAND | wxALL, 8);
    top->Add(lengths, 0, wxLEFT | wxRIGHT, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The columns are added after SetSizerAndFit, so AddColumns sees the fitted client width.
    AddColumns(m_pTrackGrid);
    AddColumns(m_pProgramGrid);
    // Only the program grid accepts the Delete key; ReadProgramRows picks up rows removed this
    // way.
    m_pProgramGrid->SetFlags(GRIDLIST_GRID_LINES | GRIDLIST_DELETE_KEY);
    // The track grid holds tracks 1..GetTrackCount in order, so OnAdd can turn row index i into
    // track i + 1.
    std::vector<int> all;
    for (int track = 1; track <= m_Editor.GetTrackCount(); ++track)
        all.push_back(track);
    FillGrid(m_pTrackGrid, all);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddAll(); }, kAddAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit([this](std::vector<bool>& s) {
        // Collects the indexes of the selected rows. The selection is cleared afterwards because
        // those rows are gone.
        std::vector<long> rows;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i])
                rows.push_back(static_cast<long>(i));
        m_Editor.Remove(rows);
        s.clear();
    }); }, kRemove);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit([this](std::vector<bool>& s) { m_Editor.RemoveAll(); s.clear(); }); },
         kRemoveAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit([this](std::vector<bool>& s) { m_Editor.MoveUp(s); }); }, kUp);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit([this](std::vector<bool>& s) { m_Editor.MoveDown(s); }); },
         kDown);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The busy cursor lasts until the handler returns.
        wxBusyCursor wait;
        Edit([this](std::vector<bool>& s) { m_Editor.Shuffle(); s.clear(); });
    }, kShuffle);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxBusyCursor wait;
        Edit([this](std::vector<bool>& s) { m_Editor.Invert(); s.clear(); });
    }, kInvert);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, kLoad);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, kSave);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        TakeProgram();
        EndModal(wxID_OK);
    }, wxID_OK);
    m_pTrackGrid->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAdd(); });
    // Activating a program row removes just that row.
    m_pProgramGrid->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
        Edit([this, &event](std::vector<bool>& s) { m_Editor.Remove({event.GetIndex()}); s.clear(); });
    });
    // UpdateControls is deferred with CallAfter so that it runs after the grid has finished the
    // change; for a deletion, the item is already gone. Skip lets the grid's own handling
    // continue.
    for (auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_DELETE_ITEM})
    {
        m_pTrackGrid->Bind(type, [this](wxListEvent& event) { event.Skip(); CallAfter([this] { UpdateControls(); }); });
        m_pProgramGrid->Bind(type, [this](wxListEvent& event) { event.Skip(); CallAfter([this] { UpdateControls(); }); });
    }
}

int CProgramDlg::ShowModal()
{
    // Each showing starts from the preset program, so edits left unconfirmed by an earlier Cancel
    // are dropped.
    m_Editor.m_Rows = m_Program;
    ShowProgram({});
    return wxDialog::ShowModal();
}

void CProgramDlg::FillGrid(CGridListCtrl* grid, const std::vector<int>& tracks)
{
    grid->Freeze();
    grid->DeleteAllItems();
    for (int track : tracks)
    {
        // The number column holds NumberText's "N." form, which ReadProgramRows parses back.
        const long row = grid->InsertItem(grid->GetItemCount(), CProgramEditor::NumberText(track));
        grid->SetItem(row, 1, m_Editor.GetTitle(track));
    }
    grid->Thaw();
}

void CProgramDlg::ReadProgramRows()
{
    m_Editor.m_Rows.clear();
    for (long row = 0; row < m_pProgramGrid->GetItemCount(); ++row)
    {
        long track = 0;
        // "12." gives "12" before the dot. A text that does not parse as a number adds no row.
        wxString digits = m_pProgramGrid->GetItemText(row, 0).BeforeFirst('.');
        if (digits.ToLong(&track))
            m_Editor.m_Rows.push_back(static_cast<int>(track));
    }
}

std::vector<bool> CProgramDlg::SelectedProgramRows() const
{
    // One flag per grid row, so after ReadProgramRows the indexes match m_Rows.
    std::vector<bool> selected(static_cast<size_t>(m_pProgramGrid->GetItemCount()), false);
    for (long row : SelectedRows(m_pProgramGrid))
        selected[static_cast<size_t>(row)] = true;
    return selected;
}

void CProgramDlg::ShowProgram(const std::vector<bool>& selected)
{
    FillGrid(m_pProgramGrid, m_Editor.m_Rows);
    // Reselects only rows that still exist after the change.
    for (size_t row = 0; row < selected.size() && row < m_Editor.m_Rows.size(); ++row)
        if (selected[row])
            m_pProgramGrid->SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    UpdateControls();
}

template <typename Change> void CProgramDlg::Edit(Change change)
{
    // The rows are read before the selection so that both describe the same grid contents.
    ReadProgramRows();
    std::vector<bool> selected = SelectedProgramRows();
    change(selected);
    ShowProgram(selected);
}

void CProgramDlg::UpdateControls()
{
    // The rows are read first, so the buttons and the length reflect removals made with the Delete
    // key.
    ReadProgramRows();
    const SProgramButtons buttons = m_Editor.GetButtons(SelectedProgramRows(), m_pTrackGrid->GetSelectedItemCount() > 0,
                                                        m_pCD->GetPrograms()->GetCount());
    FindWindow(kUp)->Enable(buttons.up);
    FindWindow(kDown)->Enable(buttons.down);
    FindWindow(kRemove)->Enable(buttons.remove);
    FindWindow(kRemoveAll)->Enable(buttons.removeAll);
    FindWindow(kSave)->Enable(buttons.save);
    FindWindow(kShuffle)->Enable(buttons.shuffle);
    FindWindow(kLoad)->Enable(buttons.load);
    FindWindow(kDelete)->Enable(buttons.erase);
    FindWindow(kAdd)->Enable(buttons.add);
    FindWindow(kProgramLength)->SetLabel(CMisc::Long2Time(m_Editor.GetLengthMS()));
}

void CProgramDlg::OnAdd()
{
    std::vector<int> tracks;
    for (long row : SelectedRows(m_pTrackGrid))
        tracks.push_back(static_cast<int>(row) + 1);
    // The selection is passed on unchanged. Added tracks go to the end, so the rows already
    // selected keep their indexes.
    Edit([this, &tracks](std::vector<bool>&) { m_Editor.Add(tracks); });
}

void CProgramDlg::OnAddAll()
{
    Edit([this](std::vector<bool>&) { m_Editor.AddAll(); });
}

void CProgramDlg::OnLoad()
{
    CProgramLoadDlg dialog(m_pCD, nullptr);
    // A program is loaded only on OK with a row chosen. Otherwise the buttons are still refreshed,
    // because the load dialog may have changed the default.
    if (dialog.ShowModal() == wxID_OK && dialog.m_nSelected >= 0)
    {
        const CProgram* program = m_pCD->GetProgram(dialog.m_nSelected);
        if (program)
        {
            m_Editor.Load(program->m_strProgram);
            // Loading replaces all rows, so no earlier selection applies.
            ShowProgram({});
            return;
        }
    }
    UpdateControls();
}

void CProgramDlg::OnSave()
{
    // The rows the grid holds now are the ones saved, including removals made with the Delete key.
    ReadProgramRows();
    CProgramSaveDlg dialog(m_pCD, nullptr);
    if (dialog.ShowModal() == wxID_OK)
    {
        CProgramList* programs = m_pCD->GetPrograms();
        // Store's returned position is used to mark the new or replaced program as the default.
        const int position = programs->Store(dialog.m_strName, m_Editor.GetProgramText());
        if (dialog.m_bDefault)
            programs->SetDefault(position);
    }
    UpdateControls();
}

void CProgramDlg::OnDelete()
{
    CProgramDeleteDlg dialog(m_pCD, nullptr);
    dialog.ShowModal();
    UpdateControls();
}

void CProgramDlg::TakeProgram()
{
    ReadProgramRows();
    m_Program = m_Editor.m_Rows;
    // Nothing is written for a CD whose m_IDCD is 0. In that case message 382 appears only if
    // stored programs exist; the taken program is still kept in m_Program.
    if (m_pCD->m_IDCD != 0)
        m_pCD->GetPrograms()->Write(*m_pCD);
    else if (m_pCD->GetPrograms()->GetCount() > 0)
        ErrorResBox(this, 382);
}
