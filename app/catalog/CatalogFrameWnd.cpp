/*
 * Builds and runs the catalog window. LoadFrame creates the status bar, menus and keys, a dockable
 * toolbar under the AUI manager and the central view, restores the saved toolbar layout and window
 * position, shows the window, and then lets the view do its first update. While a list fills, the
 * status bar carries the count pane plus a label and gauge that ShowProgress places and
 * HideProgress removes. Closing goes through Destroy, which first unhooks the document; if the
 * view's fill is still on the stack, it aborts the fill and re-enters Destroy from the fill's end.
 * Only then are the placement and toolbar layout saved, once, and the frame destroyed.
 */
#include "catalog/CatalogFrameWnd.h"

#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogView.h"

#include "Config.h"
#include "DataBase.h"
#include "FileNames.h"
#include "FirstShow.h"
#include "registry/Registry.h"
#include "ui/WindowPosition.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace
{
// These are the value names under the product key for the window placement and the saved AUI
// perspective, plus the toolbar pane's name. The perspective string records panes by that name.
constexpr const char* kPlacementName = "CatalogWindow";
constexpr const char* kToolbarStateName = "CatalogToolbarState";
constexpr const char* kToolbarName = "Standard";

// One menu item for MakeMenu. The UTF-8 text may end in a tab and an accelerator, which wxWidgets
// binds from the menu label.
struct SMenuEntry
{
    int id; // 0: separator
    const char* text;
};

// The default toolbar: command, picture, tooltip (the menu entry's text).
struct SToolEntry
{
    int id; // 0: separator
    wxArtID art;
    const char* tip;
};

// The order here is the toolbar's order, and a zero id becomes a separator. MakeToolBar turns the
// three list-mode commands into check tools and the rest into plain buttons.
const SToolEntry kTools[] = {
    {ID_CAT_PRINT, wxART_PRINT, "Drucken"},
    {ID_CAT_IMPORT, wxART_FILE_OPEN, "Importieren"},
    {ID_CAT_EXPORT, wxART_FILE_SAVE_AS, "Exportieren"},
    {0, wxArtID(), nullptr},
    {ID_CAT_QUICK_SEARCH, wxART_FIND, "Schnellsuche"},
    {ID_CAT_FILTER, wxART_FIND_AND_REPLACE, "Filter"},
    {ID_CAT_CLEAR_FILTER, wxART_DELETE, "Filter löschen"},
    {0, wxArtID(), nullptr},
    {ID_CAT_ARTIST_OVERVIEW, wxART_LIST_VIEW, "Interpreten-Übersicht"},
    {ID_CAT_CD_LIST, wxART_CDROM, "CD-Liste"},
    {ID_CAT_TRACK_LIST, wxART_REPORT_VIEW, "Lieder-Liste"},
    {0, wxArtID(), nullptr},
    {ID_CAT_REFRESH, wxART_REDO, "Aktualisieren"},
    {ID_CAT_CANCEL, wxART_CROSS_MARK, "Abbrechen"},
    {0, wxArtID(), nullptr},
    {ID_CAT_PROPERTIES, wxART_EDIT, "Eigenschaften"},
    {ID_CAT_DELETE, wxART_MINUS, "Löschen"},
    {0, wxArtID(), nullptr},
    {ID_CAT_PLAY_TRACK, wxART_GO_FORWARD, "Lied spielen"},
    {ID_CAT_STOP_TRACK, wxART_STOP, "Lied stoppen"},
};

// Appends the entries in order. An id listed in checkIds becomes a check item and any other
// non-zero id becomes a normal item. Texts are converted from UTF-8 because the literals contain
// umlauts. The caller owns the menu until it is appended to a menu bar.
wxMenu* MakeMenu(std::initializer_list<SMenuEntry> entries, std::initializer_list<int> checkIds = {})
{
    auto* menu = new wxMenu;
    for (const SMenuEntry& e : entries)
    {
        if (e.id == 0)
            menu->AppendSeparator();
        else if (std::find(checkIds.begin(), checkIds.end(), e.id) != checkIds.end())
            menu->AppendCheckItem(e.id, wxString::FromUTF8(e.text));
        else
            menu->Append(e.id, wxString::FromUTF8(e.text));
    }
    return menu;
}

// Large enough for the tree beside the whole CD data editor (its CD page
// with the user fields) and the whole toolbar, within the desktop.
wxSize DefaultFrameSize()
{
    // KeepOnDesktop fits a rectangle of the wanted size, placed at the work area's top-left
    // corner, into the primary display's work area. Only the result's size is used; LoadFrame
    // passes wxDefaultPosition for the position.
    const wxSize wanted(920, 720);
    const wxRect desktop = wxDisplay(0u).GetClientArea();
    return KeepOnDesktop(wxRect(desktop.GetPosition(), wanted), desktop).GetSize();
}

// Each use gets a fresh key made with Create on CConfig::kProductKey. LoadFrame reads the toolbar
// layout through it, and SaveBars writes the layout back.
reg::CRegistryKey ProductKey()
{
    reg::CRegistryKey key;
    key.Create(CConfig::kProductKey);
    return key;
}
} // namespace

