#include "shell/MainFrame.h"

#include "shell/CommandIds.h"

#include <wx/docview.h>
#include <wx/menu.h>

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600))
{
    CreateFileMenu(manager);
    CreateStatusBar();
}

// The catalog file commands; the full menus of the main window replace this.
void CMainFrame::CreateFileMenu(wxDocManager* manager)
{
    auto* utilities = new wxMenu;
    utilities->Append(ID_COMPACT_CATALOG, "Katalog reparieren und komprimieren...");
    utilities->Append(ID_REPAIR_CATALOG, "Katalog reparieren");
    auto* file = new wxMenu;
    file->Append(ID_FILE_NEW, "Katalog &neu...\tCtrl+N");
    file->Append(ID_FILE_OPEN, L"Katalog ö&ffnen...\tCtrl+O");
    file->Append(ID_FILE_SAVE_AS, "Katalog speichern &unter...");
    file->Append(ID_FILE_CLOSE_CATALOG, L"&Schließen");
    file->AppendSubMenu(utilities, "&Datenbank-Dienstprogramme");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "&Beenden");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&Datei");
    SetMenuBar(bar);
    if (manager && manager->GetFileHistory())
    {
        manager->FileHistoryUseMenu(file);
        manager->FileHistoryAddFilesToMenu(file);
    }
}
