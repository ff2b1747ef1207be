// The catalog view's artist tree: artists at the root, their CDs and CD sets
// read when an artist opens, a CD's tracks when the CD opens; the embedded
// read-only CD data editor beside it, and renaming in place.

#include "catalog/CatalogView.h"

#include "catalog/ArtistCatalog.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTreeItems.h"

#include "CD.h"
#include "CatalogQueries.h"
#include "Config.h"
#include "DataBase.h"
#include "GermanCompare.h"
#include "MessageBoxes.h"
#include "ui/CoverWnd.h"

#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>

using namespace cattree;

namespace
{
// The value a tree item carries.
class CItemValue : public wxTreeItemData
{
public:
    // Draws and fills the artist tree. Artists sit at the root with an expand button but no
    // children; OnTreeExpanding reads an artist's CDs and CD sets, or a CD's tracks, the first
    // time an item opens. Each item carries a packed value (kind and ID) in a CItemValue.
    // GetItemValue reads it back, and every handler branches on it. The read-only CD data editor
    // beside the tree is built lazily. PrepareEmbeddedEditor reserves its width, OnTreePaint posts
    // BuildDueEditor once the first screen is painted, and CreateEmbeddedEditor builds it.
    // Renaming in place runs through OnTreeBeginLabel, OnTreeEndLabel and EndLabelEdit.
    explicit CItemValue(std::uint32_t value) : m_value(value) {}
    std::uint32_t m_value;
};

// The tree's pictures, drawn: a head for artists (coloured by group and
// sex), a disc, a pile of discs, a note (red with a recorded file).
wxBitmap DrawImage(int image)
{
    // 16 by 15 pixels, the size of the image list built in CreateTreeParts.
    wxBitmap bitmap(16, 15);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    auto person = [&](const wxColour& colour, int x)
    {
        dc.SetBrush(wxBrush(colour));
        dc.DrawCircle(x, 4, 3);
        // The upper half of a 10 by 12 ellipse below the circle forms the shoulders.
        dc.DrawEllipticArc(x - 5, 8, 10, 12, 0, 180);
    };
    switch (image)
    {
    case ImageCD:
    case ImageCDSet:
        dc.SetBrush(wxBrush(wxColour(192, 192, 220)));
        if (image == ImageCDSet)
            dc.DrawCircle(10, 6, 5);
        dc.DrawCircle(7, 8, 6);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawCircle(7, 8, 1);
        break;
    case ImageTrack:
    case ImageRecordedTrack:
        dc.SetPen(wxPen(image == ImageTrack ? *wxBLACK : *wxRED, 2));
        dc.SetBrush(wxBrush(image == ImageTrack ? *wxBLACK : *wxRED));
        dc.DrawLine(10, 2, 10, 11);
        dc.DrawLine(10, 2, 14, 5);
        dc.DrawCircle(7, 11, 2);
        break;
    case ImageArtistGroup:
        person(wxColour(240, 200, 80), 5);
        person(wxColour(240, 200, 80), 11);
        break;
    case ImageArtistGroupMale:
        person(wxColour(80, 120, 240), 5);
        person(wxColour(80, 120, 240), 11);
        break;
    case ImageArtistGroupMixed:
        person(wxColour(240, 110, 150), 5);
        person(wxColour(80, 120, 240), 11);
        break;
    case ImageArtistMale:
        person(wxColour(80, 120, 240), 8);
        break;
    default:
        person(wxColour(240, 200, 80), 8);
        break;
    }
    dc.SelectObject(wxNullBitmap);
    // White becomes the mask, so the white background is transparent in the tree.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

// The width of the last CD data editor built, kept in the settings: a
// later tree keeps that much room beside it until its own editor is built,
// right after its first screen (the editor takes about as long as that
// screen).
constexpr const char* kEditorWidthValue = "CatalogEditorWidth";

int KnownEditorWidth()
{
    // A missing or negative stored width reads as 0, which means unknown.
    return std::max(CConfig::ReadGlobalRegistryKeyInt(kEditorWidthValue, 0), 0);
}

void KeepEditorWidth(int width)
{
    // The setting is written only when the width changes.
    if (KnownEditorWidth() != width)
        CConfig::WriteGlobalRegistryKeyInt(kEditorWidthValue, width);
}

bool IsSampler(CDataBase& db, long cdId)
{
    // Read straight from the CD table, so TrackText gets the sampler flag without loading the
    // whole CD.
    return db.AbfrageInt("SELECT bCDSampler FROM CD WHERE IDCD = ?", DbValues(cdId)) != 0;
}
} // namespace

void CCatalogView::CreateTreeParts()
{
    m_pImages = std::make_unique<wxImageList>(16, 15, true, ImageCount);
    // Images are added in index order, so each image's position in the list equals the number
    // DrawImage drew it for.
    for (int i = 0; i < ImageCount; ++i)
        m_pImages->Add(DrawImage(i));
    m_pTree->SetImageList(m_pImages.get());

    m_pTree->Bind(wxEVT_PAINT, &CCatalogView::OnTreePaint, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_EXPANDING, &CCatalogView::OnTreeExpanding, this);
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CCatalogView::OnTreeSelChanged, this);
    m_pTree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CCatalogView::OnTreeBeginLabel, this);
    m_pTree->Bind(wxEVT_TREE_END_LABEL_EDIT, &CCatalogView::OnTreeEndLabel, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CCatalogView::OnTreeActivated, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CCatalogView::OnTreeRightClick, this);
    m_pGrid->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CCatalogView::OnGridRightClick, this);
    m_pGrid->Bind(wxEVT_LIST_ITEM_SELECTED, &CCatalogView::OnGridSelected, this);
    m_pGrid->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CCatalogView::OnGridActivated, this);
}

