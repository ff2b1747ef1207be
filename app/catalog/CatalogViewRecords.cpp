// The catalog view's commands on the selected record: show a CD, edit its
// properties (or an artist's or CD set's), delete a CD or all CDs of an
// artist, a track's lyrics, the lending of a CD, and the context menus.

#include "catalog/CatalogView.h"

#include "catalog/ArtistCatalog.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTreeItems.h"
#include "catalog/EditArtistChange.h"
#include "catalog/EditArtistPropertiesDlg.h"
#include "catalog/LendCD.h"
#include "catalog/LyricsDlg.h"
#include "catalog/TracksPage.h"

#include "CD.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "ui/SoundFile.h"

#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

using namespace cattree;

namespace
{
// Whether a main view of the catalog's document has a CD as its current CD
// (the test says which one).
bool IsInPlayer(const CDataBase* db, const std::function<bool(const CCD&)>& test)
{
    // Handles the commands that act on the selected catalog record: showing or editing a CD,
    // renaming an artist or CD set, deleting, lyrics, lending and the context menus. Selection
    // helpers resolve the selected CD or track in each of the three show modes (artist tree, CD
    // list, track list). RunRecordCommand accepts only ids from RunsRecordCommand and checks
    // IsRecordCommandEnabled before it dispatches. Any change written to the database is announced
    // through TellCDChanged, and ReloadEditorCD refreshes the embedded editor. Deleting is refused
    // while a main view has the CD, or any CD of the artist, as its current CD.
    ICatalogHost* host = GetCatalogHost();
    return host && db && host->IsInPlayer(db, test);
}

bool IsCDInPlayer(const CDataBase* db, long cdId)
{
    return IsInPlayer(db, [cdId](const CCD& cd) { return cd.m_IDCD == cdId; });
}

bool IsArtistInPlayer(const CDataBase* db, long artistId)
{
    // A current CD ID of 0 is excluded, so an empty current record whose artist field happens to
    // match does not block deleting the artist.
    return IsInPlayer(db, [artistId](const CCD& cd) { return cd.m_IDCD != 0 && cd.m_IDArtist == artistId; });
}
} // namespace

// ---- selection ---------------------------------------------------------------

bool CCatalogView::IsCDSelected() const
{
    // In the tree only a CD item counts; artists, CD sets and tracks do not.
    if (m_nShowMode == ShowArtistTree)
        return ItemKind(GetItemValue(m_pTree->GetSelection())) == CDItem;
    // The track list never has a CD selected, even with a row selected.
    return m_nShowMode == ShowCDList && m_pGrid->GetCurSel() >= 0;
}

long CCatalogView::GetSelectedCDID() const
{
    // -1 signals no CD, which DeleteSelected uses to tell a CD from other selections.
    if (!IsCDSelected())
        return -1;
    if (m_nShowMode == ShowArtistTree)
        return ItemID(GetItemValue(m_pTree->GetSelection()));
    return m_pGrid->GetSelectedID();
}

bool CCatalogView::LoadSelectedCD(CCD* cd) const
{
    if (!IsCDSelected() || !cd)
        return false;
    // The result is that of the record read, so a stale ID gives false.
    return cd->GetRecordFromID(GetSelectedCDID());
}

bool CCatalogView::GetListTrack(long& trackId, long& cdId, int& number) const
{
    // Only the track list has grid rows that are tracks.
    if (m_nShowMode != ShowTrackList || m_pGrid->GetCurSel() < 0 || !m_pDataBase)
        return false;
    trackId = m_pGrid->GetSelectedID();
    CTrack track(m_pDataBase);
    if (!track.GetRecordFromID(trackId))
        return false;
    cdId = track.m_IDCD;
    // The stored track number is handed back as it is; EditProperties treats it as 1-based.
    number = track.m_wLiedNummer;
    return true;
}

// ---- dispatch ----------------------------------------------------------------

