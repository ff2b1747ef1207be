// The pending archive actions of a catalog (its table Queue).

#include "CDArchive.h"

#include "CD.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Queue.h"

namespace
{
constexpr unsigned kSearchWithoutTocMessage = 47008;
constexpr unsigned kNoConnectionMessage = 47009;
constexpr unsigned kNotNeededMessage = 47010;

struct SPendingAction
{
    long rowID;
    long idCD;
    long action;
    wxString identity;
};

// A disc that is not in the catalog gets its times from its table of contents.
void TakeTocTimes(CCD& cd, const SDiscToc& toc)
{
    auto ms = [](std::uint32_t frames) { return static_cast<long>(std::uint64_t(frames) * 1000 / 75); };
    cd.SetTrackCount(static_cast<int>(toc.trackFrames.size()));
    for (size_t i = 0; i < toc.trackFrames.size(); ++i)
    {
        const std::uint32_t end = i + 1 < toc.trackFrames.size() ? toc.trackFrames[i + 1] : toc.leadoutFrames;
        CTrack& track = *cd.GetTrack(static_cast<int>(i));
        track.m_wLiedNummer = static_cast<int>(i) + 1;
        track.m_dwStartPosition = ms(toc.trackFrames[i]);
        track.m_dwLaenge = ms(end - toc.trackFrames[i]);
    }
    cd.m_dwGesamtlaenge = ms(toc.leadoutFrames - toc.trackFrames.front());
}

std::vector<SPendingAction> ReadQueue(CDataBase* db)
{
    std::vector<SPendingAction> actions;
    CQueue queue(db);
    if (queue.QueryStart(wxString(), "rowid"))
        for (bool more = queue.QueryFindFirst(); more; more = queue.QueryFindNext())
            actions.push_back({queue.m_lRowID, queue.m_Q_lIDCD, queue.m_Q_lAction, queue.m_Q_sIdentity});
    queue.QueryEnd();
    return actions;
}
} // namespace

wxString QueuedSearchText(const wxString& identity, const SDiscToc& toc)
{
    if (!toc.IsValid())
        return identity;
    wxString text = identity;
    for (std::uint32_t frame : toc.trackFrames)
        text << ' ' << frame;
    text << ' ' << toc.leadoutFrames;
    return text;
}

void ParseQueuedSearch(const wxString& text, wxString& identity, SDiscToc& toc)
{
    toc = SDiscToc();
    identity = text.BeforeFirst(' ');
    if (text.AfterFirst(' ').empty())
        return;
    std::vector<std::uint32_t> frames;
    for (const wxString& word : wxSplit(text.AfterFirst(' '), ' ', 0))
    {
        unsigned long frame = 0;
        if (!word.ToULong(&frame) || frame > 0xFFFFFFFFul)
            return;
        frames.push_back(static_cast<std::uint32_t>(frame));
    }
    if (frames.size() < 2)
        return;
    toc.leadoutFrames = frames.back();
    frames.pop_back();
    toc.trackFrames = frames;
    if (!toc.IsValid())
        toc = SDiscToc();
}

bool RemoveQueuedSearches(CDataBase* db, const wxString& identity)
{
    if (!db || !db->IsDataBaseOpened() || identity.empty())
        return false;
    const wxString prefix = identity + " ";
    return db->ExecuteSQL("DELETE FROM Queue WHERE Q_lAction = ? AND (Q_sIdentity = ? OR substr(Q_sIdentity, 1, ?) = ?)",
                          DbValues(long(CQueue::ActionSearch), identity, long(prefix.length()), prefix));
}

bool CCDArchive::RunQueuedSearch(CCD& cd, bool inCatalog, const wxString& identity, const SDiscToc& queuedToc,
                                 wxWindow* parent, int& withoutToc, int& unreachable)
{
    // The disc's own table of contents, kept with the action, is exact; a
    // record's is computed from its track lengths.
    const SDiscToc toc = queuedToc.IsValid() ? queuedToc : TocFromRecord(cd);
    bool connectionError = false;
    SArchiveDisc found;
    if (SearchDisc(toc, identity, false, connectionError, kArchiveInteractive, parent, found))
    {
        if (!inCatalog)
        {
            TakeTocTimes(cd, toc);
            cd.GetIdentity()->m_szIdentity = identity;
        }
        FillRecordFromArchive(cd, found, m_nTakeOverFields);
        // A record that cannot be stored keeps its action for another try.
        return !cd.Write();
    }
    if (!toc.IsValid())
    {
        // Archive servers need the disc's table of contents, which the
        // identity alone does not give: the search waits for the disc.
        ++withoutToc;
        return true;
    }
    if (connectionError)
        ++unreachable;
    return connectionError;
}

int CCDArchive::UploadDownload(CDataBase* db, wxWindow* parent)
{
    if (!db || !db->IsDataBaseOpened())
        return 0;
    int done = 0;
    int withoutToc = 0;
    int unreachable = 0;
    int notNeeded = 0;
    for (const SPendingAction& pending : ReadQueue(db))
    {
        CCD cd(db);
        const bool inCatalog = pending.idCD != 0 && cd.GetRecordFromID(pending.idCD);
        bool keep = false;
        // An action whose CD was deleted meanwhile, or a search of a disc
        // stored meanwhile (found by another search, or entered), is no
        // longer needed.
        bool needed = true;
        if (pending.action == CQueue::ActionUpload)
        {
            needed = inCatalog;
            int status = kUploadFailed;
            if (inCatalog)
                Upload(cd, status, parent, kArchiveInteractive);
            keep = inCatalog && status == kUploadNoConnection;
            unreachable += keep ? 1 : 0;
        }
        else if (pending.action == CQueue::ActionSearch)
        {
            wxString identity;
            SDiscToc queuedToc;
            ParseQueuedSearch(pending.identity, identity, queuedToc);
            needed = inCatalog || (pending.idCD == 0 && (identity.empty() || !CCD(db).Find(identity)));
            if (needed)
                keep = RunQueuedSearch(cd, inCatalog, identity, queuedToc, parent, withoutToc, unreachable);
        }
        if (keep)
            continue;
        CQueue(db).DeleteFromID(pending.rowID);
        notNeeded += needed ? 0 : 1;
        ++done;
    }
    if (unreachable > 0)
        MessageResBox(kNoConnectionMessage, wxOK | wxICON_INFORMATION, unreachable);
    if (withoutToc > 0)
        MessageResBox(kSearchWithoutTocMessage, wxOK | wxICON_INFORMATION, withoutToc);
    // They left the list without running: said, so the user does not look for them.
    if (notNeeded > 0)
        MessageResBox(kNotNeededMessage, wxOK | wxICON_INFORMATION, notNeeded);
    return done;
}
