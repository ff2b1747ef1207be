// The catalog view's commands that hand a record on: the cover window, the
// cover editor, printing, the upload to the online CD archive (postponed
// into the queue when no archive answers) and a track's recorded file.

#include "catalog/CatalogView.h"

#include "catalog/CatalogColumns.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogTreeItems.h"

#include "AppServices.h"
#include "CD.h"
#include "CDArchive.h"
#include "Config.h"
#include "DataBase.h"
#include "DbValue.h"
#include "JackoraFrame.h"
#include "MessageBoxes.h"
#include "ui/CoverWnd.h"
#include "ui/SoundFile.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

using namespace cattree;

namespace
{
// Supplies the commands that pass the selected record to another window or service: the cover
// window, the cover editor, catalog printing, the archive upload and a track's recorded sound
// file. Each command first resolves the selection: the artist tree, the CD list and the track list
// each do this in their own way. It then hands a loaded CCD or a file path on. The cover window is
// a single window per view, tracked by m_pCoverWnd and the m_bCoverOpen flag.
// CoverFollowsSelection reloads it whenever the tree or grid selection moves. Recorded files are
// found through CCatalogRecords and the record folder from the settings.
wxString RecordFolderSetting()
{
    // Without application services there is no configuration, so the folder setting is empty.
    IAppServices* services = GetAppServices();
    try
    {
        // An empty folder setting is passed on to RecordedFilePath as it is.
        return services ? services->GetConfig().m_DefaultRecordPath : wxString();
    }
    catch (const std::exception&)
    {
        // Any std::exception from reading the configuration yields the same empty folder as a
        // missing service.
        return wxString(); // a host without settings
    }
}
} // namespace

// ---- cover window ------------------------------------------------------------

void CCatalogView::OpenCoverWindow()
{
    // Stays an unloaded record unless the artist tree has a CD selected, so the cover window may
    // be opened on a record with no CD read.
    CCD cd(m_pDataBase);
    if (m_nShowMode == ShowArtistTree && IsCDSelected())
        LoadSelectedCD(&cd);
    // One cover window per view: a second use brings it forward.
    if (m_bCoverOpen && m_pCoverWnd)
    {
        // Reuses the open window: its picture is replaced with the current record's file instead
        // of building a second window.
        m_pCoverWnd->LoadCover(cd.m_szBildDatei, true);
        m_pCoverWnd->Refresh();
        m_pCoverWnd->Raise();
        return;
    }
    // The window receives the address of the view's m_bCoverOpen flag; m_pCoverWnd is set before
    // OpenCoverWindow so the view knows the window while it opens.
    auto* cover = new CViewCover(&m_bCoverOpen);
    m_pCoverWnd = cover;
    if (cover->OpenCover(cd.m_szBildDatei, this, true))
        m_bCoverOpen = true;
    else
    {
        // On a failed open the window is detached from the view before it is deleted, and the
        // pointer is cleared so later calls see no cover window.
        cover->DetachOwner();
        delete cover;
        m_pCoverWnd = nullptr;
    }
}

// Does nothing unless the cover window is open; an unchanged window keeps its last picture when
// nothing is selected.
void CCatalogView::CoverFollowsSelection()
{
    if (!m_bCoverOpen || !m_pCoverWnd)
        return;
    wxString file;
    if (m_nShowMode == ShowArtistTree)
    {
        // In the tree the picture comes from m_pCD, the record shown by the embedded CD editor,
        // not from a fresh read of the selection.
        if (!m_pCD)
            return;
        file = m_pCD->m_szBildDatei;
    }
    else
    {
        // In the lists the selected CD is read anew; with no CD row selected the window keeps its
        // picture.
        CCD cd(m_pDataBase);
        if (!LoadSelectedCD(&cd))
            return;
        file = cd.m_szBildDatei;
    }
    m_pCoverWnd->LoadCover(file, true);
    m_pCoverWnd->Refresh();
}

void CCatalogView::OnGridSelected(wxListEvent& event)
{
    // Skipped first so the grid's own selection handling still runs after this handler.
    event.Skip();
    if (!IsCDSelected() || !m_bCoverOpen)
        return;
    CoverFollowsSelection();
    // Focus returns to the grid after the cover is reloaded, so keyboard navigation in the list
    // carries on.
    m_pGrid->SetFocus();
}

// ---- cover editor and printing ----------------------------------------------

void CCatalogView::OpenCoverEditor()
{
    CCD cd(m_pDataBase);
    if (!LoadSelectedCD(&cd))
        return;
    // The editor copies the record, so this one may go.
    CJackoraFrame::OpenCoverEditor(&cd, m_pDataBase);
}

void CCatalogView::PrintCatalog()
{
    ICatalogHost* host = GetCatalogHost();
    // Printing needs the host, the main view and the frame; the frame's current filter decides
    // what is printed.
    if (!host || !m_pMainView || !Frame())
        return;
    host->PrintCatalogWindow(m_pMainView, Frame()->m_Filter, Frame());
}