CCatalogFrameWnd::CCatalogFrameWnd() = default;

CCatalogFrameWnd::~CCatalogFrameWnd()
{
    // Here, not on wxEVT_DESTROY: that event comes from the base class's
    // destructor, when this class's part is already gone.
    ForgetDocument();
    // The AUI manager has to release the frame before the base destructor destroys the frame's
    // child windows.
    m_Aui.UnInit();
}

bool CCatalogFrameWnd::LoadFrame()
{
    // With no parent, the frame is a top-level window of its own. It starts at the default size
    // until RestoreWindowPos applies the saved placement.
    if (!Create(nullptr, wxID_ANY, "Katalog", wxDefaultPosition, DefaultFrameSize()))
        return false;
    // Closing through the system menu or the title bar is routed to Destroy, so a running fill is
    // aborted before the window goes.
    Bind(wxEVT_CLOSE_WINDOW, &CCatalogFrameWnd::OnClose, this);

    // Field 0 is free for the progress label and gauge, and field 1 holds the count text.
    wxStatusBar* status = CreateStatusBar(2);
    if (!status)
    {
        Show();
        return true; // no toolbar and no view: RefreshView does nothing
    }
    const int styles[2] = {wxSB_NORMAL, wxSB_SUNKEN};
    status->SetStatusStyles(2, styles);
    // A count text set before the status bar existed was kept in m_strCountText and is applied
    // now.
    SetCountText(m_strCountText);

    SetMenuBar(MakeMenuBar());
    RestoreKeys();

    // The manager has to know its frame before any pane is added.
    m_Aui.SetManagedWindow(this);
    m_pToolBar = MakeToolBar();
    // The toolbar can be docked on all four sides. Its name is what the saved perspective refers
    // to.
    m_Aui.AddPane(m_pToolBar, wxAuiPaneInfo()
                                  .Name(kToolbarName)
                                  .Caption(kToolbarName)
                                  .ToolbarPane()
                                  .Top()
                                  .Dockable(true)
                                  .LeftDockable(true)
                                  .RightDockable(true)
                                  .BottomDockable(true));

    // The view gets the database and the main view before InitialUpdate runs at the end of
    // LoadFrame.
    m_pView = new CCatalogView(this, wxID_ANY);
    m_pView->SetDataBase(m_pDataBase);
    m_pView->SetMainView(m_pMainView);
    m_Aui.AddPane(m_pView, wxAuiPaneInfo().Name("View").CenterPane());

    // If no layout was saved or LoadPerspective refuses it, the panes stay as added.
    // LoadPerspective is called without updating, so the Update that follows applies the layout in
    // either case.
    wxString perspective;
    if (auto saved = ProductKey().QueryString(kToolbarStateName))
        perspective = *saved;
    if (perspective.empty() || !m_Aui.LoadPerspective(perspective, false))
        m_Aui.Update();
    else
        m_Aui.Update();

    // The saved placement overrides the default size. It is restored before Show, so the window
    // first appears at its final place.
    RestoreWindowPos(this, kPlacementName, 2);
    // The title becomes "Katalog - [name]" with the catalog file's name; without a database the
    // brackets stay empty.
    wxString file = m_pDataBase ? GetFileNameFromPath(m_pDataBase->GetDataBasePath()) : wxString();
    SetTitle(GetTitle() + " - [" + file + "]");
    Show();
    // The first update runs after Show, so the window is already visible while rows arrive.
    m_pView->InitialUpdate();
    return true;
}

bool CCatalogFrameWnd::Show(bool show)
{
    // Every showing, including the one at the end of LoadFrame, passes through PrepareFirstShow
    // before the frame becomes visible.
    if (show)
        PrepareFirstShow(this);
    return wxFrame::Show(show);
}

