// The grid list on a real window (run under xvfb-run). Mouse and keys are
// given as the events the window receives, not as simulated input.
#include "GridListCtrl.h"
#include "CellFormat.h"
#include "FakeAppServices.h"
#include "KeyPresses.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// The control id given to the grid; the notification checks compare each recorded event's GetId()
// with it to show that notices carry the grid's own id.
const int kGridId = 1024;

// One notification as the frame saw it, with its fields copied out of the event so they can still
// be checked after the event object is gone.
struct SNote
{
    wxEventType type;
    long row;
    int column;
    wxString text;
    int id;
};

// Points at the running fixture's list while a test runs and is null otherwise; the assert handler
// is a plain function with no context, so it reaches the list through this pointer.
std::vector<wxString>* g_pAsserts = nullptr;

// Stands in for the wxWidgets assert handler so that a failed check becomes one recorded line,
// "file:line function condition message", which TearDown turns into a test failure.
void RecordAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    // An assert raised outside a test's lifetime has nowhere to go and is dropped.
    if (g_pAsserts)
        g_pAsserts->push_back(wxString::Format("%s:%d %s %s %s", file, line, func, cond, msg));
}

// Counts how often the grid's virtual delete operation is asked for, so a key test can tell
// whether the Delete key reached it, then lets the base class remove the rows as usual.
class CCountingGrid : public CGridListCtrl
{
public:
    using CGridListCtrl::CGridListCtrl;
    int DeleteSelectedItems() override
    {
        ++m_nDeleteRequests;
        return CGridListCtrl::DeleteSelectedItems();
    }
    int m_nDeleteRequests = 0;
};

class GridListCtrlTest : public testing::Test
{
protected:
    // Builds a frame holding a three-column grid with five rows: column 0 holds "1." to "5.",
    // column 1 the titles Alpha to Echo, column 2 stays empty, and the item data runs 10, 20, 30,
    // 40, 50.
    void SetUp() override
    {
        // The handler goes in before any window exists, so asserts raised while the grid is built
        // are recorded too.
        g_pAsserts = &m_Asserts;
        m_PreviousAssertHandler = wxSetAssertHandler(RecordAssert);
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(520, 320));
        m_pGrid = new CCountingGrid(m_pFrame, kGridId, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(500, 300));
        // Widths 60, 150 and 120 put the column borders at x 60, 210 and 330 of the grid; the
        // header test relies on column 1 being 150 wide.
        m_pGrid->InsertColumn(0, "No.", wxLIST_FORMAT_LEFT, 60);
        m_pGrid->InsertColumn(1, "Title", wxLIST_FORMAT_LEFT, 150);
        m_pGrid->InsertColumn(2, "Value", wxLIST_FORMAT_LEFT, 120);
        const char* titles[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (long row = 0; row < 5; ++row)
        {
            // Row r gets the text r+1 and a dot, so row 0 reads "1."; order checks after swaps and
            // sorts compare these texts.
            m_pGrid->InsertItem(row, wxString::Format("%ld.", row + 1));
            m_pGrid->SetItem(row, 1, titles[row]);
            // Item data 10*(row+1) gives row 0 the value 10 and row 4 the value 50, which lets the
            // swap and sort tests follow the data of each row.
            m_pGrid->SetItemData(row, 10 * (row + 1));
        }
        // Every grid notification is bound at the frame, which works because they are command
        // events that climb from the grid to its parent; the recorder calls no Skip, so the event
        // stops here.
        for (auto type : {EVT_GRIDLIST_CELL_CLICK, EVT_GRIDLIST_END_EDIT, EVT_GRIDLIST_CLICK, EVT_GRIDLIST_RIGHT_CLICK,
                          EVT_GRIDLIST_DOUBLE_CLICK, EVT_GRIDLIST_END_TRACK, EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK})
            m_pFrame->Bind(type,
                           [this](CGridListEvent& event) {
                               m_Notes.push_back({event.GetEventType(), event.GetRow(), event.GetColumn(),
                                                  event.GetText(), event.GetId()});
                           });
        // Showing, painting and pumping lays out the header and rows windows, so cell rectangles
        // and hit tests hold real values before a test starts.
        m_pFrame->Show();
        m_pGrid->Update();
        Pump();
    }

    // Destroy on a top-level frame only schedules the deletion; the pump runs it while the
    // recording handler is still installed, so asserts raised as the grid and any open editor go
    // away still count.
    void TearDown() override
    {
        m_pFrame->Destroy();
        Pump();
        wxSetAssertHandler(m_PreviousAssertHandler);
        g_pAsserts = nullptr;
        // gtest builds the failure message only when the check fails, so front() is read only when
        // the list has at least one entry.
        EXPECT_TRUE(m_Asserts.empty()) << m_Asserts.front();
    }

    // Five rounds of pending events and yielding give queued work such as deferred window deletion
    // time to run; passing true lets a nested yield return quietly instead of asserting.
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
        {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }

    // The window the rows are drawn in, which receives the rows' mouse and key events and carries
    // the column tooltip.
    wxWindow* Rows() const { return m_pGrid->GetTargetWindow(); }

