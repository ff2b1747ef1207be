/*
 * Lists the catalog's artists or, when m_nMode is 2, its CD sets, and runs New, Change and Delete
 * on them straight against the database. OnInitDialog builds the columns and fills the list
 * through FillArtists or FillCDSets. Each artist row carries its record id as item data, while CD
 * set rows carry only their name. The command handlers open the sub-dialogs and then hand the
 * change to CArtistCatalog or the record. The list row changes only when that succeeds, and
 * UpdateButtons ties Change and Delete to whether a row is selected.
 */
#include "catalog/EditArtistDlg.h"

#include "Artist.h"
#include "CDSet.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "catalog/ArtistCatalog.h"
#include "catalog/DeleteArtistDlg.h"
#include "catalog/EditArtistChange.h"
#include "catalog/EditArtistPropertiesDlg.h"
#include "catalog/EditCDSetNewDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

namespace
{
constexpr int kNew = 1275;
constexpr int kChange = 1276;
constexpr int kDelete = 109;
constexpr int kGroupBox = 1280;
constexpr int kList = 1368;
} // namespace

CEditArtistDlg::CEditArtistDlg(CDataBase* db, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Interpreten", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDataBase(db)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_pGroup = new wxStaticBox(this, kGroupBox, wxString());
    auto* box = new wxStaticBoxSizer(m_pGroup, wxVERTICAL);
    m_pList = new wxListCtrl(m_pGroup, kList, wxDefaultPosition, wxSize(440, 260),
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    box->Add(m_pList, 1, wxEXPAND | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("Schließen")), 0, wxEXPAND | wxBOTTOM, 10);
    buttons->Add(new wxButton(this, kNew, "Neu..."), 0, wxEXPAND | wxBOTTOM, 5);
    m_pChange = new wxButton(this, kChange, wxString::FromUTF8("Ändern..."));
    buttons->Add(m_pChange, 0, wxEXPAND | wxBOTTOM, 5);
    m_pDelete = new wxButton(this, kDelete, wxString::FromUTF8("Löschen"));
    buttons->Add(m_pDelete, 0, wxEXPAND);
    top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    // Escape ends the dialog with wxID_OK, as Close does; there is nothing to undo, since every
    // change is already stored.
    SetEscapeId(wxID_OK);

    Bind(wxEVT_INIT_DIALOG, &CEditArtistDlg::OnInitDialog, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, kNew);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); }, kChange);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
    // Selecting or deselecting a row re-enables or disables Change and Delete; activating a row
    // (double click or Enter) runs Change.
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnChange(); });
}

void CEditArtistDlg::OnInitDialog(wxInitDialogEvent&)
{
    wxBusyCursor wait;
    m_pGroup->SetLabel(get_string(IsSetMode() ? 466 : 462));
    // ClearAll removes the columns as well as the rows, so each init starts from an empty header
    // before the mode's columns are added.
    m_pList->ClearAll();
    if (IsSetMode())
    {
        SetTitle(get_string(470));
        // The single column spans the list's client width less 20 pixels.
        m_pList->InsertColumn(0, get_string(315), wxLIST_FORMAT_LEFT, m_pList->GetClientSize().x - 20);
        FillCDSets();
    }
    else
    {
        m_pList->InsertColumn(0, get_string(5), wxLIST_FORMAT_LEFT, 100);
        m_pList->InsertColumn(1, get_string(520), wxLIST_FORMAT_LEFT, 100);
        m_pList->InsertColumn(2, get_string(521), wxLIST_FORMAT_LEFT, 50);
        m_pList->InsertColumn(3, get_string(522), wxLIST_FORMAT_LEFT, 50);
        m_pList->InsertColumn(4, get_string(110), wxLIST_FORMAT_LEFT, 100);
        FillArtists();
    }
    UpdateButtons();
}

void CEditArtistDlg::FillArtists()
{
    CArtist artist(m_pDataBase);
    // Artists arrive ordered by sort key. If the query cannot start, the list stays empty, and
    // rows with an empty name are skipped below.
    if (!artist.QueryStart(wxString(), "sSortKey"))
        return;
    for (bool found = artist.QueryFindFirst(); found; found = artist.QueryFindNext())
    {
        if (artist.m_szArtistName.empty())
            continue;
        long item = m_pList->InsertItem(m_pList->GetItemCount(), artist.m_szArtistName);
        SetArtistItem(item, artist);
    }
    artist.QueryEnd();
}

void CEditArtistDlg::FillCDSets()
{
    CCDSet set(m_pDataBase);
    if (!set.QueryStart())
        return;
    for (bool found = set.QueryFindFirst(); found; found = set.QueryFindNext())
    {
        if (!set.m_szCDSetName.empty())
            m_pList->InsertItem(m_pList->GetItemCount(), set.m_szCDSetName);
    }
    set.QueryEnd();
}

void CEditArtistDlg::SetArtistItem(long item, const CArtist& artist)
{
    // The record id stored here is how ChangeArtist and DeleteArtist find the record later; the
    // displayed name is never used for that lookup.
    m_pList->SetItemPtrData(item, static_cast<wxUIntPtr>(artist.m_IDArtist));
    m_pList->SetItem(item, 0, artist.m_szArtistName);
    m_pList->SetItem(item, 1, artist.m_sSortKey);
    m_pList->SetItem(item, 2, artist.GetGroupString());
    m_pList->SetItem(item, 3, artist.GetSexString());
    m_pList->SetItem(item, 4, artist.m_sComment);
}

