#pragma once

// The document of one open catalog file (.mvk). It owns the open catalog and
// never writes the file itself: every change goes record by record through
// the catalog library, so saving writes nothing.

#include "DataBase.h"
#include "catalog/CatalogHost.h"

#include <wx/docview.h>

class CCatalogFrameWnd;
class CMelvoraView;
class CSelection;

class CMelvoraDoc : public wxDocument, public ICatalogDocument
{
public:
    CMelvoraDoc();
    ~CMelvoraDoc() override;

    // Opens the catalog: version check and upgrade, lending check, lists,
    // automatic backup. False when the catalog does not open.
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    bool OnCloseDocument() override;
    // The name in the window titles; a catalog that could only be opened
    // for reading (no write access, a newer format) says so.
    wxString GetUserReadableName() const override;
    void ForgetCatalogWindow(const CCatalogFrameWnd* window) override;

    // Copies the catalog to newPath and goes on with the copy. On failure,
    // or when another document has newPath open, the user is told and the
    // document keeps its file.
    bool SaveCatalogAs(const wxString& newPath);

    // Makes this catalog the one the next start opens, once it has opened:
    // a file whose view shows while its open still runs, or fails, never
    // becomes it.
    void MakeConfiguredCatalog() const;

    // Every view of this document saves its current CD / looks it up again.
    int SaveCurrentCDs();
    void ReloadCurrentCDs();
    int RefindCurrentCDs();

    // True when some lent CD's return date is today or earlier.
    bool HasOverdueLoans();
    // The lending manager on its overdue CDs, asked over the main window.
    void AskAboutOverdueLoans();
    // The automatic backup of the open catalog, when the setting asks for it;
    // false after a failed copy (the user has been told).
    bool MakeAutoBackup(const wxString& path);
    // Where the automatic backup of path goes.
    static wxString AutoBackupPath(const wxString& path, const wxString& backupDirectory);

    // Replaces (or, with newCode 0, removes) the code letter oldCode in a
    // codes text; a letter already present is not added twice. True when the
    // text changed.
    static bool ReplaceCode(wxString& codes, wxUniChar oldCode, wxUniChar newCode);
    // Applies ReplaceCode to every CD and track of the catalog; the number of
    // CDs written.
    static long ChangeCodes(CDataBase& db, wxUniChar oldCode, wxUniChar newCode, class wxGauge* progress = nullptr);

    // The catalog window of this catalog (null when there is none). The
    // first call opens it in the artist tree with the filter saved under
    // "CatalogSelection"; while it exists, it comes to the front instead.
    // mainView: the main view that opens it (may be null).
    CCatalogFrameWnd* OpenCatalogWindow(CMelvoraView* mainView);
    // Shows a search's result: a new window opens with the selection (saved
    // under "ViewSelection") in the track list (tracks) or the CD list; an
    // open one takes the selection and the mode and refreshes. True when a
    // new window was made.
    bool ShowCatalogWindow(CMelvoraView* mainView, const CSelection& selection, bool tracks);

    CCatalogFrameWnd* m_pCatalogWnd = nullptr;
    CDataBase m_DataBase;

private:
    bool m_bCatalogOpened = false;

    bool IsOpenInAnotherDocument(const wxString& path) const;
    void ReadCatalogLists();

    void OnFileSaveAs(wxCommandEvent& event);
    void OnFileClose(wxCommandEvent& event);
    void OnCatalogMedia(wxCommandEvent& event);
    void OnCatalogCodes(wxCommandEvent& event);
    void OnCatalogCategories(wxCommandEvent& event);
    void OnChangeCodes(wxCommandEvent& event);
    void OnArtists(wxCommandEvent& event);
    void OnCDSets(wxCommandEvent& event);
    void OnDatabaseFields(wxCommandEvent& event);
    void OnLendingManager(wxCommandEvent& event);
    void OnEditCatalog(wxCommandEvent& event);
    void OnSqlQuery(wxCommandEvent& event);
    void OnStatistics(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CMelvoraDoc);
    wxDECLARE_EVENT_TABLE();
};
