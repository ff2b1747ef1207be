/*
 * Builds the CD archive page. A report list mirrors a CCDArchiveListModel made over the host's
 * archive client. Add, change, delete, up and down go through the model and then call FillList,
 * which rebuilds the list, selects a row and sets the buttons. The proxy and field dialogs write
 * straight into the host's archive. Only the data-CD check box waits for StoreValues. Without an
 * archive the model stays null, the list stays empty and every handler returns early.
 */
#include "shell/options/OptionsCDArchivPage.h"

#include "CDArchive.h"
#include "CDArchiveNewDlg.h"
#include "Config.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "shell/options/OptionsCDArchiveFieldsDlg.h"
#include "shell/options/OptionsCDArchiveProxyDlg.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

COptionsCDArchivPage::COptionsCDArchivPage(wxWindow* parent, const SOptionsHost& host)
    : COptionsPage(parent, 30729, host)
{
    // m_pModel stays null without an archive; each use checks it first.
    if (host.archive)
        m_pModel = std::make_unique<CCDArchiveListModel>(*host.archive);
    if (host.config)
        m_bDontSearchDataCDs = host.config->m_DontSearchDataCDsInCDArchive != 0;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pList = new CGridListCtrl(this, kList, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(330, 160),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // Each entry pairs a string id for the column header with a width in pixels; the loop reads
    // one entry per model column.
    const struct
    {
        int text;
        int width;
    } columns[] = {{489, 90}, {490, 142}, {492, 37}, {491, 35}};
    // The widths were made for a smaller font: they grow with the desktop's.
    const double scale = std::max(1.0, GetCharWidth() / 6.0);
    for (int i = 0; i < CCDArchiveListModel::kColumns; ++i)
        m_pList->InsertColumn(i, get_string(columns[i].text), wxLIST_FORMAT_LEFT,
                              static_cast<int>(columns[i].width * scale));
    row->Add(m_pList, 1, wxEXPAND | wxALL, 4);

    // Arrows of the desktop's font stand in for the symbol font's.
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    arrows->Add(new wxButton(this, kUp, U("▲"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxBOTTOM, 4);
    arrows->Add(new wxButton(this, kDown, U("▼"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(row, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAdd, U("&Hinzufügen...")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kChange, U("&Ändern...")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kDelete, U("&Löschen")), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kInfo, "&Info..."), 0, wxRIGHT, 4);
    top->Add(buttons, 0, wxALL, 4);
    auto* more = new wxBoxSizer(wxHORIZONTAL);
    more->Add(new wxButton(this, kProxy, "&Proxy..."), 0, wxRIGHT, 4);
    more->Add(new wxButton(this, kFields, "&Felder..."), 0, wxRIGHT, 4);
    top->Add(more, 0, wxALL, 4);
    top->Add(new wxCheckBox(this, kNoDataCDs, "&Reine Daten-CDs nicht im CD-Archiv suchen", wxDefaultPosition,
                            wxDefaultSize, 0, wxGenericValidator(&m_bDontSearchDataCDs)),
             0, wxALL, 4);
    SetSizer(top);

    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnAdd, this, kAdd);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnChange, this, kChange);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnDelete, this, kDelete);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnUp, this, kUp);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnDown, this, kDown);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnInfo, this, kInfo);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnProxy, this, kProxy);
    Bind(wxEVT_BUTTON, &COptionsCDArchivPage::OnFields, this, kFields);
    // Both selecting and deselecting refresh the buttons, because their enabling depends on the
    // selected row.
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    // Activating a row (double-click or Enter) acts as the Change button. The handler ignores its
    // event, so a plain synthesized one is enough.
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent change(wxEVT_BUTTON, kChange);
        OnChange(change);
    });
    // Runs last, because UpdateButtons looks up buttons that must already exist.
    FillList();
}

void COptionsCDArchivPage::StoreValues(CConfig& config)
{
    config.m_DontSearchDataCDsInCDArchive = m_bDontSearchDataCDs;
}