    // Takes the grid's first child that is not the rows window as the header; null when there is
    // none.
    wxWindow* Header() const
    {
        for (wxWindow* child : m_pGrid->GetChildren())
            if (child != Rows())
                return child;
        return nullptr;
    }

    // The centre of a cell in the rows' window, where the mouse events land.
    wxPoint CellCentre(long row, int column) const
    {
        // GetSubItemRect answers in the grid's client coordinates, while mouse events must be
        // given in the rows window's coordinates, which sit below the header; the conversion
        // passes through screen coordinates.
        wxRect cell;
        m_pGrid->GetSubItemRect(row, column, cell);
        // The point lies 5 pixels in from the cell's left edge at half its height, so it stays
        // inside even narrow cells.
        return Rows()->ScreenToClient(m_pGrid->ClientToScreen(cell.GetPosition() + wxSize(5, cell.height / 2)));
    }

    // Hands a mouse event straight to the window's handler with no real input involved; the rows
    // window is the default target, and the pump lets the grid's follow-up work settle before the
    // caller checks.
    void Mouse(wxEventType type, const wxPoint& position, wxWindow* window = nullptr)
    {
        window = window ? window : Rows();
        wxMouseEvent event(type);
        event.SetPosition(position);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        Pump();
    }

    // Sends only a key-down, with no char event after it, and does not pump.
    void Key(int code, bool control = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(control);
        event.SetEventObject(Rows());
        Rows()->GetEventHandler()->ProcessEvent(event);
    }

    void EditorKey(int code)
    {
        // A char-hook event is the first key event a window is offered, so Enter and Escape reach
        // the grid's editor handling before the text control acts on them.
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        wxTextCtrl* editor = m_pGrid->GetEditWindow();
        event.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(event);
    }

    // Types a text into the cell's editor and ends the edit with a key.
    void EditWith(long row, int column, const wxString& text, int endKey)
    {
        // ASSERT_TRUE inside a void helper leaves only the helper when the edit cannot start; the
        // calling test goes on and fails at its own checks.
        ASSERT_TRUE(m_pGrid->EditCell(row, column));
        // SetValue swaps in the whole text at once, without any single key presses.
        m_pGrid->GetEditWindow()->SetValue(text);
        EditorKey(endKey);
    }

    // Keeps only the notes of one event type, in the order they arrived.
    std::vector<SNote> NotesOf(wxEventType type) const
    {
        std::vector<SNote> found;
        for (const SNote& note : m_Notes)
            if (note.type == type)
                found.push_back(note);
        return found;
    }

    // Asks IsRowSelected for each row in turn, so the result lists rows in ascending order.
    std::vector<long> SelectedRows() const
    {
        std::vector<long> rows;
        for (long row = 0; row < m_pGrid->GetItemCount(); ++row)
            if (m_pGrid->IsRowSelected(row))
                rows.push_back(row);
        return rows;
    }

    wxFrame* m_pFrame = nullptr;
    CCountingGrid* m_pGrid = nullptr;
    std::vector<SNote> m_Notes;
    std::vector<wxString> m_Asserts;
    wxAssertHandler_t m_PreviousAssertHandler = nullptr;
};

TEST_F(GridListCtrlTest, EnterStoresTheEditAndTellsTheParent)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    ASSERT_TRUE(m_pGrid->EditCell(1, 1));
    EXPECT_EQ("Bravo", m_pGrid->GetEditWindow()->GetValue());
    EXPECT_TRUE(m_pGrid->GetEditWindow()->GetRect().Contains(CellCentre(1, 1))); // over its cell
    m_pGrid->GetEditWindow()->SetValue("Brave new");
    EditorKey(WXK_RETURN);

    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ("Brave new", m_pGrid->GetItemText(1, 1));
    auto ends = NotesOf(EVT_GRIDLIST_END_EDIT);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(1, ends[0].row);
    EXPECT_EQ(1, ends[0].column);
    EXPECT_EQ("Brave new", ends[0].text);
    EXPECT_EQ(kGridId, ends[0].id);
    Pump(); // the hidden editor goes away later
    EXPECT_EQ(nullptr, m_pGrid->GetEditWindow());
}

