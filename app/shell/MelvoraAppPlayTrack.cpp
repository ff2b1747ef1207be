// CMelvoraApp::PlayTrackOfCD: the CD data editor's tempo tap lets the
// player play the track whose tempo is measured.

#include "shell/MelvoraApp.h"

#include "CD.h"
#include "player/Player.h"
#include "shell/MelvoraView.h"

#include <wx/docview.h>

namespace
{
CMelvoraView* FirstMainView()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return nullptr;
    for (wxDocument* doc : manager->GetDocumentsVector())
    {
        for (wxView* view : doc->GetViewsVector())
        {
            if (auto* main = wxDynamicCast(view, CMelvoraView))
                return main;
        }
    }
    return nullptr;
}
} // namespace

int CMelvoraApp::PlayTrackOfCD(const CCD* cd, int code, int track, int)
{
    CMelvoraView* view = code == 1 && cd ? FirstMainView() : nullptr;
    CPlayer* player = view ? view->GetPlayer() : nullptr;
    if (!player)
        return 0;
    const CCD& shown = view->GetCurrentCD();
    const bool sameCD = &shown == cd || (cd->m_IDCD != 0 && shown.m_IDCD == cd->m_IDCD);
    // A track already playing goes on undisturbed.
    if (sameCD && !(player->m_bPlaying && player->m_nCurrentTrack == track))
        player->PlayTrack(track);
    return 0;
}