void CCatalogFrameWnd::RestoreKeys()
{
    // Delete, Esc, F2 and F5 carry no modifier. F2 is the only key here with no menu entry; the
    // others repeat the accelerators written in the menu texts.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'F', ID_CAT_QUICK_SEARCH},    {wxACCEL_NORMAL, WXK_DELETE, ID_CAT_DELETE},
        {wxACCEL_NORMAL, WXK_ESCAPE, ID_CAT_CANCEL}, {wxACCEL_NORMAL, WXK_F2, ID_CAT_EDIT_LABEL},
        {wxACCEL_NORMAL, WXK_F5, ID_CAT_REFRESH},    {wxACCEL_ALT, WXK_RETURN, ID_CAT_PROPERTIES},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

// Builds three menus: Katalog, CD and Ansicht. The only check items are the three list modes in
// Ansicht.
wxMenuBar* CCatalogFrameWnd::MakeMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(MakeMenu({{ID_CAT_QUICK_SEARCH, "&Schnellsuche...\tCtrl+F"},
                          {ID_CAT_FILTER, "&Filter..."},
                          {ID_CAT_CLEAR_FILTER, "Filter &löschen"},
                          {ID_CAT_SORT, "Sor&tieren..."},
                          {0, nullptr},
                          {ID_CAT_IMPORT, "&Importieren..."},
                          {ID_CAT_EXPORT, "&Exportieren..."},
                          {0, nullptr},
                          {ID_CAT_PRINT, "&Drucken..."},
                          {0, nullptr},
                          {ID_CAT_CLOSE, "&Schließen"}}),
                "&Katalog");
    bar->Append(MakeMenu({{ID_CAT_CD_SHOW, "An&zeigen..."},
                          {ID_CAT_PROPERTIES, "&Eigenschaften...\tAlt+Enter"},
                          {0, nullptr},
                          {ID_CAT_DELETE, "&Löschen\tDel"},
                          {ID_CAT_LENT, "&Verliehen..."},
                          {0, nullptr},
                          {ID_CAT_UPLOAD, "&Ins CD-Archiv übertragen"},
                          {0, nullptr},
                          {ID_CAT_DELETE_WAVE, "&Wave-Datei löschen"},
                          {ID_CAT_PLAY_TRACK, "Lied &spielen"},
                          {ID_CAT_STOP_TRACK, "Lied sto&ppen"},
                          {0, nullptr},
                          {ID_CAT_PRINT_COVER, "&CD-Cover drucken..."}}),
                "&CD");
    bar->Append(MakeMenu({{ID_CAT_ARTIST_OVERVIEW, "&Interpreten-Übersicht"},
                          {ID_CAT_CD_LIST, "&CD-Liste"},
                          {ID_CAT_TRACK_LIST, "&Lieder-Liste"},
                          {0, nullptr},
                          {ID_CAT_COVER, "CD-Co&ver..."},
                          {ID_CAT_LYRICS, "Lied&text..."},
                          {0, nullptr},
                          {ID_CAT_CANCEL, "A&bbrechen\tEsc"},
                          {ID_CAT_REFRESH, "&Aktualisieren\tF5"},
                          {0, nullptr},
                          {ID_CAT_CHOOSE_COLUMNS, "&Spalten wählen..."}},
                         {ID_CAT_ARTIST_OVERVIEW, ID_CAT_CD_LIST, ID_CAT_TRACK_LIST}),
                "&Ansicht");
    return bar;
}

wxAuiToolBar* CCatalogFrameWnd::MakeToolBar()
{
    // The overflow button keeps commands that do not fit still reachable, and the gripper lets the
    // bar be dragged to another side.
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_OVERFLOW);
    const wxSize size(16, 16);
    for (const SToolEntry& tool : kTools)
    {
        if (tool.id == 0)
            bar->AddSeparator();
        else
        {
            // The three list-mode tools are check tools; every other tool is a plain button. No
            // tool has a label, only a picture and a tooltip.
            const bool isMode =
                tool.id == ID_CAT_ARTIST_OVERVIEW || tool.id == ID_CAT_CD_LIST || tool.id == ID_CAT_TRACK_LIST;
            bar->AddTool(tool.id, wxString(), wxArtProvider::GetBitmap(tool.art, wxART_TOOLBAR, size), wxNullBitmap,
                         isMode ? wxITEM_CHECK : wxITEM_NORMAL, wxString::FromUTF8(tool.tip), wxString(), nullptr);
        }
    }
    // Realize lays out the added tools, so it must follow the last AddTool.
    bar->Realize();
    return bar;
}

void CCatalogFrameWnd::RefreshView()
{
    if (m_pView)
        m_pView->RefreshCatalog();
}

