/*
 * Turns a report-mode wxListCtrl into an editable grid. Per-column state (flags, edit width,
 * tooltip) lives in m_Columns, and per-row state (cell formats, user colour) lives in m_Rows. The
 * column overrides keep m_Columns in step, and the list's insert and delete events keep m_Rows in
 * step. A click on an editable cell of the already selected, focused row arms a timer; when it
 * fires, EditCell lays a wxTextCtrl over the cell, and EndEdit later writes the normalized text
 * back and sends EVT_GRIDLIST_END_EDIT. Create binds every handler and must run before use,
 * whether called directly or through the second constructor.
 */
#include "GridListCtrl.h"

#include "AppServices.h"
#include "CellFormat.h"

#include <wx/numformatter.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The yes/no words of the program's string table (strings 321 and 322), so a
// yes/no cell stores what the program shows elsewhere.
SCellFormatTexts ProgramCellTexts()
{
    // The struct's defaults stay when there are no services or either string is empty, so both
    // words are replaced together or not at all.
    SCellFormatTexts texts;
    if (IAppServices* services = GetAppServices())
    {
        wxString yes = services->LoadString(321);
        wxString no = services->LoadString(322);
        if (!yes.empty() && !no.empty())
        {
            texts.yes = yes;
            texts.no = no;
        }
    }
    // The separator comes from wx's number formatting for the current locale, not from the string
    // table.
    texts.decimalSeparator = wxNumberFormatter::GetDecimalSeparator();
    return texts;
}

int DoubleClickMilliseconds()
{
    int time = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    // GetMetric gives -1 when the system has no such value, so any non-positive answer falls back
    // to 400 ms.
    return time > 0 ? time : 400;
}

const wxColour kInvalidEditColour(255, 220, 220);

// The keys a text field edits with. A window's shortcut for one of them
// (the main window's Ctrl+A selects all tracks, the catalog window's Del
// deletes the CD) would take it before the editor sees it, ending the edit
// and sending what is typed next to the list: the editor runs them itself.
bool RunEditingKey(wxTextCtrl& editor, const wxKeyEvent& event)
{
    // Compared with == so only the exact combination counts: Ctrl+Shift+A returns false and the
    // key goes on as usual.
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_CONTROL)
    {
        switch (event.GetKeyCode())
        {
        case 'A':
            editor.SelectAll();
            return true;
        case 'C':
            editor.Copy();
            return true;
        case 'X':
            editor.Cut();
            return true;
        case 'V':
            editor.Paste();
            return true;
        default:
            return false;
        }
    }
    if (modifiers == wxMOD_NONE && (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE))
    {
        long from = 0, to = 0;
        editor.GetSelection(&from, &to);
        // With nothing selected, Delete removes the character after the caret, clamped to the end:
        // in "abc" with the caret at 3, to = min(4, 3) = 3 and nothing is removed.
        if (from == to)
            to = std::min(from + 1, editor.GetLastPosition());
        editor.Remove(from, to);
        // True even when nothing was removed, so the key never reaches a window shortcut.
        return true;
    }
    return false;
}
} // namespace

CGridListCtrl::CGridListCtrl(unsigned long flags)
{
    // For two-step creation: Create must be called before the control is used.
    Init(flags);
}

CGridListCtrl::CGridListCtrl(wxWindow* parent, wxWindowID id, unsigned long flags, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Init(flags);
    Create(parent, id, pos, size, style);
}

void CGridListCtrl::Init(unsigned long flags)
{
    m_nFlags = flags;
    // The timer sends its events to this control, where Create binds OnEditTimer to this timer's
    // id.
    m_EditTimer.SetOwner(this);
}

CGridListCtrl::~CGridListCtrl()
{
    // Stopped first so a pending click-to-edit cannot fire during destruction.
    m_EditTimer.Stop();
    // The base class destroys the child windows after our members are gone:
    // nothing of ours may be called back from then on.
    if (m_pEditor)
        m_pEditor->Unbind(wxEVT_KILL_FOCUS, &CGridListCtrl::OnEditorKillFocus, this);
    if (wxWindow* rows = GetRowsWindow())
        rows->Unbind(wxEVT_KEY_DOWN, &CGridListCtrl::OnRowsKeyDown, this);
    Unbind(wxEVT_LIST_INSERT_ITEM, &CGridListCtrl::OnInsertItem, this);
    Unbind(wxEVT_LIST_DELETE_ITEM, &CGridListCtrl::OnDeleteItem, this);
    Unbind(wxEVT_LIST_DELETE_ALL_ITEMS, &CGridListCtrl::OnDeleteAllItems, this);
    Unbind(wxEVT_LIST_ITEM_SELECTED, &CGridListCtrl::OnItemSelected, this);
}

