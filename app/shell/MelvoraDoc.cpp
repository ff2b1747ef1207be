/*
 * A catalog document built on the database it opens. Opening reads the database, may ask about
 * overdue loans, records the file in the history and settings, reads the category, code and media
 * lists and makes an automatic backup. The menu handlers run modal dialogs on that database;
 * around edits that change names or codes, the main views' current CDs are saved first and
 * reloaded, re-found or patched afterwards, so records held by value stay in step. The document
 * owns at most one catalog frame window, made on demand and detached and destroyed before the
 * document closes. Save As copies the database and reopens the copy, so later writes reach the
 * file the document is named after.
 */
#include "shell/MelvoraDoc.h"
#include "shell/CDChangedHint.h"

#include "AppServices.h"
#include "CD.h"
#include "Config.h"
#include "DataBaseProgressDlg.h"
#include "DbStatement.h"
#include "EventPump.h"
#include "FileNames.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "Selection.h"
#include "Track.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogView.h"
#include "catalog/DataBaseOptionsSheet.h"
#include "catalog/EditArtistDlg.h"
#include "catalog/SqlDlg.h"
#include "catalog/StatisticsDlg.h"
#include "exchange/ConvertDatabase.h"
#include "files/OpenFileLock.h"
#include "shell/MelvoraView.h"
#include "shell/NeighbourServices.h"
#include "shell/ShellCatalogHost.h"
#include "ui/CatalogFiles.h"
#include "ui/CommandIds.h"
#include "ui/ModalDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

// Lets the document template create this document through its class info.
wxIMPLEMENT_DYNAMIC_CLASS(CMelvoraDoc, wxDocument);

wxBEGIN_EVENT_TABLE(CMelvoraDoc, wxDocument) EVT_MENU(ID_FILE_SAVE_AS, CMelvoraDoc::OnFileSaveAs)
    EVT_MENU(ID_FILE_CLOSE_CATALOG, CMelvoraDoc::OnFileClose) EVT_MENU(ID_CATALOG_MEDIA, CMelvoraDoc::OnCatalogMedia)
        EVT_MENU(ID_CATALOG_CODES, CMelvoraDoc::OnCatalogCodes)
            EVT_MENU(ID_CATALOG_CATEGORIES, CMelvoraDoc::OnCatalogCategories)
                EVT_MENU(ID_CATALOG_CHANGE_CODES, CMelvoraDoc::OnChangeCodes)
                    EVT_MENU(ID_CATALOG_ARTISTS, CMelvoraDoc::OnArtists)
                        EVT_MENU(ID_CATALOG_CDSETS, CMelvoraDoc::OnCDSets)
                            EVT_MENU(ID_CATALOG_FIELDS, CMelvoraDoc::OnDatabaseFields)
                                EVT_MENU(ID_LENDING_MANAGER, CMelvoraDoc::OnLendingManager)
                                    EVT_MENU(ID_EDIT_CATALOG, CMelvoraDoc::OnEditCatalog)
                                        EVT_MENU(ID_SQL_QUERY, CMelvoraDoc::OnSqlQuery)
                                            EVT_MENU(ID_STATISTICS, CMelvoraDoc::OnStatistics) wxEND_EVENT_TABLE()

                                                namespace
{
    // A string resource used as a format with the plain document name as its one argument.
    constexpr int kReadOnlyTitle = 47563;
} // namespace

// The catalog's windows ask the player through the host; they only open on
// a document, so the document installs it.
CMelvoraDoc::CMelvoraDoc()
{
    InstallShellCatalogHost();
}

// Clears the pointer only when it names the window passed, so a call for some other window leaves
// the current one in place.
void CMelvoraDoc::ForgetCatalogWindow(const CCatalogFrameWnd* window)
{
    if (m_pCatalogWnd == window)
        m_pCatalogWnd = nullptr;
}

CMelvoraDoc::~CMelvoraDoc() = default;

