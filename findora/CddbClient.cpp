#include "CddbClient.h"

#include "ArchiveText.h"
#include "CddbLineSocket.h"

#include <cddb/cddb.h>
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <sstream>

namespace
{
constexpr int kDefaultProxyPort = 8080;
constexpr const char* kDefaultSubmitter = "melvora@users.invalid";

// libcddb reports a refusal only as a general error; the server's own answer
// line is seen in its debug log, which we route to the request that runs on
// this thread.
struct SResponseCapture
{
    int code = 0;
    std::string text;
};
thread_local SResponseCapture* t_capture = nullptr;

void CaptureLog(cddb_log_level_t level, const char* message)
{
    static const char kPrefix[] = "...code = ";
    if (level != CDDB_LOG_DEBUG || !t_capture || std::strncmp(message, kPrefix, sizeof kPrefix - 1) != 0)
        return;
    const char* rest = message + sizeof kPrefix - 1;
    char* end = nullptr;
    long code = std::strtol(rest, &end, 10);
    t_capture->code = static_cast<int>(code);
    std::string text = end ? end : "";
    // "... (text)"
    size_t open = text.find('(');
    size_t close = text.rfind(')');
    t_capture->text = open != std::string::npos && close != std::string::npos && close > open
                          ? text.substr(open + 1, close - open - 1)
                          : text;
}

void InstallLogHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { cddb_log_set_handler(CaptureLog); });
}

class CCaptureScope
{
public:
    CCaptureScope()
    {
        InstallLogHandler();
        t_capture = &m_capture;
    }
    ~CCaptureScope() { t_capture = nullptr; }
    const SResponseCapture& Get() const { return m_capture; }

private:
    SResponseCapture m_capture;
};

using ConnPtr = std::unique_ptr<cddb_conn_t, decltype(&cddb_destroy)>;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

ConnPtr Connect(const SCddbServer& server)
{
    ConnPtr conn(cddb_new(), cddb_destroy);
    if (!conn)
        return conn;
    cddb_cache_disable(conn.get());
    cddb_set_server_name(conn.get(), Utf8(server.host).c_str());
    cddb_set_server_port(conn.get(), server.EffectivePort());
    cddb_set_timeout(conn.get(), static_cast<unsigned>(server.EffectiveTimeout()));
    cddb_set_client(conn.get(), Utf8(CddbClientName()).c_str(), Utf8(CddbClientVersion()).c_str());
    if (server.protocol == ECddbProtocol::Http)
    {
        cddb_http_enable(conn.get());
        if (!server.proxyHost.empty())
        {
            cddb_http_proxy_enable(conn.get());
            cddb_set_http_proxy_server_name(conn.get(), Utf8(server.proxyHost).c_str());
            cddb_set_http_proxy_server_port(conn.get(), server.proxyPort > 0 ? server.proxyPort : kDefaultProxyPort);
        }
    }
    else
        cddb_http_disable(conn.get());
    return conn;
}

// What a failed libcddb call means: the server's refusal, or no usable connection.
SCddbStatus Failure(const SResponseCapture& capture, cddb_conn_t* conn)
{
    if (capture.code == 401)
        return {ECddbOutcome::NotFound, FromArchiveText(capture.text)};
    if (capture.code >= 400)
        return {ECddbOutcome::Refused, wxString::Format("%d %s", capture.code, FromArchiveText(capture.text))};
    if (conn && cddb_errno(conn) == CDDB_ERR_EMAIL_INVALID)
        return {ECddbOutcome::Invalid, FromArchiveText(cddb_error_str(cddb_errno(conn)))};
    return {ECddbOutcome::NoConnection, conn ? FromArchiveText(cddb_error_str(cddb_errno(conn))) : wxString()};
}

SArchiveMatch MatchOf(cddb_disc_t* disc)
{
    SArchiveMatch match;
    match.category = FromArchiveText(cddb_disc_get_category_str(disc));
    match.discid = wxString::Format("%08x", cddb_disc_get_discid(disc));
    wxString artist = FromCddbField(cddb_disc_get_artist(disc));
    wxString title = FromCddbField(cddb_disc_get_title(disc));
    match.title = artist.empty() ? title : artist + " / " + title;
    return match;
}