// A window's shortcuts on Ctrl+A and Del (select all rows, delete the
// record) leave the running edit alone: pressed through GTK as the keyboard
// does, they edit the text and the edit goes on.
TEST_F(GridListCtrlTest, TheEditorsEditingKeysWinOverTheWindowsShortcuts)
{
    enum
    {
        kSelectAllRows = wxID_HIGHEST + 1,
        kDeleteRecord
    };
    // Ctrl+A and Delete are bound as window shortcuts that send menu commands, the same keys the
    // editor needs for its own work.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'A', kSelectAllRows}, {wxACCEL_NORMAL, WXK_DELETE, kDeleteRecord}};
    m_pFrame->SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    std::vector<int> shortcuts;
    m_pFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { shortcuts.push_back(event.GetId()); });
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    ASSERT_TRUE(m_pGrid->EditCell(1, 1));
    wxTextCtrl* editor = m_pGrid->GetEditWindow();

    TypeText(editor, "Neu");
    // Ctrl+A inside the editor selects its whole text, "Neu", from 0 to 3, instead of firing the
    // shortcut.
    PressKey(editor, 'A', wxMOD_CONTROL);
    long from = -1, to = -1;
    editor->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(3, to);
    // The typed text replaces the selection, giving "Zwei"; Home and Delete then remove the
    // leading "Z", which leaves "wei".
    TypeText(editor, "Zwei");
    PressKey(editor, WXK_HOME);
    PressKey(editor, WXK_DELETE);
    // Neither shortcut produced a menu command while the edit ran.
    EXPECT_TRUE(shortcuts.empty());
    ASSERT_TRUE(m_pGrid->IsEditing());
    EXPECT_EQ("wei", editor->GetValue());
    PressKey(editor, WXK_RETURN);
    EXPECT_EQ("wei", m_pGrid->GetItemText(1, 1));

    // Outside the edit the shortcuts are the window's again.
    PressKey(Rows(), 'A', wxMOD_CONTROL);
    // After the edit Ctrl+A is the frame's shortcut again and fires exactly once; Delete was not
    // pressed outside the edit.
    EXPECT_EQ(std::vector<int>{kSelectAllRows}, shortcuts);
}

TEST_F(GridListCtrlTest, EscapeCancelsWithoutNotice)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    EditWith(2, 1, "never", WXK_ESCAPE);
    EXPECT_FALSE(m_pGrid->IsEditing());
    // The cell still holds its old text, "Charlie", because Escape stores nothing.
    EXPECT_EQ("Charlie", m_pGrid->GetItemText(2, 1));
    EXPECT_TRUE(NotesOf(EVT_GRIDLIST_END_EDIT).empty());
}

TEST_F(GridListCtrlTest, HandlerCanPutTheOldTextBack)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    // Bound after the recorder, this handler runs first and calls no Skip, so these ends are not
    // recorded; only the cell texts are checked.
    m_pFrame->Bind(EVT_GRIDLIST_END_EDIT,
                   [this](CGridListEvent& event)
                   {
                       if (event.GetText() == "refused")
                           m_pGrid->SetItem(event.GetRow(), event.GetColumn(), "Alpha");
                   });
    // The grid stores "refused", then the handler writes "Alpha" back into the same cell, and that
    // text is the one that stays.
    EditWith(0, 1, "refused", WXK_RETURN);
    EXPECT_EQ("Alpha", m_pGrid->GetItemText(0, 1));
    // The keypad Enter ends an edit just as Return does.
    EditWith(0, 1, "accepted", WXK_NUMPAD_ENTER);
    EXPECT_EQ("accepted", m_pGrid->GetItemText(0, 1));
}

TEST_F(GridListCtrlTest, FocusLossAndCloseEditWindowStore)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    ASSERT_TRUE(m_pGrid->EditCell(3, 1));
    m_pGrid->GetEditWindow()->SetValue("lost focus");
    // A kill-focus event sent to the editor stands for the focus moving away; the grid then stores
    // the text it holds.
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(m_pGrid->GetEditWindow());
    m_pGrid->GetEditWindow()->GetEventHandler()->ProcessEvent(lost);
    Pump();
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ("lost focus", m_pGrid->GetItemText(3, 1));

    ASSERT_TRUE(m_pGrid->EditCell(4, 1));
    m_pGrid->GetEditWindow()->SetValue("closed");
    m_pGrid->CloseEditWindow();
    EXPECT_EQ("closed", m_pGrid->GetItemText(4, 1));
    // One notice for the focus loss and one for CloseEditWindow.
    EXPECT_EQ(2u, NotesOf(EVT_GRIDLIST_END_EDIT).size());
    m_pGrid->CloseEditWindow(); // nothing running: no second store
    EXPECT_EQ(2u, NotesOf(EVT_GRIDLIST_END_EDIT).size());
}

TEST_F(GridListCtrlTest, OnlyColumnsWithTheEditFlagAreEdited)
{
    const struct
    {
        unsigned long flags;
        bool edited;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {5, true}, {8, false}, {9, false}};
    for (const auto& c : cases)
    {
        m_pGrid->SetColumnFlags(2, c.flags);
        EXPECT_EQ(c.edited, m_pGrid->EditCell(0, 2)) << "flags " << c.flags;
        // Closes any edit that started; with none running this does nothing, so every case starts
        // from the same state.
        m_pGrid->CloseEditWindow();
    }
    // The grid has only columns 0 to 2, so flags set for column 5 do not make EditCell succeed.
    m_pGrid->SetColumnFlags(5, GRIDCOLUMN_EDIT);
    EXPECT_FALSE(m_pGrid->EditCell(0, 5)); // no such column
    EXPECT_FALSE(m_pGrid->EditCell(9, 2)); // no such row
    EXPECT_FALSE(m_pGrid->EditCell(-1, 2));
}

