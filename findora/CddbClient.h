#pragma once

// One CDDB server, spoken to through libcddb over CDDBP (TCP) or HTTP. Every
// call opens its own connection; the server's time limit bounds the whole
// exchange, and answers are capped in size (CddbRelay.h), so a dead or
// misbehaving server costs a bounded time and memory.

#include "ArchiveDisc.h"
#include "CddbRelay.h"
#include "DiscToc.h"

#include <wx/string.h>

#include <vector>

enum class ECddbProtocol
{
    Cddbp,
    Http
};

inline constexpr int kCddbpDefaultPort = 8880;
inline constexpr int kHttpDefaultPort = 80;
inline constexpr int kDefaultTimeoutSeconds = 10;
// More matches for one disc than a user can choose from is a broken answer.
inline constexpr std::size_t kMaxArchiveMatches = 100;

struct SCddbServer
{
    ECddbProtocol protocol = ECddbProtocol::Http;
    wxString host;
    int port = 0;           // 0: the protocol's default port
    int timeoutSeconds = 0; // 0: kDefaultTimeoutSeconds
    wxString submitter;     // e-mail address sent with submissions
    wxString proxyHost;     // HTTP only; empty: direct connection
    int proxyPort = 0;

    int EffectivePort() const;
    int EffectiveTimeout() const;
};

enum class ECddbOutcome
{
    Ok,
    NotFound,
    Refused,      // the server answered with an error code; message holds its text
    NoConnection, // unknown host, refused connection, no answer in time, broken or oversized answer
    Invalid       // the request could not be made from the data given
};

struct SCddbStatus
{
    ECddbOutcome outcome = ECddbOutcome::Ok;
    wxString message;
    ECddbLimit limit = ECddbLimit::None; // the bound a NoConnection met, if any

    bool Ok() const { return outcome == ECddbOutcome::Ok; }
};

class CCddbClient
{
public:
    explicit CCddbClient(const SCddbServer& server) : m_server(server) {}

    // Every entry the server has for the disc (exact and inexact matches).
    SCddbStatus Query(const SDiscToc& toc, std::vector<SArchiveMatch>& matches) const;
    // The entry of one match.
    SCddbStatus Read(const SArchiveMatch& match, const SDiscToc& toc, SArchiveDisc& disc) const;
    // Sends an entry; category is one of the protocol's categories.
    SCddbStatus Submit(const SArchiveDisc& disc, const wxString& category, const SDiscToc& toc) const;
    // The server's entry count and the date it gives as its last change.
    SCddbStatus Statistics(int& entries, wxString& lastChange) const;

    // The protocol's eleven categories; the one that matches a genre name, else "misc".
    static wxString CategoryForGenre(const wxString& genre);
    // Whether name is one of the eleven (any case).
    static bool IsCategory(const wxString& name);

private:
    SCddbServer m_server;
};

// The name and version the client gives in its hello.
wxString CddbClientName();
wxString CddbClientVersion();