void CCatalogView::PrepareEmbeddedEditor()
{
    // Nothing to prepare once an editor exists, without a database, or after CloseEditors.
    if (m_pCDSheet || !m_pDataBase || m_bEditorsClosed)
        return;
    m_bEditorDue = true;
    m_nEditorRoom = KnownEditorWidth();
    // No editor of these settings has told its width yet.
    if (m_nEditorRoom == 0)
        m_nEditorRoom = CCDDataSheet::ExpectedEmbeddedWidth(this);
}

void CCatalogView::CreateEmbeddedEditor()
{
    // The editor takes at least the room the tree keeps for it, so that the
    // tree does not move.
    const int reserved = m_bEditorDue ? m_nEditorRoom : 0;
    m_bEditorDue = false;
    // The due flag is cleared even when no editor is built, so BuildDueEditor will not try again.
    if (m_pCDSheet || !m_pDataBase || m_bEditorsClosed)
        return;
    m_pCD = std::make_unique<CCD>(m_pDataBase);
    m_pCDSheet = new CCDDataSheet(true);
    m_pCDSheet->Construct(161, this, 0);
    m_pCDSheet->CreateEmbedded(m_pCD.get(), m_pDataBase, this);
    wxWindow* editor = EmbeddedEditorWindow();
    const wxSize best = editor->GetBestSize();
    // Never narrower than the room the tree kept: a best width of 420 with 460 reserved gives 460.
    const int width = std::max(best.x, reserved);
    editor->SetSize(width, best.y + 300);
    // Later windows keep this window's layout.
    KeepEditorWidth(width);
    // The editor belongs to the artist tree and stays hidden in the lists.
    editor->Show(m_nShowMode == ShowArtistTree);
    LayoutControls();
}

void CCatalogView::BuildDueEditor()
{
    // Cleared first, so a later paint may post again if the editor is due again.
    m_bEditorPosted = false;
    // The view may have closed between the post and this call.
    if (m_bEditorDue && !m_bClosed)
        CreateEmbeddedEditor();
}