// Places a label and a gauge with range 100 by hand in status field 0, and returns null without a
// status bar. For example, with a 22-pixel bar and an 80-pixel label, the label gets 85x18 at
// (2,3) and the gauge gets 200x18 at (85,3).
wxGauge* CCatalogFrameWnd::ShowProgress(const wxString& label)
{
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return nullptr;
    // Hiding first means a second call does not leave the first label and gauge behind.
    HideProgress();
    const int h = status->GetClientSize().GetHeight();
    m_pProgressText = new wxStaticText(status, 1, label, wxPoint(2, 3));
    m_pProgressText->SetFont(status->GetFont());
    const int w = status->GetTextExtent(label).GetWidth();
    m_pProgressText->SetSize(2, 3, w + 5, std::max(h - 4, 1));
    m_pProgress = new wxGauge(status, 2, 100, wxPoint(w + 5, 3), wxSize(200, std::max(h - 4, 1)), wxGA_SMOOTH);
    return m_pProgress;
}

// The controls go through Destroy rather than delete. The pointers are cleared, so a repeated call
// finds nothing to remove.
void CCatalogFrameWnd::HideProgress()
{
    if (m_pProgress)
        m_pProgress->Destroy();
    if (m_pProgressText)
        m_pProgressText->Destroy();
    m_pProgress = nullptr;
    m_pProgressText = nullptr;
}

void CCatalogFrameWnd::SetCountText(const wxString& text)
{
    // The text is stored even without a status bar, so LoadFrame can show it once the bar exists.
    m_strCountText = text;
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    wxClientDC dc(status);
    dc.SetFont(status->GetFont());
    // The pane's own margins and the size grip beside it come on top.
    const int widths[2] = {-1, dc.GetTextExtent(text).GetWidth() + 2 + 40};
    // Field 0 takes the rest of the width (-1). For example, a count text 60 pixels wide gives
    // field 1 a width of 102.
    status->SetStatusWidths(2, widths);
    status->SetStatusText(text, 1);
}

// This can run twice: first from closing, then from the callback after the fill ends.
// ForgetDocument then finds nothing to clear, and SaveBars is guarded by m_bSaved.
bool CCatalogFrameWnd::Destroy()
{
    // The window is going: the document opens a new one from now on.
    ForgetDocument();
    if (m_pView && m_pView->IsFillRunning())
    {
        // The fill is still on the stack: it ends at its next check, and
        // the window goes after that.
        m_pView->AbortFillAndThen([this] { Destroy(); });
        // The window is hidden at once while the fill unwinds. Returning true reports the close as
        // accepted.
        Hide();
        return true;
    }
    // The layout is saved here, while the status bar, toolbar and view still exist.
    SaveBars();
    return wxFrame::Destroy();
}

// Without a document set, it tries the main view's document, if that document implements
// ICatalogDocument. Both pointers are cleared afterwards, so only the first call tells the
// document.
void CCatalogFrameWnd::ForgetDocument()
{
    ICatalogDocument* doc = m_pDocument;
    if (!doc && m_pMainView)
        doc = dynamic_cast<ICatalogDocument*>(m_pMainView->GetDocument());
    if (doc)
        doc->ForgetCatalogWindow(this);
    m_pDocument = nullptr;
    m_pMainView = nullptr;
}

void CCatalogFrameWnd::SaveBars()
{
    // Runs at most once, and only if LoadFrame got as far as the status bar; without one, nothing
    // else was built. CloseView follows the saving.
    if (m_bSaved || !GetStatusBar())
        return;
    m_bSaved = true;
    SaveWindowPos(this, kPlacementName, 2);
    ProductKey().SetString(kToolbarStateName, m_Aui.SavePerspective());
    if (m_pView)
        m_pView->CloseView();
}

void CCatalogFrameWnd::OnClose(wxCloseEvent&)
{
    // The event is not skipped, so the default close handler does not destroy the frame on its own
    // as well.
    Destroy();
}

bool CCatalogFrameWnd::TryBefore(wxEvent& event)
{
    // Every command and its update go to the view first, as in a document
    // frame; the view does not pass them back up.
    const wxEventType type = event.GetEventType();
    // ProcessWindowEventLocally runs only the view's own handlers, without passing the event to
    // its parents. Anything the view leaves unhandled continues through the frame's normal
    // handling.
    if (m_pView && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI || type == wxEVT_TOOL) &&
        m_pView->ProcessWindowEventLocally(event))
        return true;
    return wxFrame::TryBefore(event);
}
