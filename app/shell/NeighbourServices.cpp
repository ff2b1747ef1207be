/*
 * Gives each catalog dialog and the import of an old catalog a body that shows one information
 * message and changes nothing. The dialogs answer as if cancelled and the import as if it failed.
 */
#include "shell/NeighbourServices.h"

#include "MessageBoxes.h"

#include <wx/defs.h>

namespace
{
int NotAvailable()
{
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
    // ShowModal callers read wxID_CANCEL as a dismissed dialog.
    return wxID_CANCEL;
}
} // namespace

CVerleihManagerDlg::CVerleihManagerDlg(CDataBase*, int overdue, wxWindow*) : m_bOverdue(overdue)
{
}

int CVerleihManagerDlg::ShowModal()
{
    return NotAvailable();
}

CMediaDlg::CMediaDlg(CMelvoraDoc*, wxWindow*)
{
}
int CMediaDlg::ShowModal()
{
    return NotAvailable();
}

CEditCodes::CEditCodes(CDataBase*, wxWindow*)
{
}
int CEditCodes::ShowModal()
{
    return NotAvailable();
}

CEditCatDlg::CEditCatDlg(CDataBase*, wxWindow*)
{
}
int CEditCatDlg::ShowModal()
{
    return NotAvailable();
}

CChangeCodesDlg::CChangeCodesDlg(CDataBase*, wxWindow*)
{
}
int CChangeCodesDlg::ShowModal()
{
    return NotAvailable();
}

int ImportPredecessorCatalog(CDataBase&, const wxString&)
{
    NotAvailable();
    // Zero is the failure value under the header's nonzero-on-success rule.
    return 0;
}
