/*
 * Carries out the archive actions for the current CD record: searching an online archive,
 * searching a local archive file by hand, and uploading. When the archive cannot be reached, a
 * search or upload can be deferred. The archive work runs through the host's RunArchiveWork on a
 * job that holds its own copies. Its result goes into the record only after the work has finished.
 * Deferred actions are written to the catalog's queue through DeferArchiveAction, and the host
 * supplies the questions, dialogs and display.
 */
#include "exchange/ArchiveActions.h"

#include "CD.h"
#include "CDArchive.h"
#include "Config.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Queue.h"

#include <wx/msgdlg.h>

#include <memory>

namespace
{
// Ids of the texts passed to AskArchive and get_string.
constexpr unsigned kSelectArchive = 452;
constexpr unsigned kSearchManually = 450;
constexpr unsigned kNotFound = 474;
constexpr unsigned kDeferAction = 550;
constexpr unsigned kSelectUploadArchive = 582;
constexpr unsigned kSendingCD = 39271;
constexpr unsigned kSearchingCD = 47101;
constexpr unsigned kCannotOpenArchiveFile = 47006;
constexpr unsigned kCannotDefer = 47102;

// What a search on a worker thread works on: copies, so that a search the
// user gave up touches nothing of the program's.
struct SSearchJob
{
    CCDArchive archive;
    SDiscToc toc;
    wxString identity;
    bool automatic = false;
    // Set by SearchDisc when the archive could not be reached. It decides between offering a
    // deferral and offering a manual search.
    bool connectionError = false;
    // Nonzero when the disc was found; found then holds the data that is taken over into the
    // record.
    int result = 0;
    SArchiveDisc found;
};

// The copies an upload on a worker thread works on. status starts as a failure and is set by
// UploadDisc.
struct SUploadJob
{
    CCDArchive archive;
    SArchiveDisc disc;
    SDiscToc toc;
    int status = kUploadFailed;
    int result = 0;
};

// Asks whether to defer an action no archive could take; Yes writes it.
// A deferred upload needs the record in the catalog, so a CD that is not
// there yet is stored first.
void OfferDeferral(IArchiveUi& ui, CDataBase* catalog, CCD& cd, long action, const wxString& identity)
{
    // Any answer but Yes leaves the action undone, with no further message.
    if (ui.AskArchive(kDeferAction, wxYES_NO | wxICON_QUESTION) != wxID_YES)
        return;
    // A search needs no stored record. An upload uses the record's id, so a record with id 0 is
    // added first and counts as stored only when Add returns 1.
    const bool stored = action != CQueue::ActionUpload || cd.m_IDCD != 0 || cd.Add() == 1;
    if (!stored || !DeferArchiveAction(catalog, cd.m_IDCD, action, identity))
        ui.AskArchive(kCannotDefer, wxOK | wxICON_ERROR);
}
} // namespace

bool DeferArchiveAction(CDataBase* catalog, long idCD, long action, const wxString& identity)
{
    // With no catalog, or a catalog that is not open, nothing is queued and the result is false.
    if (!catalog || !catalog->IsDataBaseOpened())
        return false;
    return CQueue(catalog).AddCD(idCD, action, identity);
}

int UploadCDDeferrable(IArchiveUi& ui, const CCDArchive& archive, CCD& cd, CDataBase* catalog)
{
    // The worker lambda holds the job by shared_ptr, so the job lives as long as either the lambda
    // or this function holds it.
    auto job = std::make_shared<SUploadJob>();
    job->archive = archive;
    job->disc = ArchiveDiscFromRecord(cd);
    job->toc = TocFromRecord(cd);
    const bool done = ui.RunArchiveWork(get_string(kSendingCD),
                                        [job]
                                        {
                                            job->result = job->archive.UploadDisc(
                                                job->disc, job->toc, job->status, nullptr,
                                                kArchiveInteractive | kArchiveReportResult);
                                        });
    // The work was cancelled: the result is 0 and no deferral is offered.
    if (!done)
        return 0;
    // Other failures the archive client has told the user about.
    if (!job->result && job->status == kUploadNoConnection)
        OfferDeferral(ui, catalog, cd, CQueue::ActionUpload, wxString());
    return job->result;
}

CArchiveActions::CArchiveActions(IArchiveHost& host, CCDArchive& archive, CCD& current, CDataBase* catalog,
                                 const CConfig& config)
    : m_Host(host), m_Archive(archive), m_CD(current), m_pCatalog(catalog), m_Config(config)
{
}

