/*
 * Keeps the archive list and the proxy and take-over settings in the settings store, and runs
 * searches, uploads and statistics against that list. Each server entry becomes an SCddbServer
 * through ServerFor, which adds a proxy only for HTTP. A CCddbClient built from that server does
 * the query, read, submit or statistics call. A search walks the list in order and stops at the
 * first hit, looking catalog files up by identity and servers by table of contents. An upload
 * moves past unreachable servers and stops at the first one that answers.
 */
#include "CDArchive.h"

#include "ArchiveProxy.h"
#include "MessageBoxes.h"
#include "registry/Registry.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
const wxString kArchiveKey = "SOFTWARE\\Korvel\\Melvora 2001\\CDArchive";
const wxString kListKey = "Archives";
const wxString kGnudbHost = "gnudb.gnudb.org";

constexpr unsigned kRefusedMessage = 47001;
constexpr unsigned kAlreadyThereMessage = 47003;
constexpr unsigned kUploadDoneMessage = 47004;
constexpr unsigned kIncompleteRecordMessage = 47005;
constexpr unsigned kCannotOpenFileMessage = 47006;

// Any type but the sockets one maps to HTTP.
ECddbProtocol ProtocolOf(const CCDArchiveEntry& entry)
{
    return entry.m_nType == kArchiveCddbSockets ? ECddbProtocol::Cddbp : ECddbProtocol::Http;
}

// An upload needs an artist, a title and at least one track, and every track needs a title; a
// track's artist may stay empty.
bool IsComplete(const SArchiveDisc& disc)
{
    if (disc.artist.empty() || disc.title.empty() || disc.tracks.empty())
        return false;
    for (const SArchiveTrack& track : disc.tracks)
        if (track.title.empty())
            return false;
    return true;
}
} // namespace

CCDArchive::CCDArchive() : m_Archives(DefaultArchives())
{
}

std::vector<CCDArchiveEntry> CCDArchive::DefaultArchives()
{
    CCDArchiveEntry http;
    http.m_nType = kArchiveCddbHttp;
    http.m_strSource = kGnudbHost;
    http.m_nPort = kHttpDefaultPort;
    CCDArchiveEntry sockets;
    sockets.m_nType = kArchiveCddbSockets;
    sockets.m_strSource = kGnudbHost;
    sockets.m_nPort = kCddbpDefaultPort;
    // The same server twice: asking it once is enough.
    sockets.m_bActive = false;
    return {http, sockets};
}

// When the archive key is missing, the list goes back to the defaults and the other settings keep
// their present values. When the key opens but its list subkey does not, the settings just read
// are kept and only the list reverts.
void CCDArchive::ReadRegistry()
{
    reg::CRegistryKey key;
    if (!key.Open(kArchiveKey))
    {
        m_Archives = DefaultArchives();
        return;
    }
    m_nTakeOverFields = static_cast<int>(key.QueryDWord("TakeOverFields").value_or(kTakeOverCategory));
    // Any stored value other than exactly 1 reads as mode 0, the system setting.
    m_nProxyMode = key.QueryDWord("ProxyMode").value_or(0) == 1 ? 1 : 0;
    m_strProxy = key.QueryString("Proxy").value_or(wxString());
    m_Archives.clear();
    reg::CRegistryKey list = key.OpenSubKey(kListKey);
    if (!list.IsOpen())
    {
        m_Archives = DefaultArchives();
        return;
    }
    // A missing Count gives an empty list, not the default one. A numbered item whose subkey is
    // missing is skipped, so the list can come out shorter than Count.
    int count = static_cast<int>(list.QueryDWord("Count").value_or(0));
    for (int i = 0; i < count; ++i)
    {
        reg::CRegistryKey item = list.OpenSubKey(wxString::Format("%d", i));
        if (!item.IsOpen())
            continue;
        CCDArchiveEntry entry;
        std::uint32_t type = item.QueryDWord("Type").value_or(kArchiveCddbHttp);
        // The type is unsigned, so only values above kArchiveCddbHttp need clamping; they fall
        // back to HTTP.
        entry.m_nType = type <= kArchiveCddbHttp ? static_cast<int>(type) : kArchiveCddbHttp;
        entry.m_strSource = item.QueryString("Source").value_or(wxString());
        // A missing Active or Automatic flag counts as on.
        entry.m_bActive = item.QueryDWord("Active").value_or(1) != 0;
        entry.m_bAutomatic = item.QueryDWord("Automatic").value_or(1) != 0;
        entry.m_nPort = static_cast<int>(item.QueryDWord("Port").value_or(0));
        entry.m_nTimeout = static_cast<int>(item.QueryDWord("Timeout").value_or(0));
        entry.m_strSubmitter = item.QueryString("Submitter").value_or(wxString());
        m_Archives.push_back(entry);
    }
}

