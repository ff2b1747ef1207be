#pragma once

// The window of one catalog's main view inside the main frame: it carries the
// menu bar of an open catalog and keeps its placement under "ChildWindow"
// (shared by all of them: the last one closed places the next).

#include <wx/docmdi.h>

class CChildFrame : public wxDocMDIChildFrame
{
public:
    CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title);
    ~CChildFrame() override;

    // The main window shows this window's menu bar from now on, not only
    // from its next idle time: a menu opened meanwhile from the bar that
    // goes would close under the user's keys.
    void ShowMenuBarNow();

private:
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
};
