#pragma once

// The catalog window: a top-level frame of its own (at most one per catalog
// document) around its one view, with menu bar, a dockable toolbar whose
// layout is kept, and a status bar with a count pane and, while a list is
// filled, a progress bar. It holds what the view needs from outside: the
// catalog, the main view that opened it, a pending view mode and the filter
// and quick search that every list honours.

#include "Selection.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

class CCatalogView;
class CDataBase;
class ICatalogDocument;
class wxAuiToolBar;
class wxGauge;
class wxStaticText;
class wxView;

class CCatalogFrameWnd : public wxFrame
{
public:
    CCatalogFrameWnd();
    ~CCatalogFrameWnd() override;

    void SetDataBase(CDataBase* db) { m_pDataBase = db; }
    CDataBase* GetDataBase() const { return m_pDataBase; }
    void SetMainView(wxView* view) { m_pMainView = view; }
    // The document that remembers the window; told when the window goes.
    void SetDocument(ICatalogDocument* doc) { m_pDocument = doc; }
    wxView* GetMainView() const { return m_pMainView; }
    // Takes every member of the selection into the filter.
    void SetSelection(const CSelection& selection) { m_Filter = selection; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // Refreshes the view (nothing without one).
    void RefreshView();

    // Creates and shows the window; false when that failed.
    bool LoadFrame();

    // The progress display in the status bar while a list is filled.
    wxGauge* ShowProgress(const wxString& label);
    void HideProgress();
    wxGauge* GetProgress() const { return m_pProgress; }
    // The count pane, sized to its text.
    void SetCountText(const wxString& text);

    // The window's keys; a label edit in the tree takes them away meanwhile.
    void RestoreKeys();

    // Closing while a fill runs cancels the fill first; the window goes
    // once the fill has ended.
    bool Destroy() override;
    bool Show(bool show = true) override;

    CCatalogView* GetView() const { return m_pView; }
    wxAuiToolBar* GetAuiToolBar() const { return m_pToolBar; }

    wxString m_strCountText;
    CSelection m_Filter;
    CSelection m_QuickSearch;
    // The mode the view applies at its next refresh: 1 artist tree,
    // 2 track list, 3 CD list; -1 none pending.
    int m_nViewMode = -1;

private:
    wxMenuBar* MakeMenuBar();
    wxAuiToolBar* MakeToolBar();
    void SaveBars();
    // Clears the document's pointer to this window.
    void ForgetDocument();
    void OnClose(wxCloseEvent& event);
    bool TryBefore(wxEvent& event) override;

    CDataBase* m_pDataBase = nullptr;
    wxView* m_pMainView = nullptr;
    ICatalogDocument* m_pDocument = nullptr;
    CCatalogView* m_pView = nullptr;
    wxAuiManager m_Aui;
    wxAuiToolBar* m_pToolBar = nullptr;
    wxGauge* m_pProgress = nullptr;
    wxStaticText* m_pProgressText = nullptr;
    bool m_bSaved = false;
};
