/*
 * Builds and runs the current-CD panel. CreateControls makes the edits, combos and track grid
 * once, and LayoutControls places them by hand in rows whose height follows the theme. The view
 * moves a record in with ShowCDData and out again with StoreCDData. Handlers that change the
 * record (the sampler box, leaving the artist edit) go back through the view's StoreCDData and
 * ShowCDData pair rather than editing the record directly. Checks on leaving the date and archive
 * edits run deferred through CallAfter. Grid clicks record a row, play tracks, open lyrics or
 * write a virtual CD's tags, and column width changes are copied into the settings' field list.
 */
#include "shell/MainCDDlg.h"

#include "AppServices.h"
#include "CD.h"
#include "CatalogText.h"
#include "Config.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "VirtualCD.h"
#include "player/TrackGridColumns.h"
#include "shell/MainGridListCtrl.h"
#include "shell/MelvoraView.h"
#include "ui/CommandIds.h"
#include "ui/CommonCheckDlg.h"
#include "ui/SoundFile.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// The highest column index BuildColumns deletes before it builds the columns anew.
constexpr int kMaxColumns = 20;
// Text resource numbers handed to the message boxes below.
constexpr unsigned kDateFormatWarning = 69;
constexpr unsigned kArchiveNumberUsed = 439;
constexpr unsigned kTagNotWritten = 587;
// Global registry key holding an ETagMode for writing a virtual CD's tags; OnTrackTextEdited reads
// a missing key as TagsAsk.
const char* const kEditMP3Tags = "EditMP3Tags";
enum ETagMode
{
    TagsAsk = 0,
    TagsAlways = 1,
    TagsNever = 2,
};

// Positions of the form (pixels of the panel).
constexpr int kCaptionX = 8;
// Left edge of the left column's fields; their captions start at kCaptionX.
constexpr int kFieldX = 84;
// LayoutControls uses at least kRowHeight - 2 as field height, so rows are never closer than this.
constexpr int kRowHeight = 26;
constexpr int kFirstRowY = 8;

// Fetches a menu-size stock image and rescales it to 16 x 15, the size of the image list made in
// CreateControls; a bitmap that failed to load is returned as it is.
wxBitmap PictureOf(const wxArtID& id)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(id, wxART_MENU, wxSize(16, 15));
    if (bitmap.IsOk() && bitmap.GetSize() != wxSize(16, 15))
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(16, 15));
    return bitmap;
}
// A caption takes the width its (bold) text needs: made with the normal
// font, and while hidden GTK still measures it so, it would cut the text.
void FitCaption(wxStaticText* label)
{
    wxSize size = label->GetBestSize();
    // Two pixels more than the text's extent in the caption's current font, when that is wider
    // than the best size.
    size.x = std::max(size.x, label->GetTextExtent(label->GetLabelText()).x + 2);
    label->SetSize(size);
}
} // namespace

CMainCDDlg::CMainCDDlg(wxWindow* parent, CMelvoraView* view, CDataBase* db, unsigned long gridFlags,
                       bool multipleSelection)
    : wxPanel(parent, IDD), m_pView(view), m_pDataBase(db)
{
    // Taken before CreateControls, which sets it on the artist and title edits and their captions.
    m_fontBold = GetFont().Bold();
    CreateControls(gridFlags, multipleSelection);
    // The char hook sees Enter and Escape for the whole panel before the focused child does; see
    // OnCharHook.
    Bind(wxEVT_CHAR_HOOK, &CMainCDDlg::OnCharHook, this);
}

