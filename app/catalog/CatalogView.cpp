#include "catalog/CatalogView.h"

#include "catalog/CatalogColumns.h"
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogTreeItems.h"

#include "AppServices.h"
#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "PaintNow.h"
#include "Selection.h"
#include "WaitingEvents.h"
#include "ui/ListColumns.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/gauge.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

namespace
{
// The catalog's full key of a saved selection.
wxString SelectionKey(const char* name)
{
    return wxString(CConfig::kProductKey) + "\\" + name;
}

// A fill lets input through after its first record and its first screen,
// then at this pace: Esc and F5 still answer at once.
constexpr std::chrono::milliseconds kFillPumpInterval{100};

wxString RecordFolder()
{
    IAppServices* services = GetAppServices();
    try
    {
        return services ? services->GetConfig().m_DefaultRecordPath : wxString();
    }
    catch (const std::exception&)
    {
        return wxString(); // a host without settings
    }
}
} // namespace

wxBEGIN_EVENT_TABLE(CCatalogView, wxPanel) EVT_SIZE(CCatalogView::OnSize) EVT_MENU(ID_CAT_REFRESH,
                                                                                   CCatalogView::OnRefresh)
    EVT_MENU(ID_CAT_CANCEL, CCatalogView::OnCancel) EVT_UPDATE_UI(ID_CAT_CANCEL, CCatalogView::OnUpdateCancel)
        EVT_MENU(ID_CAT_ARTIST_OVERVIEW, CCatalogView::OnMode) EVT_MENU(ID_CAT_CD_LIST, CCatalogView::OnMode) EVT_MENU(
            ID_CAT_TRACK_LIST, CCatalogView::OnMode) EVT_UPDATE_UI(ID_CAT_ARTIST_OVERVIEW, CCatalogView::OnUpdateMode)
            EVT_UPDATE_UI(ID_CAT_CD_LIST, CCatalogView::OnUpdateMode) EVT_UPDATE_UI(ID_CAT_TRACK_LIST,
                                                                                    CCatalogView::OnUpdateMode)
                EVT_MENU(ID_CAT_FILTER, CCatalogView::OnFilter) EVT_MENU(ID_CAT_QUICK_SEARCH, CCatalogView::OnQuickSearch)
                    EVT_MENU(ID_CAT_CLEAR_FILTER, CCatalogView::OnClearFilter)
                        EVT_UPDATE_UI(ID_CAT_CLEAR_FILTER, CCatalogView::OnUpdateClearFilter)
                            EVT_MENU(ID_CAT_SORT, CCatalogView::OnSort) EVT_UPDATE_UI(ID_CAT_SORT,
                                                                                      CCatalogView::OnUpdateListCommand)
                                EVT_MENU(ID_CAT_CHOOSE_COLUMNS, CCatalogView::OnChooseColumns)
                                    EVT_UPDATE_UI(ID_CAT_CHOOSE_COLUMNS, CCatalogView::OnUpdateListCommand)
                                        EVT_MENU(ID_CAT_CLOSE, CCatalogView::OnClose)
                                            EVT_MENU_RANGE(ID_CAT_COVER, ID_CAT_UPLOAD, CCatalogView::OnRecordCommand)
                                                EVT_UPDATE_UI_RANGE(ID_CAT_COVER, ID_CAT_UPLOAD,
                                                                    CCatalogView::OnUpdateRecordCommand)
                                                    EVT_LIST_COL_CLICK(IDC_CAT_GRID, CCatalogView::OnColumnClick)
                                                        wxEND_EVENT_TABLE()

CCatalogView::CCatalogView(CCatalogFrameWnd* frame, wxWindowID id) : wxPanel(frame, id), m_pFrame(frame)
{
    m_pTree = new wxTreeCtrl(this, IDC_CAT_TREE, wxPoint(0, 0), wxSize(240, 160),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS |
                                 wxBORDER_SUNKEN);
    m_pTree->AddRoot(wxString());
    // Where the CD data editor goes beside the tree.
    m_pPlaceholder = new wxStaticText(this, IDC_CAT_EDITOR_PLACE, wxString());
    m_pPlaceholder->Hide();
    m_pGrid = new CCatalogGridCtrl(this, IDC_CAT_GRID, m_Rows);
    CreateTreeParts();
    m_Fill.SetPumpInterval(kFillPumpInterval);
}