bool CCatalogView::RunsRecordCommand(int id)
{
    switch (id)
    {
    case ID_CAT_IMPORT:
    case ID_CAT_EXPORT:
    case ID_CAT_PRINT:
    case ID_CAT_CD_SHOW:
    case ID_CAT_PROPERTIES:
    case ID_CAT_DELETE:
    case ID_CAT_DELETE_CONTEXT:
    case ID_CAT_LENT:
    case ID_CAT_UPLOAD:
    case ID_CAT_DELETE_WAVE:
    case ID_CAT_PLAY_TRACK:
    case ID_CAT_STOP_TRACK:
    case ID_CAT_PRINT_COVER:
    case ID_CAT_COVER:
    case ID_CAT_LYRICS:
    case ID_CAT_EDIT_LABEL:
        return true;
    default:
        return false;
    }
}

bool CCatalogView::RunRecordCommand(int id)
{
    // Ids not listed in RunsRecordCommand return false, so the caller can pass them on.
    if (!RunsRecordCommand(id))
        return false;
    // A listed command that is disabled, or comes with no database open, is still reported as
    // handled but does nothing.
    if (!m_pDataBase || !IsRecordCommandEnabled(id))
        return true;
    switch (id)
    {
    case ID_CAT_IMPORT:
        ImportCDs();
        break;
    case ID_CAT_EXPORT:
        ExportCDs();
        break;
    case ID_CAT_PRINT:
        PrintCatalog();
        break;
    case ID_CAT_CD_SHOW:
        ShowCD();
        break;
    case ID_CAT_PROPERTIES:
        EditProperties();
        break;
    case ID_CAT_DELETE:
    case ID_CAT_DELETE_CONTEXT:
        DeleteSelected();
        break;
    case ID_CAT_LENT:
        EditLending();
        break;
    case ID_CAT_UPLOAD:
        UploadCD();
        break;
    case ID_CAT_DELETE_WAVE:
        DeleteRecordedFile();
        break;
    case ID_CAT_PLAY_TRACK:
        PlayRecordedFile();
        break;
    case ID_CAT_STOP_TRACK:
        StopSoundFile();
        break;
    case ID_CAT_PRINT_COVER:
        OpenCoverEditor();
        break;
    case ID_CAT_COVER:
        OpenCoverWindow();
        break;
    case ID_CAT_LYRICS:
        ShowLyrics();
        break;
    case ID_CAT_EDIT_LABEL:
        // Editing in place starts only on a valid tree selection; OnTreeBeginLabel may still veto
        // it.
        if (m_pTree->GetSelection().IsOk())
            m_pTree->EditLabel(m_pTree->GetSelection());
        break;
    default:
        break;
    }
    return true;
}

bool CCatalogView::IsRecordCommandEnabled(int id) const
{
    const bool tree = m_nShowMode == ShowArtistTree;
    // Outside the tree there is no item, and NoItem stands for the kind.
    const EItemKind kind = tree ? ItemKind(GetItemValue(m_pTree->GetSelection())) : NoItem;
    // A selected item without data, or no selection at all, gives 0 here.
    const bool treeSelection = tree && GetItemValue(m_pTree->GetSelection()) != 0;
    // A grid row counts only outside the tree, whichever list is shown.
    const bool rowSelected = !tree && m_pGrid->GetCurSel() >= 0;
    // While a label is edited its keys (Del above all) belong to the edit.
    if (tree && m_pTree->GetEditControl() &&
        (id == ID_CAT_DELETE || id == ID_CAT_DELETE_CONTEXT || id == ID_CAT_DELETE_WAVE || id == ID_CAT_EDIT_LABEL))
        return false;
    switch (id)
    {
    case ID_CAT_CD_SHOW:
        // Nothing to show in the track list.
        return tree ? (kind == CDItem || kind == TrackItem) : m_nShowMode == ShowCDList;
    case ID_CAT_DELETE:
        // The menu's Delete covers artists, CDs and CD sets in the tree but never a track; in the
        // lists only a CD row.
        return tree ? (treeSelection && kind != TrackItem) : (m_nShowMode == ShowCDList && rowSelected);
    case ID_CAT_DELETE_CONTEXT:
        // The context menu's delete is narrower in the tree: only artists and CDs.
        return tree ? (kind == ArtistItem || kind == CDItem) : (m_nShowMode == ShowCDList && rowSelected);
    case ID_CAT_LYRICS:
        // The CD list has no track to show.
        return tree ? kind == TrackItem : (m_nShowMode == ShowTrackList && rowSelected);
    case ID_CAT_PRINT_COVER:
    case ID_CAT_UPLOAD:
        return IsCDSelected();
    case ID_CAT_PLAY_TRACK:
    case ID_CAT_DELETE_WAVE:
        // Playing and deleting a recorded file need the track's recorded-file icon or row mark.
        return HasRecordedFileSelected();
    case ID_CAT_EDIT_LABEL:
        // Only items carrying a value can be renamed; grid modes never qualify.
        return treeSelection;
    default:
        // Every other handled command is always enabled, for example import, export, printing,
        // properties, lending, stop and cover.
        return true;
    }
}