// A failed open returns false before the path, history or settings are touched.
bool CMelvoraDoc::OnOpenDocument(const wxString& path)
{
    if (!m_DataBase.Open(path, 0, 1))
        return false;
    {
        // The check object lives through the inner block, so it is gone before the document is
        // marked unmodified.
        CConvertDatabase check(&m_DataBase);
        m_DataBase.SetDataBasePath(path);
        // Overdue loans are only looked for in a writable catalog.
        if (!m_DataBase.IsReadOnly() && HasOverdueLoans())
            AskAboutOverdueLoans();
        SetFilename(path, true);
        if (GetDocumentManager())
            GetDocumentManager()->AddFileToHistory(path);
        ReadCatalogLists();
        // A failed backup shows its own message but does not fail the open.
        MakeAutoBackup(path);
    }
    Modify(false);
    // Must be set before MakeConfiguredCatalog, which writes nothing until it is.
    m_bCatalogOpened = true;
    MakeConfiguredCatalog();
    return true;
}

// Stores the file as the last database in the settings, only when settings exist and the catalog
// has opened.
void CMelvoraDoc::MakeConfiguredCatalog() const
{
    CConfig* config = AppSettings();
    if (config && m_bCatalogOpened)
        config->m_LastDatabase = GetFilename();
}

void CMelvoraDoc::AskAboutOverdueLoans()
{
    // Asked like the other questions of the start, once the loop runs over
    // the shown main window; the catalog may have closed by then.
    wxWeakRef<CMelvoraDoc> self(this);
    AskOverMainWindow(AppMainWindow(),
                      [self](wxWindow* parent)
                      {
                          // Does nothing when the document has gone or its database has closed by
                          // the time the question is asked.
                          if (!self || !self->m_DataBase.IsDataBaseOpened())
                              return;
                          CVerleihManagerDlg lending(&self->m_DataBase, 1, parent);
                          RaiseWhenShown(lending);
                          lending.ShowModal();
                      });
}

// Only an open, read-only database gets its name wrapped in the read-only format; otherwise the
// base name is returned as is.
wxString CMelvoraDoc::GetUserReadableName() const
{
    const wxString name = wxDocument::GetUserReadableName();
    if (!m_DataBase.IsDataBaseOpened() || !m_DataBase.IsReadOnly())
        return name;
    return wxString::Format(get_string(kReadOnlyTitle), name);
}

// Writes nothing and always succeeds; SaveCatalogAs stops when this returns false.
bool CMelvoraDoc::OnSaveDocument(const wxString&)
{
    return true;
}

bool CMelvoraDoc::OnCloseDocument()
{
    // A view still loading its virtual CD keeps the catalog open.
    for (wxView* view : GetViewsVector())
    {
        // A single main view that cannot close keeps the document open, before any window is
        // touched.
        if (auto* main = dynamic_cast<CMelvoraView*>(view); main && !main->CanClose())
            return false;
    }
    if (m_pCatalogWnd)
    {
        // Its editors hold records of this catalog: they go first.
        if (CCatalogView* view = m_pCatalogWnd->GetView())
            view->CloseEditors();
        // The window goes later than this document and its views.
        m_pCatalogWnd->SetDocument(nullptr);
        // Detached from document and view, the window's later destruction does not reach them.
        m_pCatalogWnd->SetMainView(nullptr);
        m_pCatalogWnd->Destroy();
    }
    // Cleared even when no window was open, before the base class closes the views.
    m_pCatalogWnd = nullptr;
    return wxDocument::OnCloseDocument();
}

namespace
{
// Builds a settings key as the product key, a backslash and the name, e.g. "CatalogSelection"
// becomes the product key followed by "\CatalogSelection".
wxString SelectionKey(const char* name)
{
    return wxString(CConfig::kProductKey) + "\\" + name;
}
} // namespace

