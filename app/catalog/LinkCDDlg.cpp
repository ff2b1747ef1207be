/*
 * Lets the user search a catalog for CD records and link the disc in the drive to one of them. The
 * constructor builds the controls and restores the two criteria checkboxes from the global
 * registry. Search writes them back, builds a CSelection from the criteria and fills the list row
 * by row, keeping each record id as item data. Selection events enable OK and the show button. OK
 * and activating a row run LinkSelected, which hands the id to LinkDiscToRecord and ends the
 * dialog only on success. m_bSearching tells the search button whether to start a search or stop
 * the one running.
 */
#include "catalog/LinkCDDlg.h"

#include "CD.h"
#include "CDInfo.h"
#include "Config.h"
#include "DataBase.h"
#include "GridListCtrl.h"
#include "GridListEvent.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "catalog/CDDataSheet.h"
#include "catalog/LinkCD.h"

#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
// Resource string ids for get_string and the message boxes; the first three head the list's
// artist, title and track count columns.
constexpr unsigned kArtistColumn = 5;
constexpr unsigned kTitleColumn = 6;
constexpr unsigned kTracksColumn = 9;
constexpr unsigned kCouldNotLink = 479;
constexpr unsigned kNotStored = 29002;
constexpr unsigned kStopSearch = 510;
constexpr unsigned kStartSearch = 511;
constexpr unsigned kShowCaption = 161;
// Global registry keys that keep the two checkboxes between runs; when a key is absent, its box
// starts checked.
const char* const kSameCountKey = "LinkSameNumber";
const char* const kNotLinkedKey = "LinkNotLinked";
} // namespace

