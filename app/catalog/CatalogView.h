#pragma once

// The one view of the catalog window: the catalog as an artist tree, a CD
// list or a track list. It runs the fills of its lists (letting waiting
// input through as they go, cancelled through Esc or a new refresh), keeps
// the column lists of the two grids and carries out the filter, sort and
// column commands. The frame routes every menu and toolbar command here.

#include "catalog/CatalogFill.h"
#include "catalog/CatalogRows.h"

#include "melmisc/FieldList.h"

#include <wx/panel.h>

#include <wx/treebase.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <memory>

class CCatalogFrameWnd;
class CCatalogGridCtrl;
class CCD;
class CCDArchive;
class CCDDataSheet;
class CDataBase;
class wxView;
class CViewCover;
class wxImageList;
class wxListEvent;
class wxPaintEvent;
class wxTreeCtrl;
class wxTreeEvent;
namespace cattree
{
struct SCDItemRow;
}

class CCatalogView : public wxPanel, private ICatalogFillHost
{
public:
    CCatalogView(CCatalogFrameWnd* frame, wxWindowID id);
    ~CCatalogView() override;

    void SetDataBase(CDataBase* db) { m_pDataBase = db; }
    void SetMainView(wxView* view) { m_pMainView = view; }

    // Shows the current mode's content (applying a mode the frame holds).
    // Named apart from wxWindow::Refresh, which only repaints.
    void RefreshCatalog();
    void SetShowMode(int mode) { m_nShowMode = mode; }
    int GetShowMode() const { return m_nShowMode; }
    void ApplyShowMode();
    void LoadColumns();
    // Whether a column shows dates (the date field, user fields of type date).
    bool IsDateColumn(int field) const;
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

    // ---- records: the tree, the record commands, copying, cover and files
    // (CatalogViewTree.cpp, CatalogViewRecords.cpp, CatalogViewCopy.cpp,
    // CatalogViewFiles.cpp)

    // A CD item of the tree or a row of the CD list is selected.
    bool IsCDSelected() const;
    // -1 without IsCDSelected; otherwise the CD's id (0: none).
    long GetSelectedCDID() const;
    // Loads the selected CD; false without IsCDSelected.
    bool LoadSelectedCD(CCD* cd) const;
    // The embedded CD data editor and the cover window go: the catalog
    // closes, or the window.
    void CloseEditors();
    // Null until the artist tree first needs it.
    CCDDataSheet* GetEmbeddedEditor() const { return m_pCDSheet; }
    // The CD the embedded editor shows (0: none, or no editor).
    long GetEditorCDID() const;
    CViewCover* GetCoverWnd() const { return m_bCoverOpen ? m_pCoverWnd.get() : nullptr; }
    // Export and Import once their file is chosen: copy the filter's CDs
    // into that catalog (made from the template when missing) / every CD
    // of that catalog into this one. False when nothing was copied because
    // the other catalog did not open or is this catalog's own file.
    bool ExportCDsTo(const wxString& path);
    bool ImportCDsFrom(const wxString& path);
    // The online archive the upload uses (default: the application's).
    void SetArchive(CCDArchive* archive) { m_pArchive = archive; }
    // The value of a tree item (0 for none or a placeholder).
    std::uint32_t GetItemValue(const wxTreeItemId& item) const;

private:
    void CreateTreeParts();
    // The CD data editor is built right after the tree's first screen, its
    // place kept free meanwhile. Lists never build it.
    void PrepareEmbeddedEditor();
    void CreateEmbeddedEditor();
    void BuildDueEditor();
    void OnTreePaint(wxPaintEvent& event);
    // The tree has artists enough to fill its height.
    bool IsTreeScreenFull() const;
    // Width of the editor beside the tree, also while it is still due.
    int EmbeddedEditorWidth() const;
    wxWindow* EmbeddedEditorWindow() const;
    void AddArtistItem(long id, const wxString& name, int image);
    void ExpandCDItem(const wxTreeItemId& item);
    void ExpandArtistItem(const wxTreeItemId& item);
    wxTreeItemId AddCDSetItem(const wxTreeItemId& artist, long setId);
    wxTreeItemId AppendCDItem(const wxTreeItemId& parent, const cattree::SCDItemRow& cd);
    void ShowInEditor(long cdId, int trackIndex);
    // The embedded editor shows what the catalog holds: a CD changed here
    // is read again, and a CD the tree no longer shows (refilled, deleted)
    // makes way for an empty one.
    void ReloadEditorCD(long cdId);
    void ShowNoCDInEditor();
    void OnTreeExpanding(wxTreeEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnTreeBeginLabel(wxTreeEvent& event);
    void OnTreeEndLabel(wxTreeEvent& event);
    void OnTreeActivated(wxTreeEvent& event);
    void OnTreeRightClick(wxTreeEvent& event);
    void OnGridRightClick(wxListEvent& event);
    void OnGridSelected(wxListEvent& event);
    void OnGridActivated(wxListEvent& event);
    void EndLabelEdit(const wxTreeItemId& item, bool cancelled, const wxString& text);
    void ShowContextMenu(bool greyDelete);
    // The tree's track item: its CD and 0-based index; false for another item.
    bool GetTreeTrack(long& cdId, int& index) const;
    // The track of the track list's selected row: its id, CD and number.
    bool GetListTrack(long& trackId, long& cdId, int& number) const;

    // Record commands; false when the command is none of them.
    static bool RunsRecordCommand(int id);
    bool RunRecordCommand(int id);
    bool IsRecordCommandEnabled(int id) const;
    void ShowCD();
    void EditProperties();
    void DeleteSelected();
    void ShowLyrics();
    void EditLending();
    void ExportCDs();
    void ImportCDs();
    void OpenCoverWindow();
    void OpenCoverEditor();
    void PrintCatalog();
    void UploadCD();
    // The selected track's recorded file: its path (empty: none) and track id.
    wxString SelectedRecordedFile(long& trackId) const;
    void PlayRecordedFile();
    void DeleteRecordedFile();
    bool HasRecordedFileSelected() const;
    void CoverFollowsSelection();
    // This window wrote the CD cdId: the player's views that show it read it
    // again, so that none saves its older copy over the change.
    void TellCDChanged(long cdId);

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
    wxView* m_pMainView = nullptr;
    CFieldList m_Columns;
    CCatalogRows m_Rows;
    CCatalogFill m_Fill;
    bool m_bInitialized = false;
    int m_nFillMode = 0; // what the running (or last) fill fills
    bool m_bRefreshPending = false;
    bool m_bClosed = false;
    std::function<void()> m_afterFill;

    std::unique_ptr<wxImageList> m_pImages;
    // The embedded editor shows m_pCD; the record goes after its editor.
    std::unique_ptr<CCD> m_pCD;
    CCDDataSheet* m_pCDSheet = nullptr;
    bool m_bEditorDue = false;     // its place is kept, it is built after the first screen
    int m_nEditorRoom = 0;         // the width of that place
    bool m_bEditorPosted = false;  // the build after the first screen is on its way
    bool m_bEditorsClosed = false; // the catalog closes: no editor is built any more
    bool m_bTreeFilled = false;    // the last fill of the tree has ended
    bool m_bTreePainted = false;   // the fill's first screen of the tree was painted
    bool m_bTreeLocked = false;    // the rest of the fill goes in with the tree's updates locked
    wxWeakRef<CViewCover> m_pCoverWnd;
    bool m_bCoverOpen = false;
    wxString m_strSetItemText;
    CCDArchive* m_pArchive = nullptr;

    wxDECLARE_EVENT_TABLE();
};