CCatalogView::~CCatalogView()
{
    // A running fill ends at its next check; it touches no window after that.
    m_Fill.Abort();
    CloseEditors();
}

void CCatalogView::InitialUpdate()
{
    LoadColumns();
    m_bInitialized = true;
    // A window opened on a list takes its mode now: it never builds the
    // editor of a tree it does not show.
    if (Frame()->m_nViewMode >= 0)
        SetShowMode(Frame()->m_nViewMode);
    ApplyShowMode();
    RefreshCatalog();
}

void CCatalogView::CloseView()
{
    if (m_bClosed)
        return;
    m_Fill.Abort();
    SaveColumns();
    Frame()->m_Filter.Save(SelectionKey("CatalogSelection"));
    CloseEditors();
    m_bClosed = true;
}

void CCatalogView::AbortFillAndThen(std::function<void()> afterFill)
{
    m_afterFill = std::move(afterFill);
    m_Fill.Abort();
}

void CCatalogView::LayoutControls()
{
    if (!m_bInitialized)
        return;
    const wxSize size = GetClientSize();
    wxWindow* editor = EmbeddedEditorWindow();
    const int editorWidth = EmbeddedEditorWidth();
    m_pTree->SetSize(0, 0, std::max(size.x - editorWidth, 1), std::max(size.y - 4, 1));
    if (editor)
    {
        editor->SetSize(size.x - editorWidth, 0, editorWidth, std::max(size.y - 4, 1));
        // A page keeps its first (unlaid) positions until it is sized again.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(editor); book && book->GetCurrentPage())
            book->GetCurrentPage()->Layout();
    }
    m_pGrid->SetSize(2, 2, std::max(size.x - 4, 1), std::max(size.y - 4, 1));
}

void CCatalogView::OnSize(wxSizeEvent& event)
{
    LayoutControls();
    event.Skip();
}

void CCatalogView::ApplyShowMode()
{
    const bool tree = m_nShowMode == ShowArtistTree;
    if (tree)
        PrepareEmbeddedEditor();
    else
    {
        m_bEditorDue = false; // no place kept beside a hidden tree
        m_bTreeFilled = false;
    }
    m_pTree->Show(tree);
    if (wxWindow* editor = EmbeddedEditorWindow())
        editor->Show(tree);
    m_pGrid->Show(!tree);
    LayoutControls();
}

bool CCatalogView::IsDateColumn(int field) const
{
    if (field == 8)
        return true;
    if (!m_pDataBase)
        return false;
    if (field >= 50 && field <= 54)
        return m_pDataBase->m_cCDFieldTypes[static_cast<size_t>(field - 50)] == FieldDate;
    if (field >= 150 && field <= 154)
        return m_pDataBase->m_cTrackFieldTypes[static_cast<size_t>(field - 150)] == FieldDate;
    return false;
}

void CCatalogView::LoadColumns()
{
    wxString name = PrepareCatalogColumns(m_nShowMode, m_Columns);
    if (name.empty())
        return;
    m_Columns.Load(name);
    // Every column goes, however many there were.
    m_pGrid->DeleteAllColumns();
    for (int i = 0; i < m_Columns.GetSize(); ++i)
    {
        int width = 100;
        const int field = static_cast<int>(m_Columns[i]);
        wxString title = m_pDataBase ? m_pDataBase->GetFieldName(field, &width, 1) : wxString();
        // Headers and dates are longer in some languages than the standard
        // widths allow; a width the user saved stays as it is.
        width = FittingColumnWidth(*m_pGrid, width, title, IsDateColumn(field) ? SampleDateText() : wxString());
        m_pGrid->InsertColumn(i, title, wxLIST_FORMAT_LEFT, m_Columns.GetColumnSize(i, width));
    }
}

void CCatalogView::SaveColumns()
{
    wxString name = CatalogColumnsName(m_nShowMode);
    if (name.empty() || m_pGrid->GetColumnCount() != m_Columns.GetSize())
        return;
    m_Columns.GetColumnSizeFromListCtrl(*m_pGrid);
    m_Columns.Save(name);
}

