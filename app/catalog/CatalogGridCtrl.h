#pragma once

// The grid of the catalog window's CD and track lists: a virtual grid list
// that draws each row from the rows the fill has read, so that a list of
// any size shows its first screen at once.

#include "GridListCtrl.h"

#include <wx/listbase.h>

class CCatalogRows;

class CCatalogGridCtrl : public CGridListCtrl
{
public:
    CCatalogGridCtrl(wxWindow* parent, wxWindowID id, const CCatalogRows& rows);

    // The grid shows the first count rows.
    void ShowRows(long count);
    // The record id of a row (0 for none) and of the selected row.
    long GetRowID(long row) const;
    long GetSelectedID() const { return GetRowID(GetCurSel()); }

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    const CCatalogRows& m_Rows;
    mutable wxItemAttr m_MarkedAttr;
};