bool CGridListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Any other view type in the style is replaced by report view, the only one with columns and
    // subitem rectangles.
    style = (style & ~wxLC_MASK_TYPE) | wxLC_REPORT;
    if (!wxListCtrl::Create(parent, id, pos, size, style))
        return false;

    // These handlers keep m_Rows, the active row and the edited row in step with the list's own
    // rows.
    Bind(wxEVT_LIST_INSERT_ITEM, &CGridListCtrl::OnInsertItem, this);
    Bind(wxEVT_LIST_DELETE_ITEM, &CGridListCtrl::OnDeleteItem, this);
    Bind(wxEVT_LIST_DELETE_ALL_ITEMS, &CGridListCtrl::OnDeleteAllItems, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CGridListCtrl::OnItemSelected, this);
    Bind(wxEVT_LIST_COL_BEGIN_DRAG, &CGridListCtrl::OnColumnBeginDrag, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &CGridListCtrl::OnColumnEndDrag, this);
    // The rows' window passes its mouse events to the control before it
    // handles them itself.
    for (wxEventTypeTag<wxMouseEvent> type :
         {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(type, &CGridListCtrl::OnMouse, this);
    // Any scroll closes the editor before the list scrolls.
    for (wxEventTypeTag<wxScrollWinEvent> type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK})
        Bind(type, &CGridListCtrl::OnScroll, this);
    // Bound by id, so only this control's edit timer reaches OnEditTimer.
    Bind(wxEVT_TIMER, &CGridListCtrl::OnEditTimer, this, m_EditTimer.GetId());
    if (wxWindow* rows = GetRowsWindow())
        rows->Bind(wxEVT_KEY_DOWN, &CGridListCtrl::OnRowsKeyDown, this);

    // Applied after creation because it changes window styles and looks up the header.
    SetFlags(m_nFlags);
    return true;
}

wxWindow* CGridListCtrl::GetRowsWindow() const
{
    // The inner window that draws the rows and receives their mouse and key events; the editor and
    // the cell tooltips are placed on it.
    return GetTargetWindow();
}

// The header window is recreated when the style drops and regains the
// header, so it is looked up again after every style change.
void CGridListCtrl::BindChildWindows()
{
    wxWindow* header = nullptr;
    // Any child that is neither the rows window nor the editor is taken as the header.
    for (wxWindow* child : GetChildren())
        if (child != GetRowsWindow() && child != m_pEditor)
            header = child;
    // Binding only when the header changes keeps the handler from being bound twice to the same
    // header, which would fit a column twice per double click.
    if (header == m_pBoundHeader)
        return;
    if (header)
        header->Bind(wxEVT_LEFT_DCLICK, &CGridListCtrl::OnHeaderDoubleClick, this);
    m_pBoundHeader = header;
}

void CGridListCtrl::SetFlags(unsigned long flags)
{
    m_nFlags = flags;
    // One flag drives both rule styles; the style is touched only when either one differs.
    const bool lines = (flags & GRIDLIST_GRID_LINES) != 0;
    if (HasFlag(wxLC_HRULES) != lines || HasFlag(wxLC_VRULES) != lines)
        SetSingleStyle(wxLC_HRULES | wxLC_VRULES, lines);
    // The style change above may have replaced the header window.
    BindChildWindows();
    Refresh();
}

// ---------------------------------------------------------------------------
// Columns

CGridListCtrl::SColumnState& CGridListCtrl::ColumnState(int column)
{
    // Grows on demand: a first call for column 5 creates default states for columns 0 to 5. The
    // column must not be negative; every caller here checks that.
    if (static_cast<size_t>(column) >= m_Columns.size())
        m_Columns.resize(column + 1);
    return m_Columns[column];
}

const CGridListCtrl::SColumnState* CGridListCtrl::FindColumnState(int column) const
{
    // Never grows the vector: a column without stored state reads as flags 0, edit width 0 and no
    // tooltip.
    if (column < 0 || static_cast<size_t>(column) >= m_Columns.size())
        return nullptr;
    return &m_Columns[column];
}

long CGridListCtrl::DoInsertColumn(long column, const wxListItem& info)
{
    // Closed first because the edited column index would shift under the editor.
    CloseEditWindow();
    long index = wxListCtrl::DoInsertColumn(column, info);
    if (index < 0)
        return index;
    // States exist only up to the highest column given one, so an insertion past that needs no
    // entry. An insertion inside shifts later states right: states for 0..2 with an insert at 1
    // put the old column 1 at 2.
    if (static_cast<size_t>(index) < m_Columns.size())
        m_Columns.insert(m_Columns.begin() + index, SColumnState());
    for (SRowState& row : m_Rows)
    {
        std::map<int, int> shifted;
        // Format keys at or right of the new column move one right: {0: number, 2: date} with an
        // insert at 1 becomes {0: number, 3: date}.
        for (auto [cellColumn, format] : row.formats)
            shifted[cellColumn >= index ? cellColumn + 1 : cellColumn] = format;
        row.formats.swap(shifted);
    }
    return index;
}

