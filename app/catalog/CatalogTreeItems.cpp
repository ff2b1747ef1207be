#include "catalog/CatalogTreeItems.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "Track.h"

namespace cattree
{
wxString CDText(const CCD& cd)
{
    const int tracks = cd.GetTrackCount();
    const wxString word = get_string(tracks == 1 ? 8 : 9);
    const wxString length = CMisc::Long2Time(cd.m_dwGesamtlaenge);
    if (cd.m_IDCDSet != 0)
        return wxString::Format("%s [#%d, %d %s, %s]", cd.m_szTitel, cd.m_wNummerImSet, tracks, word, length);
    return wxString::Format("%s [%d %s, %s]", cd.m_szTitel, tracks, word, length);
}

wxString TrackText(const CTrack& track, bool sampler)
{
    const wxString title = track.m_szTitel.empty() ? "<" + get_string(396) + ">" : track.m_szTitel;
    const wxString& artist = track.GetArtist()->m_szArtistName;
    wxString text = sampler && !artist.empty() ? wxString::Format("%d. %s - %s", track.m_wLiedNummer, artist, title)
                                               : wxString::Format("%d. %s", track.m_wLiedNummer, title);
    if (track.m_dwLaenge != 0)
        text += " [" + CMisc::Long2Time(track.m_dwLaenge) + "]";
    return text;
}

wxString CDSetText(const wxString& name, int cds)
{
    return wxString::Format("%s [%d %s]", name, cds, get_string(cds == 1 ? 349 : 348));
}

wxString WithoutCount(const wxString& text)
{
    const size_t bracket = text.rfind(" [");
    return bracket == wxString::npos ? text : text.Left(bracket);
}

int ArtistImage(int group, int sex)
{
    if (group == 1)
    {
        switch (sex)
        {
        case 0:
        case 2:
            return ImageArtistGroup;
        case 1:
            return ImageArtistGroupMale;
        case 3:
            return ImageArtistGroupMixed;
        default:
            return ImageArtist;
        }
    }
    return sex == 1 ? ImageArtistMale : ImageArtist;
}
} // namespace cattree