// ---- context menus -----------------------------------------------------------

void CCatalogView::ShowContextMenu(bool greyDelete)
{
    wxMenu menu;
    menu.Append(ID_CAT_DELETE_CONTEXT, wxString::FromUTF8("&Löschen"));
    menu.Append(ID_CAT_PRINT_COVER, "CD-Cover drucken...");
    menu.AppendSeparator();
    menu.Append(ID_CAT_UPLOAD, wxString::FromUTF8("&Ins CD-Archiv übertragen"));
    menu.AppendSeparator();
    menu.Append(ID_CAT_PROPERTIES, "&Eigenschaften");
    // The caller decides whether delete is greyed; cover printing and upload follow the CD
    // selection, and Properties stays enabled.
    menu.Enable(ID_CAT_DELETE_CONTEXT, !greyDelete);
    menu.Enable(ID_CAT_PRINT_COVER, IsCDSelected());
    menu.Enable(ID_CAT_UPLOAD, IsCDSelected());
    // PopupMenu blocks until the menu closes; the chosen id arrives as a command event.
    PopupMenu(&menu);
}

void CCatalogView::OnTreeRightClick(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    // The clicked item is selected first, so the commands act on it and not on the previous
    // selection.
    m_pTree->SelectItem(item);
    const EItemKind kind = ItemKind(GetItemValue(item));
    // Delete is offered only for an artist or a CD, the same kinds that ID_CAT_DELETE_CONTEXT
    // accepts.
    ShowContextMenu(kind != ArtistItem && kind != CDItem);
}

void CCatalogView::OnGridRightClick(wxListEvent&)
{
    // In the track list there is no CD to delete, so the item is greyed.
    ShowContextMenu(m_nShowMode == ShowTrackList);
}

// ---- show and edit -----------------------------------------------------------

void CCatalogView::ShowCD()
{
    CCD cd(m_pDataBase);
    // Stays -1 unless a track is chosen; a value of 0 or more opens the sheet on that track's
    // page.
    int trackIndex = -1;
    if (m_nShowMode == ShowArtistTree)
    {
        const std::uint32_t value = GetItemValue(m_pTree->GetSelection());
        long cdId = 0;
        if (ItemKind(value) == CDItem)
            cdId = ItemID(value);
        else if (!GetTreeTrack(cdId, trackIndex))
            return;
        if (!cd.GetRecordFromID(cdId))
            return;
    }
    else if (m_nShowMode == ShowCDList)
        LoadSelectedCD(&cd); // without a row the sheet shows an empty CD
    else
        return;
    // The same sheet as EditProperties, but with true as its last argument where EditProperties
    // passes false.
    CCDDataSheet sheet(161, this, 0, true);
    if (trackIndex >= 0)
        sheet.GetTracksPage()->m_nCurTrack = trackIndex;
    // The starting page is 2 for a track and 0 otherwise.
    sheet.EditCD(&cd, m_pDataBase, trackIndex >= 0 ? 2 : 0);
}