bool CGridListCtrl::DeleteColumn(int column)
{
    // Out-of-range columns are refused before the editor is touched.
    if (column < 0 || column >= GetColumnCount())
        return false;
    CloseEditWindow();
    if (!wxListCtrl::DeleteColumn(column))
        return false;
    if (static_cast<size_t>(column) < m_Columns.size())
        m_Columns.erase(m_Columns.begin() + column);
    for (SRowState& row : m_Rows)
    {
        std::map<int, int> shifted;
        // The deleted column's formats are dropped and later ones move left: deleting column 1
        // from {0: A, 1: B, 3: C} gives {0: A, 2: C}.
        for (auto [cellColumn, format] : row.formats)
            if (cellColumn != column)
                shifted[cellColumn > column ? cellColumn - 1 : cellColumn] = format;
        row.formats.swap(shifted);
    }
    return true;
}

bool CGridListCtrl::DeleteAllColumns()
{
    // Deleted from the last, so each deletion shifts nothing still to be deleted.
    while (GetColumnCount() > 0)
        DeleteColumn(GetColumnCount() - 1);
    // Also drops states stored for columns that never existed, which ColumnState can create.
    m_Columns.clear();
    return true;
}

void CGridListCtrl::ClearAll()
{
    CloseEditWindow();
    // Items go before columns; the delete-all event this fires empties m_Rows.
    DeleteAllItems();
    DeleteAllColumns();
}

void CGridListCtrl::SetColumnFlags(int column, unsigned long flags)
{
    if (column >= 0)
        ColumnState(column).flags = flags;
}

unsigned long CGridListCtrl::GetColumnFlags(int column) const
{
    const SColumnState* state = FindColumnState(column);
    return state ? state->flags : 0;
}

bool CGridListCtrl::IsColumnEditable(int column) const
{
    unsigned long flags = GetColumnFlags(column);
    // GRIDCOLUMN_EDIT must be set and GRIDCOLUMN_NO_EDIT clear. A negative column reads flags 0,
    // and a column past the count is refused even with stored flags.
    return column < GetColumnCount() && (flags & GRIDCOLUMN_EDIT) && !(flags & GRIDCOLUMN_NO_EDIT);
}

void CGridListCtrl::SetColumnEditWidth(int column, int characters)
{
    if (column >= 0)
        ColumnState(column).editWidth = std::max(0, characters);
}

int CGridListCtrl::GetColumnEditWidth(int column) const
{
    const SColumnState* state = FindColumnState(column);
    return state ? state->editWidth : 0;
}

void CGridListCtrl::AddToolTip(int column, const wxString& text)
{
    if (column >= 0)
        ColumnState(column).toolTip = text;
}

wxString CGridListCtrl::GetColumnToolTip(int column) const
{
    const SColumnState* state = FindColumnState(column);
    return state ? state->toolTip : wxString();
}

// ---------------------------------------------------------------------------
// Cells

void CGridListCtrl::SetCellText(long row, int column, const wxString& text)
{
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_TEXT);
    item.SetText(text);
    SetItem(item);
}

bool CGridListCtrl::SetImage(long row, int column, int picture)
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return false;
    // Picture numbers are one-based here: 3 selects image-list index 2, and 0 or less clears the
    // image with -1. GetImage maps back, giving 0 for no image.
    return SetItemColumnImage(row, column, picture > 0 ? picture - 1 : -1);
}

int CGridListCtrl::GetImage(long row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return 0;
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_IMAGE);
    if (!GetItem(item))
        return 0;
    return item.GetImage() >= 0 ? item.GetImage() + 1 : 0;
}

void CGridListCtrl::SetCellFormat(long row, int column, int format)
{
    // Only rows tracked in m_Rows take a format; the column is not checked against the count, so a
    // format may be set before its column exists.
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size() || column < 0)
        return;
    // Text is stored as the absence of a key, which GetCellFormat reads back as CELL_FORMAT_TEXT.
    if (format == CELL_FORMAT_TEXT)
        m_Rows[row].formats.erase(column);
    else
        m_Rows[row].formats[column] = format;
}

int CGridListCtrl::GetCellFormat(long row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size())
        return CELL_FORMAT_TEXT;
    auto found = m_Rows[row].formats.find(column);
    return found == m_Rows[row].formats.end() ? CELL_FORMAT_TEXT : found->second;
}

// ---------------------------------------------------------------------------
// In-place editing