void CCatalogView::RefreshCatalog()
{
    CCatalogFrameWnd* frame = Frame();
    if (frame->m_nViewMode >= 0)
    {
        SetShowMode(frame->m_nViewMode);
        ApplyShowMode();
        frame->m_nViewMode = -1;
    }
    if (m_Fill.IsRunning())
    {
        // The new fill starts once the running one has ended.
        m_Fill.Abort();
        m_bRefreshPending = true;
        return;
    }
    if (!m_pDataBase || m_bClosed)
        return;
    frame->Show();
    // Laid out first: a window shown or an editor built since its last
    // layout would be painted before GTK has placed it.
    PaintNow(frame);
    if (m_nShowMode == ShowArtistTree)
    {
        m_pTree->SetFocus();
        FillArtistTree();
    }
    else
    {
        m_pGrid->SetFocus();
        if (m_nShowMode == ShowTrackList)
            FillTrackList();
        else
            FillCDList();
    }
}

void CCatalogView::FillCDList()
{
    RunFill(ShowCDList);
}

void CCatalogView::FillTrackList()
{
    RunFill(ShowTrackList);
}

void CCatalogView::RunFill(int mode)
{
    LoadColumns();
    m_nFillMode = mode;
    m_Fill.Run(*m_pDataBase, mode, Frame()->m_Filter, Frame()->m_QuickSearch, m_Columns, RecordFolder(), m_Rows, *this);
    AfterFill();
}

void CCatalogView::AfterFill()
{
    if (m_afterFill)
    {
        auto after = std::move(m_afterFill);
        m_afterFill = nullptr;
        after();
        return;
    }
    if (m_bRefreshPending)
    {
        m_bRefreshPending = false;
        CallAfter(&CCatalogView::RefreshCatalog);
    }
}

void CCatalogView::FillArtistTree()
{
    // The artists of the filter at the root, in their sort order.
    {
        wxWindowUpdateLocker lock(m_pTree);
        m_pTree->DeleteChildren(m_pTree->GetRootItem());
    }
    // Nothing is selected in the new tree, and its CD may be filtered out.
    ShowNoCDInEditor();
    m_nFillMode = ShowArtistTree;
    auto addArtist = [this](long id, const wxString& name, int group, int sex)
    { AddArtistItem(id, name, cattree::ArtistImage(group, sex)); };
    m_bTreeFilled = false;
    m_bTreePainted = false;
    m_Fill.RunArtists(*m_pDataBase, Frame()->m_Filter, Frame()->m_QuickSearch, addArtist, *this);
    m_bTreeFilled = true; // a tree shorter than a screen shows all of it at its next paint
    // The rest of the tree is laid out and shown once, now.
    if (m_bTreeLocked)
    {
        m_bTreeLocked = false;
        m_pTree->Thaw();
    }
    AfterFill();
}

void CCatalogView::ShowProgress(const wxString& label)
{
    Frame()->ShowProgress(label);
}

void CCatalogView::HideProgress()
{
    Frame()->HideProgress();
}

void CCatalogView::SetProgressRange(long count)
{
    if (wxGauge* gauge = Frame()->GetProgress())
        gauge->SetRange(static_cast<int>(std::max(count, 1L)));
}

void CCatalogView::SetProgressPos(long position)
{
    wxGauge* gauge = Frame()->GetProgress();
    // The bar moves once per batch; a set per row would cost more than the row.
    if (gauge && position % CCatalogFill::kPumpEvery == 0)
        gauge->SetValue(static_cast<int>(std::min<long>(position, gauge->GetRange())));
}

void CCatalogView::RowsArrived(long rows)
{
    // The tree shows its items as they are added.
    if (m_nFillMode != ShowArtistTree)
        m_pGrid->ShowRows(rows);
}

bool CCatalogView::PumpMessages()
{
    // Waiting input and posted events. The window's own deletion waits
    // until the fill has ended (CCatalogFrameWnd::Destroy).
    if (m_Fill.IsAborting())
        return true;
    HandleWaitingEvents();
    // The desktop paints at its own pace, which may be after the next pump:
    // the tree's first screen is painted now.
    if (m_nFillMode == ShowArtistTree && !m_bTreePainted && !m_Fill.IsAborting() && IsTreeScreenFull())
        PaintNow(m_pTree);
    // Once its first screen is painted, the tree is filled with its updates
    // locked: laying out and painting the whole tree at every pass would
    // cost as much as the items added so far, each time.
    if (m_nFillMode == ShowArtistTree && m_bTreePainted && !m_bTreeLocked)
    {
        m_bTreeLocked = true;
        m_pTree->Freeze();
    }
    if (!m_Fill.IsAborting() && wxTheApp)
        wxTheApp->ProcessPendingEvents();
    return true;
}

