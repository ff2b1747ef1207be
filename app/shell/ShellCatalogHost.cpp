/*
 * Implements the catalog's host interface on top of the application object and the document
 * manager. Player questions and playback go to static functions of the application. Questions
 * about one catalog and change notices walk the open documents whose database is the one given.
 * Upload goes to the archive helpers and printing to the main view's print commands.
 * InstallShellCatalogHost registers a single function-local static instance.
 */
#include "shell/ShellCatalogHost.h"
#include "shell/CDChangedHint.h"

#include "shell/MelvoraApp.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"

#include "exchange/ArchiveActions.h"
#include "exchange/ArchiveWindowUi.h"
#include "exchange/print/PrintCommands.h"
#include "exchange/print/PrintHost.h"

#include <wx/docview.h>

bool CShellCatalogHost::IsCDInPlayer(long cdId, const CCD* record)
{
    return CMelvoraApp::IsCDInPlayer(cdId, record);
}

bool CShellCatalogHost::IsInPlayer(const CDataBase* db, const std::function<bool(const CCD&)>& test)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager || !db)
        return false;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        auto* doc = dynamic_cast<CMelvoraDoc*>(document);
        // Databases are matched by address, so only documents holding that very database object
        // are asked.
        if (!doc || &doc->m_DataBase != db)
            continue;
        for (wxView* view : doc->GetViewsVector())
        {
            // One main view whose current CD passes the test is enough. Views of other types are
            // skipped.
            if (auto* main = dynamic_cast<CMelvoraView*>(view); main && test(main->GetCurrentCD()))
                return true;
        }
    }
    return false;
}

int CShellCatalogHost::PlayTrackOfCD(const CCD* cd, int code, int track, int unused)
{
    return CMelvoraApp::PlayTrackOfCD(cd, code, track, unused);
}

CCDArchive* CShellCatalogHost::GetCDArchive()
{
    auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp);
    // When wxTheApp is not of the application's class, no archive is returned.
    return app ? &app->m_CDArchive : nullptr;
}

void CShellCatalogHost::CDChanged(const CDataBase* db, long cdId)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // Ids of zero or less are never announced.
    if (!manager || !db || cdId <= 0)
        return;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        auto* doc = dynamic_cast<CMelvoraDoc*>(document);
        if (doc && &doc->m_DataBase == db)
        {
            // Each matching document gets its own hint, sent to all its views. A null sender
            // leaves no view out.
            CCDChangedHint hint(cdId);
            doc->UpdateAllViews(nullptr, &hint);
        }
    }
}

void CShellCatalogHost::UploadCD(wxWindow* parent, const CCDArchive& archive, CCD& cd, CDataBase* db)
{
    CArchiveWindowUi ui(parent);
    UploadCDDeferrable(ui, archive, cd, db);
}

void CShellCatalogHost::PrintCatalogWindow(wxView* mainView, CSelection& filter, wxWindow* window)
{
    // The main view that opened the window prints for it.
    if (auto* printer = dynamic_cast<IPrintHost*>(mainView))
        printer->GetPrintCommands().PrintCatalogWindow(filter, window);
}

void InstallShellCatalogHost()
{
    // The static lives until the program exits, so the pointer given to SetCatalogHost stays
    // valid. Later calls pass the same address again.
    static CShellCatalogHost host;
    SetCatalogHost(&host);
}