bool CGridListCtrl::EditCell(long row, int column)
{
    // IsColumnEditable also refuses out-of-range and negative columns.
    if (row < 0 || row >= GetItemCount() || !IsColumnEditable(column))
        return false;
    // An open edit is stored first, and a pending click-to-edit is cancelled.
    CloseEditWindow();
    m_EditTimer.Stop();
    // Scrolled into view and repainted, so GetSubItemRect reports where the cell is drawn now.
    EnsureVisible(row);
    Update();

    wxRect cell;
    if (!GetSubItemRect(row, column, cell))
        return false;
    wxWindow* rows = GetRowsWindow();
    // The rectangle is in the control's client coordinates; it is converted through the screen to
    // the rows window, the editor's parent.
    const wxPoint origin = rows->ScreenToClient(ClientToScreen(cell.GetPosition()));
    // At least one text line plus 6 pixels: a 17-pixel row with 15-pixel characters gets a
    // 21-pixel editor.
    const int height = std::max(cell.height, rows->GetCharHeight() + 6);

    m_pEditor = new wxTextCtrl(rows, wxID_ANY, GetItemText(row, column), wxPoint(origin.x, origin.y),
                               wxSize(cell.width, height), wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    m_nEditRow = row;
    m_nEditColumn = column;
    // Lets a delayed kill-focus callback tell whether the editor it was scheduled for is still the
    // current one.
    ++m_nEditGeneration;
    // A stored text longer than the edit width is shown whole, never cut.
    if (int width = GetColumnEditWidth(column); width > 0)
        m_pEditor->SetMaxLength(std::max<size_t>(width, m_pEditor->GetValue().length()));
    // Enter can also come through the char hook; whichever arrives second finds no editor and does
    // nothing.
    m_pEditor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEdit(true, true); });
    m_pEditor->Bind(wxEVT_CHAR_HOOK, &CGridListCtrl::OnEditorCharHook, this);
    m_pEditor->Bind(wxEVT_CHAR, &CGridListCtrl::OnEditorChar, this);
    m_pEditor->Bind(wxEVT_TEXT, &CGridListCtrl::OnEditorText, this);
    m_pEditor->Bind(wxEVT_KILL_FOCUS, &CGridListCtrl::OnEditorKillFocus, this);
    m_pEditor->SetFocus();
    m_pEditor->SelectAll();
    return true;
}

void CGridListCtrl::CloseEditWindow()
{
    // Always stores; since this is not the Enter key, a text that does not fit is stored as typed.
    EndEdit(true, false);
}

// Ends the edit. A stored text is put into the cell's format; text that does not fit the format is kept as typed
// (nothing is lost), except on Enter, which leaves the editor open to mend it.
void CGridListCtrl::EndEdit(bool store, bool fromEnterKey)
{
    // Returns at once without an editor, so callers may end an edit freely and repeated calls do
    // nothing.
    if (!m_pEditor)
        return;
    wxString text = m_pEditor->GetValue();
    if (store)
    {
        wxString normalized;
        // The texts are loaded on each call, so the yes/no words follow the current string table.
        if (NormalizeCellText(GetCellFormat(m_nEditRow, m_nEditColumn), text, ProgramCellTexts(), normalized))
            text = normalized;
        else if (fromEnterKey)
        {
            wxBell();
            m_pEditor->SelectAll();
            return;
        }
    }

    // The fields are cleared before hiding, moving the focus and sending the event, so any
    // re-entrant EndEdit sees no editor and returns.
    wxTextCtrl* editor = m_pEditor;
    const long row = m_nEditRow;
    const int column = m_nEditColumn;
    m_pEditor = nullptr;
    m_nEditRow = -1;
    m_nEditColumn = -1;

    // Unbound first so the focus loss caused by hiding does not schedule another close.
    editor->Unbind(wxEVT_KILL_FOCUS, &CGridListCtrl::OnEditorKillFocus, this);
    // Focus goes back to the rows only if the editor had it; a click that took it elsewhere keeps
    // it there.
    const bool hadFocus = wxWindow::FindFocus() == editor;
    editor->Hide();
    if (hadFocus)
        GetRowsWindow()->SetFocus();
    // Not destroyed here: this may run inside one of the editor's own handlers.
    CallAfter([editor] { editor->Destroy(); });

    if (!store)
        return;
    // The cell is updated before the event, so a handler reads the new text from the list as well
    // as from the event.
    SetCellText(row, column, text);
    wxRect cell;
    // If GetSubItemRect fails, the rectangle keeps its default position of (0, 0).
    GetSubItemRect(row, column, cell);
    SendGridEvent(EVT_GRIDLIST_END_EDIT, row, column, cell.GetPosition(), text);
}

void CGridListCtrl::OnEditorCharHook(wxKeyEvent& event)
{
    // Caught here so that Esc and Enter never reach a dialog's buttons.
    if (event.GetKeyCode() == WXK_ESCAPE)
        EndEdit(false, false);
    else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        EndEdit(true, true);
    else if (!m_pEditor || !RunEditingKey(*m_pEditor, event))
        event.Skip();
}

void CGridListCtrl::OnEditorChar(wxKeyEvent& event)
{
    // Keys without a character give WXK_NONE; codes below space (backspace, tab) and Ctrl
    // combinations pass unchecked.
    const wxUniChar c = event.GetUnicodeKey();
    const bool printable = c != WXK_NONE && c >= ' ' && !event.ControlDown();
    if (m_pEditor && printable && !IsCellFormatChar(GetCellFormat(m_nEditRow, m_nEditColumn), c))
    {
        // Rejected characters are swallowed by not skipping, so they never reach the text.
        wxBell();
        return;
    }
    event.Skip();
}