void CCatalogView::OnTreePaint(wxPaintEvent& event)
{
    event.Skip();
    if (!m_bTreePainted && IsTreeScreenFull())
        m_bTreePainted = true; // its first screen
    // Built once the tree's first screen is painted (this paint comes first).
    if (m_bEditorDue && !m_bEditorPosted && (m_bTreeFilled || IsTreeScreenFull()))
    {
        m_bEditorPosted = true;
        CallAfter(&CCatalogView::BuildDueEditor);
    }
}

bool CCatalogView::IsTreeScreenFull() const
{
    // Counts only the root's direct children; expanded branches are not counted.
    const wxTreeItemId root = m_pTree->GetRootItem();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_pTree->GetFirstChild(root, cookie);
    wxRect row;
    // Without a first item or a usable row height the screen is not known to be full.
    if (!first.IsOk() || !m_pTree->GetBoundingRect(first, row) || row.height <= 0)
        return false;
    // Full when the rows would reach the bottom: 30 artists at 18 pixels each give 540, which
    // fills a 500-pixel-high client area.
    return static_cast<int>(m_pTree->GetChildrenCount(root, false)) * row.height >= m_pTree->GetClientSize().y;
}

int CCatalogView::EmbeddedEditorWidth() const
{
    if (wxWindow* editor = EmbeddedEditorWindow())
        return editor->GetSize().x;
    // While the editor is due but not yet built, the reserved room stands in for its width;
    // otherwise 0.
    return m_bEditorDue ? m_nEditorRoom : 0;
}

wxWindow* CCatalogView::EmbeddedEditorWindow() const
{
    return m_pCDSheet ? m_pCDSheet->GetBookCtrl() : nullptr;
}

void CCatalogView::CloseEditors()
{
    if (m_bCoverOpen && m_pCoverWnd)
    {
        // Detached before destruction, as in OpenCoverWindow.
        m_pCoverWnd->DetachOwner();
        m_pCoverWnd->Destroy();
    }
    m_bCoverOpen = false;
    m_pCoverWnd = nullptr;
    // Blocks any later PrepareEmbeddedEditor or CreateEmbeddedEditor for this view.
    m_bEditorsClosed = true;
    m_bEditorDue = false;
    // The editor goes before the record it shows; it takes its pages along.
    delete m_pCDSheet;
    m_pCDSheet = nullptr;
    m_pCD.reset();
}

std::uint32_t CCatalogView::GetItemValue(const wxTreeItemId& item) const
{
    // 0 stands for no value: an invalid item or an item without data.
    if (!item.IsOk())
        return 0;
    auto* value = static_cast<CItemValue*>(m_pTree->GetItemData(item));
    return value ? value->m_value : 0;
}

void CCatalogView::AddArtistItem(long id, const wxString& name, int image)
{
    wxTreeItemId item = m_pTree->AppendItem(m_pTree->GetRootItem(), name, image, image,
                                            new CItemValue(MakeItemData(ArtistItem, id)));
    // The expand button without a placeholder item: a whole tree of
    // artists would otherwise hold twice as many items.
    m_pTree->SetItemHasChildren(item);
}

wxTreeItemId CCatalogView::AppendCDItem(const wxTreeItemId& parent, const SCDItemRow& cd)
{
    // Every CD item gets an expand button; its tracks are read on first opening.
    wxTreeItemId item =
        m_pTree->AppendItem(parent, CDText(cd), ImageCD, ImageCD, new CItemValue(MakeItemData(CDItem, cd.m_IDCD)));
    m_pTree->SetItemHasChildren(item);
    return item;
}

void CCatalogView::OnTreeExpanding(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const std::uint32_t value = GetItemValue(item);
    // Items with ID 0 and a missing database are not read.
    if (ItemID(value) == 0 || !m_pDataBase)
        return;
    wxTreeItemIdValue cookie;
    wxTreeItemId first = m_pTree->GetFirstChild(item, cookie);
    // A first child that carries a value means the branch was filled earlier and is kept as it is.
    if (first.IsOk() && GetItemValue(first) != 0)
        return; // read before
    wxBusyCursor wait;
    if (first.IsOk())
        m_pTree->Delete(first);
    if (ItemKind(value) == CDItem)
        ExpandCDItem(item);
    else if (ItemKind(value) == ArtistItem)
        ExpandArtistItem(item);
    // A branch that turned out empty loses its button.
    if (m_pTree->GetChildrenCount(item, false) == 0)
        m_pTree->SetItemHasChildren(item, false);
}