int CArchiveActions::SearchCDInArchive(bool automatic)
{
    const SArchiveDiscFacts disc = m_Host.GetDiscFacts();
    // A virtual disc is never searched.
    if (disc.isVirtual)
        return 0;
    // Only a search the user started asks to choose an archive. An automatic search without an
    // active archive ends at the next check.
    if (!automatic && (m_Archive.m_Archives.empty() || !m_Archive.IsArchiveActive()))
    {
        if (m_Host.AskArchive(kSelectArchive, wxYES_NO | wxICON_INFORMATION) != wxID_YES ||
            !m_Host.RunArchiveOptions())
            return 0;
    }
    if (!m_Archive.IsArchiveActive())
        return 0;
    // The config can keep automatic searches off pure data discs; a search the user started still
    // runs.
    if (automatic && m_Config.m_DontSearchDataCDsInCDArchive && disc.isPureData)
        return 0;

    auto job = std::make_shared<SSearchJob>();
    job->archive = m_Archive;
    job->toc = TocFromRecord(m_CD);
    job->identity = m_CD.GetIdentity()->m_szIdentity;
    job->automatic = automatic;
    const bool done = m_Host.RunArchiveWork(get_string(kSearchingCD),
                                            [job]
                                            {
                                                job->result = job->archive.SearchDisc(
                                                    job->toc, job->identity, job->automatic, job->connectionError,
                                                    kArchiveInteractive, nullptr, job->found);
                                            });
    // A search the user cancelled found nothing and asks nothing more.
    if (!done)
        return 0;
    if (job->result)
    {
        // A search of this disc deferred earlier is done now.
        RemoveQueuedSearches(m_pCatalog, disc.identity);
        FillRecordFromArchive(m_CD, job->found, m_Archive.m_nTakeOverFields);
        // Runs after the archive's fields are taken over, so the identity, total length and track
        // lengths read from the disc replace the archive's.
        TakeDiscTimes(disc);
        m_Host.ShowCDData();
        return job->result;
    }
    // Not found, but the archive was reached. If a local archive file exists, a manual search is
    // offered. Otherwise only a search the user started reports that nothing was found.
    if (!job->connectionError)
    {
        if (m_Archive.IsSearchableArchivAvailable())
        {
            if (m_Host.AskArchive(kSearchManually, wxYES_NO | wxICON_QUESTION) == wxID_YES)
                SearchArchiveManually();
        }
        else if (!automatic)
            m_Host.AskArchive(kNotFound, wxOK | wxICON_INFORMATION);
        return 0;
    }
    // The archive could not be reached, so deferring the search is offered; job->result is 0 here.
    OfferDeferral(m_Host, m_pCatalog, m_CD, CQueue::ActionSearch, QueuedSearchText(disc.identity, job->toc));
    return job->result;
}

void CArchiveActions::TakeDiscTimes(const SArchiveDiscFacts& disc)
{
    m_CD.GetIdentity()->m_szIdentity = disc.identity;
    m_CD.m_dwGesamtlaenge = disc.totalMS;
    // The record gets as many tracks as the disc has lengths, and each track takes its length by
    // index.
    m_CD.SetTrackCount(static_cast<int>(disc.trackLengthsMS.size()));
    for (int i = 0; i < m_CD.GetTrackCount(); ++i)
        m_CD.GetTrack(i)->m_dwLaenge = disc.trackLengthsMS[static_cast<size_t>(i)];
}

void CArchiveActions::SearchArchiveManually()
{
    const wxString path = m_Archive.GetSearchableArchivName();
    CDataBase archive;
    // The link dialog on a catalog that did not open would show an empty
    // search; the user is told instead.
    if (!archive.Open(path, 0, 0))
    {
        m_Host.ReportArchiveError(kCannotOpenArchiveFile, path);
        return;
    }
    // All tables are read before the link dialog works on the archive, which is closed again
    // before the catalog is searched.
    archive.ReadAllTables();
    m_Host.RunLinkDialog(archive);
    archive.Close();
    m_Host.FindCDInCatalog();
}

int CArchiveActions::UploadCDToArchive()
{
    // The record is stored before the upload is built from it.
    m_Host.StoreCDData();
    return UploadCDDeferrable(m_Host, m_Archive, m_CD, m_pCatalog);
}

bool CArchiveActions::MayUploadCatalog()
{
    if (m_Archive.IsUploadableArchivAvailable())
        return true;
    // Asks to choose an archive only when none can take an upload. After the options dialog the
    // check runs again, because the user may have left it without choosing one.
    if (m_Host.AskArchive(kSelectUploadArchive, wxYES_NO | wxICON_QUESTION) != wxID_YES ||
        !m_Host.RunArchiveOptions())
        return false;
    return m_Archive.IsUploadableArchivAvailable();
}