void CMainCDDlg::CreateControls(unsigned long gridFlags, bool multipleSelection)
{
    m_pSeparator = new wxStaticLine(this, IDC_SEPARATOR, wxPoint(0, 0), wxSize(10, 2));
    m_pArtistCaption = new wxStaticText(this, IDC_ARTIST_CAPTION, wxString::FromUTF8("&Interpret:"));
    m_pArtist = new wxTextCtrl(this, IDC_ARTIST);
    m_pSampler = new wxCheckBox(this, IDC_SAMPLER, "Sampler");
    m_pArchiveCaption = new wxStaticText(this, IDC_ARCHIVE_CAPTION, "Archiv #:");
    m_pArchive = new wxTextCtrl(this, IDC_ARCHIVE);
    m_pTitleCaption = new wxStaticText(this, IDC_TITLE_CAPTION, "&Titel:");
    m_pTitle = new wxTextCtrl(this, IDC_TITLE);
    m_pDateCaption = new wxStaticText(this, IDC_DATE_CAPTION, "Datum:");
    m_pDate = new wxTextCtrl(this, IDC_DATE);
    m_pCategoryCaption = new wxStaticText(this, IDC_CATEGORY_CAPTION, "&Kategorie:");
    m_pCategory =
        new wxComboBox(this, IDC_CATEGORY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    m_pMediumCaption = new wxStaticText(this, IDC_MEDIUM_CAPTION, "Medium:");
    m_pMedium =
        new wxComboBox(this, IDC_MEDIUM, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    // The grid is constructed with its flags first and created as a window afterwards; it has
    // single selection unless the caller asked for multiple.
    m_pGrid = new CMainGridListCtrl(gridFlags);
    m_pGrid->Create(this, IDC_GRID, wxDefaultPosition, wxDefaultSize,
                    wxLC_REPORT | wxBORDER_SUNKEN | (multipleSelection ? 0 : wxLC_SINGLE_SEL));

    for (wxWindow* bold : std::initializer_list<wxWindow*>{m_pArtistCaption, m_pTitleCaption, m_pArtist, m_pTitle})
        bold->SetFont(m_fontBold);
    m_pGrid->SetDataBase(m_pDataBase);
    m_pArtist->SetMaxLength(100);
    m_pTitle->SetMaxLength(100);
    m_pDate->SetMaxLength(10);
    m_pArchive->SetMaxLength(20);
    // The panel owns the image list through m_pImages; SetImageList does not take ownership, so
    // the list lives as long as the panel. Index 0 is the plain file picture, index 1 the arrow.
    m_pImages = std::make_unique<wxImageList>(16, 15, true, 2);
    m_pImages->Add(PictureOf(wxART_NORMAL_FILE));
    m_pImages->Add(PictureOf(wxART_GO_FORWARD));
    m_pGrid->SetImageList(m_pImages.get(), wxIMAGE_LIST_SMALL);
    m_pGrid->SetView(m_pView);

    m_pSampler->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSamplerClicked(); });
    // On losing focus, Skip lets the toolkit finish the focus change, and CallAfter runs the check
    // once that is done, so a message box or SetFocus in the check does not happen inside the
    // focus event. The bool results of OnDateLeft and OnArchiveLeft are not used here.
    m_pArtist->Bind(wxEVT_KILL_FOCUS,
                    [this](wxFocusEvent& event)
                    {
                        event.Skip();
                        CallAfter(&CMainCDDlg::OnArtistLeft);
                    });
    m_pDate->Bind(wxEVT_KILL_FOCUS,
                  [this](wxFocusEvent& event)
                  {
                      event.Skip();
                      CallAfter([this] { OnDateLeft(); });
                  });
    m_pArchive->Bind(wxEVT_KILL_FOCUS,
                     [this](wxFocusEvent& event)
                     {
                         event.Skip();
                         CallAfter([this] { OnArchiveLeft(); });
                     });
    // The end-of-track and divider double-click events both only save the column widths.
    m_pGrid->Bind(EVT_GRIDLIST_CLICK, &CMainCDDlg::OnGridClick, this);
    m_pGrid->Bind(EVT_GRIDLIST_RIGHT_CLICK, &CMainCDDlg::OnGridRightClick, this);
    m_pGrid->Bind(EVT_GRIDLIST_DOUBLE_CLICK, &CMainCDDlg::OnGridDoubleClick, this);
    m_pGrid->Bind(EVT_GRIDLIST_END_EDIT, &CMainCDDlg::OnGridEndEdit, this);
    m_pGrid->Bind(EVT_GRIDLIST_CELL_CLICK, &CMainCDDlg::OnGridCellClick, this);
    m_pGrid->Bind(EVT_GRIDLIST_END_TRACK, &CMainCDDlg::OnColumnWidths, this);
    m_pGrid->Bind(EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK, &CMainCDDlg::OnColumnWidths, this);
}

void CMainCDDlg::EnableControls(bool enable)
{
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_pArtist, m_pArtistCaption, m_pDate, m_pTitleCaption, m_pTitle, m_pGrid,
                                          m_pSampler, m_pArchive, m_pCategory, m_pMedium})
        control->Enable(enable);
}