// An open window is raised and returned as is; otherwise the main view's current CD is saved, the
// filter saved under CatalogSelection is restored, and a new frame is made. On a failed load the
// pointer is cleared, the frame deleted and null returned.
CCatalogFrameWnd* CMelvoraDoc::OpenCatalogWindow(CMelvoraView* mainView)
{
    if (m_pCatalogWnd)
    {
        m_pCatalogWnd->Raise();
        return m_pCatalogWnd;
    }
    if (mainView)
        mainView->SaveCurrentCD();
    CSelection filter;
    filter.Restore(SelectionKey("CatalogSelection"));
    auto* frame = new CCatalogFrameWnd;
    m_pCatalogWnd = frame;
    frame->SetDocument(this);
    frame->SetDataBase(&m_DataBase);
    frame->SetMainView(mainView);
    frame->SetSelection(filter);
    if (!frame->LoadFrame())
    {
        m_pCatalogWnd = nullptr;
        delete frame;
        return nullptr;
    }
    return m_pCatalogWnd;
}

// Returns true only when a new window was made; reusing the open window or a failed load returns
// false. View mode 2 lists tracks, 3 otherwise.
bool CMelvoraDoc::ShowCatalogWindow(CMelvoraView* mainView, const CSelection& selection, bool tracks)
{
    // Every main view's current CD is saved first, so the catalog window reads what the players
    // show.
    SaveCurrentCDs();
    if (m_pCatalogWnd)
    {
        // A search while the window is open shows its own result there.
        m_pCatalogWnd->SetSelection(selection);
        m_pCatalogWnd->SetViewMode(tracks ? 2 : 3);
        m_pCatalogWnd->Raise();
        m_pCatalogWnd->RefreshView();
        return false;
    }
    auto* frame = new CCatalogFrameWnd;
    m_pCatalogWnd = frame;
    frame->SetDocument(this);
    frame->SetSelection(selection);
    // Stores the filter, just taken from the selection, under the ViewSelection key.
    frame->m_Filter.Save(SelectionKey("ViewSelection"));
    frame->SetViewMode(tracks ? 2 : 3);
    frame->SetDataBase(&m_DataBase);
    frame->SetMainView(mainView);
    if (!frame->LoadFrame())
    {
        m_pCatalogWnd = nullptr;
        delete frame;
        return false;
    }
    return true;
}

// Called after every open of the database, including the fallback and the switch in SaveCatalogAs,
// so the lists match the file in use.
void CMelvoraDoc::ReadCatalogLists()
{
    m_DataBase.ReadAllCategories();
    m_DataBase.ReadAllCodes();
    m_DataBase.ReadAllMedia();
    m_DataBase.ReadDBProperties();
}

bool CMelvoraDoc::HasOverdueLoans()
{
    // Return dates are "yyyymmdd"; a loan without a return date is never due.
    wxString today = wxDateTime::Today().Format("%Y%m%d");
    // The dates are fixed-width digit strings, so string order matches date order; a return date
    // equal to today already counts as overdue.
    return m_DataBase.AbfrageInt("SELECT COUNT(*) FROM VerlieheneCDs WHERE RueckgabeTermin IS NOT NULL AND "
                                 "RueckgabeTermin <> '' AND RueckgabeTermin <= ?",
                                 DbValues(today)) > 0;
}

// With backupDirectory "backups" the target is "backups/" followed by the catalog's pure file name
// and ".mv_"; an empty directory gets no separator added.
wxString CMelvoraDoc::AutoBackupPath(const wxString& path, const wxString& backupDirectory)
{
    wxString folder = backupDirectory;
    // A folder set without its trailing separator still means that folder.
    if (!folder.empty() && !IsPathSeparator(folder.Last()))
        folder += "/";
    return CombinePathWithFileName(folder, CMisc::GetPureFileName(path) + ".mv_");
}

// Returns true without copying when settings are missing or backups are off; otherwise creates the
// target directory and copies the open connection, showing message 359 and returning false on a
// failed copy.
bool CMelvoraDoc::MakeAutoBackup(const wxString& path)
{
    CConfig* config = AppSettings();
    if (!config || !config->m_AutoBackup)
        return true;
    wxString target = AutoBackupPath(path, config->m_AutoBackupDirectory);
    CMisc::CreateDirectoryA(GetPathFromFileName(target));
    if (CopyCatalog(m_DataBase.GetConnection(), target))
        return true;
    ErrorResBox(nullptr, 359);
    return false;
}