void CCatalogView::ExpandCDItem(const wxTreeItemId& item)
{
    const long cdId = ItemID(GetItemValue(item));
    const bool sampler = IsSampler(*m_pDataBase, cdId);
    // Tracks follow the frame's filter and quick search, ordered by their number.
    CSqlText condition = catalogsql::CDTracksCondition(*m_pDataBase, Frame()->m_Filter, Frame()->m_QuickSearch, cdId);
    CTrack track(m_pDataBase);
    if (!track.QueryStart(condition.GetSql(), "wLiedNummer", condition.GetValues()))
        return;
    for (bool found = track.QueryFindFirst(); found; found = track.QueryFindNext())
    {
        // A track with a recorded file name gets the red note, which later marks it as playable.
        const int image = track.m_szNameRecDatei.empty() ? ImageTrack : ImageRecordedTrack;
        m_pTree->AppendItem(item, TrackText(track, sampler), image, image,
                            new CItemValue(MakeItemData(TrackItem, track.m_wLiedNummer - 1)));
    }
    // The query is ended after the loop, including when no track is found.
    track.QueryEnd();
}

void CCatalogView::ExpandArtistItem(const wxTreeItemId& item)
{
    const long artistId = ItemID(GetItemValue(item));
    CSqlText condition =
        catalogsql::ArtistCDsCondition(*m_pDataBase, Frame()->m_Filter, Frame()->m_QuickSearch, artistId);
    // CDs come in title order; a CD in a set adds the set instead of itself.
    for (const SCDItemRow& cd : ReadCDItemRows(*m_pDataBase, condition, "szTitel"))
    {
        if (cd.m_IDCDSet > 0)
            AddCDSetItem(item, cd.m_IDCDSet);
        else
            AppendCDItem(item, cd);
    }
}

wxTreeItemId CCatalogView::AddCDSetItem(const wxTreeItemId& artist, long setId)
{
    CCDSet set(m_pDataBase);
    if (!set.GetRecordFromID(setId))
        return wxTreeItemId();
    // A reference into set, which lives until the end of the method.
    const wxString& name = set.m_szCDSetName;
    wxTreeItemId before;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(artist, cookie); child.IsOk();
         child = m_pTree->GetNextChild(artist, cookie))
    {
        const wxString text = m_pTree->GetItemText(child);
        // The set's text carries a count, which WithoutCount strips before a German
        // case-insensitive compare; a set already shown is returned, so each set appears once per
        // artist.
        if (ItemKind(GetItemValue(child)) == CDSetItem && German_stricmp(WithoutCount(text), name) == 0)
            return child; // shown with all its CDs already
        // Remembers the last child whose text sorts before the set's name, with a plain
        // case-sensitive compare.
        if (text.Cmp(name) < 0)
            before = child;
    }
    const std::uint32_t value = MakeItemData(CDSetItem, setId);
    wxTreeItemId item = before.IsOk()
                            ? m_pTree->InsertItem(artist, before, name, ImageCDSet, ImageCDSet, new CItemValue(value))
                            : m_pTree->PrependItem(artist, name, ImageCDSet, ImageCDSet, new CItemValue(value));
    // Every CD of the set, whatever its artist or the filter.
    int count = 0;
    for (const SCDItemRow& cd :
         ReadCDItemRows(*m_pDataBase, CSqlText("IDCDSet = ?", DbValues(setId)), "wNummerImSet, szTitel"))
    {
        AppendCDItem(item, cd);
        ++count;
    }
    // The count of CDs actually added goes into the item's text.
    m_pTree->SetItemText(item, CDSetText(name, count));
    return item;
}

