// The pending archive actions of a catalog (its table Queue).

#include "CDArchive.h"

#include "CD.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Queue.h"

namespace
{
constexpr unsigned kSearchWithoutTocMessage = 47008;

struct SPendingAction
{
    long rowID;
    long idCD;
    long action;
    wxString identity;
};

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

int CCDArchive::UploadDownload(CDataBase* db, wxWindow* parent)
{
    if (!db || !db->IsDataBaseOpened())
        return 0;
    int done = 0;
    int withoutToc = 0;
    for (const SPendingAction& pending : ReadQueue(db))
    {
        CCD cd(db);
        const bool inCatalog = pending.idCD != 0 && cd.GetRecordFromID(pending.idCD);
        bool keep = false;
        if (pending.action == CQueue::ActionUpload)
        {
            int status = kUploadFailed;
            if (inCatalog)
                Upload(cd, status, parent, kArchiveInteractive);
            keep = inCatalog && status == kUploadNoConnection;
        }
        else if (pending.action == CQueue::ActionSearch && (inCatalog || pending.idCD == 0))
        {
            bool connectionError = false;
            SArchiveDisc found;
            const SDiscToc toc = TocFromRecord(cd);
            if (SearchDisc(toc, pending.identity, false, connectionError, kArchiveInteractive, parent, found))
            {
                if (!inCatalog)
                {
                    cd.SetTrackCount(static_cast<int>(found.tracks.size()));
                    cd.GetIdentity()->m_szIdentity = pending.identity;
                }
                FillRecordFromArchive(cd, found, m_nTakeOverFields);
                // A record that cannot be stored keeps its action for another try.
                keep = !cd.Write();
            }
            else if (!toc.IsValid())
            {
                // Archive servers need the disc's table of contents, which
                // the identity alone does not give: the search waits for the
                // disc, it is not done.
                ++withoutToc;
                keep = true;
            }
            else
                keep = connectionError;
        }
        if (keep)
            continue;
        CQueue(db).DeleteFromID(pending.rowID);
        ++done;
    }
    if (withoutToc > 0)
        MessageResBox(kSearchWithoutTocMessage, wxOK | wxICON_INFORMATION, withoutToc);
    return done;
}
