/*
 * Finds the active catalog's main view and document by going from the application's top window,
 * taken as an MDI parent frame, to its active document child frame.
 */
#include "shell/ActiveView.h"

#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"

#include <wx/app.h>
#include <wx/docmdi.h>

namespace
{
wxDocMDIChildFrame* ActiveChild()
{
    // With no application object or a top window that is not an MDI parent the result is null, and
    // each later pointer cast also yields null.
    auto* main = wxTheApp ? dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    if (!main)
        return nullptr;
    return dynamic_cast<wxDocMDIChildFrame*>(main->GetActiveChild());
}
} // namespace

CMelvoraView* GetActiveCDView()
{
    wxDocMDIChildFrame* child = ActiveChild();
    return child ? dynamic_cast<CMelvoraView*>(child->GetView()) : nullptr;
}

CMelvoraDoc* GetActiveCatalogDoc()
{
    wxDocMDIChildFrame* child = ActiveChild();
    return child ? dynamic_cast<CMelvoraDoc*>(child->GetDocument()) : nullptr;
}
