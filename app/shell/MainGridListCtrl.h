#pragma once

// The current CD's track grid: a grid list whose delete request (the Delete
// key) removes the marked tracks of a virtual CD through the main view.

#include "GridListCtrl.h"

class CMelvoraView;

class CMainGridListCtrl : public CGridListCtrl
{
public:
    explicit CMainGridListCtrl(unsigned long flags = GRIDLIST_GRID_LINES) : CGridListCtrl(flags) {}

    void SetView(CMelvoraView* view) { m_pView = view; }
    int DeleteSelectedItems() override;

private:
    CMelvoraView* m_pView = nullptr;
};
