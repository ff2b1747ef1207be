/*
 * A virtual report list that only reads its rows from a CCatalogRows. It asks for each visible
 * cell's text and each row's mark as drawn, and ShowRows sets how many rows exist. Marked rows are
 * drawn in red.
 */
#include "catalog/CatalogGridCtrl.h"

#include "catalog/CatalogRows.h"

CCatalogGridCtrl::CCatalogGridCtrl(wxWindow* parent, wxWindowID id, const CCatalogRows& rows)
    : CGridListCtrl(parent, id, GRIDLIST_GRID_LINES, wxDefaultPosition, wxDefaultSize,
                    wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
      m_Rows(rows)
{
    m_MarkedAttr.SetTextColour(wxColour(255, 0, 0));
}

void CCatalogGridCtrl::ShowRows(long count)
{
    if (GetItemCount() != count)
        SetItemCount(count);
    Refresh();
}

long CCatalogGridCtrl::GetRowID(long row) const
{
    // A negative row, which GetCurSel gives when nothing is selected, yields 0.
    return row < 0 ? 0 : m_Rows.GetID(row);
}

wxString CCatalogGridCtrl::OnGetItemText(long item, long column) const
{
    return m_Rows.GetText(item, static_cast<int>(column));
}

wxItemAttr* CCatalogGridCtrl::OnGetItemAttr(long item) const
{
    return m_Rows.IsMarked(item) ? &m_MarkedAttr : nullptr;
}
