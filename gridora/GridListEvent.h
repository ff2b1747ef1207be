#pragma once

// What the grid list reports. Every notification is a command event, so it
// reaches the grid's parent as well; GetId() is the grid's control id.

#include <wx/event.h>
#include <wx/gdicmn.h>

class CGridListEvent : public wxCommandEvent
{
public:
    CGridListEvent(wxEventType type = wxEVT_NULL, int id = 0, long row = -1, int column = -1)
        : wxCommandEvent(type, id), m_nRow(row), m_nColumn(column)
    {
    }

    // The row, or -1 when the mouse was on no row.
    long GetRow() const { return m_nRow; }
    // The column, or -1 when the mouse was right of the last column.
    int GetColumn() const { return m_nColumn; }
    // The new text of an ended edit (also GetString()).
    wxString GetText() const { return GetString(); }
    // Where the mouse was, in the grid's client coordinates.
    wxPoint GetPosition() const { return m_position; }
    void SetPosition(const wxPoint& position) { m_position = position; }

    wxEvent* Clone() const override { return new CGridListEvent(*this); }

private:
    long m_nRow;
    int m_nColumn;
    wxPoint m_position;
};

// A left click on a cell (a row and a column under the mouse).
wxDECLARE_EVENT(EVT_GRIDLIST_CELL_CLICK, CGridListEvent);
// An in-place edit ended and stored its text in the cell; the handler may set
// the cell back. A cancelled edit sends nothing.
wxDECLARE_EVENT(EVT_GRIDLIST_END_EDIT, CGridListEvent);
// Any left, right or double click in the rows' area, on a row or not.
wxDECLARE_EVENT(EVT_GRIDLIST_CLICK, CGridListEvent);
wxDECLARE_EVENT(EVT_GRIDLIST_RIGHT_CLICK, CGridListEvent);
wxDECLARE_EVENT(EVT_GRIDLIST_DOUBLE_CLICK, CGridListEvent);
// A column's width was dragged to its new size (the column in GetColumn()).
wxDECLARE_EVENT(EVT_GRIDLIST_END_TRACK, CGridListEvent);
// A double click on a header divider fitted the column left of it.
wxDECLARE_EVENT(EVT_GRIDLIST_DIVIDER_DOUBLE_CLICK, CGridListEvent);
