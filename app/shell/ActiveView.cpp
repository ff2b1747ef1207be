#include "shell/ActiveView.h"

#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"

#include <wx/app.h>
#include <wx/docmdi.h>

namespace
{
wxDocMDIChildFrame* ActiveChild()
{
    auto* main = wxTheApp ? wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame) : nullptr;
    if (!main)
        return nullptr;
    return wxDynamicCast(main->GetActiveChild(), wxDocMDIChildFrame);
}
} // namespace

CMelvoraView* GetActiveCDView()
{
    wxDocMDIChildFrame* child = ActiveChild();
    return child ? wxDynamicCast(child->GetView(), CMelvoraView) : nullptr;
}

CMelvoraDoc* GetActiveCatalogDoc()
{
    wxDocMDIChildFrame* child = ActiveChild();
    return child ? wxDynamicCast(child->GetDocument(), CMelvoraDoc) : nullptr;
}