void CCDArchive::WriteRegistry() const
{
    reg::CWriteBatch batch;
    reg::CRegistryKey key;
    // If the key cannot be created, nothing at all is written.
    if (!key.Create(kArchiveKey))
        return;
    key.SetDWord("TakeOverFields", static_cast<std::uint32_t>(m_nTakeOverFields));
    key.SetDWord("ProxyMode", static_cast<std::uint32_t>(m_nProxyMode));
    key.SetString("Proxy", m_strProxy);
    // Deleting the list first drops numbered items left over from an earlier, longer list.
    key.DeleteSubKey(kListKey);
    reg::CRegistryKey list = key.CreateSubKey(kListKey);
    list.SetDWord("Count", static_cast<std::uint32_t>(m_Archives.size()));
    for (size_t i = 0; i < m_Archives.size(); ++i)
    {
        const CCDArchiveEntry& entry = m_Archives[i];
        reg::CRegistryKey item = list.CreateSubKey(wxString::Format("%zu", i));
        item.SetDWord("Type", static_cast<std::uint32_t>(entry.m_nType));
        item.SetString("Source", entry.m_strSource);
        item.SetDWord("Active", entry.m_bActive ? 1 : 0);
        item.SetDWord("Automatic", entry.m_bAutomatic ? 1 : 0);
        // Clamping at 0 keeps a negative value from being cast to a huge unsigned number.
        item.SetDWord("Port", static_cast<std::uint32_t>(std::max(entry.m_nPort, 0)));
        item.SetDWord("Timeout", static_cast<std::uint32_t>(std::max(entry.m_nTimeout, 0)));
        item.SetString("Submitter", entry.m_strSubmitter);
    }
}

bool CCDArchive::IsArchiveActive() const
{
    for (const CCDArchiveEntry& entry : m_Archives)
        if (entry.m_bActive)
            return true;
    return false;
}

bool CCDArchive::IsSearchableArchivAvailable() const
{
    return !GetSearchableArchivName().empty();
}

bool CCDArchive::IsUploadableArchivAvailable() const
{
    for (const CCDArchiveEntry& entry : m_Archives)
        if (entry.m_bActive && entry.IsServer())
            return true;
    return false;
}

// Active entries are checked in list order. A catalog-file entry whose file no longer exists is
// passed over, so a later entry can answer.
wxString CCDArchive::GetSearchableArchivName() const
{
    for (const CCDArchiveEntry& entry : m_Archives)
        if (entry.m_bActive && entry.m_nType == kArchiveCatalogFile && wxFileName::FileExists(entry.m_strSource))
            return entry.m_strSource;
    return wxString();
}

SCddbServer CCDArchive::ServerFor(const CCDArchiveEntry& entry) const
{
    SCddbServer server;
    server.protocol = ProtocolOf(entry);
    server.host = entry.m_strSource;
    // Trimmed before the proxy lookup below, so a stray blank in the entry spoils neither the
    // connection nor a no_proxy match.
    server.host.Trim().Trim(false);
    server.port = entry.m_nPort;
    server.timeoutSeconds = entry.m_nTimeout;
    server.submitter = entry.m_strSubmitter;
    // CDDBP cannot pass an HTTP proxy: it always connects directly.
    if (server.protocol == ECddbProtocol::Http)
    {
        SProxyAddress proxy = ProxyForRequest(m_nProxyMode, m_strProxy, server.host);
        server.proxyHost = proxy.host;
        server.proxyPort = proxy.port;
    }
    return server;
}

// connectionError is only ever set to true here, never cleared, so a caller that wants a fresh
// answer resets it first. An automatic search skips entries not marked automatic.
int CCDArchive::SearchDisc(const SDiscToc& toc, const wxString& identity, bool automatic, bool& connectionError,
                           int flags, wxWindow* parent, SArchiveDisc& found)
{
    for (const CCDArchiveEntry& entry : m_Archives)
    {
        if (!entry.m_bActive || (automatic && !entry.m_bAutomatic))
            continue;
        if (entry.m_nType == kArchiveCatalogFile)
        {
            EFileLookup result = FindInCatalogFile(entry.m_strSource, identity, found);
            if (result == EFileLookup::Found)
                return 1;
            // An unopenable catalog file is reported only in interactive mode, and the search goes
            // on with the next entry.
            if (result == EFileLookup::CannotOpen && (flags & kArchiveInteractive))
                ErrorResBox(parent, kCannotOpenFileMessage, entry.m_strSource);
            continue;
        }
        if (SearchServer(entry, toc, connectionError, flags, parent, found))
            return 1;
    }
    return 0;
}