// Body of an HTTP request through libcurl (used for the commands libcddb lacks).
SCddbStatus HttpCommand(const SCddbServer& server, const wxString& command, std::string& body)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return {ECddbOutcome::NoConnection, wxString()};
    auto escape = [&](const wxString& text)
    {
        std::string raw = Utf8(text);
        char* escaped = curl_easy_escape(curl.get(), raw.c_str(), static_cast<int>(raw.size()));
        std::string result = escaped ? escaped : "";
        curl_free(escaped);
        return result;
    };
    std::string hello = "anonymous localhost " + Utf8(CddbClientName()) + " " + Utf8(CddbClientVersion());
    std::string url = "http://" + Utf8(server.host) + ":" + std::to_string(server.EffectivePort()) +
                      "/~cddb/cddb.cgi?cmd=" + escape(command) + "&hello=" + escape(hello) + "&proto=6";
    std::string proxy = server.proxyHost.empty()
                            ? std::string()
                            : "http://" + Utf8(server.proxyHost) + ":" +
                                  std::to_string(server.proxyPort > 0 ? server.proxyPort : kDefaultProxyPort);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // The proxy decision is ours (mode and system settings); "" means none.
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(server.EffectiveTimeout()));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(server.EffectiveTimeout()));
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, (Utf8(CddbClientName()) + "/" + Utf8(CddbClientVersion())).c_str());
    curl_easy_setopt(
        curl.get(), CURLOPT_WRITEFUNCTION,
        +[](char* data, size_t size, size_t count, void* target)
        {
            auto* out = static_cast<std::string*>(target);
            if (out->size() > 1024 * 1024)
                return size_t(0);
            out->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status >= 400)
        return {ECddbOutcome::NoConnection,
                result != CURLE_OK ? wxString(curl_easy_strerror(result)) : wxString::Format("HTTP %ld", status)};
    return {};
}

// The same commands over CDDBP: greeting, hello, protocol level, then the commands.
SCddbStatus CddbpCommands(const SCddbServer& server, const std::vector<std::string>& commands,
                          std::vector<std::string>& bodies)
{
    CCddbLineSocket socket(server.EffectiveTimeout());
    std::string line;
    if (!socket.Connect(Utf8(server.host), server.EffectivePort()) || !socket.ReadLine(line))
        return {ECddbOutcome::NoConnection, wxString()};
    auto refused = [](const std::string& answer) { return std::atoi(answer.c_str()) >= 400; };
    if (refused(line))
        return {ECddbOutcome::Refused, FromArchiveText(line)};
    std::string hello = "cddb hello anonymous localhost " + Utf8(CddbClientName()) + " " + Utf8(CddbClientVersion());
    for (const std::string& step : {hello, std::string("proto 6")})
    {
        if (!socket.SendLine(step) || !socket.ReadLine(line))
            return {ECddbOutcome::NoConnection, wxString()};
        // 402 (already shook hands) and 501/502 (level not supported) still let us go on.
        if (step == hello && refused(line) && std::atoi(line.c_str()) != 402)
            return {ECddbOutcome::Refused, FromArchiveText(line)};
    }
    for (const std::string& command : commands)
    {
        std::string body;
        if (!socket.SendLine(command) || !socket.ReadLine(line))
            return {ECddbOutcome::NoConnection, wxString()};
        body = line + "\n";
        if (std::atoi(line.c_str()) == 210)
        {
            while (socket.ReadLine(line) && line != ".")
                body += line + "\n";
            if (line != ".")
                return {ECddbOutcome::NoConnection, wxString()};
        }
        bodies.push_back(body);
    }
    socket.SendLine("quit");
    return {};
}