void COptionsCDArchivPage::FillList(int select)
{
    // The whole list is rebuilt, which drops the selection; the select argument restores it.
    m_pList->DeleteAllItems();
    const int rows = m_pModel ? m_pModel->GetRowCount() : 0;
    for (int i = 0; i < rows; ++i)
    {
        const auto texts = m_pModel->GetRow(i);
        const long item = m_pList->InsertItem(i, texts[0]);
        for (int column = 1; column < CCDArchiveListModel::kColumns; ++column)
            m_pList->SetItem(item, column, texts[static_cast<std::size_t>(column)]);
    }
    // A value outside 0..rows-1, such as -1, leaves nothing selected.
    if (select >= 0 && select < rows)
    {
        m_pList->SetItemState(select, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_pList->EnsureVisible(select);
    }
    UpdateButtons();
}

int COptionsCDArchivPage::GetSelectedRow() const
{
    return static_cast<int>(m_pList->GetCurSel());
}

void COptionsCDArchivPage::UpdateButtons()
{
    // Without a model, a default-constructed SButtons decides the enabling.
    const CCDArchiveListModel::SButtons buttons =
        m_pModel ? m_pModel->GetButtons(GetSelectedRow()) : CCDArchiveListModel::SButtons();
    FindWindow(kChange)->Enable(buttons.change);
    FindWindow(kDelete)->Enable(buttons.remove);
    FindWindow(kInfo)->Enable(buttons.info);
    FindWindow(kUp)->Enable(buttons.up);
    FindWindow(kDown)->Enable(buttons.down);
}

void COptionsCDArchivPage::OnAdd(wxCommandEvent&)
{
    if (!m_pModel)
        return;
    // The dialog's parent is the top-level window, so it is modal over the whole options window.
    CCDArchiveNewDlg dialog(0, wxGetTopLevelParent(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pModel->Add(dialog.GetEntry());
    // The argument is read before FillList clears the list, so the row index selected before the
    // add is selected again.
    FillList(GetSelectedRow());
}

void COptionsCDArchivPage::OnChange(wxCommandEvent&)
{
    const int row = GetSelectedRow();
    if (!m_pModel || row < 0 || !Host().archive)
        return;
    CCDArchiveNewDlg dialog(1, wxGetTopLevelParent(this));
    // The dialog is seeded from m_Archives at the list row's index, which relies on list row i
    // being archive entry i.
    dialog.SetEntry(Host().archive->m_Archives[static_cast<std::size_t>(row)]);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pModel->Change(row, dialog.GetEntry());
    FillList(row);
}

void COptionsCDArchivPage::OnDelete(wxCommandEvent&)
{
    const int row = GetSelectedRow();
    if (!m_pModel || row < 0)
        return;
    // The question names the entry by the row's second column. Any answer but Yes leaves the list
    // unchanged.
    if (MessageResBox(496, wxYES_NO | wxICON_QUESTION, m_pModel->GetRow(row)[1]) != wxID_YES)
        return;
    m_pModel->Remove(row);
    // After a deletion nothing is selected.
    FillList();
}

void COptionsCDArchivPage::OnUp(wxCommandEvent&)
{
    // The row index the model returns becomes the new selection, so the moved row stays selected.
    if (m_pModel)
        FillList(m_pModel->MoveUp(GetSelectedRow()));
}

void COptionsCDArchivPage::OnDown(wxCommandEvent&)
{
    if (m_pModel)
        FillList(m_pModel->MoveDown(GetSelectedRow()));
}

void COptionsCDArchivPage::OnInfo(wxCommandEvent&)
{
    const int row = GetSelectedRow();
    if (!m_pModel || row < 0 || !Host().archive)
        return;
    // Read before the thread starts, for the progress text and the final message.
    const wxString source = m_pModel->GetRow(row)[1];
    // The archive is asked on a copy of the client by a thread of its own, so
    // the window stays alive and the user can give up waiting.
    struct SQuery
    {
        CCDArchive archive;
        int count = 0;
        wxString date;
        bool found = false;
        std::atomic<bool> done{false};
    };
    // Shared ownership lets the thread outlive this handler: when the user aborts and the handler
    // returns, the query stays alive until the thread drops its reference.
    auto query = std::make_shared<SQuery>();
    // The thread works on a copy, so it never touches the host's archive, which the page may
    // change meanwhile.
    query->archive = *Host().archive;
    // The thread is detached and never joined; the UI thread only reads done. Count, date and
    // found are written before done, and the atomic store and load order them. So once done reads
    // true, the results are visible.
    std::thread([query, row] {
        query->found = query->archive.GetStatistics(row, query->count, query->date);
        query->done = true;
    }).detach();
    {
        // The inner scope closes the progress dialog before the result box opens. The range of 100
        // does not matter, because only Pulse is called.
        wxProgressDialog progress("Info", source, 100, wxGetTopLevelParent(this),
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        while (!query->done)
        {
            // Pulse returns false once the user aborts; the result is then dropped and the thread
            // finishes alone.
            if (!progress.Pulse())
                return;
            // Polls every 50 ms, pulsing the dialog each time, so the window stays responsive
            // while waiting.
            wxMilliSleep(50);
        }
    }
    if (query->found)
        MessageResBox(473, wxOK | wxICON_INFORMATION, source, query->count, query->date);
    else
        ErrorResBox(this, 472, source);
}

void COptionsCDArchivPage::OnProxy(wxCommandEvent&)
{
    if (!Host().archive)
        return;
    COptionsCDArchiveProxyDlg dialog(*Host().archive, wxGetTopLevelParent(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    Host().archive->m_nProxyMode = dialog.m_nProxyMode;
    // ProxyText joins the dialog's server and port into the single string the client keeps.
    Host().archive->m_strProxy = CCDArchiveListModel::ProxyText(dialog.m_strServer, dialog.m_nPort);
}

void COptionsCDArchivPage::OnFields(wxCommandEvent&)
{
    if (!Host().archive)
        return;
    COptionsCDArchiveFieldsDlg dialog(wxGetTopLevelParent(this));
    // The mask is split into six bools for the dialog and joined again only on OK; cancelling
    // keeps the old mask.
    dialog.m_bFields = CCDArchiveListModel::FieldsFromMask(Host().archive->m_nTakeOverFields);
    if (dialog.ShowModal() == wxID_OK)
        Host().archive->m_nTakeOverFields = CCDArchiveListModel::MaskFromFields(dialog.m_bFields);
}