int CCDArchive::SearchServer(const CCDArchiveEntry& entry, const SDiscToc& toc, bool& connectionError, int flags,
                             wxWindow* parent, SArchiveDisc& found)
{
    // Without a valid table of contents the server is not contacted at all.
    if (!toc.IsValid())
        return 0;
    CCddbClient client(ServerFor(entry));
    std::vector<SArchiveMatch> matches;
    SCddbStatus status = client.Query(toc, matches);
    if (status.Ok())
    {
        ArchiveMatchChooser chooser;
        // Without kArchiveInteractive the chooser stays default-constructed.
        if (flags & kArchiveInteractive)
            chooser = DialogMatchChooser(parent, entry.m_strSource);
        int chosen = SelectArchiveMatch(matches, chooser);
        // A negative choice ends this archive with 0 without reading and without any message or
        // connection flag.
        if (chosen < 0)
            return 0;
        status = client.Read(matches[size_t(chosen)], toc, found);
        if (status.Ok())
            return 1;
    }
    // A failed query and a failed read both reach this point. Only NoConnection sets the flag and
    // only Refused is shown (interactive only); other outcomes such as NotFound stay silent.
    if (status.outcome == ECddbOutcome::NoConnection)
        connectionError = true;
    else if (status.outcome == ECddbOutcome::Refused && (flags & kArchiveInteractive))
        ErrorResBox(parent, kRefusedMessage, entry.m_strSource, status.message);
    return 0;
}

int CCDArchive::UploadDisc(const SArchiveDisc& disc, const SDiscToc& toc, int& status, wxWindow* parent, int flags)
{
    // Every return that does not set it otherwise reports failure.
    status = kUploadFailed;
    if (!IsComplete(disc) || !toc.IsValid() || disc.tracks.size() != toc.trackFrames.size())
    {
        if (flags & kArchiveInteractive)
            ErrorResBox(parent, kIncompleteRecordMessage);
        return 0;
    }
    // Lower-case and zero-padded to eight digits, e.g. 0x0a1b2c3d gives "0a1b2c3d"; the comparison
    // with query results below ignores case.
    wxString discid = wxString::Format("%08x", CddbDiscId(toc));
    bool unreachable = false;
    for (const CCDArchiveEntry& entry : m_Archives)
    {
        if (!entry.m_bActive || !entry.IsServer())
            continue;
        CCddbClient client(ServerFor(entry));
        std::vector<SArchiveMatch> matches;
        SCddbStatus result = client.Query(toc, matches);
        if (result.outcome == ECddbOutcome::NoConnection)
        {
            // Another archive of the list may still take it.
            unreachable = true;
            continue;
        }
        // A match with the same disc id ends the whole upload at the first archive that holds it;
        // the archives after it are not asked.
        if (result.Ok())
            for (const SArchiveMatch& match : matches)
                if (match.discid.CmpNoCase(discid) == 0)
                {
                    status = kUploadAlreadyThere;
                    if (flags & kArchiveReportResult)
                        MessageResBox(kAlreadyThereMessage, wxOK | wxICON_INFORMATION, entry.m_strSource);
                    return 0;
                }
        // Something is sent only after a successful query or a NotFound. Any other query outcome
        // goes on to the checks below with the query's own result.
        if (result.Ok() || result.outcome == ECddbOutcome::NotFound)
            result = client.Submit(disc, CCddbClient::CategoryForGenre(disc.category), toc);
        if (result.Ok())
        {
            status = kUploadDone;
            if (flags & kArchiveReportResult)
                MessageResBox(kUploadDoneMessage, wxOK | wxICON_INFORMATION, entry.m_strSource);
            return 1;
        }
        if (result.outcome == ECddbOutcome::NoConnection)
        {
            unreachable = true;
            continue;
        }
        if (result.outcome == ECddbOutcome::Refused && (flags & kArchiveInteractive))
            ErrorResBox(parent, kRefusedMessage, entry.m_strSource, result.message);
        // Refused or any other failure stops at this archive with kUploadFailed; only an
        // unreachable archive lets the loop move on.
        return 0;
    }
    // Reached only when every active server was skipped or unreachable. Example: two servers, both
    // unreachable, give kUploadNoConnection; with no active server at all, status stays
    // kUploadFailed.
    if (unreachable)
        status = kUploadNoConnection;
    return 0;
}

bool CCDArchive::GetStatistics(int index, int& count, wxString& date)
{
    // The entry is used whether it is active or not.
    if (index < 0 || index >= static_cast<int>(m_Archives.size()))
        return false;
    const CCDArchiveEntry& entry = m_Archives[size_t(index)];
    // A catalog-file entry is answered from the file itself; a server entry goes through a client
    // with the present proxy settings.
    if (entry.m_nType == kArchiveCatalogFile)
        return CatalogFileStatistics(entry.m_strSource, count, date);
    CCddbClient client(ServerFor(entry));
    return client.Statistics(count, date).Ok();
}