bool CMelvoraDoc::SaveCatalogAs(const wxString& newPath)
{
    const wxString oldPath = m_DataBase.GetDataBasePath();
    // Saving onto the file already open skips the in-use check and the copy, since this document
    // holds that file itself.
    const bool sameFile = IsSameFile(oldPath, newPath);
    // Another document with the target file is refused even when it is the same file.
    if (IsOpenInAnotherDocument(newPath) || (!sameFile && files::IsInUse(newPath)))
    {
        // Its holder (a document here or another instance) would go on
        // writing into the replaced, unlinked file.
        ErrorResBox(nullptr, 39992, newPath);
        return false;
    }
    if (!sameFile)
    {
        wxString error;
        if (!CopyCatalog(m_DataBase.GetConnection(), newPath, &error))
        {
            ErrorResBox(nullptr, 39991, newPath, error);
            return false;
        }
        // Go on with the copy, so that later changes reach the file the
        // document is named after.
        m_DataBase.Close();
        // Close before reopening on the copy.
        if (!m_DataBase.Open(newPath, 0, 1))
        {
            // On a failed reopen the old file is opened again and its lists read back, so the
            // document goes on with the old file and keeps its name.
            m_DataBase.Open(oldPath, 0, 1);
            m_DataBase.SetDataBasePath(oldPath);
            ReadCatalogLists();
            ErrorResBox(nullptr, 39997, newPath);
            return false;
        }
        m_DataBase.SetDataBasePath(newPath);
        ReadCatalogLists();
    }
    if (!OnSaveDocument(newPath))
        return false;
    // Reached both for the same file and for the new copy.
    SetFilename(newPath, true);
    if (GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(newPath);
    Modify(false);
    // The program goes on in the copy: the next start opens it too.
    MakeConfiguredCatalog();
    return true;
}

bool CMelvoraDoc::IsOpenInAnotherDocument(const wxString& path) const
{
    // Falls back to the global manager when this document has none; without either, nothing counts
    // as open elsewhere.
    wxDocManager* manager = GetDocumentManager() ? GetDocumentManager() : wxDocManager::GetDocumentManager();
    if (!manager)
        return false;
    for (wxDocument* doc : manager->GetDocumentsVector())
    {
        // This document is skipped, so its own file never counts as another document's.
        if (doc != this && IsSameFile(doc->GetFilename(), path))
            return true;
    }
    return false;
}

// Always returns 0.
int CMelvoraDoc::SaveCurrentCDs()
{
    for (wxView* view : GetViewsVector())
    {
        if (auto* main = dynamic_cast<CMelvoraView*>(view))
            main->SaveCurrentCD();
    }
    return 0;
}

// Renaming a category or medium changes a name that the players' records
// hold by value, and their save looks it up by name: saved before the
// rename and read back after it, a record cannot lose its category or
// medium to the old name.
void CMelvoraDoc::ReloadCurrentCDs()
{
    for (wxView* view : GetViewsVector())
    {
        auto* main = dynamic_cast<CMelvoraView*>(view);
        // Only records with an id above 0 are in the catalog and can be read back; each one sends
        // its own hint through all views.
        if (main && main->GetCurrentCD().m_IDCD > 0)
        {
            CCDChangedHint hint(main->GetCurrentCD().m_IDCD);
            UpdateAllViews(nullptr, &hint);
        }
    }
}

// Each main view looks its CD up again after artists or CD sets have changed; always returns 0.
int CMelvoraDoc::RefindCurrentCDs()
{
    for (wxView* view : GetViewsVector())
    {
        if (auto* main = dynamic_cast<CMelvoraView*>(view))
            main->FindCDInCatalog();
    }
    return 0;
}

// Every occurrence of oldCode goes and newCode goes in at the first one's place unless it is 0 or
// already there. E.g. "ABCA", 'A' to 'X': removal gives "BC", insertion at 0 gives "XBC", true.
// "AB", 'A' to 'B': "B", B already present, true. False when oldCode is absent or equal to
// newCode.
bool CMelvoraDoc::ReplaceCode(wxString& codes, wxUniChar oldCode, wxUniChar newCode)
{
    int first = codes.Find(oldCode);
    if (first == wxNOT_FOUND || oldCode == newCode)
        return false;
    wxString changed = codes;
    changed.Replace(wxString(oldCode), wxString());
    if (newCode != 0 && changed.Find(newCode) == wxNOT_FOUND)
        changed.insert(static_cast<size_t>(first), 1, newCode);
    if (changed == codes)
        return false;
    codes = changed;
    return true;
}

long CMelvoraDoc::ChangeCodes(CDataBase& db, wxUniChar oldCode, wxUniChar newCode, wxGauge* progress)
{
    std::vector<long> ids;
    {
        // All ids are read and the statement closed by the end of this block, before any record is
        // loaded or written.
        CDbStatement all(db.GetConnection(), "SELECT IDCD FROM CD ORDER BY IDCD");
        while (all.Step())
            ids.push_back(static_cast<long>(all.GetInt(0)));
    }
    if (progress)
        progress->SetRange(static_cast<int>(ids.size() > 0 ? ids.size() : 1));
    long count = 0;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (progress)
            progress->SetValue(static_cast<int>(i));
        CCD cd(&db);
        // An id that no longer reads as a record is skipped and not counted.
        if (!cd.GetRecordFromID(ids[i]))
            continue;
        bool changed = ReplaceCode(cd.m_szKennzeichen, oldCode, newCode);
        for (CTrack& track : cd.GetTracks())
            changed = ReplaceCode(track.m_szKennzeichen, oldCode, newCode) || changed;
        // Counts only records that changed and were written.
        if (changed && cd.Write())
            ++count;
    }
    return count;
}

