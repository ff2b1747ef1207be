/*
 * Talks to CDDB servers to query, read, submit and fetch statistics. Query and Read go through
 * libcddb, which is pointed at a local CCddbRelay. The relay forwards to the server or the HTTP
 * proxy and enforces the time limit, the line caps and complete answers. The server's status line
 * is recovered from libcddb's debug log through a per-thread capture. Submit and Statistics bypass
 * libcddb: over HTTP they use libcurl, and over CDDBP they use a line socket after the hello
 * handshake. Every path reports through SCddbStatus, where a relay or socket limit becomes
 * NoConnection carrying its ECddbLimit.
 */
#include "CddbClient.h"

#include "ArchiveText.h"
#include "CddbLineSocket.h"
#include "XmcdEntry.h"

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
// The lines of an answer besides its matches: status, end mark, HTTP header.
constexpr size_t kAnswerFrameLines = 20;
// An entry of 99 tracks with long titles and notes stays far below.
constexpr size_t kMaxEntryLines = 4000;
constexpr int kRelayGraceSeconds = 5;


// libcddb reports a refusal only as a general error; the server's own answer
// line is seen in its debug log, which we route to the request that runs on
// this thread.
struct SResponseCapture
{
    int code = 0;
    std::string text;
};
// Being thread_local, each thread's requests see only their own capture. The pointer is null
// outside a CCaptureScope, and log lines are then dropped.
thread_local SResponseCapture* t_capture = nullptr;

void CaptureLog(cddb_log_level_t level, const char* message)
{
    static const char kPrefix[] = "...code = ";
    // Only debug lines that start with the prefix are parsed. "...code = 402 (abc)" gives code 402
    // and text "abc".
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
    // Without a parenthesized part, or when ")" comes before "(", the whole rest after the number
    // is kept as the text.
    t_capture->text = open != std::string::npos && close != std::string::npos && close > open
                          ? text.substr(open + 1, close - open - 1)
                          : text;
}

void InstallLogHandler()
{
    static std::once_flag once;
    // The log handler is global to libcddb, so it is installed once per process; threads differ
    // only in their t_capture.
    std::call_once(once, [] { cddb_log_set_handler(CaptureLog); });
}

