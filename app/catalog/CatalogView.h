#pragma once

// The one view of the catalog window: the catalog as an artist tree, a CD
// list or a track list. It runs the fills of its lists (pumping waiting
// input every 100 records, cancelled through Esc or a new refresh), keeps
// the column lists of the two grids and carries out the filter, sort and
// column commands. The frame routes every menu and toolbar command here.

#include "catalog/CatalogFill.h"
#include "catalog/CatalogRows.h"

#include "melmisc/FieldList.h"

#include <wx/panel.h>

#include <functional>

class CCatalogFrameWnd;
class CCatalogGridCtrl;
class CDataBase;
class CMelvoraView;
class wxListEvent;
class wxTreeCtrl;

class CCatalogView : public wxPanel, private ICatalogFillHost
{
public:
    CCatalogView(CCatalogFrameWnd* frame, wxWindowID id);
    ~CCatalogView() override;

    void SetDataBase(CDataBase* db) { m_pDataBase = db; }
    void SetMainView(CMelvoraView* view) { m_pMainView = view; }

    // Shows the current mode's content (applying a mode the frame holds).
    // Named apart from wxWindow::Refresh, which only repaints.
    void RefreshCatalog();
    void SetShowMode(int mode) { m_nShowMode = mode; }
    int GetShowMode() const { return m_nShowMode; }
    void ApplyShowMode();
    void LoadColumns();
    void SaveColumns();
    // Runs once the frame has made the view: the columns, the mode, the first refresh.
    void InitialUpdate();
    // Stops a running fill and saves the columns and the filter; called
    // when the window goes.
    void CloseView();

    bool IsFillRunning() const { return m_Fill.IsRunning(); }
    // Cancels a running fill; the frame is destroyed once it has ended.
    void AbortFillAndThen(std::function<void()> afterFill);

    CCatalogGridCtrl* GetGrid() const { return m_pGrid; }
    wxTreeCtrl* GetTree() const { return m_pTree; }
    const CCatalogRows& GetRows() const { return m_Rows; }
    const CFieldList& GetColumns() const { return m_Columns; }

private:
    CCatalogFrameWnd* Frame() const { return m_pFrame; }
    void FillCDList();
    void FillTrackList();
    void FillArtistTree();
    void RunFill(int mode);
    // A cancelled close or a refresh that waited for the fill.
    void AfterFill();
    void LayoutControls();
    void ChangeMode(int mode);

    // ICatalogFillHost
    void ShowProgress(const wxString& label) override;
    void HideProgress() override;
    void SetProgressRange(long count) override;
    void SetProgressPos(long position) override;
    void RowsArrived(long rows) override;
    bool PumpMessages() override;
    bool IsWindowAlive() override;
    void SetCountText(const wxString& text) override;

    void OnSize(wxSizeEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnUpdateCancel(wxUpdateUIEvent& event);
    void OnMode(wxCommandEvent& event);
    void OnUpdateMode(wxUpdateUIEvent& event);
    // The filter and quick search commands (CatalogViewSearch.cpp).
    void OnFilter(wxCommandEvent& event);
    void OnQuickSearch(wxCommandEvent& event);
    void OnClearFilter(wxCommandEvent& event);
    void OnUpdateClearFilter(wxUpdateUIEvent& event);
    void OnSort(wxCommandEvent& event);
    void OnChooseColumns(wxCommandEvent& event);
    void OnUpdateListCommand(wxUpdateUIEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnRecordCommand(wxCommandEvent& event);
    void OnUpdateRecordCommand(wxUpdateUIEvent& event);
    void OnColumnClick(wxListEvent& event);

    CCatalogFrameWnd* m_pFrame;
    CCatalogGridCtrl* m_pGrid = nullptr;
    wxWindow* m_pPlaceholder = nullptr;
    wxTreeCtrl* m_pTree = nullptr;
    int m_nShowMode = 1;
    CDataBase* m_pDataBase = nullptr;
    CMelvoraView* m_pMainView = nullptr;
    CFieldList m_Columns;
    CCatalogRows m_Rows;
    CCatalogFill m_Fill;
    bool m_bInitialized = false;
    int m_nFillMode = 0; // what the running (or last) fill fills
    bool m_bRefreshPending = false;
    bool m_bClosed = false;
    std::function<void()> m_afterFill;

    wxDECLARE_EVENT_TABLE();
};
