#pragma once

// One configured archive, in search order in the client's list.

#include <wx/string.h>

enum EArchiveType
{
    kArchiveCatalogFile = 0, // a catalog file of ours used as an archive database
    kArchiveOwnInternet = 1, // an archive of this product on the internet (CDDB over HTTP)
    kArchiveCddbSockets = 2, // a CDDB server reached through CDDBP
    kArchiveCddbHttp = 3     // a CDDB server reached through HTTP
};

struct CCDArchiveEntry
{
    int m_nType = kArchiveCddbHttp;
    wxString m_strSource; // file path (type 0) or server name
    bool m_bActive = true;
    bool m_bAutomatic = true; // also asked by the automatic search of a new disc
    int m_nPort = 0;          // 0: the protocol's default port
    int m_nTimeout = 0;       // seconds per answer; 0: the default
    wxString m_strSubmitter;  // e-mail address sent with uploads; empty: a neutral one

    bool IsServer() const { return m_nType != kArchiveCatalogFile; }
    bool operator==(const CCDArchiveEntry&) const = default;
};