TEST_F(GridListCtrlTest, EditWidthBoundsTypingButNeverCutsAStoredText)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    // A width of 4 limits typing in column 1 to four characters.
    m_pGrid->SetColumnEditWidth(1, 4);
    m_pGrid->SetItem(0, 1, "ab");
    ASSERT_TRUE(m_pGrid->EditCell(0, 1));
    m_pGrid->GetEditWindow()->SetInsertionPointEnd();
    // Starting from "ab", the limit admits "c" and "d" and refuses "e" and "f", so "abcd" is
    // stored.
    for (const char* typed : {"c", "d", "e", "f"})
        m_pGrid->GetEditWindow()->WriteText(typed);
    EditorKey(WXK_RETURN);
    EXPECT_EQ("abcd", m_pGrid->GetItemText(0, 1));

    // A stored text longer than the limit is loaded whole into the editor and stored back
    // unchanged.
    m_pGrid->SetItem(1, 1, "longer than four");
    ASSERT_TRUE(m_pGrid->EditCell(1, 1));
    EXPECT_EQ("longer than four", m_pGrid->GetEditWindow()->GetValue());
    m_pGrid->CloseEditWindow();
    EXPECT_EQ("longer than four", m_pGrid->GetItemText(1, 1));
}

TEST_F(GridListCtrlTest, CellFormatShapesTheStoredTextAndFollowsItsRow)
{
    m_pGrid->SetColumnFlags(2, GRIDCOLUMN_EDIT);
    m_pGrid->SetCellFormat(1, 2, CELL_FORMAT_CURRENCY);
    EditWith(1, 2, "12", WXK_RETURN);
    // The currency format stores "12" with two decimals.
    EXPECT_EQ("12.00", m_pGrid->GetItemText(1, 2));

    // Enter on text the format cannot take keeps the editor open to mend it;
    // a forced close keeps what was typed.
    EditWith(1, 2, "1.2.3", WXK_RETURN);
    EXPECT_TRUE(m_pGrid->IsEditing());
    EXPECT_EQ("12.00", m_pGrid->GetItemText(1, 2));
    m_pGrid->CloseEditWindow();
    EXPECT_EQ("1.2.3", m_pGrid->GetItemText(1, 2));

    // Inserting at row 0 moves each row's formats down one row with it: the currency cell moves
    // from row 1 to row 2, and the new row 1 has the default text format.
    m_pGrid->InsertItem(0, "new");
    EXPECT_EQ(CELL_FORMAT_TEXT, m_pGrid->GetCellFormat(1, 2));
    EXPECT_EQ(CELL_FORMAT_CURRENCY, m_pGrid->GetCellFormat(2, 2));
    // Deleting column 0 moves the format's column from 2 to 1.
    m_pGrid->DeleteColumn(0);
    EXPECT_EQ(CELL_FORMAT_CURRENCY, m_pGrid->GetCellFormat(2, 1));
}

TEST_F(GridListCtrlTest, YesNoCellStoresTheProgramsWords)
{
    CFakeAppServices services;
    // The fake services give the words the test expects for yes and no, and an empty text for
    // every other id.
    services.strings = [](unsigned id) {
        return id == 321 ? wxString("Ja") : id == 322 ? wxString("Nein") : wxString();
    };
    m_pGrid->SetColumnFlags(2, GRIDCOLUMN_EDIT);
    m_pGrid->SetCellFormat(0, 2, CELL_FORMAT_YESNO);
    EditWith(0, 2, "yes", WXK_RETURN);
    EXPECT_EQ("Ja", m_pGrid->GetItemText(0, 2));
    // A single "n" is enough to count as no.
    EditWith(0, 2, "n", WXK_RETURN);
    EXPECT_EQ("Nein", m_pGrid->GetItemText(0, 2));
}

TEST_F(GridListCtrlTest, SwapLinesMovesEverythingOfTheRows)
{
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(16, 16));
    images->Add(wxBitmap(16, 16));
    m_pGrid->AssignImageList(images, wxIMAGE_LIST_SMALL);
    // Pictures count from one, so 2 picks the second picture of the small image list.
    m_pGrid->SetImage(0, 2, 2);
    m_pGrid->SetTextColor(0, *wxRED);
    m_pGrid->SetCellFormat(0, 2, CELL_FORMAT_DATE);
    m_pGrid->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    // With -1 the other row is the one below, so rows 0 and 1 trade their texts, item data,
    // picture, format, colour and selection.
    ASSERT_TRUE(m_pGrid->SwapLines(0, -1));
    EXPECT_EQ("2.", m_pGrid->GetItemText(0, 0));
    EXPECT_EQ("Bravo", m_pGrid->GetItemText(0, 1));
    EXPECT_EQ("1.", m_pGrid->GetItemText(1, 0));
    EXPECT_EQ("Alpha", m_pGrid->GetItemText(1, 1));
    EXPECT_EQ(20u, m_pGrid->GetItemData(0));
    EXPECT_EQ(10u, m_pGrid->GetItemData(1));
    EXPECT_EQ(0, m_pGrid->GetImage(0, 2));
    EXPECT_EQ(2, m_pGrid->GetImage(1, 2));
    EXPECT_EQ(CELL_FORMAT_DATE, m_pGrid->GetCellFormat(1, 2));
    wxColour colour;
    EXPECT_FALSE(m_pGrid->HasUserColor(0, colour));
    ASSERT_TRUE(m_pGrid->HasUserColor(1, colour));
    EXPECT_EQ(*wxRED, colour);
    EXPECT_EQ(std::vector<long>{1}, SelectedRows());

    // The rows need not be neighbours: Alpha moves from row 1 to row 4, and Echo moves from row 4
    // to row 1.
    EXPECT_TRUE(m_pGrid->SwapLines(1, 4));
    EXPECT_EQ("Alpha", m_pGrid->GetItemText(4, 1));
    EXPECT_EQ("Echo", m_pGrid->GetItemText(1, 1));
    EXPECT_FALSE(m_pGrid->SwapLines(4, -1)); // the last row has none below
    // There is no row 7; a failed swap leaves the rows as they were, as the check after it shows.
    EXPECT_FALSE(m_pGrid->SwapLines(7, 0));
    EXPECT_EQ("Alpha", m_pGrid->GetItemText(4, 1));
}

