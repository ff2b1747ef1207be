/*
 * Passes the grid's delete request to the view; always returns 0.
 */
#include "shell/MainGridListCtrl.h"

#include "shell/MelvoraView.h"

int CMainGridListCtrl::DeleteSelectedItems()
{
    if (m_pView)
        m_pView->DeleteMarkedTracks();
    return 0;
}
