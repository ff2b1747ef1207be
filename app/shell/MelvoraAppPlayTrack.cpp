// CMelvoraApp::PlayTrackOfCD and IsCDInPlayer: the CD data editor's tempo
// tap lets the player play the track whose tempo is measured.

#include "shell/MelvoraApp.h"

#include "CD.h"
#include "player/Player.h"
#include "shell/MelvoraView.h"

#include <wx/docview.h>

#include <vector>

namespace
{
// Walks every document of the global document manager and each of its views in order, keeping
// those that are CMelvoraView; without a manager the list stays empty.
std::vector<CMelvoraView*> MainViews()
{
    std::vector<CMelvoraView*> views;
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
    {
        for (wxDocument* doc : manager->GetDocumentsVector())
        {
            for (wxView* view : doc->GetViewsVector())
            {
                if (auto* main = dynamic_cast<CMelvoraView*>(view))
                    views.push_back(main);
            }
        }
    }
    return views;
}

// Matches by address first, so a record the catalog does not hold yet still counts; an id of 0 or
// below never matches by id.
bool ShowsCD(CMelvoraView& view, long cdId, const CCD* record)
{
    const CCD& shown = view.GetCurrentCD();
    return &shown == record || (cdId > 0 && shown.m_IDCD == cdId);
}
} // namespace

int CMelvoraApp::PlayTrackOfCD(const CCD* cd, int code, int track, int)
{
    const std::vector<CMelvoraView*> views = MainViews();
    // Only code 1 with a non-null CD acts, and only the first main view is tried, even when a
    // later view shows that CD.
    CMelvoraView* view = code == 1 && cd && !views.empty() ? views.front() : nullptr;
    CPlayer* player = view ? view->GetPlayer() : nullptr;
    if (!player || !ShowsCD(*view, cd->m_IDCD, cd))
        return 0;
    // A track already playing goes on undisturbed.
    if (!(player->m_bPlaying && player->m_nCurrentTrack == track))
        player->PlayTrack(track);
    return 0;
}

bool CMelvoraApp::IsCDInPlayer(long cdId, const CCD* record)
{
    for (CMelvoraView* view : MainViews())
    {
        if (ShowsCD(*view, cdId, record))
            return true;
    }
    return false;
}
