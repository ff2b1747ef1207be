#pragma once

// Small discs for the archive tests: a table of contents and the archive entry
// text the test server keeps for it.

#include "CddbClient.h"
#include "DiscToc.h"

#include <cstdio>
#include <string>

// Three tracks of 60, 90 and 120 s after the lead-in.
inline SDiscToc ThreeTrackToc()
{
    SDiscToc toc;
    toc.trackFrames = {150, 150 + 60 * 75, 150 + 150 * 75};
    toc.leadoutFrames = 150 + 270 * 75;
    return toc;
}

inline std::string DiscIdText(const SDiscToc& toc)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", CddbDiscId(toc));
    return text;
}

// An entry in the archive's text format for the disc.
inline std::string XmcdEntry(const SDiscToc& toc, const std::string& artist, const std::string& title,
                             const std::string& header = "DYEAR=1999\nDGENRE=Krautrock\n")
{
    std::string text = "# xmcd\n#\n# Track frame offsets:\n";
    for (std::uint32_t frame : toc.trackFrames)
        text += "#\t" + std::to_string(frame) + "\n";
    text += "#\n# Disc length: " + std::to_string(toc.LengthSeconds()) + " seconds\n#\n# Revision: 0\n#\n";
    text += "DISCID=" + DiscIdText(toc) + "\nDTITLE=" + artist + " / " + title + "\n" + header;
    for (size_t i = 0; i < toc.trackFrames.size(); ++i)
        text += "TTITLE" + std::to_string(i) + "=" + title + " part " + std::to_string(i + 1) + "\n";
    // The format keeps its order: titles, then the extended data.
    text += "EXTD=Recorded live\nEXTT0=First track note\n";
    return text + "PLAYORDER=\n";
}