void CCatalogView::ShowInEditor(long cdId, int trackIndex)
{
    // Builds the editor at once when a CD is chosen before the posted build has run; it may still
    // be absent after closing.
    CreateEmbeddedEditor(); // a CD chosen before the editor came
    if (!m_pCDSheet)
        return;
    auto cd = std::make_unique<CCD>(m_pDataBase);
    // The read result is ignored, so a failed read shows an empty record.
    cd->GetRecordFromID(cdId);
    m_pCDSheet->SetCD(cd.get(), true);
    // The editor shows the new record before the old one goes.
    m_pCD = std::move(cd);
    if (trackIndex >= 0)
        m_pCDSheet->ShowTrack(trackIndex);
    else
        m_pCDSheet->ActivatePage(0);
}

long CCatalogView::GetEditorCDID() const
{
    // 0 when no editor or record exists.
    return m_pCDSheet && m_pCD ? m_pCD->m_IDCD : 0;
}

void CCatalogView::ReloadEditorCD(long cdId)
{
    // Only the CD the editor is showing is reloaded.
    if (cdId == 0 || GetEditorCDID() != cdId)
        return;
    long selectedCD = 0;
    int index = -1;
    if (!GetTreeTrack(selectedCD, index) || selectedCD != cdId)
        index = -1;
    ShowInEditor(cdId, index);
}

void CCatalogView::ShowNoCDInEditor()
{
    if (GetEditorCDID() == 0)
        return;
    // An empty record replaces the shown one, in the same order as ShowInEditor.
    auto cd = std::make_unique<CCD>(m_pDataBase);
    m_pCDSheet->SetCD(cd.get(), true);
    m_pCD = std::move(cd);
    m_pCDSheet->ActivatePage(0);
}

void CCatalogView::OnTreeSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const std::uint32_t value = GetItemValue(item);
    long cdId = 0;
    int trackIndex = -1;
    if (ItemKind(value) == TrackItem)
    {
        // A track's CD is its parent item, a CD item in both the artist and the CD set branches.
        cdId = ItemID(GetItemValue(m_pTree->GetItemParent(item)));
        trackIndex = static_cast<int>(ItemID(value));
    }
    else if (ItemKind(value) == CDItem)
        cdId = ItemID(value);
    // Artists, CD sets and items without value leave the editor and the cover as they were.
    if (cdId == 0 || !m_pDataBase)
        return;
    ShowInEditor(cdId, trackIndex);
    CoverFollowsSelection();
    // Focus returns to the tree after the editor and the cover change.
    m_pTree->SetFocus();
}

void CCatalogView::OnTreeActivated(wxTreeEvent& event)
{
    // Only tracks with the recorded-file icon play on double click.
    if (m_nShowMode == ShowArtistTree && m_pTree->GetItemImage(event.GetItem()) == ImageRecordedTrack)
        PlayRecordedFile();
}

bool CCatalogView::GetTreeTrack(long& cdId, int& index) const
{
    const wxTreeItemId item = m_pTree->GetSelection();
    const std::uint32_t value = GetItemValue(item);
    // Only a selected track yields a result; cdId and index are untouched otherwise.
    if (ItemKind(value) != TrackItem)
        return false;
    cdId = ItemID(GetItemValue(m_pTree->GetItemParent(item)));
    index = static_cast<int>(ItemID(value));
    // A parent without a CD ID fails even though index was set.
    return cdId != 0;
}

