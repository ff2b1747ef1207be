/*
 * Adapts a main view to the online-archive interface by forwarding each call to the view, its
 * frame or its document. RunArchiveWork raises the view's busy flag only for the span of the base
 * class's run, and GetDiscFacts copies the disc into a plain value.
 */
#include "shell/ViewArchiveHost.h"

#include "catalog/LinkCDDlg.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"

#include "MessageBoxes.h"

#include <wx/app.h>

namespace
{
constexpr int kArchivePage = 2;
}

CViewArchiveHost::CViewArchiveHost(CMelvoraView& view) : CArchiveWindowUi(view.GetFrame()), m_View(view)
{
}

bool CViewArchiveHost::RunArchiveWork(const wxString& what, std::function<void()> work)
{
    // Set before the base run and cleared after it returns, whatever the run reports.
    m_View.m_bArchiveBusy = true;
    const bool finished = CArchiveWindowUi::RunArchiveWork(what, std::move(work));
    m_View.m_bArchiveBusy = false;
    return finished;
}

SArchiveDiscFacts CViewArchiveHost::GetDiscFacts()
{
    const CVirtualCD& cd = m_View.GetVirtualCD();
    SArchiveDiscFacts disc;
    disc.isVirtual = cd.IsVirtual();
    disc.isPureData = cd.IsPureDataCD();
    disc.identity = cd.GetIdentity();
    disc.totalMS = static_cast<long>(cd.GetTotalTimeMS());
    // One length per track in track order, so element i is track i.
    for (int i = 0; i < cd.GetNumberOfTracks(); ++i)
        disc.trackLengthsMS.push_back(static_cast<long>(cd.GetTrackLengthMS(i)));
    return disc;
}

bool CViewArchiveHost::RunArchiveOptions()
{
    return RunOptionsSheet(kArchivePage) == wxID_OK;
}

void CViewArchiveHost::StoreCDData()
{
    m_View.StoreCDData();
}

void CViewArchiveHost::ShowCDData()
{
    m_View.ShowCDData();
}

void CViewArchiveHost::ReportArchiveError(unsigned id, const wxString& text)
{
    ErrorResBox(m_View.GetFrame(), id, text);
}

void CViewArchiveHost::FindCDInCatalog()
{
    m_View.FindCDInCatalog();
}

void CViewArchiveHost::RunLinkDialog(CDataBase& archiveCatalog)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!doc)
        return;
    // The view's catalog is linked to the archive catalog given by the caller.
    CLinkCDDlg dialog(&doc->m_DataBase, &archiveCatalog, &m_View.GetCurrentCD(), m_View.GetFrame());
    dialog.ShowModal();
}
