/*
 * Maps a layout's face name to the family fontconfig would use, asking fontconfig at most once per
 * name for the life of the process.
 */
#include "CoverFontMatch.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace
{
wxString AskFontconfig(const wxString& faceName)
{
    wxString family = faceName;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
    if (!pattern)
        return family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.utf8_str().data()));
    // Configured aliases and then defaults are applied before matching; without them the match
    // would not follow the system's font substitutions.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = wxString::FromUTF8(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}
} // namespace

wxString MatchCoverFontFace(const wxString& faceName)
{
    // A layout draws the same few faces again on every paint.
    static std::mutex lock;
    // Answers are kept by face name, unchanged names included, and the mutex guards this shared
    // map.
    static std::map<wxString, wxString> known;
    std::lock_guard<std::mutex> guard(lock);
    auto found = known.find(faceName);
    if (found != known.end())
        return found->second;
    // An empty name is cached as empty without asking fontconfig.
    wxString family = faceName.empty() ? faceName : AskFontconfig(faceName);
    known.emplace(faceName, family);
    return family;
}
