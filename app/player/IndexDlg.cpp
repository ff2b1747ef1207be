/*
 * Modeless dialog that edits a working copy of the CD's indexes. Create copies each index from the
 * CD record into m_Indexes and into a grid row, and the two stay in step row for row. Recall,
 * Delete, OnNew and OnChange work only on that copy. OK calls StoreIndexes and then destroys the
 * window, while Cancel and the close box destroy it without storing. The destructor runs the
 * onClosed callback unless ForgetOwner has cleared it.
 */
#include "player/IndexDlg.h"

#include "CD.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "TimeText.h"
#include "VirtualCD.h"
#include "player/IndexNewDlg.h"
#include "player/Player.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{
constexpr unsigned kNotInCatalog = 382;
constexpr unsigned kChangeCaption = 377;
} // namespace

CIndexDlg::~CIndexDlg()
{
    if (m_OnClosed)
        m_OnClosed();
}

bool CIndexDlg::Create(wxWindow* parent, CCD& cd, CVirtualCD& virtualCD, CPlayer& player,
                       std::function<void()> onClosed)
{
    // The window's title is fixed and not taken from the string table.
    if (!wxDialog::Create(parent, wxID_ANY, "Index setzen/abrufen"))
        return false;
    m_pCD = &cd;
    m_pVirtualCD = &virtualCD;
    m_pPlayer = &player;
    m_OnClosed = std::move(onClosed);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, " &Vorhandene Indizes: "), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_pGrid = new CGridListCtrl(this, kGrid, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(300, 200),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    body->Add(m_pGrid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{int(kRecall), "&Abrufen"}, {int(kDelete), "&Löschen"},
                             {int(kNew), "&Neu..."}, {int(kChange), "&Ändern..."}})
        buttons->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxEXPAND);
    body->Add(buttons, 0, wxEXPAND | wxLEFT, 8);
    top->Add(body, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The width is read after SetSizerAndFit, so the columns split the grid's real client width:
    // two thirds for the name and one third for the time. A client width of 296, for example,
    // gives columns of 197 and 98.
    const int width = m_pGrid->GetClientSize().GetWidth();
    m_pGrid->AppendColumn(get_string(378), wxLIST_FORMAT_LEFT, width * 2 / 3);
    m_pGrid->AppendColumn(get_string(379), wxLIST_FORMAT_LEFT, width / 3);
    for (int i = 0; i < cd.GetIndexes()->GetCount(); ++i)
    {
        const CIndex* index = cd.GetIndex(i);
        AddIndex(index->m_strName, index->m_dwPosition);
    }
    // Nothing is selected yet, so Recall, Delete and Change start out disabled.
    UpdateControls();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Recall(); }, kRecall);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); }, kDelete);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, kNew);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, kChange);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        StoreIndexes();
        Destroy();
    }, wxID_OK);
    // Modeless: Cancel and the close box destroy the window, the record stays as it was.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    m_pGrid->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Recall(); });
    // Skip lets the grid handle the event too. UpdateControls is deferred through CallAfter so
    // that GetCurSel sees the selection after the change has finished.
    for (auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_DELETE_ITEM,
                      wxEVT_LIST_INSERT_ITEM})
        m_pGrid->Bind(type, [this](wxListEvent& event) {
            event.Skip();
            CallAfter([this] { UpdateControls(); });
        });
    return true;
}

void CIndexDlg::ShowRow(long row)
{
    // The row number is also the index into m_Indexes; callers check it against the list size
    // first.
    const tagIndex& index = m_Indexes[static_cast<size_t>(row)];
    m_pGrid->SetItem(row, 0, index.m_strName);
    m_pGrid->SetItem(row, 1, long2mstime(index.m_nPosition));
}

void CIndexDlg::UpdateControls()
{
    const bool selected = m_pGrid->GetCurSel() >= 0;
    for (int id : {int(kRecall), int(kDelete), int(kChange)})
        FindWindow(id)->Enable(selected);
}

void CIndexDlg::Recall()
{
    const long row = m_pGrid->GetCurSel();
    if (row < 0 || row >= static_cast<long>(m_Indexes.size()))
        return;
    wxBusyCursor wait;
    // Index positions count from the first track's start, so the disc's start position is added. A
    // start of 2000 ms and an index at 65000 ms make playback begin at 67000 ms.
    const long from = static_cast<long>(m_pVirtualCD->GetStartPositionMS()) + m_Indexes[static_cast<size_t>(row)].m_nPosition;
    m_pVirtualCD->Play(from, 0, nullptr, false);
    // Marks the player as playing and switches off shuffle, program, A-B and intro play, so its
    // flags describe plain playback from the index.
    m_pPlayer->m_bPlaying = true;
    m_pPlayer->m_bShuffle = false;
    m_pPlayer->m_bProgram = false;
    m_pPlayer->m_bABActive = false;
    m_pPlayer->m_bIntro = false;
}

void CIndexDlg::Delete()
{
    const long row = m_pGrid->GetCurSel();
    if (row < 0 || row >= static_cast<long>(m_Indexes.size()))
        return;
    // The row is removed from both the list and the grid at the same position, which keeps them
    // aligned.
    m_Indexes.erase(m_Indexes.begin() + row);
    m_pGrid->DeleteItem(row);
    UpdateControls();
}

void CIndexDlg::AddIndex(const wxString& name, long positionMS)
{
    m_Indexes.push_back({name, positionMS});
    // The new row is appended at the end of both the list and the grid, so its row number equals
    // its list index.
    const long row = m_pGrid->InsertItem(m_pGrid->GetItemCount(), name);
    ShowRow(row);
}

void CIndexDlg::ChangeIndex(long row, const wxString& name, long positionMS)
{
    if (row < 0 || row >= static_cast<long>(m_Indexes.size()))
        return;
    m_Indexes[static_cast<size_t>(row)] = {name, positionMS};
    ShowRow(row);
}

void CIndexDlg::OnNew()
{
    // An empty caption keeps the entry dialog's default title. The controls are updated whether
    // the dialog ends with OK or Cancel.
    CIndexNewDlg dialog(m_pVirtualCD, wxString(), this);
    if (dialog.ShowModal() == wxID_OK)
        AddIndex(dialog.m_strName, dialog.m_nPosition);
    UpdateControls();
}

void CIndexDlg::OnChange()
{
    const long row = m_pGrid->GetCurSel();
    if (row < 0 || row >= static_cast<long>(m_Indexes.size()))
        return;
    CIndexNewDlg dialog(m_pVirtualCD, get_string(kChangeCaption), this);
    // Pre-fills the entry dialog with the current name and formatted time; its ShowModal copies
    // these into the fields.
    dialog.m_strName = m_Indexes[static_cast<size_t>(row)].m_strName;
    dialog.m_strPosition = long2mstime(m_Indexes[static_cast<size_t>(row)].m_nPosition);
    if (dialog.ShowModal() == wxID_OK)
        ChangeIndex(row, dialog.m_strName, dialog.m_nPosition);
}

void CIndexDlg::StoreIndexes()
{
    CIndexList* indexes = m_pCD->GetIndexes();
    // The record's list is rebuilt in the working order. It is written to the catalog only when
    // the CD has a catalog id; otherwise an error box is shown, though the record in memory has
    // already been replaced.
    indexes->RemoveAll();
    for (const tagIndex& index : m_Indexes)
        indexes->Add(index.m_strName, index.m_nPosition);
    if (m_pCD->m_IDCD != 0)
        indexes->Write(*m_pCD);
    else
        ErrorResBox(this, kNotInCatalog);
}
