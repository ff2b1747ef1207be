#pragma once

// What the catalog window's artist tree shows, without a window: the value
// each item carries (its kind in the high bits, an id below), the texts of
// CD, CD-set and track items and the picture of an artist.

#include "SqlText.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CCD;
class CDataBase;
class CTrack;

namespace cattree
{
// The kind of an item, in the high bits of its value.
enum EItemKind : std::uint32_t
{
    NoItem = 0, // no item (an item whose branch is not read yet shows its button without a child)
    ArtistItem = 0x10000000,
    CDItem = 0x20000000,
    TrackItem = 0x40000000, // low bits: the track's number - 1
    CDSetItem = 0x80000000
};
constexpr std::uint32_t kIDMask = 0x0FFFFFFF;

constexpr std::uint32_t MakeItemData(EItemKind kind, long id)
{
    return static_cast<std::uint32_t>(kind) | (static_cast<std::uint32_t>(id) & kIDMask);
}
constexpr EItemKind ItemKind(std::uint32_t data)
{
    return static_cast<EItemKind>(data & ~kIDMask);
}
constexpr long ItemID(std::uint32_t data)
{
    return static_cast<long>(data & kIDMask);
}

// Pictures of the tree's image list.
enum EImage : int
{
    ImageArtist = 0,
    ImageArtistGroup = 1,
    ImageCD = 2,
    ImageCDSet = 3,
    ImageTrack = 4,
    ImageRecordedTrack = 5,
    ImageArtistMale = 6,
    ImageArtistGroupMale = 7,
    ImageArtistGroupMixed = 8,
    ImageCount = 9
};

// What a CD item shows of its CD: a branch reads these columns of its CDs,
// not whole records with their tracks (the editor reads those when shown).
struct SCDItemRow
{
    long m_IDCD = 0;
    wxString m_szTitel;
    long m_dwGesamtlaenge = 0; // ms
    int m_cAnzahlLieder = 0;
    long m_IDCDSet = 0;
    int m_wNummerImSet = 0;
};

// The item rows of the CDs that meet a condition on the CD table, in the
// given order; empty when the statement fails.
std::vector<SCDItemRow> ReadCDItemRows(CDataBase& db, const CSqlText& condition, const wxString& order);

// "Title [3 Tracks, 12:04]", for a CD of a set "Title [#2, 3 Tracks, 12:04]".
wxString CDText(const SCDItemRow& cd);
wxString CDText(const CCD& cd);
// "3. Title [03:45]", on a sampler with a track artist "3. Artist - Title [03:45]".
wxString TrackText(const CTrack& track, bool sampler);
// "Name [2 CDs]".
wxString CDSetText(const wxString& name, int cds);
// An item's text without its count: what stands before its last " [".
wxString WithoutCount(const wxString& text);
// The picture of an artist by its stored group and sex values.
int ArtistImage(int group, int sex);
} // namespace cattree