void CMainCDDlg::LayoutControls(bool isVirtual)
{
    const wxSize size = GetClientSize();
    m_pSeparator->SetSize(wxSize(size.x, 2));
    // For a virtual CD every field and caption is hidden; only the separator and the grid remain.
    for (wxWindow* field : std::initializer_list<wxWindow*>{
             m_pArtistCaption, m_pArtist, m_pSampler, m_pArchiveCaption, m_pArchive, m_pTitleCaption, m_pTitle,
             m_pDateCaption, m_pDate, m_pCategoryCaption, m_pCategory, m_pMediumCaption, m_pMedium})
        field->Show(!isVirtual);

    // Two columns of fields: the names left, the catalog's details right.
    const int right = std::max(size.x / 2 + 40, 420);
    // For a client width of 1000: right = 540, editWidth = 356, sideX = 620, sideWidth = 372. At
    // 600 wide, right is held at 420, giving editWidth 236, sideX 500 and sideWidth 92.
    const int editWidth = std::max(right - kFieldX - 100, 120);
    const int sideX = right + 80;
    const int sideWidth = std::max(size.x - sideX - 8, 80);
    // The theme's edits and combo boxes may be taller than the template's
    // rows; overlapping, each would hide the lower part of the one above.
    int editHeight = 0;
    for (wxWindow* edit : std::initializer_list<wxWindow*>{m_pArtist, m_pTitle, m_pArchive, m_pDate})
        editHeight = std::max(editHeight, edit->GetBestSize().y);
    // fieldHeight is the tallest of the edits, the category combo and 24. For example, with edits
    // 30 high, rowHeight is 32 and the rows fall at 8, 40 and 72.
    const int fieldHeight = std::max({editHeight, m_pCategory->GetBestSize().y, kRowHeight - 2});
    const int rowHeight = fieldHeight + 2;
    auto row = [rowHeight](int n) { return kFirstRowY + n * rowHeight; };
    // The offset that puts a window of its best height in the middle of a field row; it is
    // negative for a window taller than fieldHeight.
    auto centred = [fieldHeight](wxWindow* window) { return (fieldHeight - window->GetBestSize().y) / 2; };
    auto caption = [&centred](wxStaticText* label, int x, int y)
    {
        label->Move(x, y + centred(label));
        FitCaption(label);
    };
    caption(m_pArtistCaption, kCaptionX, row(0));
    // Every edit gets editHeight and is centred in its row by the same offset.
    m_pArtist->SetSize(kFieldX, row(0) + (fieldHeight - editHeight) / 2, editWidth, editHeight);
    m_pSampler->Move(kFieldX + editWidth + 10, row(0) + centred(m_pSampler));
    caption(m_pArchiveCaption, right, row(0));
    m_pArchive->SetSize(sideX, row(0) + (fieldHeight - editHeight) / 2, sideWidth, editHeight);
    caption(m_pTitleCaption, kCaptionX, row(1));
    m_pTitle->SetSize(kFieldX, row(1) + (fieldHeight - editHeight) / 2, editWidth, editHeight);
    caption(m_pDateCaption, right, row(1));
    m_pDate->SetSize(sideX, row(1) + (fieldHeight - editHeight) / 2, sideWidth, editHeight);
    caption(m_pCategoryCaption, kCaptionX, row(2));
    // Combos keep their own default height (-1) and sit at the row's top.
    m_pCategory->SetSize(kFieldX, row(2), editWidth, -1);
    caption(m_pMediumCaption, right, row(2));
    m_pMedium->SetSize(sideX, row(2), sideWidth, -1);

    // The grid below the separator (virtual CD) or the category row.
    wxWindow* reference = isVirtual ? static_cast<wxWindow*>(m_pSeparator) : m_pCategory;
    // GetBottom is the reference's last pixel row, so +1 is the line below it, plus a 4-pixel gap;
    // below the separator (rows 0 and 1) the grid starts at y = 6.
    const int top = reference->GetRect().GetBottom() + 1 + 4;
    // Leaves 4 pixels of margin left and right and 10 at the bottom; sizes are clamped at 0 for a
    // panel smaller than its margins.
    m_pGrid->SetSize(4, top, std::max(size.x - 8, 0), std::max(size.y - top - 10, 0));
}

