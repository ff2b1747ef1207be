// The client on the catalog's records: what a record tells an archive and how
// an archive's answer fills a record.

#include "CDArchive.h"

#include "CD.h"
#include "DataBase.h"

namespace
{
// The disc's year, when the catalog's date field is one: in the year format
// (which shows the first four digits), or free text of four digits (as an
// archive's year is stored there). A day and month make the date the day
// the CD was entered or bought, which is no year of the disc.
int YearOfRecord(const CCD& cd)
{
    const CDataBase* db = cd.GetDataBase();
    const wxString date = cd.m_szDatum;
    const bool isYear = db && ((db->m_cDateFormat == DateYear && date.length() >= 4) ||
                               (db->m_cDateFormat == DateFree && date.length() == 4));
    unsigned long year = 0;
    if (!isYear || !date.Left(4).ToULong(&year) || !date.Left(4).IsNumber())
        return 0;
    return year > 0 ? static_cast<int>(year) : 0;
}

// A year alone fits the catalog's date only in the year and free formats;
// the others would need a day or a month the archive does not give.
void SetYearOfRecord(CCD& cd, int year)
{
    const CDataBase* db = cd.GetDataBase();
    if (year <= 0 || !cd.m_szDatum.empty() || !db)
        return;
    if (db->m_cDateFormat == DateYear || db->m_cDateFormat == DateFree)
        cd.m_szDatum = wxString::Format("%04d", year);
}

bool HasOwnStartTimes(const CCD& cd)
{
    const std::vector<CTrack>& tracks = cd.GetTracks();
    int count = std::min<int>(cd.GetTrackCount(), static_cast<int>(tracks.size()));
    for (int i = 1; i < count; ++i)
        if (tracks[size_t(i)].m_dwStartPosition <= tracks[size_t(i - 1)].m_dwStartPosition)
            return false;
    return count > 0;
}
} // namespace

SDiscToc TocFromRecord(CCD& cd)
{
    std::vector<std::uint32_t> starts, lengths;
    for (int i = 0; i < cd.GetTrackCount(); ++i)
    {
        const CTrack& track = *cd.GetTrack(i);
        starts.push_back(static_cast<std::uint32_t>(std::max(track.m_dwStartPosition, 0L)));
        lengths.push_back(static_cast<std::uint32_t>(std::max(track.m_dwLaenge, 0L)));
    }
    // A record from the catalog has no start times: its tracks follow each other.
    return HasOwnStartTimes(cd) ? TocFromTrackTimes(starts, lengths) : TocFromTrackLengths(lengths);
}

SArchiveDisc ArchiveDiscFromRecord(CCD& cd)
{
    SArchiveDisc disc;
    disc.artist = cd.GetArtist()->m_szArtistName;
    disc.title = cd.m_szTitel;
    disc.category = cd.GetCategory()->m_strName;
    disc.medium = cd.GetMedium()->m_strName;
    disc.comment = cd.m_szKommentar;
    disc.year = YearOfRecord(cd);
    for (int i = 0; i < cd.GetTrackCount(); ++i)
    {
        CTrack& track = *cd.GetTrack(i);
        SArchiveTrack item;
        item.title = track.m_szTitel;
        if (cd.m_bCDSampler)
            item.artist = track.GetArtist()->m_szArtistName;
        item.comment = track.m_szKommentar;
        item.lyrics = track.m_szLiedtext;
        item.bpm = track.m_wBpm;
        disc.tracks.push_back(item);
    }
    return disc;
}

void FillRecordFromArchive(CCD& cd, const SArchiveDisc& disc, int mask)
{
    // A text the archive leaves empty never empties the catalog's.
    const wxString oldArtist = cd.GetArtist()->m_szArtistName;
    if (!disc.artist.empty())
    {
        cd.GetArtist()->m_szArtistName = disc.artist;
        cd.GetArtist()->m_IDArtist = 0;
    }
    if (!disc.title.empty())
        cd.m_szTitel = disc.title;
    if ((mask & kTakeOverCategory) && !disc.category.empty())
        cd.GetCategory()->m_strName = disc.category;
    if ((mask & kTakeOverMedium) && !disc.medium.empty())
        cd.GetMedium()->m_strName = disc.medium;
    if ((mask & kTakeOverCDComment) && !disc.comment.empty())
        cd.m_szKommentar = disc.comment;
    SetYearOfRecord(cd, disc.year);

    bool sampler = false;
    size_t count = std::min(disc.tracks.size(), static_cast<size_t>(std::max(cd.GetTrackCount(), 0)));
    for (size_t i = 0; i < count; ++i)
    {
        const SArchiveTrack& from = disc.tracks[i];
        CTrack& track = *cd.GetTrack(static_cast<int>(i));
        if (!from.title.empty())
            track.m_szTitel = from.title;
        // Tracks without an artist of their own take the CD's when stored; a
        // track artist of the catalog's own that differs from its CD's stays.
        const wxString own = track.GetArtist()->m_szArtistName;
        if (!from.artist.empty() || own.empty() || own == oldArtist)
        {
            track.GetArtist()->m_szArtistName = from.artist;
            track.GetArtist()->m_IDArtist = 0;
        }
        sampler = sampler || (!from.artist.empty() && from.artist != disc.artist);
        if ((mask & kTakeOverBpm) && from.bpm > 0)
            track.m_wBpm = static_cast<uint16_t>(std::min(from.bpm, 65535));
        if ((mask & kTakeOverTrackComment) && !from.comment.empty())
            track.m_szKommentar = from.comment;
        if ((mask & kTakeOverLyrics) && !from.lyrics.empty())
            track.m_szLiedtext = from.lyrics;
    }
    if (sampler)
        cd.m_bCDSampler = true;
}

int CCDArchive::Search(CCD& cd, bool automatic, bool& connectionError, int flags)
{
    SArchiveDisc found;
    if (!SearchDisc(TocFromRecord(cd), cd.GetIdentity()->m_szIdentity, automatic, connectionError, flags, nullptr,
                    found))
        return 0;
    FillRecordFromArchive(cd, found, m_nTakeOverFields);
    return 1;
}

int CCDArchive::Upload(CCD& cd, int& status, wxWindow* parent, int flags)
{
    return UploadDisc(ArchiveDiscFromRecord(cd), TocFromRecord(cd), status, parent, flags);
}