SCddbStatus ParseStatistics(const std::string& stat, const std::string& motd, int& entries, wxString& lastChange)
{
    int code = std::atoi(stat.c_str());
    if (code != 210)
    {
        std::string first = stat.substr(0, stat.find('\n'));
        return {code >= 400 ? ECddbOutcome::Refused : ECddbOutcome::NoConnection, FromArchiveText(first)};
    }
    std::istringstream in(stat);
    bool counted = false;
    for (std::string line; std::getline(in, line);)
    {
        static const std::string kEntries = "Database entries:";
        if (line.rfind(kEntries, 0) == 0)
        {
            entries = std::atoi(line.c_str() + kEntries.size());
            counted = true;
        }
    }
    if (!counted)
        return {ECddbOutcome::NoConnection, wxString()};
    // "210 Last modified: 05/31/96 06:31:14 MOTD follows ..."
    static const std::string kModified = "Last modified:";
    size_t at = motd.find(kModified);
    size_t end = motd.find("MOTD", at == std::string::npos ? 0 : at);
    lastChange.clear();
    if (std::atoi(motd.c_str()) == 210 && at != std::string::npos && end != std::string::npos)
        lastChange =
            FromArchiveText(motd.substr(at + kModified.size(), end - at - kModified.size())).Trim().Trim(false);
    return {};
}
} // namespace

int SCddbServer::EffectivePort() const
{
    if (port > 0 && port < 65536)
        return port;
    return protocol == ECddbProtocol::Cddbp ? kCddbpDefaultPort : kHttpDefaultPort;
}

int SCddbServer::EffectiveTimeout() const
{
    return timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
}

wxString CddbClientName()
{
    return "Melvora_2001";
}

wxString CddbClientVersion()
{
    return MEL_VERSION_STRING;
}

wxString CCddbClient::CategoryForGenre(const wxString& genre)
{
    for (int i = 0; i < CDDB_CAT_INVALID; ++i)
        if (genre.CmpNoCase(CDDB_CATEGORY[i]) == 0)
            return CDDB_CATEGORY[i];
    return CDDB_CATEGORY[CDDB_CAT_MISC];
}

SCddbStatus CCddbClient::Query(const SDiscToc& toc, std::vector<SArchiveMatch>& matches) const
{
    matches.clear();
    if (!toc.IsValid() || m_server.host.empty())
        return {ECddbOutcome::Invalid, wxString()};
    CCaptureScope capture;
    ConnPtr conn = Connect(m_server);
    CddbDiscPtr disc = CddbDiscFromToc(toc);
    if (!conn || !disc)
        return {ECddbOutcome::NoConnection, wxString()};
    int count = cddb_query(conn.get(), disc.get());
    if (count < 0)
        return Failure(capture.Get(), conn.get());
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && !cddb_query_next(conn.get(), disc.get()))
            break;
        matches.push_back(MatchOf(disc.get()));
    }
    return matches.empty() ? SCddbStatus{ECddbOutcome::NotFound, wxString()} : SCddbStatus{};
}

SCddbStatus CCddbClient::Read(const SArchiveMatch& match, const SDiscToc& toc, SArchiveDisc& result) const
{
    CCaptureScope capture;
    ConnPtr conn = Connect(m_server);
    CddbDiscPtr disc(cddb_disc_new(), cddb_disc_destroy);
    if (!conn || !disc)
        return {ECddbOutcome::NoConnection, wxString()};
    cddb_disc_set_category_str(disc.get(), Utf8(match.category).c_str());
    unsigned long id = 0;
    if (!match.discid.ToULong(&id, 16))
        return {ECddbOutcome::Invalid, wxString()};
    cddb_disc_set_discid(disc.get(), static_cast<unsigned>(id));
    if (!cddb_read(conn.get(), disc.get()))
        return Failure(capture.Get(), conn.get());

    result = SArchiveDisc();
    result.artist = FromCddbField(cddb_disc_get_artist(disc.get()));
    result.title = FromCddbField(cddb_disc_get_title(disc.get()));
    result.category = FromCddbField(cddb_disc_get_genre(disc.get()));
    if (result.category.empty())
        result.category = match.category;
    result.year = static_cast<int>(cddb_disc_get_year(disc.get()));
    result.comment = FromCddbField(cddb_disc_get_ext_data(disc.get()));
    int count = cddb_disc_get_track_count(disc.get());
    // The entry may list fewer or more tracks than the disc has; the disc counts.
    size_t wanted = toc.trackFrames.empty() ? size_t(std::max(count, 0)) : toc.trackFrames.size();
    for (size_t i = 0; i < wanted; ++i)
    {
        SArchiveTrack track;
        if (cddb_track_t* t = int(i) < count ? cddb_disc_get_track(disc.get(), int(i)) : nullptr)
        {
            track.title = FromCddbField(cddb_track_get_title(t));
            track.artist = FromCddbField(cddb_track_get_artist(t));
            if (track.artist == result.artist)
                track.artist.clear();
            track.comment = FromCddbField(cddb_track_get_ext_data(t));
        }
        result.tracks.push_back(track);
    }
    return {};
}

