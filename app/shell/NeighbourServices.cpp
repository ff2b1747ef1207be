#include "shell/NeighbourServices.h"

#include "MessageBoxes.h"

#include <wx/defs.h>

namespace
{
int NotAvailable()
{
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
    return wxID_CANCEL;
}
} // namespace

int ImportPredecessorCatalog(CDataBase&, const wxString&)
{
    NotAvailable();
    return 0;
}