void CCatalogView::EditProperties()
{
    long cdId = 0;
    // A track's number, 1-based: track index 2 in the tree becomes startTrack 3.
    int startTrack = 0; // 1-based, 0 none
    wxTreeItemId item;
    if (m_nShowMode == ShowArtistTree)
    {
        item = m_pTree->GetSelection();
        const std::uint32_t value = GetItemValue(item);
        switch (ItemKind(value))
        {
        case CDSetItem:
        {
            CCDSet set(m_pDataBase);
            if (!set.GetRecordFromID(ItemID(value)))
                return;
            CEditArtistChange dialog(this);
            // Mode 2 with the old name in both fields: the dialog starts from the set's current
            // name.
            dialog.m_nMode = 2;
            dialog.m_strOldName = set.m_szCDSetName;
            dialog.m_strNewName = set.m_szCDSetName;
            if (dialog.ShowModal() != wxID_OK)
                return;
            // The item keeps its text until the next refresh.
            if (CArtistCatalog(*m_pDataBase).RenameCDSet(set.m_szCDSetName, dialog.m_strNewName) ==
                CArtistCatalog::NameExists)
                MessageResBox(467, wxOK | wxICON_INFORMATION);
            return;
        }
        case ArtistItem:
        {
            CArtist artist(m_pDataBase);
            if (!artist.GetRecordFromID(ItemID(value)))
                return;
            // Edit opens the record for change, and Update or CancelUpdate ends it according to
            // the dialog's result.
            artist.Edit();
            CEditArtistPropertiesDlg dialog(&artist, this);
            if (dialog.ShowModal() == wxID_OK)
                artist.Update();
            else
                artist.CancelUpdate();
            // The item's text and icon are refreshed from the record either way, so a changed
            // group or sex shows its new picture at once.
            m_pTree->SetItemText(item, artist.m_szArtistName);
            const int image = ArtistImage(artist.m_nGroup, artist.m_nSex);
            m_pTree->SetItemImage(item, image);
            m_pTree->SetItemImage(item, image, wxTreeItemIcon_Selected);
            return;
        }
        case CDItem:
            cdId = ItemID(value);
            break;
        case TrackItem:
        {
            int index = 0;
            // If the parent is not a CD, cdId stays 0 and the check below ends the command.
            GetTreeTrack(cdId, index);
            startTrack = index + 1;
            break;
        }
        default:
            return;
        }
    }
    else if (m_nShowMode == ShowCDList)
        cdId = m_pGrid->GetSelectedID();
    else
    {
        long trackId = 0;
        if (!GetListTrack(trackId, cdId, startTrack))
            return;
    }
    // Catches a failed tree track lookup and a grid with no real selection.
    if (cdId <= 0)
        return;

    CCD cd(m_pDataBase);
    if (!cd.GetRecordFromID(cdId))
        return;
    // Counted before editing and handed to WriteEditedCD with the edited record.
    const int oldTrackCount = cd.GetTrackCount();
    CCDDataSheet sheet(161, this, 0, false);
    if (startTrack > 0)
        sheet.GetTracksPage()->m_nCurTrack = startTrack - 1;
    if (sheet.EditCD(&cd, m_pDataBase, startTrack > 0 ? 2 : 0) != wxID_OK)
        return;
    // A failed write shows an error and skips the notifications, leaving the tree text as it was.
    if (!CCatalogRecords(*m_pDataBase).WriteEditedCD(cd, oldTrackCount))
    {
        ErrorResBox(Frame(), 39602);
        return;
    }
    TellCDChanged(cdId);
    ReloadEditorCD(cdId);
    // Only the tree has an item to retitle; in the lists the method ends after the notifications.
    if (!item.IsOk())
        return;
    CCD stored(m_pDataBase);
    if (!stored.GetRecordFromID(cdId))
        return;
    // The text is built from a fresh read of the stored CD, not from the edited copy.
    if (startTrack == 0)
        m_pTree->SetItemText(item, CDText(stored));
    else if (startTrack <= stored.GetTrackCount())
        m_pTree->SetItemText(item, TrackText(*stored.GetTrack(startTrack - 1), stored.m_bCDSampler));
}

// ---- delete ------------------------------------------------------------------