TEST_F(GridListCtrlTest, SwappingSelectedRowsUpwardsMovesTheBlock)
{
    // The player's "move up": each selected row from the second on swaps with
    // the one above; the selection travels with the rows.
    m_pGrid->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_pGrid->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    for (long row = 1; row < m_pGrid->GetItemCount(); ++row)
        if (m_pGrid->IsRowSelected(row))
            m_pGrid->SwapLines(row, row - 1);
    std::vector<wxString> order;
    for (long row = 0; row < m_pGrid->GetItemCount(); ++row)
        order.push_back(m_pGrid->GetItemText(row, 0));
    EXPECT_EQ((std::vector<wxString>{"2.", "3.", "1.", "4.", "5."}), order);
    EXPECT_EQ((std::vector<long>{0, 1}), SelectedRows());
}

TEST_F(GridListCtrlTest, PicturesCountFromOneAndZeroIsNone)
{
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(16, 16));
    images->Add(wxBitmap(16, 16));
    m_pGrid->AssignImageList(images, wxIMAGE_LIST_SMALL);

    EXPECT_TRUE(m_pGrid->SetImage(2, 1, 2));
    EXPECT_EQ(2, m_pGrid->GetImage(2, 1));
    wxListItem item;
    item.SetId(2);
    item.SetColumn(1);
    item.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
    ASSERT_TRUE(m_pGrid->GetItem(item));
    // Picture 2 is stored in the list item as image index 1.
    EXPECT_EQ(1, item.GetImage());
    EXPECT_EQ("Charlie", item.GetText()); // the picture leaves the text alone
    // 0 removes the picture.
    EXPECT_TRUE(m_pGrid->SetImage(2, 1, 0));
    EXPECT_EQ(0, m_pGrid->GetImage(2, 1));
    // Column 3 and row 5 do not exist, so both calls fail.
    EXPECT_FALSE(m_pGrid->SetImage(2, 3, 1));
    EXPECT_FALSE(m_pGrid->SetImage(5, 0, 1));
}

TEST_F(GridListCtrlTest, RowColoursStayWithTheirRowsAndBlackResets)
{
    m_pGrid->SetTextColor(1, wxColour(255, 0, 0));
    wxColour colour;
    ASSERT_TRUE(m_pGrid->HasUserColor(1, colour));
    EXPECT_EQ(wxColour(255, 0, 0), colour);
    // The row's colour is also set as the item's text colour in the list.
    EXPECT_EQ(wxColour(255, 0, 0), m_pGrid->GetItemTextColour(1));
    EXPECT_FALSE(m_pGrid->HasUserColor(0, colour));

    // Deleting row 0 moves the colour from row 1 to row 0.
    m_pGrid->DeleteItem(0);
    EXPECT_TRUE(m_pGrid->HasUserColor(0, colour));
    EXPECT_FALSE(m_pGrid->HasUserColor(1, colour));

    // Setting black clears the row's own colour; the item's text no longer shows red.
    m_pGrid->SetTextColor(0, *wxBLACK);
    EXPECT_FALSE(m_pGrid->HasUserColor(0, colour));
    EXPECT_NE(wxColour(255, 0, 0), m_pGrid->GetItemTextColour(0));
    m_pGrid->SetTextColor(0, *wxBLUE);
    // An invalid colour resets the row just as black does.
    m_pGrid->SetTextColor(0, wxNullColour);
    EXPECT_FALSE(m_pGrid->HasUserColor(0, colour));
    EXPECT_FALSE(m_pGrid->HasUserColor(99, colour));
}

