#pragma once

// The online CD archive client: the configured archives, the fields taken over
// from them and the proxy, kept in the settings store; searching a disc in the
// archives, sending a record to one, and an archive's statistics.

#include "ArchiveDisc.h"
#include "CDArchiveEntry.h"
#include "CDArchiveMatchDlg.h"
#include "CddbClient.h"
#include "DiscToc.h"

#include <wx/string.h>

#include <vector>

class CCD;
class CDataBase;
class wxWindow;

// Bits of m_nTakeOverFields: optional fields taken over besides artist, title and tracks.
enum ETakeOverField
{
    kTakeOverCategory = 1,
    kTakeOverMedium = 2,
    kTakeOverCDComment = 4,
    kTakeOverBpm = 8,
    kTakeOverTrackComment = 16,
    kTakeOverLyrics = 32
};

// Bits of the last argument of Search and Upload.
enum EArchiveCallFlags
{
    kArchiveInteractive = 1, // messages, and the choice among several matches
    kArchiveReportResult = 2 // also tell the user how an upload went
};

// Upload status.
enum EUploadStatus
{
    kUploadFailed = -2,
    kUploadNoConnection = -1,
    kUploadAlreadyThere = 0,
    kUploadDone = 1
};

class CCDArchive
{
public:
    CCDArchive();

    // The settings store's copy; a store without one gives the default list.
    void ReadRegistry();
    void WriteRegistry() const;
    // A new list: the public gnudb server over HTTP (active) and CDDBP.
    static std::vector<CCDArchiveEntry> DefaultArchives();

    bool IsArchiveActive() const;
    bool IsSearchableArchivAvailable() const;
    bool IsUploadableArchivAvailable() const;
    // The catalog file of the first active file archive; empty when there is none.
    wxString GetSearchableArchivName() const;

    // Looks the disc of the record up (its tracks' start times and lengths, its
    // identity); 1 when found and the record filled. connectionError is set
    // when an archive could not be reached.
    int Search(CCD& cd, bool automatic, bool& connectionError, int flags);
    // Sends the record to the first reachable active server archive; TRUE when
    // sent. status: EUploadStatus.
    int Upload(CCD& cd, int& status, wxWindow* parent, int flags);
    // The number of entries and the date of the last change of archive index.
    bool GetStatistics(int index, int& count, wxString& date);
    // Carries out the pending actions of the catalog's queue: uploads, and
    // searches whose results are written into the catalog (a CD not in it is
    // added with its identity and the times of its table of contents). An
    // action that met an unreachable archive (or an answer cut short) stays
    // queued for the next run, and the user is told;
    // the others (also those of CDs no longer in the catalog, and searches of
    // discs the catalog holds by now) leave the queue. The number of actions
    // that left it.
    int UploadDownload(CDataBase* db, wxWindow* parent = nullptr);

    // The same on the archive's own terms, without a catalog record.
    int SearchDisc(const SDiscToc& toc, const wxString& identity, bool automatic, bool& connectionError, int flags,
                   wxWindow* parent, SArchiveDisc& found);
    int UploadDisc(const SArchiveDisc& disc, const SDiscToc& toc, int& status, wxWindow* parent, int flags);
    // How a server archive is reached with the present proxy settings.
    SCddbServer ServerFor(const CCDArchiveEntry& entry) const;

    std::vector<CCDArchiveEntry> m_Archives;
    int m_nTakeOverFields = kTakeOverCategory;
    int m_nProxyMode = 0;
    wxString m_strProxy;

private:
    enum class EFileLookup
    {
        Found,
        NotFound,
        CannotOpen
    };
    // A catalog file used as an archive: its CD of that identity.
    EFileLookup FindInCatalogFile(const wxString& path, const wxString& identity, SArchiveDisc& found);
    bool CatalogFileStatistics(const wxString& path, int& count, wxString& date);
    // One deferred search; true when it stays queued.
    bool RunQueuedSearch(CCD& cd, bool inCatalog, const wxString& identity, const SDiscToc& queuedToc,
                         wxWindow* parent, int& withoutToc, int& unreachable);
    int SearchServer(const CCDArchiveEntry& entry, const SDiscToc& toc, bool& connectionError, int flags,
                     wxWindow* parent, SArchiveDisc& found);
};

// Fills the record from what an archive gave: artist, title, tracks, and of
// the optional fields those in mask (category also brings the year when the
// record has no date yet). A text the archive gives empty leaves the
// record's as it is.
void FillRecordFromArchive(CCD& cd, const SArchiveDisc& disc, int mask);
// What a record can tell an archive, and its table of contents.
SArchiveDisc ArchiveDiscFromRecord(CCD& cd);
SDiscToc TocFromRecord(CCD& cd);

// The text a deferred search keeps in the queue: the disc's identity, then
// the frames of its table of contents (track starts, lead-out), which archive
// servers need to find the disc again.
wxString QueuedSearchText(const wxString& identity, const SDiscToc& toc);
// Its identity and table of contents; an older text holds the identity alone
// (toc then stays empty).
void ParseQueuedSearch(const wxString& text, wxString& identity, SDiscToc& toc);
// Drops the deferred searches of a disc that was found or stored.
bool RemoveQueuedSearches(CDataBase* db, const wxString& identity);
