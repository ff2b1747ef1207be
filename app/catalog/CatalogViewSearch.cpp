// The catalog view's filter and quick search commands.

#include "catalog/CatalogColumns.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogView.h"
#include "catalog/QuickSearchDlg.h"
#include "catalog/SearchSheet.h"

#include "Selection.h"

namespace
{
// Runs the view's two search commands: the full filter and the quick search, both stored on the
// frame and both followed by a catalog refresh.
constexpr unsigned kFilterCaption = 325;
} // namespace

void CCatalogView::OnFilter(wxCommandEvent&)
{
    if (!m_pDataBase)
        return;
    // The sheet starts with 1 as its third argument in the track list and 0 otherwise, and it
    // edits the frame's filter in place.
    CSearchSheet sheet(kFilterCaption, this, m_nShowMode == ShowTrackList ? 1 : 0);
    // Only OK refreshes; a cancelled sheet leaves the catalog as it was.
    if (sheet.EditSelection(&Frame()->m_Filter, m_pDataBase) == wxID_OK)
        RefreshCatalog();
}

void CCatalogView::OnQuickSearch(wxCommandEvent&)
{
    CSelection& quick = Frame()->m_QuickSearch;
    CQuickSearchDlg dialog(this);
    dialog.m_strArtist = quick.m_strArtist;
    dialog.m_strTitle = quick.m_strTitle;
    dialog.m_strTrackName = quick.m_strTrackName;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The filter stays; it rests while the quick search holds anything.
    quick.Reset();
    quick.m_strArtist = dialog.m_strArtist;
    quick.m_strTitle = dialog.m_strTitle;
    quick.m_strTrackName = dialog.m_strTrackName;
    RefreshCatalog();
}
