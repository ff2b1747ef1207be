#pragma once

// The main view of one catalog document and its child frame. The player,
// the current-CD panel and the catalog hooks fill it; until then it holds
// the view's current CD record and what the document asks of every view.

#include "CD.h"
#include "shell/ChildFrame.h"

#include <wx/docmdi.h>
#include <wx/docview.h>

class CMelvoraView : public wxView
{
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    bool OnClose(bool deleteWindow) override;

    // The current-CD form into the record (nothing to store while the view
    // has no form).
    void StoreCDData() {}
    // Stores the current CD when it is a catalog record.
    void SaveCurrentCD();
    // Looks the current disc up in the catalog again.
    void FindCDInCatalog();
    // The same code change as the catalog's, on the record in memory.
    void ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode);
    // The player's pause command (toggles pause).
    void OnPause() {}

    CCD& GetCurrentCD() { return m_CurrentCD; }

private:
    CCD m_CurrentCD;

    wxDECLARE_DYNAMIC_CLASS(CMelvoraView);
};
