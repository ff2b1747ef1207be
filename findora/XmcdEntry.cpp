#include "XmcdEntry.h"

#include "ArchiveText.h"
#include "CddbClient.h"

#include <cstdio>

namespace
{
bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a piece of at most room bytes from start may end.
std::size_t PieceEnd(const std::string& value, std::size_t start, std::size_t room)
{
    std::size_t end = std::min(value.size(), start + room);
    if (end == value.size())
        return end;
    while (end > start + 1 && IsUtf8Continuation(value[end]))
        --end;
    // An odd run of backslashes before the cut would leave an escape open.
    std::size_t slashes = 0;
    while (end - slashes > start && value[end - slashes - 1] == '\\')
        ++slashes;
    if (slashes % 2 == 1 && end > start + 1)
        --end;
    return end;
}
} // namespace

std::string XmcdFieldLines(const std::string& keyword, const std::string& value)
{
    const std::size_t room = kXmcdLineLimit - keyword.size() - 1;
    std::string lines;
    std::size_t start = 0;
    do
    {
        const std::size_t end = PieceEnd(value, start, room);
        lines += keyword + "=" + value.substr(start, end - start) + "\n";
        start = end;
    } while (start < value.size());
    return lines;
}

std::string XmcdEntryText(const SArchiveDisc& disc, const SDiscToc& toc)
{
    std::string text = "# xmcd\n#\n# Track frame offsets:\n";
    for (std::uint32_t frame : toc.trackFrames)
        text += "#\t" + std::to_string(frame) + "\n";
    text += "#\n# Disc length: " + std::to_string(toc.LengthSeconds()) + " seconds\n#\n# Revision: 0\n";
    text += "# Submitted via: " + std::string(CddbClientName().utf8_str()) + " " +
            std::string(CddbClientVersion().utf8_str()) + "\n#\n";
    char discid[16];
    std::snprintf(discid, sizeof discid, "%08x", CddbDiscId(toc));
    text += std::string("DISCID=") + discid + "\n";
    text += XmcdFieldLines("DTITLE", ToCddbField(disc.artist) + " / " + ToCddbField(disc.title));
    text += disc.year > 0 ? "DYEAR=" + std::to_string(disc.year) + "\n" : std::string("DYEAR=\n");
    text += XmcdFieldLines("DGENRE", ToCddbField(disc.category));
    for (std::size_t i = 0; i < disc.tracks.size(); ++i)
    {
        const SArchiveTrack& track = disc.tracks[i];
        std::string title = ToCddbField(track.title);
        if (!track.artist.empty() && track.artist != disc.artist)
            title = ToCddbField(track.artist) + " / " + title;
        text += XmcdFieldLines("TTITLE" + std::to_string(i), title);
    }
    text += XmcdFieldLines("EXTD", ToCddbField(disc.comment));
    for (std::size_t i = 0; i < disc.tracks.size(); ++i)
        text += XmcdFieldLines("EXTT" + std::to_string(i), ToCddbField(disc.tracks[i].comment));
    return text + "PLAYORDER=\n";
}