SCddbStatus CCddbClient::Submit(const SArchiveDisc& source, const wxString& category, const SDiscToc& toc) const
{
    if (!toc.IsValid() || source.tracks.size() != toc.trackFrames.size() || m_server.host.empty())
        return {ECddbOutcome::Invalid, wxString()};
    CCaptureScope capture;
    ConnPtr conn = Connect(m_server);
    CddbDiscPtr disc = CddbDiscFromToc(toc);
    if (!conn || !disc)
        return {ECddbOutcome::NoConnection, wxString()};
    std::string submitter = Utf8(m_server.submitter.empty() ? wxString(kDefaultSubmitter) : m_server.submitter);
    if (cddb_set_email_address(conn.get(), submitter.c_str()) != 1 && cddb_errno(conn.get()) != CDDB_ERR_OK)
        return {ECddbOutcome::Invalid,
                FromArchiveText(cddb_error_str(cddb_errno(conn.get()))) + ": " + m_server.submitter};
    cddb_disc_set_category_str(disc.get(), Utf8(CategoryForGenre(category)).c_str());
    cddb_disc_set_artist(disc.get(), ToCddbField(source.artist).c_str());
    cddb_disc_set_title(disc.get(), ToCddbField(source.title).c_str());
    if (!source.category.empty())
        cddb_disc_set_genre(disc.get(), ToCddbField(source.category).c_str());
    if (source.year > 0)
        cddb_disc_set_year(disc.get(), static_cast<unsigned>(source.year));
    if (!source.comment.empty())
        cddb_disc_set_ext_data(disc.get(), ToCddbField(source.comment).c_str());
    for (size_t i = 0; i < source.tracks.size(); ++i)
    {
        cddb_track_t* track = cddb_disc_get_track(disc.get(), int(i));
        const SArchiveTrack& from = source.tracks[i];
        cddb_track_set_title(track, ToCddbField(from.title).c_str());
        if (!from.artist.empty() && from.artist != source.artist)
            cddb_track_set_artist(track, ToCddbField(from.artist).c_str());
        if (!from.comment.empty())
            cddb_track_set_ext_data(track, ToCddbField(from.comment).c_str());
    }
    if (!cddb_write(conn.get(), disc.get()))
        return Failure(capture.Get(), conn.get());
    return {};
}

SCddbStatus CCddbClient::Statistics(int& entries, wxString& lastChange) const
{
    if (m_server.host.empty())
        return {ECddbOutcome::Invalid, wxString()};
    std::string stat, motd;
    if (m_server.protocol == ECddbProtocol::Http)
    {
        SCddbStatus status = HttpCommand(m_server, "stat", stat);
        if (!status.Ok())
            return status;
        HttpCommand(m_server, "motd", motd);
    }
    else
    {
        std::vector<std::string> bodies;
        SCddbStatus status = CddbpCommands(m_server, {"stat", "motd"}, bodies);
        if (!status.Ok())
            return status;
        stat = bodies.size() > 0 ? bodies[0] : std::string();
        motd = bodies.size() > 1 ? bodies[1] : std::string();
    }
    return ParseStatistics(stat, motd, entries, lastChange);
}