void CCatalogView::OnTreeBeginLabel(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const std::uint32_t value = GetItemValue(item);
    if (value == 0 || !m_pDataBase)
    {
        // Items without value, or a view without a database, are not renamed.
        event.Veto();
        return;
    }
    // Del, F5 and Esc belong to the edit now.
    Frame()->SetAcceleratorTable(wxNullAcceleratorTable);
    switch (ItemKind(value))
    {
    case CDItem:
    {
        CCD cd(m_pDataBase);
        // The edit starts on the bare title, without the extra text CDText adds.
        if (cd.GetRecordFromID(ItemID(value)))
            m_pTree->SetItemText(item, cd.m_szTitel);
        break;
    }
    case CDSetItem:
    {
        // The full text, count included, is kept to restore or rebuild the item when the edit
        // ends.
        m_strSetItemText = m_pTree->GetItemText(item);
        CCDSet set(m_pDataBase);
        if (set.GetRecordFromID(ItemID(value)))
            m_pTree->SetItemText(item, set.m_szCDSetName);
        break;
    }
    case TrackItem:
    {
        CCD cd(m_pDataBase);
        const int index = static_cast<int>(ItemID(value));
        // A track's title is read through its parent CD; an index past the track count keeps the
        // shown text.
        if (cd.GetRecordFromID(ItemID(GetItemValue(m_pTree->GetItemParent(item)))) && index < cd.GetTrackCount())
            m_pTree->SetItemText(item, cd.GetTrack(index)->m_szTitel);
        break;
    }
    default:
        break; // an artist's name is edited as it stands
    }
}

void CCatalogView::OnTreeEndLabel(wxTreeEvent& event)
{
    // The view sets the item's text itself.
    event.Veto();
    Frame()->RestoreKeys();
    EndLabelEdit(event.GetItem(), event.IsEditCancelled(), event.GetLabel());
}

void CCatalogView::EndLabelEdit(const wxTreeItemId& item, bool cancelled, const wxString& text)
{
    const std::uint32_t value = GetItemValue(item);
    CCatalogRecords records(*m_pDataBase);
    switch (ItemKind(value))
    {
    case ArtistItem:
        // An artist's text was never replaced, so a cancelled or empty edit needs no restore.
        if (cancelled || text.empty())
            return;
        // The rename goes from the old text to the new one, and the item changes only on success.
        if (records.RenameArtist(m_pTree->GetItemText(item), text))
        {
            m_pTree->SetItemText(item, text);
            // A copy of one of its CDs would bring the old name back.
            for (long cdId : records.CDsOfArtist(text))
            {
                TellCDChanged(cdId);
                ReloadEditorCD(cdId);
            }
        }
        break;
    case CDSetItem:
    {
        const wxString fullText = m_strSetItemText;
        // A cancelled or empty edit puts the counted text back.
        if (cancelled || text.empty())
        {
            m_pTree->SetItemText(item, fullText);
            return;
        }
        CArtistCatalog sets(*m_pDataBase);
        CArtistCatalog::EResult result = sets.RenameCDSet(m_pTree->GetItemText(item), text);
        if (result != CArtistCatalog::Done)
        {
            // A failed rename restores the counted text; only an existing name gets a message.
            m_pTree->SetItemText(item, fullText);
            if (result == CArtistCatalog::NameExists)
                MessageResBox(467, wxOK | wxICON_INFORMATION);
            return;
        }
        const size_t bracket = fullText.rfind('[');
        m_pTree->SetItemText(item, bracket == wxString::npos || bracket == 0 ? text
                                                                             : text + fullText.Mid(bracket - 1));
        break;
    }
    case CDItem:
    case TrackItem:
    {
        const bool track = ItemKind(value) == TrackItem;
        const long cdId = track ? ItemID(GetItemValue(m_pTree->GetItemParent(item))) : ItemID(value);
        const int index = static_cast<int>(ItemID(value));
        // A cancelled edit writes nothing, but the text below is still rebuilt.
        if (!cancelled && (track ? records.SetTrackTitle(cdId, index, text) : records.SetCDTitle(cdId, text)))
        {
            TellCDChanged(cdId);
            ReloadEditorCD(cdId);
        }
        CCD cd(m_pDataBase);
        // The display text comes from a fresh read, replacing the bare title set when the edit
        // began, whether or not the change was written.
        if (!cd.GetRecordFromID(cdId))
            return;
        if (!track)
            m_pTree->SetItemText(item, CDText(cd));
        else if (index < cd.GetTrackCount())
            m_pTree->SetItemText(item, TrackText(*cd.GetTrack(index), cd.m_bCDSampler));
        break;
    }
    default:
        break;
    }
}
