#include "shell/MelvoraView.h"

#include "shell/MelvoraDoc.h"

#include <wx/app.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMelvoraView, wxView);

bool CMelvoraView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    m_CurrentCD.SetDataBase(&static_cast<CMelvoraDoc*>(doc)->m_DataBase);
    auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
    if (!parent)
        return true; // no main frame: a view without window
    auto* frame = new CChildFrame(doc, this, parent, doc->GetUserReadableName());
    SetFrame(frame);
    frame->Show();
    return true;
}

void CMelvoraView::OnDraw(wxDC*)
{
}

bool CMelvoraView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (deleteWindow && GetFrame())
    {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

void CMelvoraView::SaveCurrentCD()
{
    StoreCDData();
    if (m_CurrentCD.m_IDCD != 0)
        m_CurrentCD.Write();
}

void CMelvoraView::FindCDInCatalog()
{
    const wxString identity = m_CurrentCD.GetIdentity()->m_szIdentity;
    if (!identity.empty())
        m_CurrentCD.Find(identity);
}

void CMelvoraView::ReplaceCodeInCurrentCD(wxUniChar oldCode, wxUniChar newCode)
{
    CMelvoraDoc::ReplaceCode(m_CurrentCD.m_szKennzeichen, oldCode, newCode);
    for (CTrack& track : m_CurrentCD.GetTracks())
        CMelvoraDoc::ReplaceCode(track.m_szKennzeichen, oldCode, newCode);
}