void CMainCDDlg::SetCDTitleText(bool sampler)
{
    ::SetCDTitleText(sampler, m_pArtistCaption, m_pTitleCaption);
    // The sampler rule changes the captions' texts, so each is refitted to its new width.
    FitCaption(m_pArtistCaption);
    FitCaption(m_pTitleCaption);
}

void CMainCDDlg::FillCombo(wxComboBox* combo, bool categories, const wxString& selected)
{
    // Cleared first; without a database the combo stays empty and has no selection.
    combo->Clear();
    if (!m_pDataBase)
        return;
    if (categories)
        m_pDataBase->AddCategoriesToComboBox(combo, 1);
    else
        m_pDataBase->AddMediaToComboBox(combo, 1);
    // Case-sensitive lookup of the record's name; a name not in the list selects the first entry
    // rather than none.
    const int found = combo->FindString(selected, true);
    if (combo->GetCount() > 0)
        combo->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

void CMainCDDlg::BuildColumns(const CFieldList& fields, bool sampler)
{
    // Deletes from index kMaxColumns down to 0, so each deletion leaves the lower indices in
    // place.
    for (int column = kMaxColumns; column >= 0; --column)
        m_pGrid->DeleteColumn(column);
    // For example, a grid 800 pixels wide gives 40; below 400 wide it stays at 20.
    const int defaultWidth = std::max(m_pGrid->GetClientSize().x / 20, 20);
    for (int i = 0; i < fields.GetSize(); ++i)
    {
        const SGridColumn column = CTrackGridColumns::Describe(fields[i], sampler, m_pDataBase);
        wxListItem header;
        header.SetText(column.header);
        // Unsaved widths: at least the catalog's width of the field, so that
        // a narrow grid still shows its texts.
        int fieldWidth = 0;
        if (m_pDataBase)
            m_pDataBase->GetFieldName(static_cast<int>(fields[i]), &fieldWidth);
        header.SetWidth(fields.GetColumnSize(i, std::max(defaultWidth, fieldWidth)));
        // A negative headerImage means no header picture.
        if (column.headerImage >= 0)
            header.SetImage(column.headerImage);
        m_pGrid->InsertColumn(i, header);
        m_pGrid->SetColumnFlags(i, column.flags);
        m_pGrid->SetColumnEditWidth(i, column.editWidth);
        if (!column.toolTip.empty())
            m_pGrid->AddToolTip(i, column.toolTip);
    }
}

void CMainCDDlg::ShowCDData(CCD& cd, const CVirtualCD& disc, const CFieldList& fields, bool samplerUseText)
{
    m_pSampler->SetValue(cd.m_bCDSampler);
    FillCombo(m_pCategory, true, cd.GetCategory()->m_strName);
    FillCombo(m_pMedium, false, cd.GetMedium()->m_strName);
    if (m_pDataBase)
    {
        m_pDataBase->SetDateText(m_pDateCaption);
        // The record keeps the short date form; the database turns it into the long form for the
        // edit, and StoreCDData turns it back. ChangeValue sends no text event, so filling the
        // edit does not look like a user edit.
        m_pDate->ChangeValue(m_pDataBase->DateShort2Long(cd.m_szDatum));
    }
    else
        m_pDate->ChangeValue(cd.m_szDatum);
    m_pArchive->ChangeValue(cd.m_szArchivNummer);
    m_pArtist->ChangeValue(cd.GetArtist()->m_szArtistName);
    m_pTitle->ChangeValue(cd.m_szTitel);

    // Any open in-place editor is closed before its rows are deleted.
    m_pGrid->CloseEditWindow();
    m_pGrid->DeleteAllItems();
    const int artistColumn = fields.Find(field::kTrackArtist);
    // Columns are rebuilt when the field list differs from the last fill or the grid's column
    // count no longer matches it. Otherwise only the artist column's flags are refreshed for the
    // sampler state.
    if (fields != m_GridFields || m_pGrid->GetColumnCount() != fields.GetSize())
        BuildColumns(fields, cd.m_bCDSampler);
    else if (artistColumn >= 0)
        m_pGrid->SetColumnFlags(artistColumn, CTrackGridColumns::ArtistFlags(cd.m_bCDSampler));

    // Without a column there is nothing to show of a track.
    const int rows = fields.IsEmpty() ? 0 : cd.GetTrackCount();
    for (int track = 0; track < rows; ++track)
    {
        // Each row starts with an empty first cell; SetItem then fills every column from the
        // record and the virtual CD.
        m_pGrid->InsertItem(track, wxString());
        for (int column = 0; column < fields.GetSize(); ++column)
        {
            const unsigned field = fields[column];
            m_pGrid->SetItem(track, column, CTrackGridColumns::CellText(field, cd, disc, track));
            // A zero image index leaves the cell without a picture.
            if (const int picture = CTrackGridColumns::CellImage(field, cd, track))
                m_pGrid->SetImage(track, column, picture);
            m_pGrid->SetCellFormat(track, column, CTrackGridColumns::CellFormat(field, m_pDataBase));
        }
        // A track of a virtual CD whose file was not found is greyed.
        if (disc.IsTrackMissing(track))
            m_pGrid->SetTextColor(track, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    }
    // Stored after filling, so the next call compares against what is shown now.
    m_GridFields = fields;
    // With the sampler box on and the sampler-text setting, the artist edit is read-only.
    m_pArtist->SetEditable(!(cd.m_bCDSampler && samplerUseText));
}

void CMainCDDlg::StoreCDData(CCD& cd, int trackCount)
{
    m_pGrid->CloseEditWindow();
    // The flag as it was before this store; the box's value replaces it a few lines below.
    const bool wasSampler = cd.m_bCDSampler;
    cd.GetArtist()->m_szArtistName = m_pArtist->GetValue();
    cd.m_szTitel = m_pTitle->GetValue();
    cd.m_szDatum = m_pDataBase ? m_pDataBase->DateLong2Short(m_pDate->GetValue()) : m_pDate->GetValue();
    cd.m_szArchivNummer = m_pArchive->GetValue();
    cd.m_bCDSampler = m_pSampler->GetValue();
    // A combo without a selection leaves the record's name as it was; a selection replaces only
    // the name string.
    if (m_pCategory->GetSelection() != wxNOT_FOUND)
        cd.GetCategory()->m_strName = m_pCategory->GetStringSelection();
    if (m_pMedium->GetSelection() != wxNOT_FOUND)
        cd.GetMedium()->m_strName = m_pMedium->GetStringSelection();

    // True only when the record was a sampler before this store and the box still says so. A
    // change of the box in either direction passes false to StoreCell.
    const bool trackArtists = wasSampler && cd.m_bCDSampler;
    // Rows beyond the grid's item count or beyond trackCount are not touched; a grid without
    // columns has no rows, so no track is stored.
    const int rows = std::min(trackCount, m_pGrid->GetItemCount());
    for (int track = 0; track < rows; ++track)
        for (int column = 0; column < m_GridFields.GetSize(); ++column)
            CTrackGridColumns::StoreCell(m_GridFields[column], cd, track, m_pGrid->GetItemText(track, column),
                                         trackArtists);
}

void CMainCDDlg::ClearCDData()
{
    m_pGrid->CloseEditWindow();
    m_pGrid->DeleteAllItems();
    // Combos and the grid's columns are left as they are; only the rows, the four edits and the
    // box are cleared.
    for (wxTextCtrl* edit : {m_pArtist, m_pTitle, m_pDate, m_pArchive})
        edit->ChangeValue(wxString());
    m_pSampler->SetValue(false);
}

// Events of the fields

void CMainCDDlg::OnSamplerClicked()
{
    // The store carries the box's new state into the record, and the show redraws the captions,
    // columns and artist edit for it.
    CCD& cd = m_pView->GetCurrentCD();
    m_pView->StoreCDData();
    m_pView->ShowCDData();
    SetCDTitleText(cd.m_bCDSampler);
    CConfig* config = AppSettings();
    if (cd.m_bCDSampler && config && config->m_SamplerUseText)
    {
        // The artist is kept before the sampler text replaces it, so unchecking can put it back;
        // the else branch writes the kept text back whatever it holds.
        m_strRememberedArtist = cd.GetArtist()->m_szArtistName;
        m_pArtist->ChangeValue(config->m_SamplerText);
        m_pArtist->SetEditable(false);
    }
    else
    {
        m_pArtist->ChangeValue(m_strRememberedArtist);
        m_pArtist->SetEditable(true);
    }
    // Once more, so that the record takes the artist text.
    m_pView->StoreCDData();
    m_pView->ShowCDData();
}

void CMainCDDlg::OnArtistLeft()
{
    // The store-and-show round trip deletes and reinserts the grid's rows, which drops the
    // selection. The current row is therefore taken first and selected again if it still exists.
    const long selected = m_pGrid->GetCurSel();
    m_pView->StoreCDData();
    m_pView->ShowCDData();
    if (selected >= 0 && selected < m_pGrid->GetItemCount())
        m_pGrid->SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

bool CMainCDDlg::OnDateLeft()
{
    // Without a database any date is accepted.
    if (!m_pDataBase || m_pDataBase->DateCheckFormat(m_pDate->GetValue()))
        return true;
    WarningResBox(kDateFormatWarning, m_pDataBase->GetDateFormatString());
    m_pDate->SetFocus();
    return false;
}

bool CMainCDDlg::OnArchiveLeft()
{
    CConfig* config = AppSettings();
    // Checked only when the settings forbid duplicate archive numbers.
    if (!config || !config->m_NoDupArchiveNumber || !m_pDataBase)
        return true;
    // The id of a CD holding this number, or 0 for none; the current CD's own id also passes.
    const long owner = m_pDataBase->CheckArchiveNumber(m_pArchive->GetValue());
    if (owner == 0 || owner == m_pView->GetCurrentCD().m_IDCD)
        return true;
    ErrorResBox(this, kArchiveNumberUsed);
    m_pArchive->SetFocus();
    return false;
}

// Events of the grid

void CMainCDDlg::OnGridClick(CGridListEvent& event)
{
    // Stored one higher, so 0 means no row; a click outside any row (row -1) also gives 0.
    m_nClickedRow = static_cast<int>(event.GetRow()) + 1;
    event.Skip();
}

void CMainCDDlg::OnGridRightClick(CGridListEvent& event)
{
    // Not skipped: the menu replaces the grid's own handling of the click.
    m_nClickedRow = static_cast<int>(event.GetRow()) + 1;
    ShowContextMenu(event.GetPosition());
}

void CMainCDDlg::OnGridDoubleClick(CGridListEvent& event)
{
    if (event.GetRow() >= 0 && m_pView->GetPlayer())
        m_pView->GetPlayer()->PlayTrack(static_cast<int>(event.GetRow()));
}

void CMainCDDlg::OnEnterKey()
{
    const long selected = m_pGrid->GetCurSel();
    // Needs a row picked by an earlier click and a player.
    if (selected >= 0 && m_nClickedRow != 0 && m_pView->GetPlayer())
        m_pView->GetPlayer()->PlayTrack(static_cast<int>(selected));
}

void CMainCDDlg::OnCharHook(wxKeyEvent& event)
{
    // While a cell editor is open, every key goes on to it, Enter and Escape included.
    if (m_pGrid->IsEditing())
    {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Enter counts only when the focus is in the grid or one of its children; elsewhere it is
        // swallowed as well.
        if (wxWindow::FindFocus() && (wxWindow::FindFocus() == m_pGrid || m_pGrid->IsDescendant(wxWindow::FindFocus())))
            OnEnterKey();
        break;
    case WXK_ESCAPE: // the panel has nothing to cancel
        break;
    default:
        event.Skip();
        break;
    }
}

void CMainCDDlg::OnGridCellClick(CGridListEvent& event)
{
    event.Skip();
    OnCellClicked(static_cast<int>(event.GetRow()), event.GetColumn());
}

void CMainCDDlg::OnCellClicked(int row, int column)
{
    // Ignores clicks outside any row or past the shown columns, and rows without a track.
    if (row < 0 || column < 0 || column >= m_GridFields.GetSize())
        return;
    CTrack* track = m_pView->GetCurrentCD().GetTrack(row);
    if (!track)
        return;
    // The lyrics column opens the view's lyrics editor; the recorded-file column plays the track's
    // file when it has a name.
    if (m_GridFields[column] == field::kLyrics)
        m_pView->EditLyrics(row);
    else if (m_GridFields[column] == field::kRecordedFile && !track->m_szNameRecDatei.empty())
        PlaySoundFile(track->m_szNameRecDatei, false);
}

void CMainCDDlg::OnGridEndEdit(CGridListEvent& event)
{
    event.Skip();
    OnTrackTextEdited(static_cast<int>(event.GetRow()), event.GetColumn(), event.GetText());
}

void CMainCDDlg::OnTrackTextEdited(int row, int column, const wxString& text)
{
    CVirtualCD& disc = m_pView->GetVirtualCD();
    // Only a virtual CD's artist and title cells are written back to its files.
    if (!disc.IsVirtual() || column < 0 || column >= m_GridFields.GetSize())
        return;
    const unsigned field = m_GridFields[column];
    CTrack* track = m_pView->GetCurrentCD().GetTrack(row);
    if (!track || (field != field::kTrackArtist && field != field::kTrackTitle))
        return;
    const wxString old = field == field::kTrackArtist ? track->GetArtist()->m_szArtistName : track->m_szTitel;
    // Unchanged text asks nothing and writes nothing.
    if (text == old)
        return;
    // Puts the old text back into the cell; this method does not change the record itself.
    auto putBack = [&] { m_pGrid->SetItem(row, column, old); };
    int mode = CConfig::ReadGlobalRegistryKeyInt(kEditMP3Tags, TagsAsk);
    if (mode == TagsAsk)
    {
        CCommonCheckDlg question(CCommonCheckDlg::kTagsChanged, wxString(), this);
        const bool yes = question.ShowModal() == wxID_OK;
        // With the don't-ask box ticked, the answer is kept (OK as TagsAlways, otherwise
        // TagsNever). Unticked, TagsAsk is written so the next edit asks again. Either way the
        // answer holds for this edit.
        CConfig::WriteGlobalRegistryKeyInt(kEditMP3Tags,
                                           question.m_bDontAskAgain ? (yes ? TagsAlways : TagsNever) : TagsAsk);
        mode = yes ? TagsAlways : TagsNever;
    }
    if (mode != TagsAlways)
    {
        putBack();
        return;
    }
    // If the disc cannot write the tag, a message names the file and the cell gets its old text
    // back.
    const bool written = field == field::kTrackArtist ? disc.SetArtist(row, text) : disc.SetTitle(row, text);
    if (!written)
    {
        MessageResBox(kTagNotWritten, wxOK | wxICON_INFORMATION, disc.GetFilename(row));
        putBack();
    }
}

void CMainCDDlg::OnColumnWidths(CGridListEvent& event)
{
    event.Skip();
    CConfig* config = AppSettings();
    if (!config)
        return;
    // The widths go to the settings' field list for the kind of CD shown.
    CFieldList& fields = m_pView->GetVirtualCD().IsVirtual() ? config->m_ShowFieldsVirtualCD : config->m_ShowFieldsCD;
    fields.GetColumnSizeFromListCtrl(*m_pGrid);
    // When that list equals the one on screen, it is copied into m_GridFields, so the panel's copy
    // carries the new widths too.
    if (fields == m_GridFields)
        m_GridFields = fields;
}

void CMainCDDlg::ShowContextMenu(const wxPoint& position)
{
    // The grid's edits reach the record before any menu command acts on it.
    m_pView->StoreCDData();
    wxMenu menu;
    // The virtual-CD commands head the menu only for a virtual CD.
    if (m_pView->GetVirtualCD().IsVirtual())
    {
        menu.Append(ID_VCD_ADD_TRACKS, get_string(552));
        menu.Append(ID_VCD_CHOOSE_FOLDER, get_string(553));
        menu.Append(ID_VCD_DELETE_MARKED, get_string(554));
        menu.Append(ID_VCD_PLAY_SETTINGS, get_string(556) + "...");
        menu.AppendSeparator();
    }
    menu.Append(ID_TRACK_INFO, get_string(152));
    menu.Append(ID_GRID_PLAY, get_string(331));
    menu.AppendSeparator();
    CConfig* config = AppSettings();
    // The entry's text follows whether the small-player setting is on.
    menu.Append(ID_SMALL_PLAYER, get_string(config && config->m_SmallCDPlayer ? 300 : 301));
    // Its check mark follows the grid lines setting.
    menu.AppendCheckItem(ID_GRID_LINES, get_string(329));
    menu.AppendSeparator();
    menu.Append(ID_CUSTOMIZE_TRACK_FIELDS, get_string(302) + "...");
    // Pops up at the position OnGridRightClick passed from the right click.
    m_pGrid->PopupMenu(&menu, position);
}
