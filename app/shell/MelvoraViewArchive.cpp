// The main view's online-archive commands: search the disc in the drive,
// send the current CD, send the whole catalog.

#include "shell/MelvoraView.h"

#include "exchange/ArchiveActions.h"
#include "exchange/SendCatalogToCDArchiveDlg.h"
#include "ui/CommandIds.h"
#include "shell/MelvoraApp.h"
#include "shell/MelvoraDoc.h"
#include "shell/ViewArchiveHost.h"

#include "AppServices.h"
#include "CDArchive.h"
#include "Config.h"

#include <wx/app.h>

// Binds the three archive menu commands to this view. The search runs as a manual search
// (automatic false), and the results of all three calls are dropped.
void CMelvoraView::BindArchiveCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SearchCDInArchive(false); }, ID_ARCHIVE_SEARCH_CD);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { UploadCDToArchive(); }, ID_ARCHIVE_UPLOAD_CD);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SendCatalogToArchive(); }, ID_UPLOAD_CATALOG);
}

// An archive given through SetArchive comes first. Otherwise the application's archive is used,
// and null is returned when the running application is not a CMelvoraApp.
CCDArchive* CMelvoraView::GetArchive() const
{
    if (m_pArchive)
        return m_pArchive;
    auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp);
    return app ? &app->m_CDArchive : nullptr;
}

CDataBase* CMelvoraView::GetCatalog() const
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(GetDocument());
    return doc ? &doc->m_DataBase : nullptr;
}

// Nothing starts while archive work runs (m_bArchiveBusy) or when the archive or the settings are
// missing. Each call builds a fresh host and action object over the current CD and catalog, for
// that one call only.
bool CMelvoraView::SearchCDInArchive(bool automatic)
{
    CCDArchive* archive = GetArchive();
    CConfig* config = AppSettings();
    if (!archive || !config || m_bArchiveBusy)
        return false;
    CViewArchiveHost host(*this);
    CArchiveActions actions(host, *archive, m_CD, GetCatalog(), *config);
    return actions.SearchCDInArchive(automatic) != 0;
}

int CMelvoraView::UploadCDToArchive()
{
    CCDArchive* archive = GetArchive();
    CConfig* config = AppSettings();
    if (!archive || !config || m_bArchiveBusy)
        return 0;
    CViewArchiveHost host(*this);
    CArchiveActions actions(host, *archive, m_CD, GetCatalog(), *config);
    return actions.UploadCDToArchive();
}

// Unlike the search and the upload, this does not check m_bArchiveBusy, but it does need the
// document's catalog. The send dialog opens only when MayUploadCatalog allows it.
void CMelvoraView::SendCatalogToArchive()
{
    CCDArchive* archive = GetArchive();
    CConfig* config = AppSettings();
    if (!archive || !config || !GetCatalog())
        return;
    CViewArchiveHost host(*this);
    CArchiveActions actions(host, *archive, m_CD, GetCatalog(), *config);
    if (actions.MayUploadCatalog())
        CSendCatalogToCDArchiveDlg::Run(GetFrame(), *archive, GetCatalog());
}