TEST_F(GridListCtrlTest, OneActiveRowInTheCallersColour)
{
    const wxColour blue(0, 0, 255);
    m_pGrid->SetActiveItem(2, blue);
    EXPECT_EQ(2, m_pGrid->GetActiveItem());
    EXPECT_EQ(blue, m_pGrid->GetItemBackgroundColour(2));
    EXPECT_EQ(wxFONTWEIGHT_BOLD, m_pGrid->GetItemFont(2).GetWeight());

    // Moving the mark to row 3 gives row 2 back its plain background and normal font weight.
    m_pGrid->SetActiveItem(3, blue);
    EXPECT_NE(blue, m_pGrid->GetItemBackgroundColour(2));
    EXPECT_NE(wxFONTWEIGHT_BOLD, m_pGrid->GetItemFont(2).GetWeight());
    EXPECT_EQ(blue, m_pGrid->GetItemBackgroundColour(3));

    // Inserting above the active row moves the mark from row 3 to row 4.
    m_pGrid->InsertItem(0, "new");
    EXPECT_EQ(4, m_pGrid->GetActiveItem());
    // Deleting the active row leaves no row marked.
    m_pGrid->DeleteItem(4);
    EXPECT_EQ(-1, m_pGrid->GetActiveItem());

    m_pGrid->SetActiveItem(1);
    m_pGrid->SetActiveItem(-1);
    EXPECT_EQ(-1, m_pGrid->GetActiveItem());
    EXPECT_NE(wxFONTWEIGHT_BOLD, m_pGrid->GetItemFont(1).GetWeight());
    m_pGrid->SetActiveItem(42); // no such row: nothing marked
    EXPECT_EQ(-1, m_pGrid->GetActiveItem());
}

TEST_F(GridListCtrlTest, ClicksReportRowAndColumnAfterTheSelection)
{
    // Row 0 has the focus but is not selected, so the click below must select row 2 by itself.
    m_pGrid->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    // -2 differs from every value GetCurSel gives, so a handler that never ran is easy to see.
    long selectedAtNotice = -2;
    m_pFrame->Bind(EVT_GRIDLIST_CLICK,
                   [&](CGridListEvent& event)
                   {
                       selectedAtNotice = m_pGrid->GetCurSel();
                       // Bound after the recorder, this handler runs first; Skip lets the recorder
                       // still note the click, which the count checks below need.
                       event.Skip();
                   });
    Mouse(wxEVT_LEFT_DOWN, CellCentre(2, 1));
    auto clicks = NotesOf(EVT_GRIDLIST_CLICK);
    auto cells = NotesOf(EVT_GRIDLIST_CELL_CLICK);
    ASSERT_EQ(1u, clicks.size());
    ASSERT_EQ(1u, cells.size());
    EXPECT_EQ(2, clicks[0].row);
    EXPECT_EQ(2, cells[0].row);
    EXPECT_EQ(1, cells[0].column);
    EXPECT_EQ(kGridId, cells[0].id);
    // At the moment the click notice arrived, row 2 was already selected.
    EXPECT_EQ(2, selectedAtNotice);
    EXPECT_EQ(2, m_pGrid->GetCurSel());

    // Below the last row: a click on no row, and no cell.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(20, Rows()->GetClientSize().y - 5));
    clicks = NotesOf(EVT_GRIDLIST_CLICK);
    ASSERT_EQ(2u, clicks.size());
    EXPECT_EQ(-1, clicks[1].row);
    EXPECT_EQ(1u, NotesOf(EVT_GRIDLIST_CELL_CLICK).size());

    Mouse(wxEVT_RIGHT_DOWN, CellCentre(3, 2));
    auto rights = NotesOf(EVT_GRIDLIST_RIGHT_CLICK);
    ASSERT_EQ(1u, rights.size());
    EXPECT_EQ(3, rights[0].row);
    EXPECT_EQ(2, rights[0].column);

    Mouse(wxEVT_LEFT_DCLICK, CellCentre(4, 0));
    auto doubles = NotesOf(EVT_GRIDLIST_DOUBLE_CLICK);
    ASSERT_EQ(1u, doubles.size());
    EXPECT_EQ(4, doubles[0].row);
}

TEST_F(GridListCtrlTest, HeaderDividerDoubleClickFitsTheColumn)
{
    // A width of 300 puts column 0's divider at x 300 in the header.
    m_pGrid->SetColumnWidth(0, 300);
    wxWindow* header = Header();
    ASSERT_NE(nullptr, header);
    // The double click on the divider fits column 0 to its short contents, so the width drops
    // below 300.
    Mouse(wxEVT_LEFT_DCLICK, wxPoint(300, 5), header);
    EXPECT_LT(m_pGrid->GetColumnWidth(0), 300);
    auto dividers = NotesOf(EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK);
    ASSERT_EQ(1u, dividers.size());
    EXPECT_EQ(0, dividers[0].column);

    // A double click inside a heading is no divider.
    Mouse(wxEVT_LEFT_DCLICK, wxPoint(m_pGrid->GetColumnWidth(0) + 60, 5), header);
    EXPECT_EQ(1u, NotesOf(EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK).size());

    // The end of a column-width drag for column 1 is sent as the list event; the grid passes it on
    // as an end-of-track notice with the same column.
    wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, kGridId);
    dragged.m_col = 1;
    dragged.SetEventObject(m_pGrid);
    m_pGrid->GetEventHandler()->ProcessEvent(dragged);
    auto tracks = NotesOf(EVT_GRIDLIST_END_TRACK);
    ASSERT_EQ(1u, tracks.size());
    EXPECT_EQ(1, tracks[0].column);
}

