/*
 * Maps track-grid field ids to column descriptions, cell text, cell pictures, cell formats and
 * stored edits on one CCD record. Every cell function first looks up the track, and when CCD has
 * no such track it does nothing or returns empty or 0. Track user fields form one range of ids;
 * each indexes the per-track field array and the catalog's type array by its offset from the
 * first.
 */
#include "player/TrackGridColumns.h"

#include "CD.h"
#include "DataBase.h"
#include "FieldList.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "VirtualCD.h"

#include <cstdlib>

namespace
{
// Ids passed to get_string for the two tool tips and the missing-file cell text.
constexpr unsigned kLyricsToolTip = 532;
constexpr unsigned kRecordedFileToolTip = 533;
constexpr unsigned kMissingFileCell = 47564;

bool IsTrackUserField(unsigned field)
{
    return field >= field::kTrackUser1 && field < field::kTrackUser1 + field::kUserFieldCount;
}
} // namespace

SGridColumn CTrackGridColumns::Describe(unsigned field, bool sampler, const CDataBase* db)
{
    SGridColumn column;
    column.field = field;
    switch (field)
    {
    case field::kTrackArtist:
        column.flags = ArtistFlags(sampler);
        column.editWidth = 100;
        break;
    case field::kTrackTitle:
        column.flags = 1;
        column.editWidth = 100;
        break;
    case field::kBpm:
        column.flags = 1;
        column.editWidth = 4;
        break;
    case field::kTrackCodes:
        column.flags = 5;
        column.editWidth = 5;
        break;
    case field::kTrackComment:
        column.flags = 1;
        column.editWidth = 255;
        break;
    case field::kLyrics:
        // Picture columns get a tool tip but no edit flags, and the header check below leaves
        // their header text empty.
        column.headerImage = kLyricsPicture;
        column.toolTip = get_string(kLyricsToolTip);
        break;
    case field::kRecordedFile:
        column.headerImage = kRecordedFilePicture;
        column.toolTip = get_string(kRecordedFileToolTip);
        break;
    default:
        if (IsTrackUserField(field))
        {
            column.flags = 1;
            column.editWidth = 255;
        }
        // Any other field keeps flags 0 and edit width 0, so it is shown but not edited in place.
        break;
    }
    if (column.headerImage < 0 && db)
        column.header = db->GetFieldName(static_cast<int>(field));
    return column;
}

wxString CTrackGridColumns::CellText(unsigned field, CCD& cd, const CVirtualCD& disc, int track)
{
    CTrack* entry = cd.GetTrack(track);
    if (!entry)
        return {};
    switch (field)
    {
    case field::kTrackArtist:
        // On a sampler, each row shows its track's own artist; otherwise every row shows the CD's
        // artist.
        return cd.m_bCDSampler ? entry->GetArtist()->m_szArtistName : cd.GetArtist()->m_szArtistName;
    case field::kTrackTitle:
        return entry->m_szTitel;
    case field::kTrackLength:
        return CMisc::Long2Time(static_cast<long>(disc.GetTrackLengthMS(track)));
    case field::kTrackNumber:
        // Track 0 shows as "1.".
        return wxString::Format("%d.", track + 1);
    case field::kBpm:
        // A BPM of 0 shows an empty cell.
        return entry->m_wBpm ? wxString::Format("%d", entry->m_wBpm) : wxString();
    case field::kTrackCodes:
        return entry->m_szKennzeichen;
    case field::kTrackComment:
        return entry->m_szKommentar;
    case field::kSoundFile:
        // A CD that is not virtual shows the stored recorded-file name. A virtual one shows the
        // file name without folder and extension, wrapped in the missing-file text when the file
        // is missing.
        if (!disc.IsVirtual())
            return entry->m_szNameRecDatei;
        if (disc.IsTrackMissing(track))
            return wxString::Format(get_string(kMissingFileCell), CMisc::GetPureFileName(disc.GetFilename(track)));
        return CMisc::GetPureFileName(disc.GetFilename(track));
    default:
        if (IsTrackUserField(field))
            return entry->m_szFeld[field - field::kTrackUser1];
        return {};
    }
}

int CTrackGridColumns::CellImage(unsigned field, CCD& cd, int track)
{
    const CTrack* entry = cd.GetTrack(track);
    if (!entry)
        return 0;
    if (field == field::kLyrics)
        return entry->m_szLiedtext.empty() ? 0 : kLyricsPicture + 1;
    if (field == field::kRecordedFile)
        return entry->m_szNameRecDatei.empty() ? 0 : kRecordedFilePicture + 1;
    return 0;
}

int CTrackGridColumns::CellFormat(unsigned field, const CDataBase* db)
{
    if (!db || !IsTrackUserField(field))
        return 0;
    return db->m_cTrackFieldTypes[field - field::kTrackUser1];
}

void CTrackGridColumns::StoreCell(unsigned field, CCD& cd, int track, const wxString& text, bool trackArtists)
{
    CTrack* entry = cd.GetTrack(track);
    if (!entry)
        return;
    switch (field)
    {
    case field::kTrackArtist:
        // Otherwise the artist cell's text is dropped, leaving the track's artist alone.
        if (trackArtists)
            entry->GetArtist()->m_szArtistName = text;
        break;
    case field::kTrackTitle:
        entry->m_szTitel = text;
        break;
    // Examples: "120 bpm" stores 120, and text without a leading number stores 0.
    case field::kBpm:
        // The number at the start of the text, as the C library reads it.
        entry->m_wBpm = static_cast<uint16_t>(std::atoi(text.utf8_str()));
        break;
    case field::kTrackCodes:
        entry->m_szKennzeichen = text;
        break;
    case field::kTrackComment:
        entry->m_szKommentar = text;
        break;
    default:
        if (IsTrackUserField(field))
            entry->m_szFeld[field - field::kTrackUser1] = text;
        break;
    }
}
