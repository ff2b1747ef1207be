#pragma once

#include <wx/docmdi.h>

class wxDocManager;

// The main window of the program: the frame of every catalog's main view.
class CMainFrame : public wxDocMDIParentFrame
{
public:
    CMainFrame(wxDocManager* manager, const wxString& title);

private:
    void CreateFileMenu(wxDocManager* manager);
};
