/*
 * Run opens one transaction and hands the reader a sink that passes each disc to Store. Store cuts
 * texts, looks for a duplicate, settles the answer (remembered, asked, or SkipAll) and, when
 * overwriting, loads the catalog's record before filling it. Any false from Store or the progress
 * callback stops the reader. Run commits only when the reader and every disc succeeded, and
 * otherwise rolls back and zeroes the counts.
 */
#include "CatalogImport.h"

#include "CD.h"
#include "DataBase.h"
#include "FieldLengths.h"
#include "MelDbStrings.h"

#include <wx/defs.h>

// A dialog that returns wxID_CANCEL is then read as CancelRun with no mapping.
static_assert(static_cast<int>(CCatalogImport::CancelRun) == static_cast<int>(wxID_CANCEL));

namespace
{
// Puts the imported values into a record, new or the duplicate's. A
// duplicate keeps everything the source does not know (codes, loans,
// lyrics, recorded files, track lengths the source lacks).
void FillRecord(CCD& cd, const SImportDisc& disc, const wxString& category)
{
    cd.GetArtist()->m_szArtistName = disc.artist;
    cd.m_szTitel = disc.title;
    if (!disc.comment.empty())
        cd.m_szKommentar = disc.comment;
    if (!category.empty())
        cd.GetCategory()->m_strName = category;
    if (!disc.identity.empty())
        cd.GetIdentity()->m_szIdentity = disc.identity;
    if (disc.totalMS != 0)
        cd.m_dwGesamtlaenge = static_cast<long>(disc.totalMS);
    // GetTrack may still give null after this; the loop then stops at the first missing track.
    cd.SetTrackCount(static_cast<int>(disc.tracks.size()));
    for (size_t i = 0; i < disc.tracks.size(); ++i)
    {
        CTrack* track = cd.GetTrack(static_cast<int>(i));
        if (!track)
            break;
        const SImportTrack& source = disc.tracks[i];
        track->m_szTitel = source.title;
        if (!source.comment.empty())
            track->m_szKommentar = source.comment;
        if (source.lengthMS != 0)
            track->m_dwLaenge = static_cast<long>(source.lengthMS);
    }
}
} // namespace

long CCatalogImport::CutToCatalogLengths(SImportDisc& disc)
{
    long cuts = 0;
    auto cut = [&cuts](wxString& text, size_t length)
    {
        if (text.length() <= length)
            return;
        // A text exactly at the length is kept whole; Shrink frees the capacity Truncate leaves
        // behind.
        text.Truncate(length);
        text.Shrink();
        ++cuts;
    };
    cut(disc.artist, field_length::kArtistName);
    cut(disc.title, field_length::kCDTitle);
    cut(disc.comment, field_length::kCDComment);
    cut(disc.category, field_length::kCategoryName);
    for (SImportTrack& track : disc.tracks)
    {
        cut(track.title, field_length::kTrackTitle);
        cut(track.comment, field_length::kTrackComment);
    }
    return cuts;
}

SImportDuplicate CCatalogImport::DescribeDuplicate(const SImportDisc& disc, long catalogId)
{
    SImportDuplicate duplicate;
    duplicate.artist = disc.artist;
    duplicate.title = disc.title;
    CCD held(&m_db);
    if (held.GetRecordFromID(catalogId))
    {
        duplicate.catalogArtist = held.GetArtist()->m_szArtistName;
        duplicate.catalogTitle = held.m_szTitel;
        // True only when the disc carries an identity and that very CD holds the same identity
        // row.
        duplicate.sameTableOfContents =
            !disc.identity.empty() &&
            m_db.AbfrageInt("SELECT COUNT(*) FROM Identity WHERE IDCD = ? AND szIdentity = ?",
                            DbValues(catalogId, disc.identity)) > 0;
    }
    return duplicate;
}

wxString CCatalogImport::CategoryName(const wxString& wanted)
{
    if (wanted.empty())
        return wanted;
    // The catalog's own spelling ("Rock" for a folder "rock").
    for (const wxString& name : m_db.m_CategoryNames)
        if (name.CmpNoCase(wanted) == 0)
            return name;
    // With no room the name is empty, and FillRecord then leaves the record's category as it was.
    if (m_db.GetCategoryCount() >= kMaxCategories)
        return wxString();
    return m_db.AddCategory(wanted) ? wanted : wxString();
}