CLinkCDDlg::CLinkCDDlg(CDataBase* documentCatalog, CDataBase* searchedCatalog, CCD* disc, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Zuordnung der aktuellen CD", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDocumentCatalog(documentCatalog), m_pSearchedCatalog(searchedCatalog), m_pDisc(disc)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              wxString::FromUTF8("Wählen Sie aus der &Liste die CD, die der aktuell eingelegten CD "
                                                 "zugeordnet werden soll:")),
             0, wxALL, 8);
    m_pList = new CGridListCtrl(this, ID_LIST, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(480, 200),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    top->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Zeige nur CDs, auf die folgende Kriterien zutreffen:");
    wxWindow* area = box->GetStaticBox();
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    m_pSameCount = new wxCheckBox(area, ID_SAME_COUNT, "&Gleiche Liedanzahl");
    m_pNotLinked = new wxCheckBox(area, ID_NOT_LINKED, "Noch nicht &zugewiesen");
    checks->Add(m_pSameCount);
    checks->Add(m_pNotLinked, 0, wxLEFT, 16);
    box->Add(checks, 0, wxALL, 6);
    auto* filters = new wxFlexGridSizer(2, 4, 8);
    filters->AddGrowableCol(1);
    filters->Add(new wxStaticText(area, wxID_ANY, "&Interpret:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pArtist = new wxTextCtrl(area, ID_ARTIST);
    filters->Add(m_pArtist, 1, wxEXPAND);
    filters->Add(new wxStaticText(area, wxID_ANY, "&Titel:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pTitle = new wxTextCtrl(area, ID_TITLE);
    filters->Add(m_pTitle, 1, wxEXPAND);
    box->Add(filters, 0, wxEXPAND | wxALL, 6);
    top->Add(box, 0, wxEXPAND | wxALL, 8);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(new wxStaticText(this, wxID_ANY, "Suche:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pAnimation = new wxActivityIndicator(this, ID_ANIMATION);
    searchRow->Add(m_pAnimation, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    m_pProgress = new wxGauge(this, ID_PROGRESS, 100, wxDefaultPosition, wxSize(200, -1));
    searchRow->Add(m_pProgress, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    m_pSearch = new wxButton(this, ID_SEARCH, get_string(kStartSearch));
    searchRow->Add(m_pSearch, 0, wxLEFT, 8);
    top->Add(searchRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pShow = new wxButton(this, ID_SHOW, "CD &anzeigen...");
    buttons->Add(m_pShow);
    buttons->AddStretchSpacer();
    m_pOK = new wxButton(this, wxID_OK, "OK");
    buttons->Add(m_pOK, 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxLEFT, 6);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The list's columns share its width.
    const int w = m_pList->GetClientSize().x;
    // For a client width of 480 the columns get 240 - 34 = 206, 240 - 36 = 204 and 48 pixels, so
    // together they stay narrower than the list.
    m_pList->InsertColumn(0, get_string(kArtistColumn), wxLIST_FORMAT_LEFT, w / 2 - w / 14);
    m_pList->InsertColumn(1, get_string(kTitleColumn), wxLIST_FORMAT_LEFT, w / 2 - w / 13);
    m_pList->InsertColumn(2, get_string(kTracksColumn), wxLIST_FORMAT_LEFT, w / 10);
    // Search stores the checkbox states, so the next dialog opens with the criteria last searched
    // with.
    m_pSameCount->SetValue(CConfig::ReadGlobalRegistryKeyInt(kSameCountKey, 1) != 0);
    m_pNotLinked->SetValue(CConfig::ReadGlobalRegistryKeyInt(kNotLinkedKey, 1) != 0);
    // OK and the show button need a selected row; EnableChoice turns them on from the list's
    // selection events.
    m_pOK->Disable();
    m_pShow->Disable();
    // Search is the default button, so Enter in the artist or title field starts a search.
    m_pSearch->SetDefault();

    Bind(wxEVT_BUTTON, &CLinkCDDlg::OnSearchButton, this, ID_SEARCH);
    Bind(wxEVT_BUTTON, &CLinkCDDlg::OnShow, this, ID_SHOW);
    Bind(wxEVT_BUTTON, &CLinkCDDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CLinkCDDlg::OnCancel, this, wxID_CANCEL);
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CLinkCDDlg::OnItemChanged, this);
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &CLinkCDDlg::OnItemChanged, this);
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CLinkCDDlg::OnItemActivated, this);
    // A double click where no CD is ends the dialog as OK does.
    m_pList->Bind(EVT_GRIDLIST_DOUBLE_CLICK, &CLinkCDDlg::OnListDoubleClick, this);
}

void CLinkCDDlg::OnListDoubleClick(CGridListEvent& event)
{
    // Skip lets the list's own handling of the double click run as well.
    event.Skip();
    // No CD under the pointer: nothing is linked.
    if (event.GetRow() < 0 && IsModal())
        EndModal(wxID_OK);
}

void CLinkCDDlg::OnSearchButton(wxCommandEvent&)
{
    // During a search this handler can run again from inside Search's loop; the flag makes that
    // second press stop the search instead of starting a nested one.
    if (m_bSearching)
        m_pSearchedCatalog->StopSearchProcess();
    else
        Search();
}

void CLinkCDDlg::Search()
{
    // Without a catalog or a disc there is nothing to search for or link, and the list keeps its
    // rows.
    if (!m_pSearchedCatalog || !m_pDisc)
        return;
    wxBusyCursor wait;
    CConfig::WriteGlobalRegistryKeyInt(kSameCountKey, m_pSameCount->GetValue() ? 1 : 0);
    CConfig::WriteGlobalRegistryKeyInt(kNotLinkedKey, m_pNotLinked->GetValue() ? 1 : 0);
    const CSelection selection =
        BuildLinkSelection(m_pDisc->GetTrackCount(), m_pSameCount->GetValue(), m_pNotLinked->GetValue(),
                           m_pArtist->GetValue(), m_pTitle->GetValue());
    // Old rows go before Select narrows the catalog to the new selection, which FindFirst and
    // FindNext then walk.
    m_pList->DeleteAllItems();
    m_pSearchedCatalog->Select(selection);
    m_nFound = 0;
    // The gauge follows the catalog's search only while the loop runs; afterwards it is detached
    // and reset to 0.
    m_pSearchedCatalog->SetProgressCtrl(m_pProgress, 1);
    // The flag and the stop label are set before the loop, because the button can be pressed while
    // the loop runs.
    m_bSearching = true;
    m_pSearch->SetLabel(get_string(kStopSearch));
    m_pAnimation->Start();

    CCDInfo row;
    // The loop runs while FindFirst or FindNext returns a positive value, and row is reused for
    // each record found.
    for (int found = m_pSearchedCatalog->FindFirst(&row, FindCDs); found > 0;
         found = m_pSearchedCatalog->FindNext(&row, 1))
    {
        const long item = m_pList->InsertItem(m_pList->GetItemCount(), row.m_strArtist);
        m_pList->SetItem(item, 1, row.m_strTitel);
        m_pList->SetItem(item, 2, wxString::Format("%d", row.m_nAnzahlLieder));
        // The rows show only artist, title and track count; the item data keeps the record id that
        // SelectedId returns later.
        m_pList->SetItemData(item, row.m_lIDCD);
        ++m_nFound;
    }

    m_pSearchedCatalog->SetProgressCtrl(nullptr, 0);
    // The rows are new, so any earlier choice is gone and OK and the show button stay off until a
    // row is selected.
    m_pOK->Disable();
    m_pShow->Disable();
    m_pProgress->SetValue(0);
    m_pSearch->SetLabel(get_string(kStartSearch));
    m_bSearching = false;
    m_pAnimation->Stop();
}

// Returns the record id stored with the selected row, or -1 when no row is selected.
long CLinkCDDlg::SelectedId() const
{
    const long row = m_pList->GetCurSel();
    return row >= 0 ? static_cast<long>(m_pList->GetItemData(row)) : -1;
}

void CLinkCDDlg::EnableChoice()
{
    const bool chosen = m_pList->GetCurSel() >= 0;
    m_pOK->Enable(chosen);
    m_pShow->Enable(chosen);
}

void CLinkCDDlg::OnItemChanged(wxListEvent& event)
{
    EnableChoice();
    // Skip keeps the list's own handling of the selection change.
    event.Skip();
}

void CLinkCDDlg::OnItemActivated(wxListEvent&)
{
    // Activating a row links it as OK does, and the dialog ends only when LinkSelected succeeds.
    if (LinkSelected())
        EndModal(wxID_OK);
}

void CLinkCDDlg::OnShow(wxCommandEvent&)
{
    const long id = SelectedId();
    if (id < 0)
        return;
    // The record is read by id from the searched catalog; when it cannot be read, nothing is
    // shown.
    CCD record(m_pSearchedCatalog);
    if (!record.GetRecordFromID(id))
        return;
    CCDDataSheet sheet(kShowCaption, this, 0, true);
    sheet.EditCD(&record, m_pSearchedCatalog, 0);
}

bool CLinkCDDlg::LinkSelected()
{
    const long id = SelectedId();
    // Without a chosen CD nothing is linked.
    if (id < 0 || !m_pSearchedCatalog || !m_pDisc)
        return true;
    // SameCD and Failed each show their own message and return false, so the dialog stays open and
    // another row can be chosen.
    switch (LinkDiscToRecord(*m_pSearchedCatalog, id, *m_pDisc))
    {
    case ELinkResult::Linked:
        return true;
    case ELinkResult::SameCD:
        ErrorResBox(this, kCouldNotLink);
        return false;
    case ELinkResult::Failed:
        // Failed leaves the switch and reaches the message after it, as a value not listed would.
        break;
    }
    ErrorResBox(this, kNotStored);
    return false;
}

void CLinkCDDlg::OnOK(wxCommandEvent&)
{
    if (LinkSelected())
        EndModal(wxID_OK);
}

void CLinkCDDlg::OnCancel(wxCommandEvent&)
{
    // A search still running in Search's loop is stopped before the dialog ends.
    if (m_pSearchedCatalog)
        m_pSearchedCatalog->StopSearchProcess();
    EndModal(wxID_CANCEL);
}