// Text that the cell's format cannot take shows on a tinted background.
void CGridListCtrl::OnEditorText(wxCommandEvent& event)
{
    // Skipped first so the text control's own handling goes on whatever happens below.
    event.Skip();
    if (!m_pEditor)
        return;
    wxString normalized;
    const bool fits = NormalizeCellText(GetCellFormat(m_nEditRow, m_nEditColumn), m_pEditor->GetValue(),
                                        ProgramCellTexts(), normalized);
    // wxNullColour restores the default background once the text fits again.
    m_pEditor->SetBackgroundColour(fits ? wxNullColour : kInvalidEditColour);
    m_pEditor->Refresh();
}

void CGridListCtrl::OnEditorKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Ended later: the window losing the focus must not be destroyed inside
    // its own focus event, and a modal end-of-edit handler must not run here.
    const unsigned generation = m_nEditGeneration;
    CallAfter(
        [this, generation]
        {
            if (m_pEditor && generation == m_nEditGeneration)
                CloseEditWindow();
        });
}

void CGridListCtrl::OnEditTimer(wxTimerEvent&)
{
    // The edit starts only if the row is still selected when the timer fires; selecting another
    // row meanwhile cancels it.
    if (m_nPendingEditRow >= 0 && IsRowSelected(m_nPendingEditRow))
        EditCell(m_nPendingEditRow, m_nPendingEditColumn);
    // Always reset, so a pending edit fires at most once.
    m_nPendingEditRow = -1;
}

void CGridListCtrl::OnScroll(wxScrollWinEvent& event)
{
    CloseEditWindow();
    event.Skip();
}

void CGridListCtrl::OnColumnBeginDrag(wxListEvent& event)
{
    CloseEditWindow();
    event.Skip();
}

void CGridListCtrl::OnColumnEndDrag(wxListEvent& event)
{
    event.Skip();
    // Row -1 marks a column-wide event; the point comes from the list's drag event.
    SendGridEvent(EVT_GRIDLIST_END_TRACK, -1, event.GetColumn(), event.GetPoint());
}

// ---------------------------------------------------------------------------
// Rows kept in step with the list's own rows

void CGridListCtrl::OnInsertItem(wxListEvent& event)
{
    event.Skip();
    const long row = event.GetIndex();
    // An index equal to the size is an append; anything beyond is ignored.
    if (row < 0 || static_cast<size_t>(row) > m_Rows.size())
        return;
    m_Rows.insert(m_Rows.begin() + row, SRowState());
    // The active and edited rows follow their row down: inserting at 2 moves an active row 5 to 6.
    if (m_nActiveItem >= row)
        ++m_nActiveItem;
    if (m_nEditRow >= row)
        ++m_nEditRow;
}

void CGridListCtrl::OnDeleteItem(wxListEvent& event)
{
    event.Skip();
    const long row = event.GetIndex();
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size())
        return;
    // Deleting row 3 clears an active row 3 and moves an active row 7 to 6.
    m_Rows.erase(m_Rows.begin() + row);
    if (m_nActiveItem == row)
        m_nActiveItem = -1;
    else if (m_nActiveItem > row)
        --m_nActiveItem;
    // An edit on the deleted row is dropped unstored, since its cell is gone.
    if (m_nEditRow == row)
        EndEdit(false, false);
    else if (m_nEditRow > row)
        --m_nEditRow;
}

void CGridListCtrl::OnDeleteAllItems(wxListEvent& event)
{
    event.Skip();
    // The open edit is dropped without storing before the row states go.
    EndEdit(false, false);
    m_Rows.clear();
    m_nActiveItem = -1;
}

// ---------------------------------------------------------------------------
// Selection, marks and colours