bool CCatalogImport::Store(SImportDisc& disc)
{
    // A disc without artist is filed under its title; one without either is no record.
    if (disc.artist.empty())
        disc.artist = disc.title;
    const long cuts = CutToCatalogLengths(disc);
    // Artist still empty here means title was empty too; returning true counts the entry as bad
    // and lets the run go on.
    if (disc.artist.empty())
    {
        ++m_result.badEntries;
        return true;
    }
    CCD cd(&m_db);
    cd.GetArtist()->m_szArtistName = disc.artist;
    cd.m_szTitel = disc.title;
    cd.SetTrackCount(static_cast<int>(disc.tracks.size()));
    cd.GetIdentity()->m_szIdentity = disc.identity;
    // The lookup uses the artist, title, track count and identity just set.
    const long duplicate = cd.IsCDInDataBase();
    if (duplicate != 0)
    {
        // Only OverwriteAll or SkipAll skip the question; without a callback the answer becomes
        // SkipAll and stays for the run.
        int answer = m_remembered;
        if (answer != OverwriteAll && answer != SkipAll)
            answer = m_remembered = m_ask ? m_ask(DescribeDuplicate(disc, duplicate)) : SkipAll;
        if (answer == CancelRun)
        {
            m_result.cancelled = true;
            return false;
        }
        if (answer != Overwrite && answer != OverwriteAll)
        {
            ++m_result.duplicatesSkipped;
            return true;
        }
        // Loading the duplicate first lets FillRecord overwrite only what the source knows.
        cd.Clear();
        if (!cd.GetRecordFromID(duplicate))
        {
            m_result.error = MelDbText(IDS_IMPORT_WRITE_FAILED);
            return false;
        }
    }
    FillRecord(cd, disc, CategoryName(disc.category));
    if (!cd.Write())
    {
        m_result.error = MelDbText(IDS_IMPORT_WRITE_FAILED);
        return false;
    }
    ++(duplicate != 0 ? m_result.replaced : m_result.added);
    m_result.cutValues += cuts;
    return true;
}

CCatalogImport::SResult CCatalogImport::Run(const Reader& read)
{
    m_result = SResult();
    // A "for all" answer from an earlier run must not carry over.
    m_remembered = 0;
    m_nDiscs = 0;
    if (!m_db.IsDataBaseOpened() || m_db.IsReadOnly())
    {
        m_result.error = MelDbText(IDS_IMPORT_READ_ONLY);
        return m_result;
    }
    if (!m_db.BeginTransaction())
    {
        m_result.error = MelDbText(IDS_IMPORT_WRITE_FAILED);
        return m_result;
    }
    bool stored = true;
    const SImportReadResult readResult = read([this, &stored](SImportDisc&& disc) {
        const wxString source = disc.source;
        stored = Store(disc);
        // A false return stops the reader; skipped duplicates return true, so they are counted as
        // handled by the progress callback too.
        if (!stored)
            m_result.record = source;
        else if (m_progress && !m_progress(++m_nDiscs))
        {
            m_result.cancelled = true;
            stored = false;
        }
        return stored;
    });
    m_result.badEntries += readResult.skipped;
    // A reader error is reported only when no write failed, so a write failure keeps its own
    // message.
    if (!readResult.ok && stored)
    {
        m_result.error = readResult.error;
        m_result.record = readResult.record;
    }
    if (readResult.ok && stored)
        m_result.ok = m_db.CommitTransaction();
    else
        m_db.RollbackTransaction();
    if (!m_result.ok && m_result.error.empty() && !m_result.cancelled)
        m_result.error = MelDbText(IDS_IMPORT_WRITE_FAILED);
    // The rollback discarded these rows, so their counts go back to zero; badEntries stays as
    // read.
    if (!m_result.ok)
        m_result.added = m_result.replaced = m_result.duplicatesSkipped = m_result.cutValues = 0;
    // Categories added in a rolled-back run are gone again; the lists follow the file.
    m_db.ReadAllCategories();
    return m_result;
}