// ---- online archive ----------------------------------------------------------

void CCatalogView::UploadCD()
{
    CCD cd(m_pDataBase);
    if (!LoadSelectedCD(&cd))
        return;
    ICatalogHost* host = GetCatalogHost();
    if (!host)
        return;
    // The view's own archive takes precedence over the host's; with neither, the upload is skipped
    // without a message.
    CCDArchive* archive = m_pArchive ? m_pArchive : host->GetCDArchive();
    if (archive)
        host->UploadCD(this, *archive, cd, m_pDataBase);
}

// ---- recorded files ----------------------------------------------------------

bool CCatalogView::HasRecordedFileSelected() const
{
    // In the tree a recorded track is recognised by its icon, the red note that ExpandCDItem gives
    // tracks with a file name.
    if (m_nShowMode == ShowArtistTree)
    {
        const wxTreeItemId item = m_pTree->GetSelection();
        return item.IsOk() && m_pTree->GetItemImage(item) == ImageRecordedTrack;
    }
    const long row = m_pGrid->GetCurSel();
    // In the grid only the track list counts, and only a row whose mark is set; DeleteRecordedFile
    // clears that mark.
    return m_nShowMode == ShowTrackList && row >= 0 && m_Rows.IsMarked(row);
}

// Returns the full path of the selected track's recorded file and fills trackId; trackId stays 0
// when no track could be resolved.
wxString CCatalogView::SelectedRecordedFile(long& trackId) const
{
    CCatalogRecords records(*m_pDataBase);
    wxString name;
    int number = 0;
    // Reset up front so every early return leaves trackId at 0, which DeleteRecordedFile treats as
    // nothing to clear.
    trackId = 0;
    if (m_nShowMode == ShowArtistTree)
    {
        long cdId = 0;
        int index = 0;
        if (!GetTreeTrack(cdId, index))
            return wxString();
        // Tree items hold a 0-based index while the records use 1-based track numbers: the third
        // track has index 2 and number 3.
        number = index + 1;
        records.ReadRecordedFile(cdId, number, name, trackId);
    }
    else if (m_nShowMode == ShowTrackList && m_pGrid->GetCurSel() >= 0)
    {
        // In the track list the row's ID is the track's ID, and the record read supplies the track
        // number instead.
        trackId = m_pGrid->GetSelectedID();
        records.ReadRecordedFileOfTrack(trackId, name, number);
    }
    // Built from the file name, the track number, the record folder setting and the database's
    // location; in any other mode name and number stay at their initial values.
    return CCatalogRecords::RecordedFilePath(name, number, RecordFolderSetting(), m_pDataBase->GetDataBasePath());
}

void CCatalogView::PlayRecordedFile()
{
    long trackId = 0;
    const wxString path = SelectedRecordedFile(trackId);
    // An empty path or a successful play through the program's own player ends here.
    if (path.empty() || PlaySoundFile(path, false))
        return;
    // The desktop opens what our player cannot, but only a sound file: a
    // name from the catalog never starts a program.
    if (CCatalogRecords::IsAudioFile(path))
        PlaySoundFile(path, true);
}

void CCatalogView::DeleteRecordedFile()
{
    long trackId = 0;
    const wxString path = SelectedRecordedFile(trackId);
    // Without a track ID there is no database entry to clear, so even an existing file is left
    // alone.
    if (path.empty() || trackId == 0)
        return;
    if (wxFileExists(path))
    {
        // Answering No keeps both the file and its database entry.
        if (MessageResBox(430, wxYES_NO | wxICON_QUESTION, path) != wxID_YES)
            return;
        // A file that is already missing skips the question and removal, but its entry below is
        // still cleared.
        wxRemoveFile(path);
    }
    // After the entry is cleared, the CD that owns the track is looked up by the track's ID and
    // announced as changed.
    if (CCatalogRecords(*m_pDataBase).ClearRecordedFile(trackId))
        TellCDChanged(m_pDataBase->AbfrageInt("SELECT IDCD FROM Lied WHERE IDLied = ?", DbValues(trackId)));
    if (m_nShowMode == ShowArtistTree)
    {
        const wxTreeItemId item = m_pTree->GetSelection();
        // Both the normal and the selected icon go back to the plain note, otherwise the selected
        // item would still show red.
        m_pTree->SetItemImage(item, ImageTrack);
        m_pTree->SetItemImage(item, ImageTrack, wxTreeItemIcon_Selected);
        m_pTree->Refresh();
    }
    else
    {
        // Clearing the row's mark also makes HasRecordedFileSelected false for this row.
        m_Rows.SetMarked(m_pGrid->GetCurSel(), false);
        m_pGrid->Refresh();
    }
}

void CCatalogView::OnGridActivated(wxListEvent& event)
{
    // A double click plays a file only in the track list; in the other lists the event goes on to
    // default handling.
    if (m_nShowMode == ShowTrackList)
        PlayRecordedFile();
    else
        event.Skip();
}