TEST_F(GridListCtrlTest, DeletingAMissingColumnIsNoErrorAndColumnStateShifts)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    m_pGrid->SetColumnEditWidth(1, 7);
    m_pGrid->AddToolTip(2, "tip");
    // The grid has columns 0 to 2, so column 3 and column -1 do not exist and the calls return
    // false.
    EXPECT_FALSE(m_pGrid->DeleteColumn(3));
    EXPECT_FALSE(m_pGrid->DeleteColumn(-1));
    // Deleting column 0 shifts the state of the later columns left: flags and edit width move from
    // 1 to 0, and the tooltip moves from 2 to 1.
    EXPECT_TRUE(m_pGrid->DeleteColumn(0));
    EXPECT_TRUE(m_pGrid->IsColumnEditable(0));
    EXPECT_EQ(7, m_pGrid->GetColumnEditWidth(0));
    EXPECT_EQ("tip", m_pGrid->GetColumnToolTip(1));
    // Two of these calls delete real columns; the rest find no column and return false without
    // error.
    for (int i = 0; i < 20; ++i)
        m_pGrid->DeleteColumn(0);
    EXPECT_EQ(0, m_pGrid->GetColumnCount());
}

TEST_F(GridListCtrlTest, DeleteKeyAsksTheDeleteOperationOnlyWithItsFlag)
{
    m_pGrid->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_pGrid->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Without GRIDLIST_DELETE_KEY the Delete key leaves the delete operation alone.
    Key(WXK_DELETE);
    EXPECT_EQ(0, m_pGrid->m_nDeleteRequests);
    EXPECT_EQ(5, m_pGrid->GetItemCount());

    m_pGrid->SetFlags(GRIDLIST_GRID_LINES | GRIDLIST_DELETE_KEY);
    // With the flag one key press asks once, and rows 1 and 3, Bravo and Delta, are removed.
    Key(WXK_DELETE);
    EXPECT_EQ(1, m_pGrid->m_nDeleteRequests);
    ASSERT_EQ(3, m_pGrid->GetItemCount());
    EXPECT_EQ("Alpha", m_pGrid->GetItemText(0, 1));
    EXPECT_EQ("Charlie", m_pGrid->GetItemText(1, 1));
    EXPECT_EQ("Echo", m_pGrid->GetItemText(2, 1));
}

TEST_F(GridListCtrlTest, GridLinesFollowTheFlags)
{
    EXPECT_TRUE(m_pGrid->HasFlag(wxLC_HRULES) && m_pGrid->HasFlag(wxLC_VRULES));
    // Dropping GRIDLIST_GRID_LINES removes both rule styles; the rows survive the style change.
    m_pGrid->SetFlags(GRIDLIST_DELETE_KEY);
    EXPECT_FALSE(m_pGrid->HasFlag(wxLC_HRULES) || m_pGrid->HasFlag(wxLC_VRULES));
    EXPECT_EQ(5, m_pGrid->GetItemCount());
    m_pGrid->SetFlags(GRIDLIST_GRID_LINES);
    EXPECT_TRUE(m_pGrid->HasFlag(wxLC_HRULES) && m_pGrid->HasFlag(wxLC_VRULES));
}

TEST_F(GridListCtrlTest, SelectionModesAndControlA)
{
    EXPECT_EQ(-1, m_pGrid->GetCurSel());
    // Ctrl+A on the rows selects every row; GetCurSel then reports the first one, 0.
    Key('A', true);
    EXPECT_EQ((std::vector<long>{0, 1, 2, 3, 4}), SelectedRows());
    EXPECT_EQ(0, m_pGrid->GetCurSel());

    // Switching to single selection keeps only the first selected row, 0.
    m_pGrid->SetSingleSelection(true);
    EXPECT_EQ(std::vector<long>{0}, SelectedRows());
    m_pGrid->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // In single-selection mode Ctrl+A leaves the one selected row as it is.
    Key('A', true);
    EXPECT_EQ(std::vector<long>{3}, SelectedRows());
    EXPECT_EQ(3, m_pGrid->GetCurSel());
}