void CCatalogView::DeleteSelected()
{
    const long id = GetSelectedCDID();
    // A CD that a main view has as its current CD is never deleted.
    if (id > 0 && IsCDInPlayer(m_pDataBase, id))
    {
        ErrorResBox(Frame(), 338);
        return;
    }
    const wxTreeItemId item = m_nShowMode == ShowArtistTree ? m_pTree->GetSelection() : wxTreeItemId();
    // An artist item deletes all of the artist's CDs after its own confirmation.
    if (item.IsOk() && ItemKind(GetItemValue(item)) == ArtistItem)
    {
        const wxString name = m_pTree->GetItemText(item);
        if (MessageResBox(416, wxYES_NO | wxICON_QUESTION | wxNO_DEFAULT, name) != wxID_YES)
            return;
        // The artist's ID comes from the item's text, not from the item's data.
        const long artistId = m_pDataBase->GetIDFromArtist(name);
        if (IsArtistInPlayer(m_pDataBase, artistId))
        {
            ErrorResBox(Frame(), 338);
            return;
        }
        // The tree item goes only if the database delete succeeds; the editor is cleared when it
        // showed one of this artist's CDs.
        if (m_pDataBase->DeleteAllCDsFromArtist(artistId))
        {
            m_pTree->Delete(item);
            if (m_pCD && m_pCD->m_IDArtist == artistId)
                ShowNoCDInEditor();
        }
        return;
    }
    // CD sets, tracks and empty selections end here, since GetSelectedCDID gave -1 for them.
    if (id < 0)
        return;
    CCD cd(m_pDataBase);
    cd.GetRecordFromID(id);
    // The confirmation shows the CD's artist and title.
    if (MessageResBox(23, wxYES_NO | wxICON_QUESTION, cd.GetArtist()->m_szArtistName, cd.m_szTitel) != wxID_YES)
        return;
    if (!cd.DeleteFromID(id))
        return;
    // The editor must not keep showing a deleted CD.
    if (GetEditorCDID() == id)
        ShowNoCDInEditor();
    if (item.IsOk())
    {
        const wxTreeItemId parent = m_pTree->GetItemParent(item);
        m_pTree->Delete(item);
        // A parent artist or CD set left without children is removed too: deleting an artist's
        // only CD also deletes the artist's item.
        if (parent.IsOk() && parent != m_pTree->GetRootItem() && m_pTree->GetChildrenCount(parent, false) == 0)
            m_pTree->Delete(parent);
    }
    else if (m_nShowMode == ShowCDList)
    {
        // The CD list drops the row from its own rows and redraws with the new count; the track
        // list changes nothing.
        m_Rows.Remove(m_pGrid->GetCurSel());
        m_pGrid->ShowRows(m_Rows.GetCount());
    }
}

// ---- lyrics and lending ------------------------------------------------------

void CCatalogView::ShowLyrics()
{
    CTrack track(m_pDataBase);
    long cdId = 0;
    int index = 0;
    if (m_nShowMode == ShowArtistTree)
    {
        CCD cd(m_pDataBase);
        // The index must lie inside the CD's tracks; a deleted track in a stale tree stops here.
        if (!GetTreeTrack(cdId, index) || !cd.GetRecordFromID(cdId) || index >= cd.GetTrackCount())
            return;
        // The track is copied out of the CD, so the dialog works on a copy that outlives cd.
        track = *cd.GetTrack(index);
    }
    else if (m_nShowMode == ShowTrackList)
    {
        if (!track.GetRecordFromID(m_pGrid->GetSelectedID()))
            return;
    }
    else
        return;
    // The dialog has no parent window, and EditLyrics gets true as its second argument.
    CLyricsDlg dialog(nullptr);
    dialog.EditLyrics(&track, true);
}

void CCatalogView::EditLending()
{
    CCD cd(m_pDataBase);
    if (!LoadSelectedCD(&cd))
        return;
    // Anything but Cancel counts as a possible change and is announced.
    if (LendCD(*m_pDataBase, cd.m_IDCD, cd.GetArtist()->m_szArtistName, cd.m_szTitel, Frame()) != wxID_CANCEL)
        TellCDChanged(cd.m_IDCD);
}

void CCatalogView::TellCDChanged(long cdId)
{
    // Without a host the change is announced nowhere.
    if (ICatalogHost* host = GetCatalogHost())
        host->CDChanged(m_pDataBase, cdId);
}