bool CGridListCtrl::IsRowSelected(long row) const
{
    // Other state bits are masked off, so only the selection counts.
    return GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

long CGridListCtrl::GetCurSel() const
{
    // The list looks for a selected row by walking every row; a virtual list
    // of 100,000 rows asked on every update of the menus and toolbars spent
    // most of its time there. A virtual list counts its selection at once,
    // and a single selection is the row last selected while that row still
    // is; only a selection made without an event is looked for.
    if (IsVirtual() && GetSelectedItemCount() == 0)
        return -1;
    // The hint counts only while it is in range and still selected; otherwise, and always for
    // multi-selection, the first selected row is searched for.
    if (HasFlag(wxLC_SINGLE_SEL) && m_nSelectedHint >= 0 && m_nSelectedHint < GetItemCount() &&
        IsRowSelected(m_nSelectedHint))
        return m_nSelectedHint;
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CGridListCtrl::OnItemSelected(wxListEvent& event)
{
    // Records the last row selected through an event, for GetCurSel.
    m_nSelectedHint = event.GetIndex();
    event.Skip();
}

// The generic list deselects only its focused row when another is selected
// (and deselects nothing else in single selection): a single-selection grid
// keeps exactly one by focusing each other selected row to deselect it.
bool CGridListCtrl::SetItemState(long row, long state, long stateMask)
{
    if (HasFlag(wxLC_SINGLE_SEL) && (stateMask & state & wxLIST_STATE_SELECTED))
    {
        // Setting focused under a mask of focused and selected focuses and deselects each other
        // row in one call: with rows 2 and 5 selected, selecting 7 deselects both, then selects 7.
        for (long other = GetCurSel(); other >= 0; other = GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            if (other != row)
                wxListCtrl::SetItemState(other, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
        // Set before the base call, so GetCurSel answers with this row right away.
        m_nSelectedHint = row;
    }
    return wxListCtrl::SetItemState(row, state, stateMask);
}

void CGridListCtrl::SelectAll()
{
    if (HasFlag(wxLC_SINGLE_SEL))
        return;
    // Goes through the override; in multi-selection its single-selection branch is not taken.
    for (long row = 0; row < GetItemCount(); ++row)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CGridListCtrl::SetSingleSelection(bool single)
{
    if (HasFlag(wxLC_SINGLE_SEL) == single)
        return;
    // The first selected row is kept: later selected rows are deselected, last first, before the
    // style changes.
    const long first = GetCurSel();
    if (single)
        for (long row = GetItemCount() - 1; row > first; --row)
            SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetSingleStyle(wxLC_SINGLE_SEL, single);
    // The style change may have replaced the header window.
    BindChildWindows();
}

void CGridListCtrl::MarkRow(long row, bool active)
{
    if (row < 0 || row >= GetItemCount())
        return;
    // An unmarked row gets the control's background and font back, replacing any other background
    // set on that row.
    SetItemBackgroundColour(row, active ? m_ActiveColour : GetBackgroundColour());
    wxFont font = GetFont();
    if (active)
        font.MakeBold();
    SetItemFont(row, font);
}

void CGridListCtrl::SetActiveItem(long row, const wxColour& colour)
{
    // An out-of-range row means no active row; MarkRow ignores -1.
    if (row < -1 || row >= GetItemCount())
        row = -1;
    // The player sets its row twice a second: unchanged marks are not redrawn.
    if (row == m_nActiveItem && colour == m_ActiveColour)
        return;
    MarkRow(m_nActiveItem, false);
    m_nActiveItem = row;
    m_ActiveColour = colour;
    MarkRow(m_nActiveItem, true);
}

void CGridListCtrl::ApplyRowColour(long row)
{
    const wxColour& colour = m_Rows[row].userColour;
    // Rows without a user colour take the control's text colour.
    SetItemTextColour(row, colour.IsOk() ? colour : GetTextColour());
}

void CGridListCtrl::SetTextColor(long row, const wxColour& colour)
{
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size())
        return;
    // Pure black counts as a reset: a row set to (0, 0, 0) is stored as having no user colour, and
    // HasUserColor then returns false for it.
    const bool reset = !colour.IsOk() || (colour.Red() == 0 && colour.Green() == 0 && colour.Blue() == 0);
    m_Rows[row].userColour = reset ? wxNullColour : colour;
    ApplyRowColour(row);
}

bool CGridListCtrl::HasUserColor(long row, wxColour& colour) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size() || !m_Rows[row].userColour.IsOk())
        return false;
    colour = m_Rows[row].userColour;
    return true;
}

// ---------------------------------------------------------------------------
// Moving rows

bool CGridListCtrl::SwapLines(long row, long other)
{
    // A negative other means the next row: SwapLines(4, -1) swaps 4 and 5, and on the last row it
    // fails the range check.
    if (other < 0)
        other = row + 1;
    const long count = GetItemCount();
    // Also refused while m_Rows is out of step with the list.
    if (row < 0 || other < 0 || row >= count || other >= count || static_cast<size_t>(count) != m_Rows.size())
        return false;
    if (row == other)
        return true;
    CloseEditWindow();

    // At least one column, so a list without columns still swaps its item text. Both cells are
    // read before either is written back under the other's id.
    const int columns = std::max(1, GetColumnCount());
    for (int column = 0; column < columns; ++column)
    {
        wxListItem first, second;
        for (wxListItem* item : {&first, &second})
        {
            item->SetId(item == &first ? row : other);
            item->SetColumn(column);
            item->SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
            GetItem(*item);
        }
        first.SetId(other);
        second.SetId(row);
        SetItem(first);
        SetItem(second);
    }

    // Item data is swapped too, so each row's data stays with its text.
    const wxUIntPtr data = GetItemData(row);
    SetItemPtrData(row, GetItemData(other));
    SetItemPtrData(other, data);

    const long stateMask = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    const long rowState = GetItemState(row, stateMask);
    // The selected and focused states move with the contents.
    SetItemState(row, GetItemState(other, stateMask), stateMask);
    SetItemState(other, rowState, stateMask);

    // States are kept per position, so swapping them makes the formats and colours follow the
    // contents; an active row 4 swapped with 5 becomes 5 and is re-marked there.
    std::swap(m_Rows[row], m_Rows[other]);
    if (m_nActiveItem == row || m_nActiveItem == other)
    {
        const long active = m_nActiveItem == row ? other : row;
        MarkRow(m_nActiveItem, false);
        m_nActiveItem = active;
        MarkRow(m_nActiveItem, true);
    }
    // Text colours are set per list position, so both positions are recoloured from their swapped
    // states.
    ApplyRowColour(row);
    ApplyRowColour(other);
    return true;
}

// The list sorts by item data only, so for the time of the sort each row's
// data is its old index; our row states then follow the new order.
void CGridListCtrl::SortRows(const std::function<bool(long, long)>& before)
{
    CloseEditWindow();
    const long count = GetItemCount();
    // The editor is closed even when nothing is sorted: fewer than two rows, or m_Rows out of step
    // with the list.
    if (count < 2 || static_cast<size_t>(count) != m_Rows.size())
        return;
    std::vector<wxUIntPtr> data(count);
    for (long row = 0; row < count; ++row)
    {
        data[row] = GetItemData(row);
        // Each row's data becomes its current index, which the comparator reads and the rebuild
        // below maps back.
        SetItemPtrData(row, static_cast<wxUIntPtr>(row));
    }
    const long active = m_nActiveItem;
    // Marks are set per position, so the active row is unmarked now and re-marked where it lands.
    MarkRow(active, false);

    struct SContext
    {
        const std::function<bool(long, long)>* before;
    } context{&before};
    wxListCtrl::SortItems(
        [](wxIntPtr first, wxIntPtr second, wxIntPtr contextData) -> int
        {
            // The context carries a pointer to the caller's predicate; first and second are old
            // row indexes.
            const auto& order = *reinterpret_cast<SContext*>(contextData)->before;
            if (order(first, second))
                return -1;
            if (order(second, first))
                return 1;
            // Ties fall back to the old index, so equal rows keep their order: equal rows from old
            // positions 2 and 6 stay with 2 first.
            return first < second ? -1 : (first > second ? 1 : 0);
        },
        reinterpret_cast<wxIntPtr>(&context));

    std::vector<SRowState> rows(count);
    m_nActiveItem = -1;
    for (long row = 0; row < count; ++row)
    {
        // Each position now holds the index it came from: if row 0 holds old row 3, it takes
        // m_Rows[3] and gets data[3] back.
        const long old = static_cast<long>(GetItemData(row));
        rows[row] = m_Rows[old];
        SetItemPtrData(row, data[old]);
        if (old == active)
            m_nActiveItem = row;
    }
    m_Rows.swap(rows);
    // Does nothing when no row was active.
    MarkRow(m_nActiveItem, true);
}

bool CGridListCtrl::SortItems(wxListCtrlCompare compare, wxIntPtr data)
{
    // A snapshot of each row's data by old index, since SortRows replaces the item data while
    // sorting; the compare function still gets the caller's data.
    std::vector<wxUIntPtr> itemData(GetItemCount());
    for (long row = 0; row < GetItemCount(); ++row)
        itemData[row] = GetItemData(row);
    SortRows([&](long first, long second) { return compare(itemData[first], itemData[second], data) < 0; });
    return true;
}

void CGridListCtrl::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // Texts are taken by old index and compared ignoring case; a descending sort reverses the
    // test.
    std::vector<wxString> texts(GetItemCount());
    for (long row = 0; row < GetItemCount(); ++row)
        texts[row] = GetItemText(row, column);
    SortRows(
        [&](long first, long second)
        {
            const int order = texts[first].CmpNoCase(texts[second]);
            return ascending ? order < 0 : order > 0;
        });
}

int CGridListCtrl::DeleteSelectedItems()
{
    CloseEditWindow();
    int removed = 0;
    // Walked from the end, so a deletion never shifts a row still to be visited; each deletion's
    // event updates m_Rows.
    for (long row = GetItemCount() - 1; row >= 0; --row)
        if (IsRowSelected(row) && DeleteItem(row))
            ++removed;
    return removed;
}

// ---------------------------------------------------------------------------
// Mouse and keys

void CGridListCtrl::HitTestCell(const wxPoint& position, long& row, int& column) const
{
    row = -1;
    column = -1;
    wxWindow* rows = GetRowsWindow();
    if (!rows)
        return;
    // The control's client point goes through the screen to the rows window, then is unscrolled to
    // content coordinates.
    const wxPoint inRows = rows->ScreenToClient(ClientToScreen(position));
    int x = 0, y = 0;
    CalcUnscrolledPosition(inRows.x, inRows.y, &x, &y);

    int right = 0;
    // Columns are found by adding widths: with widths 100 and 50, x = 120 is in column 1, and x
    // past the last edge leaves -1.
    for (int i = 0; i < GetColumnCount(); ++i)
    {
        right += GetColumnWidth(i);
        if (x >= 0 && x < right)
        {
            column = i;
            break;
        }
    }
    wxRect first;
    if (column < 0 || inRows.y < 0 || GetItemCount() == 0 || !GetItemRect(0, first) || first.height <= 0)
        return;
    // The row comes from the first row's height: with 20-pixel rows, content y = 65 gives row 3;
    // rows past the end stay -1.
    const long line = y / first.height;
    if (line < GetItemCount())
        row = line;
}

void CGridListCtrl::SendGridEvent(wxEventType type, long row, int column, const wxPoint& position, const wxString& text)
{
    CGridListEvent event(type, GetId(), row, column);
    event.SetEventObject(this);
    event.SetPosition(position);
    event.SetString(text);
    // Processed at once through this control's handler chain.
    GetEventHandler()->ProcessEvent(event);
}

// Mouse events of the rows' window arrive here first (in its coordinates);
// the list selects after us, so our notifications are sent after that.
void CGridListCtrl::OnMouse(wxMouseEvent& event)
{
    // Skipped first, so the list still handles every mouse event itself.
    event.Skip();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOUSEWHEEL)
    {
        // The wheel only closes the editor.
        CloseEditWindow();
        return;
    }
    wxWindow* rows = GetRowsWindow();
    // Converted to the control's client coordinates, which HitTestCell and the grid events use.
    const wxPoint position = ScreenToClient(rows->ClientToScreen(event.GetPosition()));
    long row;
    int column;
    HitTestCell(position, row, column);

    if (type == wxEVT_MOTION)
    {
        // The tooltip changes only when the column under the mouse changes; away from the rows
        // there is no tip.
        const int tipColumn = row >= 0 ? column : -1;
        if (tipColumn == m_nToolTipColumn)
            return;
        m_nToolTipColumn = tipColumn;
        const wxString tip = GetColumnToolTip(tipColumn);
        if (tip.empty())
            rows->UnsetToolTip();
        else
            rows->SetToolTip(tip);
        return;
    }

    if (type == wxEVT_LEFT_DCLICK)
    {
        // A double click cancels the edit armed by its first click.
        m_EditTimer.Stop();
        m_nPendingEditRow = -1;
        // Deferred like single clicks, so the list has updated its selection before the event is
        // seen.
        CallAfter([this, position, row, column] { SendGridEvent(EVT_GRIDLIST_DOUBLE_CLICK, row, column, position); });
        return;
    }

    const bool right = type == wxEVT_RIGHT_DOWN;
    // A click on an editable cell of the row that was already the only
    // selected, focused row edits it (after the double-click time).
    const bool startsEdit = !right && row >= 0 && IsColumnEditable(column) && IsRowSelected(row) &&
                            GetSelectedItemCount() == 1 && (GetItemState(row, wxLIST_STATE_FOCUSED) != 0) &&
                            rows->HasFocus();
    CallAfter(
        [this, position, row, column, right, startsEdit]
        {
            SendGridEvent(right ? EVT_GRIDLIST_RIGHT_CLICK : EVT_GRIDLIST_CLICK, row, column, position);
            if (!right && row >= 0 && column >= 0)
                SendGridEvent(EVT_GRIDLIST_CELL_CLICK, row, column, position);
            // Not armed while an editor is already open.
            if (startsEdit && !m_pEditor)
            {
                m_nPendingEditRow = row;
                m_nPendingEditColumn = column;
                // Waiting the double-click time lets a second click cancel the edit through the
                // double-click branch.
                m_EditTimer.StartOnce(DoubleClickMilliseconds());
            }
        });
}