long CEditArtistDlg::Selected() const
{
    // Returns -1 when no row is selected; with single selection the first selected row is the only
    // one.
    return m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CEditArtistDlg::UpdateButtons()
{
    bool selected = Selected() != -1;
    m_pChange->Enable(selected);
    m_pDelete->Enable(selected);
}

void CEditArtistDlg::OnNew()
{
    if (IsSetMode())
    {
        CEditCDSetNewDlg dialog(this);
        if (dialog.ShowModal() != wxID_OK)
            return;
        // The name is added to the list only on Done. NameExists shows message 467, and any other
        // result leaves the list unchanged.
        switch (CArtistCatalog(*m_pDataBase).CreateCDSet(dialog.m_strName))
        {
        case CArtistCatalog::Done:
            m_pList->InsertItem(m_pList->GetItemCount(), dialog.m_strName);
            break;
        case CArtistCatalog::NameExists:
            MessageResBox(467, wxOK | wxICON_INFORMATION);
            break;
        default:
            break;
        }
        return;
    }
    CArtist artist(m_pDataBase);
    // AddNew prepares a record that the properties dialog fills and Update stores. On cancel or a
    // failed Update, CancelUpdate discards it and no row is added.
    artist.AddNew();
    CEditArtistPropertiesDlg dialog(&artist, this);
    if (dialog.ShowModal() != wxID_OK || !artist.Update())
    {
        artist.CancelUpdate();
        return;
    }
    // The new row goes at the end, not into sort-key order, until the list is filled again.
    long item = m_pList->InsertItem(m_pList->GetItemCount(), artist.m_szArtistName);
    SetArtistItem(item, artist);
}

void CEditArtistDlg::OnChange()
{
    long item = Selected();
    if (IsSetMode())
        ChangeCDSet(item);
    else if (item != -1)
        ChangeArtist(item);
}

void CEditArtistDlg::ChangeArtist(long item)
{
    // GetItemData returns the id that SetArtistItem stored; if that record can no longer be read,
    // nothing happens.
    long id = static_cast<long>(m_pList->GetItemData(item));
    CArtist artist(m_pDataBase);
    if (!artist.GetRecordFromID(id))
        return;
    // Edit opens the record for change before the dialog writes into it. If the user cancels or
    // the update fails, CancelUpdate drops the changes and the row keeps its old values.
    artist.Edit();
    CEditArtistPropertiesDlg dialog(&artist, this);
    if (dialog.ShowModal() == wxID_OK && artist.Update())
        SetArtistItem(item, artist);
    else
        artist.CancelUpdate();
}

void CEditArtistDlg::ChangeCDSet(long item)
{
    CEditArtistChange dialog(this);
    // Mode 2 makes the rename dialog use its CD set title. Because old and new name start equal,
    // OK stays disabled until the name differs.
    dialog.m_nMode = 2;
    if (item != -1)
        dialog.m_strOldName = dialog.m_strNewName = m_pList->GetItemText(item);
    if (dialog.ShowModal() != wxID_OK)
        return;
    switch (CArtistCatalog(*m_pDataBase).RenameCDSet(dialog.m_strOldName, dialog.m_strNewName))
    {
    case CArtistCatalog::Done:
        if (item != -1)
            m_pList->SetItemText(item, dialog.m_strNewName);
        break;
    case CArtistCatalog::NameExists:
        MessageResBox(467, wxOK | wxICON_INFORMATION);
        break;
    case CArtistCatalog::EmptyName:
        ErrorResBox(this, 28002);
        break;
    default:
        break;
    }
    UpdateButtons();
}

void CEditArtistDlg::OnDelete()
{
    long item = Selected();
    wxString name = item != -1 ? m_pList->GetItemText(item) : wxString();
    // The selected name is passed to the confirmation message, whose number depends on the mode.
    if (MessageResBox(IsSetMode() ? 468 : 460, wxYES_NO | wxICON_QUESTION, name) != wxID_YES)
        return;
    if (item == -1)
        return;
    if (IsSetMode())
        DeleteCDSet(item, name);
    else
        DeleteArtist(item, name);
    UpdateButtons();
}

void CEditArtistDlg::DeleteCDSet(long item, const wxString& name)
{
    switch (CArtistCatalog(*m_pDataBase).DeleteCDSet(name))
    {
    case CArtistCatalog::Done:
        // The row is removed only when the catalog reports Done; InUse shows message 469 and keeps
        // the row.
        m_pList->DeleteItem(item);
        break;
    case CArtistCatalog::InUse:
        MessageResBox(469, wxOK | wxICON_INFORMATION);
        break;
    default:
        break;
    }
}

void CEditArtistDlg::DeleteArtist(long item, const wxString& name)
{
    // The item's id, not a lookup by name: two artists may differ in case only.
    long id = static_cast<long>(m_pList->GetItemData(item));
    // Example: artist id 12 is used by 3 CDs, so the user must pick a replacement. If its id from
    // GetIDFromArtist is 0 or 12, nothing is deleted. With no uses, replacement stays 0 and is
    // passed as it is.
    CArtistCatalog catalog(*m_pDataBase);
    long replacement = 0;
    if (catalog.CountArtistUses(id) > 0)
    {
        CDeleteArtistDlg dialog(m_pDataBase, name, this);
        if (dialog.ShowModal() != wxID_OK)
            return;
        replacement = m_pDataBase->GetIDFromArtist(dialog.m_strReplacement);
        if (replacement == 0 || replacement == id)
            return;
    }
    // Only a Done result removes the row; any other result leaves it in the list.
    if (catalog.DeleteArtist(id, replacement) == CArtistCatalog::Done)
        m_pList->DeleteItem(item);
}