TEST_F(GridListCtrlTest, SortingKeepsEachRowsState)
{
    // Column 2 reads b, C, a, b, d for rows "1." to "5.". A case-insensitive sort gives a(3.),
    // b(1.), b(4.), C(2.), d(5.), with the two b rows in their old order.
    m_pGrid->SetItem(0, 2, "b");
    m_pGrid->SetItem(1, 2, "C");
    m_pGrid->SetItem(2, 2, "a");
    m_pGrid->SetItem(3, 2, "b");
    m_pGrid->SetItem(4, 2, "d");
    m_pGrid->SetTextColor(2, *wxRED);
    m_pGrid->SetCellFormat(4, 2, CELL_FORMAT_NUMBER);
    m_pGrid->SetActiveItem(1);

    m_pGrid->SortByColumn(2);
    std::vector<wxString> order;
    for (long row = 0; row < 5; ++row)
        order.push_back(m_pGrid->GetItemText(row, 0));
    EXPECT_EQ((std::vector<wxString>{"3.", "1.", "4.", "2.", "5."}), order); // equal texts keep their order
    wxColour colour;
    // Each row's state moves with it: the red colour of "3." goes to row 0 with its data 30, the
    // format of "5." stays at row 4, and the mark on "2." moves to row 3.
    EXPECT_TRUE(m_pGrid->HasUserColor(0, colour));
    EXPECT_EQ(30u, m_pGrid->GetItemData(0));
    EXPECT_EQ(CELL_FORMAT_NUMBER, m_pGrid->GetCellFormat(4, 2));
    EXPECT_EQ(3, m_pGrid->GetActiveItem());

    // The comparison puts larger item data first, so the rows end in the order 50 down to 10: "5."
    // through "1."; the format follows "5." to row 0, the colour follows "3." to row 2, and the
    // mark on "2." stays at row 3.
    m_pGrid->SortItems([](wxIntPtr a, wxIntPtr b, wxIntPtr) -> int { return a < b ? 1 : (a > b ? -1 : 0); }, 0);
    EXPECT_EQ(50u, m_pGrid->GetItemData(0));
    EXPECT_EQ("5.", m_pGrid->GetItemText(0, 0));
    EXPECT_EQ(CELL_FORMAT_NUMBER, m_pGrid->GetCellFormat(0, 2));
    EXPECT_TRUE(m_pGrid->HasUserColor(2, colour));
    EXPECT_EQ(3, m_pGrid->GetActiveItem());
}

TEST_F(GridListCtrlTest, ToolTipShowsOverItsColumnOnly)
{
    m_pGrid->AddToolTip(2, "Click to play");
    Mouse(wxEVT_MOTION, CellCentre(1, 2));
    // The tooltip is set on the rows window while the mouse is over column 2.
    EXPECT_EQ("Click to play", Rows()->GetToolTipText());
    Mouse(wxEVT_MOTION, CellCentre(1, 1));
    EXPECT_EQ("", Rows()->GetToolTipText());
    Mouse(wxEVT_MOTION, CellCentre(1, 2));
    // The same x but 200 pixels lower lies below the five rows, where no cell is under the mouse,
    // so the tooltip is cleared.
    Mouse(wxEVT_MOTION, CellCentre(1, 2) + wxSize(0, 200)); // same column, below the rows
    EXPECT_EQ("", Rows()->GetToolTipText());
}

TEST_F(GridListCtrlTest, RemovingTheEditedRowEndsTheEditUnstored)
{
    m_pGrid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    ASSERT_TRUE(m_pGrid->EditCell(2, 1));
    // Deleting a row above the edited one moves the edit's row from 2 to 1.
    m_pGrid->DeleteItem(0);
    EXPECT_EQ(1, m_pGrid->GetEditRow()); // still the same row
    // Deleting the edited row itself ends the edit without storing it or sending a notice.
    m_pGrid->DeleteItem(1);
    EXPECT_FALSE(m_pGrid->IsEditing());
    m_pGrid->DeleteAllItems();
    EXPECT_TRUE(NotesOf(EVT_GRIDLIST_END_EDIT).empty());

    // An edit still running when the window closes goes with it (TearDown).
    m_pGrid->InsertItem(0, "last");
    // This edit stays open on purpose, so that TearDown's destroy has to remove it without raising
    // an assert.
    ASSERT_TRUE(m_pGrid->EditCell(0, 1));
}
} // namespace

// A virtual single-selection grid of many rows, as the catalog lists are.
class CVirtualGrid : public CGridListCtrl
{
public:
    // A virtual list keeps no rows of its own: it asks OnGetItemText for each text, and single
    // selection allows one selected row.
    explicit CVirtualGrid(wxWindow* parent)
        : CGridListCtrl(parent, wxID_ANY, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(300, 200),
                        wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL)
    {
        InsertColumn(0, "Row");
    }

protected:
    // Each row shows its own number as its text.
    wxString OnGetItemText(long item, long) const override { return wxString::Format("%ld", item); }
};

TEST_F(GridListCtrlTest, TheSelectedRowOfAVirtualListIsKnownHoweverItWasSelected)
{
    auto* grid = new CVirtualGrid(m_pFrame);
    grid->SetItemCount(100000);
    EXPECT_EQ(-1, grid->GetCurSel());
    // Row 70000 is selected through the grid's own SetItemState.
    grid->SetItemState(70000, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(70000, grid->GetCurSel());
    // Selected past the grid's own call, as the list's base does it.
    grid->wxListCtrl::SetItemState(123, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The grid's own SetItemState never saw this selection, yet GetCurSel still finds row 123.
    EXPECT_EQ(123, grid->GetCurSel());
    grid->wxListCtrl::SetItemState(123, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(-1, grid->GetCurSel());
    // Fewer rows than the row once selected.
    grid->SetItemState(99999, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Row 99999 no longer exists once the count drops to 10, so GetCurSel reports no selection.
    grid->SetItemCount(10);
    EXPECT_EQ(-1, grid->GetCurSel());
    // The grid is destroyed here, before the fixture destroys the frame.
    grid->Destroy();
}

}  // namespace MEL_FILE_LOCAL
