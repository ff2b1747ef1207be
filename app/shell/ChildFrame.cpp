#include "shell/ChildFrame.h"

#include "shell/MainFrame.h"
#include "ui/ModalDialogs.h"
#include "ui/OpenMenus.h"
#include "ui/WindowPosition.h"

#include <wx/menu.h>

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, title)
{
    // The theme's background straight away: an erase step would build a
    // device context on every repaint of the view inside.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    if (auto* main = dynamic_cast<CMainFrame*>(parent))
        SetMenuBar(main->CreateCatalogMenuBar());
    RestoreWindowPos(this, "ChildWindow", 2);
    Bind(wxEVT_DESTROY, &CChildFrame::OnDestroy, this);
    Bind(wxEVT_MENU_OPEN, &CChildFrame::OnMenuOpen, this);
    // The prompts go to the main window's status bar.
    Bind(wxEVT_MENU_HIGHLIGHT, &CChildFrame::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, &CChildFrame::OnMenuClose, this);
}

CChildFrame::~CChildFrame()
{
    // The menu bar goes after this frame's part of it: its menus must not
    // reach these handlers any more, nor be open when it goes.
    Unbind(wxEVT_MENU_OPEN, &CChildFrame::OnMenuOpen, this);
    Unbind(wxEVT_MENU_HIGHLIGHT, &CChildFrame::OnMenuHighlight, this);
    Unbind(wxEVT_MENU_CLOSE, &CChildFrame::OnMenuClose, this);
    EndOpenMenus();
}

void CChildFrame::ShowMenuBarNow()
{
    // The parent swaps the menu bars at its idle time, in two steps: the
    // new tab first, then the bars.
    if (wxMDIParentFrame* parent = GetMDIParent())
    {
        parent->OnInternalIdle();
        parent->OnInternalIdle();
    }
}

void CChildFrame::OnDestroy(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == this)
        SaveWindowPos(this, "ChildWindow", 2);
    event.Skip();
}

void CChildFrame::OnMenuOpen(wxMenuEvent& event)
{
    if (auto* main = dynamic_cast<CMainFrame*>(GetMDIParent()))
        main->OnMenuOpen(event);
    else
        event.Skip();
}

void CChildFrame::OnMenuHighlight(wxMenuEvent& event)
{
    wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(event.GetMenuId()) : nullptr;
    if (wxFrame* main = GetMDIParent())
        main->DoGiveHelp(item ? item->GetHelp() : wxString(), true);
}

void CChildFrame::OnMenuClose(wxMenuEvent& event)
{
    if (wxFrame* main = GetMDIParent())
        main->DoGiveHelp(wxString(), false);
    event.Skip();
}