class CCaptureScope
{
public:
    CCaptureScope()
    {
        InstallLogHandler();
        // The scope must span the libcddb call whose answer is needed. The destructor clears the
        // pointer, so a later log line cannot write into a destroyed capture.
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

// The relay a request of libcddb goes through: to the server, or to the
// user's HTTP proxy.
std::unique_ptr<CCddbRelay> RelayFor(const SCddbServer& server, std::size_t maxLines, ECddbLimit lineLimit)
{
    // Only HTTP uses the user's proxy; CDDBP always goes to the server itself. A proxy port of 0
    // or less falls back to kDefaultProxyPort.
    const bool viaProxy = server.protocol == ECddbProtocol::Http && !server.proxyHost.empty();
    const wxString host = viaProxy ? server.proxyHost : server.host;
    const int port = viaProxy ? (server.proxyPort > 0 ? server.proxyPort : kDefaultProxyPort) : server.EffectivePort();
    const bool http = server.protocol == ECddbProtocol::Http;
    return std::make_unique<CCddbRelay>(Utf8(host), port, server.EffectiveTimeout(), http, http && !viaProxy, maxLines,
                                        lineLimit);
}

ConnPtr Connect(const SCddbServer& server, const CCddbRelay& relay)
{
    ConnPtr conn(cddb_new(), cddb_destroy);
    // A relay reporting port 0, a failed cddb_new or a pending cancel all give a null connection.
    // The callers turn that into NoConnection or Cancelled.
    if (!conn || relay.Port() == 0 || CddbRequestsCancelled())
        return ConnPtr(nullptr, cddb_destroy);
    // With the cache off, each call goes through the relay to the server and so meets the relay's
    // limits.
    cddb_cache_disable(conn.get());
    // The relay ends the exchange at the time limit; libcddb's own limit,
    // which holds for each line, only backs it up.
    cddb_set_timeout(conn.get(), static_cast<unsigned>(server.EffectiveTimeout() + kRelayGraceSeconds));
    cddb_set_client(conn.get(), Utf8(CddbClientName()).c_str(), Utf8(CddbClientVersion()).c_str());
    if (server.protocol == ECddbProtocol::Http)
    {
        // libcddb speaks to the relay as to a proxy; the relay passes the
        // request on to the user's proxy, or to the server in its own form.
        cddb_set_server_name(conn.get(), Utf8(server.host).c_str());
        cddb_set_server_port(conn.get(), server.EffectivePort());
        cddb_http_enable(conn.get());
        cddb_http_proxy_enable(conn.get());
        cddb_set_http_proxy_server_name(conn.get(), "127.0.0.1");
        cddb_set_http_proxy_server_port(conn.get(), relay.Port());
    }
    else
    {
        // For CDDBP, libcddb connects to the relay's local port as if it were the server.
        cddb_set_server_name(conn.get(), "127.0.0.1");
        cddb_set_server_port(conn.get(), relay.Port());
        cddb_http_disable(conn.get());
    }
    return conn;
}

const char* LimitText(ECddbLimit limit)
{
    switch (limit)
    {
    case ECddbLimit::Deadline:
        return "no complete answer within the time limit";
    case ECddbLimit::Size:
        return "the answer is larger than any entry";
    case ECddbLimit::Matches:
        return "more matches than can be offered";
    case ECddbLimit::Cancelled:
        return "cancelled";
    case ECddbLimit::WrongDisc:
        return "the answer is for another disc";
    case ECddbLimit::Cut:
        return "the answer was cut short";
    case ECddbLimit::None:
        break;
    }
    return "";
}

SCddbStatus LimitFailure(ECddbLimit limit)
{
    return {ECddbOutcome::NoConnection, LimitText(limit), limit};
}

// What a failed libcddb call means: the server's refusal, or no usable connection.
SCddbStatus Failure(const SResponseCapture& capture, cddb_conn_t* conn, const CCddbRelay& relay)
{
    // A limit the relay hit is reported first, whatever status code was captured.
    if (relay.Limit() != ECddbLimit::None)
        return LimitFailure(relay.Limit());
    // Code 401 counts as no entry rather than a refusal. Other codes from 400 up are refusals
    // carrying code and text, such as "403 abc".
    if (capture.code == 401)
        return {ECddbOutcome::NotFound, FromArchiveText(capture.text)};
    if (capture.code >= 400)
        return {ECddbOutcome::Refused, wxString::Format("%d %s", capture.code, FromArchiveText(capture.text))};
    // An e-mail error set by libcddb is reported as bad input, not as a network fault.
    if (conn && cddb_errno(conn) == CDDB_ERR_EMAIL_INVALID)
        return {ECddbOutcome::Invalid, FromArchiveText(cddb_error_str(cddb_errno(conn)))};
    return {ECddbOutcome::NoConnection, conn ? FromArchiveText(cddb_error_str(cddb_errno(conn))) : wxString()};
}

// A genre longer than this is no genre but a broken entry.
constexpr size_t kMaxGenreLength = 64;

// Whether the read answer's status line ("210 rock 12ab34cd ...") names the
// entry asked for: the disc id and its category, which together name one.
bool AnswersFor(const SResponseCapture& capture, const wxString& category, unsigned discid)
{
    std::istringstream line(capture.text);
    std::string answeredCategory, id;
    line >> answeredCategory >> id;
    unsigned long answered = 0;
    // The id is parsed as hex and the category is compared without regard to case. So "210 Rock
    // 12AB34CD" answers category "rock" with discid 0x12ab34cd. Any code other than 210 fails.
    return capture.code == 210 && wxString(answeredCategory).CmpNoCase(category) == 0 &&
           wxString(id).ToULong(&answered, 16) && answered == discid;
}

SArchiveMatch MatchOf(cddb_disc_t* disc)
{
    SArchiveMatch match;
    match.category = FromArchiveText(cddb_disc_get_category_str(disc)).Lower();
    // The discid is formatted as eight lowercase hex digits, so 0x1a2b3c gives "001a2b3c", the
    // form Read parses back with base 16.
    match.discid = wxString::Format("%08x", cddb_disc_get_discid(disc));
    wxString artist = FromCddbLine(cddb_disc_get_artist(disc));
    wxString title = FromCddbLine(cddb_disc_get_title(disc));
    // Without an artist the title stands alone; otherwise the text is "artist / title".
    match.title = artist.empty() ? title : artist + " / " + title;
    return match;
}

// Body of an HTTP request through libcurl: a command of the query path, or
// with post set a submission.
struct SHttpPost
{
    std::string data;
    std::vector<std::string> headers;
};

// Sends one GET on the cddb.cgi query path, or with post one POST to submit.cgi, and gathers the
// response into body. The status covers only the transport, so callers still read the CDDB code
// inside body.
SCddbStatus HttpRequest(const SCddbServer& server, const wxString& command, const SHttpPost* post, std::string& body)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // Without the web library no request can be made; its text says why.
    if (!curl)
        return {ECddbOutcome::Invalid, wxString(curl_easy_strerror(CURLE_FAILED_INIT))};
    auto escape = [&](const wxString& text)
    {
        std::string raw = Utf8(text);
        char* escaped = curl_easy_escape(curl.get(), raw.c_str(), static_cast<int>(raw.size()));
        std::string result = escaped ? escaped : "";
        curl_free(escaped);
        return result;
    };
    // The hello names an anonymous user on localhost with this client's name and version, the same
    // identity the CDDBP hello sends.
    std::string hello = "anonymous localhost " + Utf8(CddbClientName()) + " " + Utf8(CddbClientVersion());
    std::string url = "http://" + Utf8(server.host) + ":" + std::to_string(server.EffectivePort()) +
                      (post ? std::string("/~cddb/submit.cgi")
                            : "/~cddb/cddb.cgi?cmd=" + escape(command) + "&hello=" + escape(hello) + "&proto=6");
    std::string proxy = server.proxyHost.empty()
                            ? std::string()
                            : "http://" + Utf8(server.proxyHost) + ":" +
                                  std::to_string(server.proxyPort > 0 ? server.proxyPort : kDefaultProxyPort);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    if (post)
    {
        for (const std::string& header : post->headers)
            headers.reset(curl_slist_append(headers.release(), header.c_str()));
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        // libcurl keeps only pointers to the post data and the header list. Both live in post and
        // headers until this function returns, after the transfer.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, post->data.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, long(post->data.size()));
    }
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // The proxy decision is ours (mode and system settings); "" means none.
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, proxy.c_str());
    // NOSIGNAL keeps libcurl's timeouts from raising signals, which matters when requests run on
    // other threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // The same number of seconds caps both the whole transfer and the connect phase alone.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(server.EffectiveTimeout()));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(server.EffectiveTimeout()));
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, (Utf8(CddbClientName()) + "/" + Utf8(CddbClientVersion())).c_str());
    curl_easy_setopt(
        curl.get(), CURLOPT_WRITEFUNCTION,
        +[](char* data, size_t size, size_t count, void* target)
        {
            auto* out = static_cast<std::string*>(target);
            // Returning less than size*count makes libcurl stop with CURLE_WRITE_ERROR, which is
            // mapped to the Size limit below. Once the body is at the cap, any further byte ends
            // the transfer.
            if (out->size() + size * count > kMaxAnswerBytes)
                return size_t(0);
            out->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    // A cancel of every request ends this one too.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION,
                     +[](void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
                     { return CddbRequestsCancelled() ? 1 : 0; });
    CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    // status stays 0 when no HTTP response arrived.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_WRITE_ERROR)
        return LimitFailure(ECddbLimit::Size);
    if (result == CURLE_OPERATION_TIMEDOUT)
        return LimitFailure(ECddbLimit::Deadline);
    if (result == CURLE_ABORTED_BY_CALLBACK)
        return LimitFailure(ECddbLimit::Cancelled);
    // An HTTP error status with a working transfer gives text such as "HTTP 404"; a transfer error
    // gives libcurl's text instead.
    if (result != CURLE_OK || status >= 400)
        return {ECddbOutcome::NoConnection,
                result != CURLE_OK ? wxString(curl_easy_strerror(result)) : wxString::Format("HTTP %ld", status)};
    return {};
}

SCddbStatus Broken(const CCddbLineSocket& socket)
{
    // A socket failure without a recorded limit is plain NoConnection with no text.
    return socket.Limit() != ECddbLimit::None ? LimitFailure(socket.Limit())
                                              : SCddbStatus{ECddbOutcome::NoConnection, wxString()};
}

// An answer whose code says data follows (21x) ends with the line ".".
bool IsWholeAnswer(const std::string& answer)
{
    const int code = std::atoi(answer.c_str());
    if (code < 210 || code > 219)
        return true;
    size_t end = answer.find_last_not_of("\r\n");
    size_t start = end == std::string::npos ? std::string::npos : answer.find_last_of('\n', end);
    return end != std::string::npos && start != std::string::npos && answer.substr(start + 1, end - start) == ".";
}

bool IsRefusal(const std::string& answer)
{
    // Any code from 400 up counts as a refusal. A line without a number gives 0 and is not one.
    return std::atoi(answer.c_str()) >= 400;
}

// Greeting, hello and protocol level of a CDDBP connection.
SCddbStatus CddbpHello(const SCddbServer& server, CCddbLineSocket& socket)
{
    std::string line;
    if (!socket.Connect(Utf8(server.host), server.EffectivePort()) || !socket.ReadLine(line))
        return Broken(socket);
    // A greeting from 400 up means the server turns the client away before the hello.
    if (IsRefusal(line))
        return {ECddbOutcome::Refused, FromArchiveText(line)};
    std::string hello = "cddb hello anonymous localhost " + Utf8(CddbClientName()) + " " + Utf8(CddbClientVersion());
    // Only the answer to the hello is checked; the answer to "proto 6" is read and not looked at.
    for (const std::string& step : {hello, std::string("proto 6")})
    {
        if (!socket.SendLine(step) || !socket.ReadLine(line))
            return Broken(socket);
        // 402 (already shook hands) and 501/502 (level not supported) still let us go on.
        if (step == hello && IsRefusal(line) && std::atoi(line.c_str()) != 402)
            return {ECddbOutcome::Refused, FromArchiveText(line)};
    }
    return {};
}

// The same commands over CDDBP: greeting, hello, protocol level, then the commands.
SCddbStatus CddbpCommands(const SCddbServer& server, const std::vector<std::string>& commands,
                          std::vector<std::string>& bodies)
{
    // Bodies are collected in command order, so bodies[i] answers commands[i]. The first failure
    // returns at once, and the status then tells that the bodies are incomplete.
    CCddbLineSocket socket(server.EffectiveTimeout());
    auto broken = [&socket] { return Broken(socket); };
    SCddbStatus hello = CddbpHello(server, socket);
    if (!hello.Ok())
        return hello;
    std::string line;
    for (const std::string& command : commands)
    {
        std::string body;
        if (!socket.SendLine(command) || !socket.ReadLine(line))
            return broken();
        body = line + "\n";
        // Only 210 answers carry lines up to "."; any other answer is kept as its single status
        // line. A "401 ..." answer to stat becomes a one-line body.
        if (std::atoi(line.c_str()) == 210)
        {
            while (socket.ReadLine(line) && line != ".")
                body += line + "\n";
            // If the socket fails before ".", the partial answer is not kept and the exchange
            // counts as broken.
            if (line != ".")
                return broken();
        }
        bodies.push_back(body);
    }
    // The answer to quit is not awaited.
    socket.SendLine("quit");
    return {};
}

// What the server said to a submission: its first line.
SCddbStatus SubmitAnswer(const std::string& answer)
{
    // Only the first line counts. 200 is success. A code from 400 up is a refusal as "code text".
    // Anything else, such as 0 for a line without a number, is NoConnection with the line as its
    // text.
    const std::string line = answer.substr(0, answer.find_first_of("\r\n"));
    const int code = std::atoi(line.c_str());
    if (code == 200)
        return {};
    if (code >= 400)
    {
        size_t text = line.find(' ');
        return {ECddbOutcome::Refused,
                wxString::Format("%d %s", code, FromArchiveText(text == std::string::npos ? "" : line.substr(text + 1)))};
    }
    return {ECddbOutcome::NoConnection, FromArchiveText(line)};
}

SCddbStatus CddbpSubmit(const SCddbServer& server, const std::string& category, const std::string& discid,
                        const std::string& entry)
{
    CCddbLineSocket socket(server.EffectiveTimeout());
    SCddbStatus hello = CddbpHello(server, socket);
    if (!hello.Ok())
        return hello;
    std::string line;
    if (!socket.SendLine("cddb write " + category + " " + discid) || !socket.ReadLine(line))
        return Broken(socket);
    // Any answer to "cddb write" other than 320 ends the submission before the entry is sent.
    if (std::atoi(line.c_str()) != 320)
        return SubmitAnswer(line);
    std::istringstream lines(entry);
    for (std::string text; std::getline(lines, text);)
        if (!socket.SendLine(text))
            return Broken(socket);
    // The "." line ends the entry, and the server's answer to it is the result of the submission.
    if (!socket.SendLine(".") || !socket.ReadLine(line))
        return Broken(socket);
    socket.SendLine("quit");
    return SubmitAnswer(line);
}

SCddbStatus HttpSubmit(const SCddbServer& server, const std::string& category, const std::string& discid,
                       const std::string& submitter, const std::string& entry)
{
    SHttpPost post;
    post.data = entry;
    // The entry goes as the raw body, with category, disc id and submitter carried in headers
    // instead of in the text.
    post.headers = {"Category: " + category,
                    "Discid: " + discid,
                    "User-Email: " + submitter,
                    "Submit-Mode: submit",
                    "Charset: UTF-8",
                    "X-Cddbd-Note: Sent by " + Utf8(CddbClientName()) + " " + Utf8(CddbClientVersion()),
                    "Content-Type: text/plain"};
    std::string answer;
    SCddbStatus status = HttpRequest(server, wxString(), &post, answer);
    return status.Ok() ? SubmitAnswer(answer) : status;
}

SCddbStatus ParseStatistics(const std::string& stat, const std::string& motd, int& entries, wxString& lastChange)
{
    // stat must be a 210 answer. Any other code fails with its first line: Refused from 400 up,
    // otherwise NoConnection.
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
        // The last "Database entries:" line wins, so "Database entries: 1234" gives 1234. A 210
        // answer without such a line counts as no usable answer.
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
    // The date lies between "Last modified:" and "MOTD"; the example line gives "05/31/96
    // 06:31:14" after trimming. A missing marker or a motd that is not 210 leaves lastChange empty
    // but does not fail.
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
    // Ports outside 1 to 65535, such as 0 or 70000, fall back to the protocol's default port.
    if (port > 0 && port < 65536)
        return port;
    return protocol == ECddbProtocol::Cddbp ? kCddbpDefaultPort : kHttpDefaultPort;
}

int SCddbServer::EffectiveTimeout() const
{
    // A timeout of zero or less means the default number of seconds.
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

bool CCddbClient::IsCategory(const wxString& name)
{
    // The comparison ignores case over libcddb's categories up to CDDB_CAT_INVALID, so "ROCK" and
    // "rock" count alike.
    for (int i = 0; i < CDDB_CAT_INVALID; ++i)
        if (name.CmpNoCase(CDDB_CATEGORY[i]) == 0)
            return true;
    return false;
}

wxString CCddbClient::CategoryForGenre(const wxString& genre)
{
    // A matching genre returns the library's own spelling of the category. Any genre that matches
    // none is filed under the misc category.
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
    // The relay stops after kMaxArchiveMatches lines plus the frame lines and reports Matches, so
    // an oversized match list fails instead of being read.
    auto relay = RelayFor(m_server, kMaxArchiveMatches + kAnswerFrameLines, ECddbLimit::Matches);
    CCaptureScope capture;
    ConnPtr conn = Connect(m_server, *relay);
    CddbDiscPtr disc = CddbDiscFromToc(toc);
    // A pending cancel is reported as Cancelled rather than as a connection failure.
    if (!conn || !disc)
        return CddbRequestsCancelled() ? LimitFailure(ECddbLimit::Cancelled)
                                       : SCddbStatus{ECddbOutcome::NoConnection, wxString()};
    int count = cddb_query(conn.get(), disc.get());
    // A negative count is libcddb's failure. A limit the relay hit counts as a failure even when
    // libcddb returned a count.
    if (count < 0 || relay->Limit() != ECddbLimit::None)
        return Failure(capture.Get(), conn.get(), *relay);
    // A count above the cap fails as a whole rather than offering a cut list.
    if (size_t(count) > kMaxArchiveMatches)
        return LimitFailure(ECddbLimit::Matches);
    for (int i = 0; i < count; ++i)
    {
        // The first match is already in disc after cddb_query; each further one is fetched with
        // cddb_query_next. A failed fetch ends the list with the matches gathered so far.
        if (i > 0 && !cddb_query_next(conn.get(), disc.get()))
            break;
        // A match outside the protocol's categories names no entry we may ask for.
        if (IsCategory(FromArchiveText(cddb_disc_get_genre(disc.get()))))
            matches.push_back(MatchOf(disc.get()));
    }
    return matches.empty() ? SCddbStatus{ECddbOutcome::NotFound, wxString()} : SCddbStatus{};
}

SCddbStatus CCddbClient::Read(const SArchiveMatch& match, const SDiscToc& toc, SArchiveDisc& result) const
{
    unsigned long id = 0;
    // The discid must parse as hex, such as "001a2b3c", and the category must be one of the
    // protocol's, before any connection is made.
    if (!match.discid.ToULong(&id, 16) || !IsCategory(match.category))
        return {ECddbOutcome::Invalid, wxString()};
    // An entry has no match cap, but its lines are capped at kMaxEntryLines, and going over
    // reports Size.
    auto relay = RelayFor(m_server, kMaxEntryLines, ECddbLimit::Size);
    CCaptureScope capture;
    ConnPtr conn = Connect(m_server, *relay);
    CddbDiscPtr disc(cddb_disc_new(), cddb_disc_destroy);
    if (!conn || !disc)
        return CddbRequestsCancelled() ? LimitFailure(ECddbLimit::Cancelled)
                                       : SCddbStatus{ECddbOutcome::NoConnection, wxString()};
    cddb_disc_set_category_str(disc.get(), Utf8(match.category.Lower()).c_str());
    cddb_disc_set_discid(disc.get(), static_cast<unsigned>(id));
    if (!cddb_read(conn.get(), disc.get()) || relay->Limit() != ECddbLimit::None)
        return Failure(capture.Get(), conn.get(), *relay);
    // The status line must name the same category and disc id. An answer for another entry is
    // rejected as WrongDisc instead of filling the result.
    if (!AnswersFor(capture.Get(), match.category, static_cast<unsigned>(id)))
        return LimitFailure(ECddbLimit::WrongDisc);

    result = SArchiveDisc();
    result.artist = FromCddbLine(cddb_disc_get_artist(disc.get()));
    result.title = FromCddbLine(cddb_disc_get_title(disc.get()));
    result.category = FromCddbLine(cddb_disc_get_genre(disc.get()));
    // An empty genre, or one over kMaxGenreLength characters, falls back to the match's category.
    if (result.category.empty() || result.category.length() > kMaxGenreLength)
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
            track.title = FromCddbLine(cddb_track_get_title(t));
            track.artist = FromCddbLine(cddb_track_get_artist(t));
            // A track artist equal to the disc's is cleared, so only differing artists remain.
            // FillRecordFromArchive reads those as the mark of a sampler.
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
    // The source must hold exactly one track per TOC track; a mismatch is rejected before any
    // connection.
    if (!toc.IsValid() || source.tracks.size() != toc.trackFrames.size() || m_server.host.empty())
        return {ECddbOutcome::Invalid, wxString()};
    std::string submitter = Utf8(m_server.submitter.empty() ? wxString(kDefaultSubmitter) : m_server.submitter);
    // libcddb knows which addresses the protocol takes.
    ConnPtr check(cddb_new(), cddb_destroy);
    if (!check)
        return {ECddbOutcome::NoConnection, wxString()};
    // A scratch connection serves only to check the address, and an empty submitter has already
    // been replaced by the neutral one. The check fails only when libcddb rejects the address and
    // sets an error.
    if (cddb_set_email_address(check.get(), submitter.c_str()) != 1 && cddb_errno(check.get()) != CDDB_ERR_OK)
        return {ECddbOutcome::Invalid,
                FromArchiveText(cddb_error_str(cddb_errno(check.get()))) + ": " + m_server.submitter};
    const std::string entry = XmcdEntryText(source, toc);
    const std::string categoryText = Utf8(CategoryForGenre(category));
    // The disc id is computed from the TOC rather than taken from a match, and it is sent as eight
    // lowercase hex digits.
    const std::string discid = Utf8(wxString::Format("%08x", CddbDiscId(toc)));
    return m_server.protocol == ECddbProtocol::Http ? HttpSubmit(m_server, categoryText, discid, submitter, entry)
                                                   : CddbpSubmit(m_server, categoryText, discid, entry);
}

SCddbStatus CCddbClient::Statistics(int& entries, wxString& lastChange) const
{
    if (m_server.host.empty())
        return {ECddbOutcome::Invalid, wxString()};
    std::string stat, motd;
    if (m_server.protocol == ECddbProtocol::Http)
    {
        SCddbStatus status = HttpRequest(m_server, "stat", nullptr, stat);
        if (!status.Ok())
            return status;
        // A stat answer without its end line counts as cut short.
        if (!IsWholeAnswer(stat))
            return LimitFailure(ECddbLimit::Cut);
        // The motd is optional: its status is ignored, and a cut motd is cleared, which only
        // leaves the date empty.
        HttpRequest(m_server, "motd", nullptr, motd);
        if (!IsWholeAnswer(motd))
            motd.clear();
    }
    else
    {
        std::vector<std::string> bodies;
        SCddbStatus status = CddbpCommands(m_server, {"stat", "motd"}, bodies);
        if (!status.Ok())
            return status;
        // A missing body becomes an empty string, which ParseStatistics then rejects because it is
        // not a 210 answer.
        stat = bodies.size() > 0 ? bodies[0] : std::string();
        motd = bodies.size() > 1 ? bodies[1] : std::string();
    }
    return ParseStatistics(stat, motd, entries, lastChange);
}