bool CCatalogView::IsWindowAlive()
{
    return !m_bClosed;
}

void CCatalogView::SetCountText(const wxString& text)
{
    Frame()->SetCountText(text);
}

void CCatalogView::ChangeMode(int mode)
{
    SaveColumns();
    SetShowMode(mode);
    ApplyShowMode();
    RefreshCatalog();
}

void CCatalogView::OnRefresh(wxCommandEvent&)
{
    RefreshCatalog();
}

void CCatalogView::OnCancel(wxCommandEvent&)
{
    if (m_Fill.IsRunning())
        m_Fill.Abort();
}

void CCatalogView::OnUpdateCancel(wxUpdateUIEvent& event)
{
    event.Enable(m_Fill.IsRunning());
}

void CCatalogView::OnMode(wxCommandEvent& event)
{
    const int id = event.GetId();
    ChangeMode(id == ID_CAT_ARTIST_OVERVIEW ? ShowArtistTree : id == ID_CAT_TRACK_LIST ? ShowTrackList : ShowCDList);
}

void CCatalogView::OnUpdateMode(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    const int mode = id == ID_CAT_ARTIST_OVERVIEW ? ShowArtistTree
                     : id == ID_CAT_TRACK_LIST    ? ShowTrackList
                                                  : ShowCDList;
    event.Enable(true);
    event.Check(m_nShowMode == mode);
}

void CCatalogView::OnClearFilter(wxCommandEvent&)
{
    CCatalogFrameWnd* frame = Frame();
    if (frame->m_Filter.IsEmpty() && frame->m_QuickSearch.IsEmpty())
        return;
    frame->m_Filter.Reset();
    frame->m_QuickSearch.Reset();
    RefreshCatalog();
}

void CCatalogView::OnUpdateClearFilter(wxUpdateUIEvent& event)
{
    event.Enable(!Frame()->m_Filter.IsEmpty() || !Frame()->m_QuickSearch.IsEmpty());
}

void CCatalogView::OnSort(wxCommandEvent&)
{
    if (Frame()->m_Filter.DoSortDlg(m_pDataBase, m_nShowMode == ShowTrackList ? 2 : 1, Frame()) == wxID_OK)
        RefreshCatalog();
}

void CCatalogView::OnChooseColumns(wxCommandEvent&)
{
    if (m_pDataBase && m_pDataBase->ChooseFields(m_Columns, Frame()))
    {
        // The chosen list is saved with the widths it still has.
        wxString name = CatalogColumnsName(m_nShowMode);
        if (!name.empty())
            m_Columns.Save(name);
        RefreshCatalog();
    }
}

void CCatalogView::OnUpdateListCommand(wxUpdateUIEvent& event)
{
    event.Enable(m_nShowMode != ShowArtistTree);
}

void CCatalogView::OnClose(wxCommandEvent&)
{
    Frame()->Destroy();
}

void CCatalogView::OnRecordCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (!RunsRecordCommand(id))
        event.Skip();
    // The fill lets input through: no record may change under it.
    else if (id == ID_CAT_STOP_TRACK || !m_Fill.IsRunning())
        RunRecordCommand(id);
}

void CCatalogView::OnUpdateRecordCommand(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    if (!RunsRecordCommand(id))
        event.Skip();
    else if (id != ID_CAT_STOP_TRACK && m_Fill.IsRunning())
        event.Enable(false);
    else
        event.Enable(IsRecordCommandEnabled(id));
}

void CCatalogView::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (column < 0 || column >= m_Columns.GetSize())
        return;
    const unsigned id = m_Columns[column];
    CSelection& filter = Frame()->m_Filter;
    filter.SetSortKey(id, ColumnClickSortDirection(filter, id));
    RefreshCatalog();
}
