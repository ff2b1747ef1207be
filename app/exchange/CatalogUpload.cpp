/*
 * Reads every CD of a catalog through one CCD query, one record per Next call, and turns each into
 * the artist, title, archive disc and table of contents that a worker uploads; StatusText maps an
 * upload status to its column text.
 */
#include "exchange/CatalogUpload.h"

#include "CDArchive.h"
#include "MessageBoxes.h"

namespace
{
constexpr unsigned kFailed = 543;
constexpr unsigned kAlreadyThere = 580;
constexpr unsigned kDone = 544;
} // namespace

CCatalogUpload::CCatalogUpload(CDataBase* catalog) : m_CD(catalog)
{
}

long CCatalogUpload::Start()
{
    m_bFirst = true;
    if (!m_CD.QueryStart(wxString(), wxString()))
        return 0;
    return m_CD.GetCount();
}

bool CCatalogUpload::Next(SCatalogUploadItem& item)
{
    if (!m_CD.IsQueryRunning())
        return false;
    // The first call after Start finds the first record and later calls the next one; when none is
    // left the query ends, so further calls return false at once.
    const bool found = m_bFirst ? m_CD.QueryFindFirst() : m_CD.QueryFindNext();
    m_bFirst = false;
    if (!found)
    {
        End();
        return false;
    }
    item.artist = m_CD.GetArtist()->m_szArtistName;
    item.title = m_CD.m_szTitel;
    item.disc = ArchiveDiscFromRecord(m_CD);
    item.toc = TocFromRecord(m_CD);
    return true;
}

void CCatalogUpload::End()
{
    m_CD.QueryEnd();
}

wxString CCatalogUpload::StatusText(int status)
{
    switch (status)
    {
    case kUploadDone:
        return get_string(kDone);
    case kUploadAlreadyThere:
        return get_string(kAlreadyThere);
    default:
        // Whatever else the client reports did not reach the archive.
        return get_string(kFailed);
    }
}
