/*
 * Answers a recording job's questions about the main view by forwarding to the view, its player,
 * its document and the application's signal processor. Every player query falls back to false or 0
 * when the view has no player, and the catalog path is empty without a document.
 */
#include "shell/ViewRecorderHost.h"

#include "player/Player.h"
#include "player/SignalProcessor.h"
#include "shell/MelvoraApp.h"
#include "shell/MelvoraView.h"

#include <wx/app.h>
#include <wx/docview.h>

wxWindow* CViewRecorderHost::GetRecorderWindow()
{
    return m_View.GetViewWindow();
}

CVirtualCD& CViewRecorderHost::GetVirtualCD()
{
    return m_View.GetVirtualCD();
}

CCD& CViewRecorderHost::GetCurrentCD()
{
    return m_View.GetCurrentCD();
}

bool CViewRecorderHost::IsCDPresent()
{
    CPlayer* player = m_View.GetPlayer();
    return player && player->m_bCDPresent;
}

bool CViewRecorderHost::IsABActive()
{
    CPlayer* player = m_View.GetPlayer();
    return player && player->m_bABActive;
}

long CViewRecorderHost::GetPosA()
{
    CPlayer* player = m_View.GetPlayer();
    return player ? player->m_nPosA : 0;
}

long CViewRecorderHost::GetPosB()
{
    CPlayer* player = m_View.GetPlayer();
    return player ? player->m_nPosB : 0;
}

int CViewRecorderHost::GetSignalCaptureCount()
{
    auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp);
    CSignalProcessor* signal = app ? app->GetSignalProcessor() : nullptr;
    // Reports the processor's reference count as the capture count; 0 when the application object
    // or its processor is absent.
    return signal ? signal->GetRefCount() : 0;
}

wxString CViewRecorderHost::GetCatalogPath()
{
    wxDocument* document = m_View.GetDocument();
    return document ? document->GetFilename() : wxString();
}

void CViewRecorderHost::StoreCDData()
{
    m_View.StoreCDData();
}

void CViewRecorderHost::ShowCDData()
{
    m_View.ShowCDData();
}

void CViewRecorderHost::StopCD()
{
    // With no player the stop request is skipped.
    if (CPlayer* player = m_View.GetPlayer())
        player->OnStopCD();
}

void CViewRecorderHost::SetRecording(bool recording)
{
    if (CPlayer* player = m_View.GetPlayer())
        player->m_bRecording = recording;
}
