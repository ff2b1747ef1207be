/*
 * Helps link a disc to a catalog record. BuildLinkSelection builds the filter for candidate
 * records. LinkDiscToRecord copies the disc's total length, track count, track lengths and
 * identity into the chosen record, then stores it within one transaction.
 */
#include "catalog/LinkCD.h"

#include "CD.h"
#include "DataBase.h"
#include "Selection.h"

CSelection BuildLinkSelection(int discTracks, bool sameTrackCount, bool notLinked, const wxString& artist,
                              const wxString& title)
{
    CSelection selection;
    // An upper bound of 1 ms finds the CDs whose total length is 0.
    if (notLinked)
        selection.m_lCDLengthTo = 1;
    // Example: a 12-track disc with sameTrackCount gives a track range of 12 to 12; otherwise the
    // track count is not limited.
    if (sameTrackCount)
    {
        selection.m_nTracksFrom = static_cast<int16_t>(discTracks);
        selection.m_nTracksTo = static_cast<int16_t>(discTracks);
    }
    selection.m_strArtist = artist;
    selection.m_strTitle = title;
    return selection;
}

ELinkResult LinkDiscToRecord(CDataBase& catalog, long recordId, const CCD& disc)
{
    // Linking a disc to its own record returns SameCD before any read; an id of 0 goes on to the
    // lookup.
    if (recordId != 0 && recordId == disc.m_IDCD)
        return ELinkResult::SameCD;
    CCD record(&catalog);
    if (!record.GetRecordFromID(recordId))
        return ELinkResult::Failed;
    const int tracks = disc.GetTrackCount();
    record.m_dwGesamtlaenge = disc.m_dwGesamtlaenge;
    record.SetTrackCount(tracks);
    record.GetIdentity()->m_szIdentity = disc.GetIdentity()->m_szIdentity;
    const auto& discTracks = disc.GetTracks();
    // The record gets exactly the disc's track count, and a track missing from the disc's list
    // gets length 0.
    for (int i = 0; i < tracks; ++i)
        record.GetTrack(i)->m_dwLaenge = i < static_cast<int>(discTracks.size()) ? discTracks[i].m_dwLaenge : 0;

    // One disc, one record: a record the disc was linked to before loses
    // the link, or the player would still find that one.
    if (!catalog.BeginTransaction())
        return ELinkResult::Failed;
    const wxString& identity = record.GetIdentity()->m_szIdentity;
    // An empty identity skips the delete. Otherwise other records' rows with the same identity are
    // deleted first, then Add stores the record, and if either fails the transaction is rolled
    // back.
    const bool ok = (identity.empty() || catalog.ExecuteSQL("DELETE FROM Identity WHERE szIdentity = ? AND IDCD <> ?",
                                                            DbValues(identity, record.m_IDCD))) &&
                    record.Add() != 0;
    if (!ok)
    {
        catalog.RollbackTransaction();
        return ELinkResult::Failed;
    }
    // A failed commit also returns Failed.
    return catalog.CommitTransaction() ? ELinkResult::Linked : ELinkResult::Failed;
}
