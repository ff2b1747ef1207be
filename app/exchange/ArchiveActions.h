#pragma once

// The player's actions on the online CD archive: looking the disc in the
// drive up (automatically for a new disc, or on command), the manual search
// in an archive catalog file, and sending the current CD. An action that
// meets no reachable archive can be deferred into the catalog's queue of
// pending actions. The archive work itself runs through the host, off the
// GUI thread; its result is applied here, on the GUI thread.

#include "exchange/ArchiveHost.h"

class CCD;
class CCDArchive;
class CConfig;
class CDataBase;

class CArchiveActions
{
public:
    // catalog: the document's catalog, which receives deferred actions.
    CArchiveActions(IArchiveHost& host, CCDArchive& archive, CCD& current, CDataBase* catalog, const CConfig& config);

    // Looks the disc up; non-zero when found (the current record then holds
    // the archive's data with the disc's identity and times, and is shown).
    int SearchCDInArchive(bool automatic);
    // Lets the user pick the CD in the archive catalog file.
    void SearchArchiveManually();
    // Sends the current CD; non-zero when it was sent.
    int UploadCDToArchive();
    // Whether an archive takes uploads, after offering the options when
    // none does; false ends the catalog send.
    bool MayUploadCatalog();

private:
    void TakeDiscTimes(const SArchiveDiscFacts& disc);

    IArchiveHost& m_Host;
    CCDArchive& m_Archive;
    CCD& m_CD;
    CDataBase* m_pCatalog;
    const CConfig& m_Config;
};

// Sends one catalog record off the GUI thread with the archive's own
// messages; when no archive could be reached the user may defer the upload
// into the catalog's queue. Non-zero when it was sent.
int UploadCDDeferrable(IArchiveUi& ui, const CCDArchive& archive, CCD& cd, CDataBase* catalog);

// Writes a deferred action into the catalog's queue; false when it could not.
bool DeferArchiveAction(CDataBase* catalog, long idCD, long action, const wxString& identity);
