/*
 * Builds the captions shown beside a CD's artist and title values, and gives bounds-checked access
 * to a row's track rows. Each caption comes from the program's string table, with English text
 * when that table yields nothing.
 */
#include "CDInfo.h"

#include "melmisc/AppServices.h"
#include "melmisc/Config.h"
#include "melmisc/MessageBoxes.h"

namespace
{
constexpr int kArtistStringId = 5;
constexpr int kTitleStringId = 6;

// The string table's text, or the English one without a program around.
wxString Caption(int id, const char* english)
{
    wxString text = get_string(id);
    return text.empty() ? wxString(english) : text;
}

bool NumberedTitles(bool sampler)
{
    IAppServices* app = GetAppServices();
    // Without app services the sampler text counts as off, so a sampler then gets "Title 1" and
    // "Title 2".
    bool samplerText = app && app->GetConfig().m_SamplerUseText != 0;
    return sampler && !samplerText;
}
} // namespace

wxString CCDInfo::GetArtistText(bool sampler)
{
    if (NumberedTitles(sampler))
        return Caption(kTitleStringId, "Title") + " 1";
    return Caption(kArtistStringId, "Artist");
}

wxString CCDInfo::GetTitleText(bool sampler)
{
    wxString title = Caption(kTitleStringId, "Title");
    return NumberedTitles(sampler) ? title + " 2" : title;
}

const CTrackInfo* CCDInfo::GetTrack(int index) const
{
    if (index < 0 || index >= GetTrackCount())
        return nullptr;
    return &m_Tracks[static_cast<size_t>(index)];
}
