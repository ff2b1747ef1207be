#pragma once

// The grid list: a report list whose cells can be edited in place (a text
// editor over the cell), carry pictures and value formats, and whose rows can
// carry a text colour of their own and one "active" mark.

#include "GridListEvent.h"

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <vector>

class CDataBase;
class wxTextCtrl;

// Control-wide flags (constructor, SetFlags).
enum : unsigned long
{
    GRIDLIST_GRID_LINES = 1, // lines between the rows and the columns
    GRIDLIST_DELETE_KEY = 4, // the Delete key runs DeleteSelectedItems
};

// Column flags (SetColumnFlags). Other bits are kept but mean nothing here.
enum : unsigned long
{
    GRIDCOLUMN_EDIT = 1,    // the column's cells are edited in place
    GRIDCOLUMN_NO_EDIT = 8, // never edited, whatever else is set
};

class CGridListCtrl : public wxListCtrl
{
public:
    // Two-step creation, as for a control placed on a dialog: construct, then Create.
    explicit CGridListCtrl(unsigned long flags = GRIDLIST_GRID_LINES);
    CGridListCtrl(wxWindow* parent, wxWindowID id, unsigned long flags = GRIDLIST_GRID_LINES,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxLC_REPORT | wxBORDER_SUNKEN);
    ~CGridListCtrl() override;

    // The control is always a report list; style may add wxLC_SINGLE_SEL and the like.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxBORDER_SUNKEN);

    void SetFlags(unsigned long flags);
    unsigned long GetFlags() const { return m_nFlags; }

    // The catalog of the cells; only kept for the caller.
    void SetDataBase(CDataBase* dataBase) { m_pDataBase = dataBase; }
    CDataBase* GetDataBase() const { return m_pDataBase; }

    // Columns. Deleting a column that does not exist is no error (false).
    bool DeleteColumn(int column) override;
    bool DeleteAllColumns() override;
    void ClearAll();
    void SetColumnFlags(int column, unsigned long flags);
    unsigned long GetColumnFlags(int column) const;
    bool IsColumnEditable(int column) const;
    // The longest text of the column's editor, in characters; 0 no limit.
    void SetColumnEditWidth(int column, int characters);
    int GetColumnEditWidth(int column) const;
    // Shown while the mouse is over the column's cells.
    void AddToolTip(int column, const wxString& text);
    wxString GetColumnToolTip(int column) const;

    // Cell pictures: 0 none, n picture n-1 of the small image list.
    bool SetImage(long row, int column, int picture);
    int GetImage(long row, int column) const;

    // Cell formats (ECellFormat): how an edit of the cell is checked and stored.
    void SetCellFormat(long row, int column, int format);
    int GetCellFormat(long row, int column) const;

    // In-place editing.
    bool EditCell(long row, int column);
    bool IsEditing() const { return m_pEditor != nullptr; }
    wxTextCtrl* GetEditWindow() const { return m_pEditor; }
    long GetEditRow() const { return m_nEditRow; }
    int GetEditColumn() const { return m_nEditColumn; }
    // Ends a running edit and stores its text in the cell.
    void CloseEditWindow();

    // The first selected row, or -1.
    long GetCurSel() const;
    bool IsRowSelected(long row) const;
    bool SetItemState(long row, long state, long stateMask);
    void SelectAll();
    void SetSingleSelection(bool single);

    // One row marked (the playing track), drawn bold on the given colour; -1 none.
    void SetActiveItem(long row, const wxColour& colour = wxColour(255, 255, 192));
    long GetActiveItem() const { return m_nActiveItem; }

    // A row's own text colour; an invalid colour or black resets it.
    void SetTextColor(long row, const wxColour& colour);
    bool HasUserColor(long row, wxColour& colour) const;

    // Swaps two rows with all their cells, item data, pictures, formats,
    // colours and selection; other -1 is the row below.
    bool SwapLines(long row, long other = -1);

    // Sorts by the caller's comparison of item data; rows keep their state.
    bool SortItems(wxListCtrlCompare compare, wxIntPtr data);
    // Sorts by the text of one column, case-insensitively; equal texts keep their order.
    void SortByColumn(int column, bool ascending = true);

    // Removes the selected rows; run when the user asks to delete them
    // (Delete key with GRIDLIST_DELETE_KEY). Returns the number removed.
    virtual int DeleteSelectedItems();

    // The row and column under a point of the grid's client area (-1 where none).
    void HitTestCell(const wxPoint& position, long& row, int& column) const;

protected:
    long DoInsertColumn(long column, const wxListItem& info) override;

private:
    struct SColumnState
    {
        unsigned long flags = 0;
        int editWidth = 0;
        wxString toolTip;
    };
    struct SRowState
    {
        std::map<int, int> formats;
        wxColour userColour;
    };

    void Init(unsigned long flags);
    void BindChildWindows();
    wxWindow* GetRowsWindow() const;
    SColumnState& ColumnState(int column);
    const SColumnState* FindColumnState(int column) const;
    void SendGridEvent(wxEventType type, long row, int column, const wxPoint& position, const wxString& text = {});
    void SetCellText(long row, int column, const wxString& text);

    void OnMouse(wxMouseEvent& event);
    void OnRowsKeyDown(wxKeyEvent& event);
    void OnHeaderDoubleClick(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    void EndEdit(bool store, bool fromEnterKey);
    void OnEditorChar(wxKeyEvent& event);
    void OnEditorCharHook(wxKeyEvent& event);
    void OnEditorText(wxCommandEvent& event);
    void OnEditorKillFocus(wxFocusEvent& event);
    void OnEditTimer(wxTimerEvent& event);

    void OnInsertItem(wxListEvent& event);
    void OnDeleteItem(wxListEvent& event);
    void OnDeleteAllItems(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnColumnBeginDrag(wxListEvent& event);
    void OnColumnEndDrag(wxListEvent& event);

    void MarkRow(long row, bool active);
    void ApplyRowColour(long row);
    void SortRows(const std::function<bool(long, long)>& before);

    unsigned long m_nFlags = GRIDLIST_GRID_LINES;
    CDataBase* m_pDataBase = nullptr;
    std::vector<SColumnState> m_Columns;
    std::vector<SRowState> m_Rows;
    long m_nActiveItem = -1;
    wxColour m_ActiveColour;
    long m_nSelectedHint = -1; // the row last selected (checked before use)

    wxTextCtrl* m_pEditor = nullptr;
    long m_nEditRow = -1;
    int m_nEditColumn = -1;
    unsigned m_nEditGeneration = 0;

    // A click on a cell of the row that was already selected starts its edit
    // once the double-click time has passed without a second click.
    wxTimer m_EditTimer;
    long m_nPendingEditRow = -1;
    int m_nPendingEditColumn = -1;

    wxWindow* m_pBoundHeader = nullptr;
    int m_nToolTipColumn = -1;
};