void CGridListCtrl::OnRowsKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Only with GRIDLIST_DELETE_KEY and a selection; the key is then consumed and does not reach
    // the list.
    if (key == WXK_DELETE && (m_nFlags & GRIDLIST_DELETE_KEY) && GetSelectedItemCount() > 0)
    {
        DeleteSelectedItems();
        return;
    }
    // ControlDown also accepts Ctrl+Shift+A, unlike the editor's exact check.
    if (key == 'A' && event.ControlDown() && !HasFlag(wxLC_SINGLE_SEL))
    {
        SelectAll();
        return;
    }
    event.Skip();
}

// A double click on a divider fits the column left of it to its contents.
void CGridListCtrl::OnHeaderDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    int x = 0;
    // Unscrolled so a horizontally scrolled header lines up with the column edges.
    CalcUnscrolledPosition(event.GetX(), 0, &x, nullptr);
    int right = 0;
    for (int column = 0; column < GetColumnCount(); ++column)
    {
        right += GetColumnWidth(column);
        // Within 4 pixels of a divider: with a divider at 150, x = 147 fits that column.
        if (std::abs(x - right) < 4)
        {
            CloseEditWindow();
            // With no rows, the column is fitted to its header text instead.
            SetColumnWidth(column, GetItemCount() > 0 ? wxLIST_AUTOSIZE : wxLIST_AUTOSIZE_USEHEADER);
            SendGridEvent(EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK, -1, column, event.GetPosition());
            return;
        }
    }
}