void CMelvoraDoc::OnFileSaveAs(wxCommandEvent&)
{
    wxString chosen;
    {
        // The busy cursor lasts only while the dialog is built and shown.
        wxBusyCursor wait;
        wxFileName current(GetFilename());
        wxFileDialog dialog(AppMainWindow(), CMisc::DefaultFileDialogTitle(wxFD_SAVE), current.GetPath(),
                            current.GetFullName(), FileDialogFilter(get_string(178)),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return;
        chosen = GetSaveDialogCatalogPath(dialog);
    }
    // An empty path from the dialog result skips the save.
    if (!chosen.empty())
        SaveCatalogAs(chosen);
}

void CMelvoraDoc::OnFileClose(wxCommandEvent& event)
{
    // Work that lets events through may still use this catalog: it closes
    // once that work has ended.
    if (CEventPump::IsRunning())
    {
        // The event is copied and the weak reference checked, so a document closed meanwhile is
        // not touched.
        CEventPump::AfterPumps(
            [doc = wxWeakRef<CMelvoraDoc>(this), event]() mutable
            {
                if (doc)
                    doc->OnFileClose(event);
            });
        return;
    }
    // Without a document manager the close runs directly on this document.
    if (GetDocumentManager())
        GetDocumentManager()->CloseDocument(this);
    else
        OnCloseDocument();
}

void CMelvoraDoc::OnCatalogMedia(wxCommandEvent&)
{
    // Saved before the dialog and reloaded after it, as described at ReloadCurrentCDs; categories
    // follow the same order.
    SaveCurrentCDs();
    CMediaDlg dialog(m_DataBase, AppMainWindow());
    dialog.ShowModal();
    ReloadCurrentCDs();
    UpdateAllViews();
}

void CMelvoraDoc::OnCatalogCodes(wxCommandEvent&)
{
    CEditCodes dialog(&m_DataBase, AppMainWindow());
    dialog.ShowModal();
}

void CMelvoraDoc::OnCatalogCategories(wxCommandEvent&)
{
    SaveCurrentCDs();
    CEditCatDlg dialog(&m_DataBase, AppMainWindow());
    dialog.ShowModal();
    ReloadCurrentCDs();
    UpdateAllViews();
}

void CMelvoraDoc::OnChangeCodes(wxCommandEvent&)
{
    CChangeCodesDlg dialog(&m_DataBase, AppMainWindow());
    // Cancel or an empty old code does nothing; only the first character of each code is used.
    if (dialog.ShowModal() != wxID_OK || dialog.m_strOldCode.empty())
        return;
    wxBusyCursor wait;
    wxUniChar oldCode = dialog.m_strOldCode[0];
    // An empty new code becomes 0, which removes the old code without a replacement.
    wxUniChar newCode = dialog.m_strNewCode.empty() ? wxUniChar(0) : dialog.m_strNewCode[0];
    long count = 0;
    {
        // The progress dialog closes at the end of its block, before the count is shown.
        CDataBaseProgressDlg progress(AppMainWindow(), get_string(128), &m_DataBase);
        progress.Show();
        count = ChangeCodes(m_DataBase, oldCode, newCode, progress.GetProgressCtrl());
    }
    // Message 309 for exactly one record, 308 with the count otherwise, zero included.
    if (count == 1)
        MessageResBox(309, wxOK | wxICON_INFORMATION);
    else
        MessageResBox(308, wxOK | wxICON_INFORMATION, count);
    // Each main view patches its own current CD in memory too, since that copy is not reread here.
    for (wxView* view : GetViewsVector())
    {
        if (auto* main = dynamic_cast<CMelvoraView*>(view))
            main->ReplaceCodeInCurrentCD(oldCode, newCode);
    }
    UpdateAllViews();
}

void CMelvoraDoc::OnArtists(wxCommandEvent&)
{
    SaveCurrentCDs();
    CEditArtistDlg dialog(&m_DataBase, AppMainWindow());
    // The same dialog with mode 1 here and mode 2 for CD sets; the views then look their CDs up
    // again.
    dialog.m_nMode = 1;
    dialog.ShowModal();
    RefindCurrentCDs();
}

void CMelvoraDoc::OnCDSets(wxCommandEvent&)
{
    SaveCurrentCDs();
    CEditArtistDlg dialog(&m_DataBase, AppMainWindow());
    dialog.m_nMode = 2;
    dialog.ShowModal();
    RefindCurrentCDs();
}

void CMelvoraDoc::OnEditCatalog(wxCommandEvent&)
{
    CMelvoraView* mainView = nullptr;
    // Takes the first main view, or null when the document has none.
    for (wxView* view : GetViewsVector())
    {
        mainView = dynamic_cast<CMelvoraView*>(view);
        if (mainView)
            break;
    }
    OpenCatalogWindow(mainView);
}

void CMelvoraDoc::OnDatabaseFields(wxCommandEvent&)
{
    CDataBaseOptionsSheet sheet(&m_DataBase, AppMainWindow());
    // Only an accepted sheet writes and refreshes the views.
    if (sheet.ShowModal() != wxID_OK)
        return;
    // Written at once, so that new captions never wait for a later save.
    if (!m_DataBase.IsReadOnly())
        m_DataBase.WriteDBProperties();
    UpdateAllViews();
}

void CMelvoraDoc::OnLendingManager(wxCommandEvent&)
{
    // Mode 0 here, where the start-up question uses 1.
    CVerleihManagerDlg dialog(&m_DataBase, 0, AppMainWindow());
    dialog.ShowModal();
}

void CMelvoraDoc::OnSqlQuery(wxCommandEvent&)
{
    CSqlDlg dialog(&m_DataBase, AppMainWindow());
    dialog.ShowModal();
}

void CMelvoraDoc::OnStatistics(wxCommandEvent&)
{
    // The extremes open the catalog window on the records that have them.
    CStatisticsDlg dialog(&m_DataBase, GetFilename(), AppMainWindow(),
                          [this](const CSelection& selection, int listMode)
                          { ShowCatalogWindow(nullptr, selection, listMode == 1); });
    dialog.ShowModal();
}
