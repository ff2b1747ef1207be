/*
 * Turns a disc's CD-Extra lists into display lines and record fields. Every list is indexed by
 * position: entry 0 belongs to the disc and entry i to track i. Missing entries read as empty or 0
 * and are skipped. The dialog uses BuildCDExtraItems, and ApplyCDExtraInfo copies artists and
 * titles into a catalog record.
 */
#include "player/CDExtraInfo.h"

#include "CD.h"
#include "CDExtra.h"
#include "MessageBoxes.h"
#include "TimeText.h"

namespace
{
constexpr unsigned kRootItem = 349; // "CD"
constexpr unsigned kTrackWord = 8;
constexpr unsigned kArtist = 79;
constexpr unsigned kTitle = 6;
constexpr unsigned kComment = 110;
constexpr unsigned kComposer = 386;
constexpr unsigned kOriginalComposer = 387;
constexpr unsigned kCreationDate = 388;
constexpr unsigned kPublicationDate = 389;
constexpr unsigned kPublisher = 390;
constexpr unsigned kBPM = 109;
constexpr unsigned kKey = 391;

wxString Entry(const wxArrayString& list, int index)
{
    // An index past the end of the list yields an empty string, so lists shorter than the track
    // count are allowed.
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : wxString();
}

int Number(const std::vector<std::int16_t>& list, int index)
{
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : 0;
}

std::vector<wxString> LinesOf(const CCDExtra& extra, int i)
{
    std::vector<wxString> lines;
    auto text = [&](const wxArrayString& list, const wxString& format) {
        const wxString value = Entry(list, i);
        if (!value.empty())
            lines.push_back(wxString::Format(format, value));
    };
    auto labelled = [&](const wxArrayString& list, unsigned label) {
        text(list, get_string(label) + ": %s");
    };
    auto date = [&](const wxArrayString& list, unsigned label) {
        const wxString value = Entry(list, i);
        if (!value.empty())
            lines.push_back(get_string(label) + ": " + DateShort2Long(value));
    };
    auto number = [&](const std::vector<std::int16_t>& list, unsigned label) {
        // A value of 0 counts as absent, so a BPM or key of 0 is never shown.
        if (const int value = Number(list, i))
            lines.push_back(wxString::Format("%s: %d", get_string(label), value));
    };
    labelled(extra.m_aArtist, kArtist);
    labelled(extra.m_aAlbumTitle, kTitle);
    // The album title and the track title share the same label; each list is read at the same
    // index i.
    labelled(extra.m_aTitle, kTitle);
    text(extra.m_aArtist2, "2. " + get_string(kArtist) + ": %s");
    text(extra.m_aUPC, "UPC: %s");
    text(extra.m_aISBN, "ISBN: %s");
    text(extra.m_aCopyright, "Copyright: %s");
    labelled(extra.m_aComment, kComment);
    labelled(extra.m_aComposer, kComposer);
    labelled(extra.m_aOriginalComposer, kOriginalComposer);
    date(extra.m_aCreationDate, kCreationDate);
    // Item 13 is the date of publication, item 14 the publisher's name:
    // a name read as a date would come out garbled.
    date(extra.m_aItem13, kPublicationDate);
    labelled(extra.m_aPublisher, kPublisher);
    number(extra.m_aBPM, kBPM);
    number(extra.m_aKey, kKey);
    return lines;
}
} // namespace

std::vector<SCDExtraItem> BuildCDExtraItems(const CCDExtra& extra, int trackCount)
{
    std::vector<SCDExtraItem> items;
    // The bound is inclusive, so 12 tracks give 13 items: the disc at index 0, then tracks 1 to
    // 12.
    for (int i = 0; i <= trackCount; ++i)
    {
        SCDExtraItem item;
        item.text = i == 0 ? get_string(kRootItem) : wxString::Format("%s %d", get_string(kTrackWord), i);
        item.lines = LinesOf(extra, i);
        items.push_back(std::move(item));
    }
    return items;
}

int ApplyCDExtraInfo(const CCDExtra& extra, CCD& record)
{
    // The disc's artist and title come from entry 0; Entry gives an empty string when the list has
    // no entry.
    record.GetArtist()->m_szArtistName = Entry(extra.m_aArtist, 0);
    record.m_szTitel = Entry(extra.m_aAlbumTitle, 0);
    record.m_bCDSampler = extra.m_bMultipleArtists;
    for (int i = 0; i < record.GetTrackCount(); ++i)
    {
        CTrack* track = record.GetTrack(i);
        if (!track)
            continue;
        // Record track i (counted from 0) takes entry i+1, because entry 0 is the disc's. The
        // field is written only when the list has that entry.
        if (i + 1 < static_cast<int>(extra.m_aArtist.size()))
            track->GetArtist()->m_szArtistName = extra.m_aArtist[static_cast<size_t>(i + 1)];
        if (i + 1 < static_cast<int>(extra.m_aTitle.size()))
            track->m_szTitel = extra.m_aTitle[static_cast<size_t>(i + 1)];
    }
    return 1;
}
