/*
 * Performs one HTTP GET with libcurl and turns its outcome into an SHttpAnswer. HttpGet configures
 * an easy handle with fixed timeouts, no redirects and an optional explicit proxy, then two
 * callbacks fill an SReceived: OnBody collects the body, OnHeader keeps the status line. libcurl's
 * global setup runs once per process before the first handle. ProxyWithPort completes the proxy
 * text before it reaches libcurl.
 */
#include "HttpRead.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace
{
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves less than one byte in this time counts as failed.
constexpr long kStallSeconds = 60;

struct SReceived
{
    std::string body;
    std::string statusLine;
};

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<SReceived*>(user)->body.append(data, size * count);
    // Returning the full byte count tells libcurl every byte was taken; any other value would
    // abort the transfer.
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    std::string line(data, size * count);
    // rfind at position 0 tests for the prefix; a later status line, as after an interim answer,
    // replaces an earlier one, so the last one is kept.
    if (line.rfind("HTTP/", 0) == 0)
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        static_cast<SReceived*>(user)->statusLine = line;
    }
    return size * count;
}

void InitCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must precede other libcurl use and is not thread-safe, hence call_once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

wxString ProxyWithPort(const wxString& proxy)
{
    wxString text = proxy;
    text.Trim().Trim(false);
    if (text.empty())
        return text;
    wxString host = text;
    // Examples: "proxy:3128" stays; "proxy", "proxy:", "proxy:0" and "proxy:99999" become
    // "proxy:8080"; "[::1]" becomes "[::1]:8080".
    int colon = text.Find(':', true);
    // Only digits after the last colon make a port ("http://proxy" has none,
    // neither has "[::1]").
    if (colon != wxNOT_FOUND && text.Mid(colon + 1).find_first_not_of("0123456789") == wxString::npos)
    {
        long port = 0;
        if (text.Mid(colon + 1).ToLong(&port) && port > 0 && port < 65536)
            return text;
        host = text.Left(colon);
    }
    return wxString::Format("%s:%d", host, kDefaultProxyPort);
}

SHttpAnswer HttpGet(const wxString& url, const std::vector<std::string>& headers, int proxyMode, const wxString& proxy)
{
    InitCurlOnce();
    SHttpAnswer answer;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        answer.error = curl_easy_strerror(CURLE_FAILED_INIT);
        return answer;
    }
    curl_slist* headerList = nullptr;
    for (const std::string& header : headers)
        headerList = curl_slist_append(headerList, header.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerGuard(headerList, &curl_slist_free_all);

    SReceived received;
    // Starts empty, so errorText[0] tells below whether libcurl wrote a message.
    char errorText[CURL_ERROR_SIZE] = "";
    std::string address = url.ToStdString(wxConvUTF8);
    std::string proxyAddress = ProxyWithPort(proxy).ToStdString(wxConvUTF8);
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    // A 3xx answer therefore comes back as its own status and fails the 2xx test below.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb other threads of the
    // process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &received);
    // In any other mode no proxy option is set, so libcurl follows the proxy variables of the
    // environment.
    if (proxyMode == 1)
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyAddress.c_str());

    CURLcode result = curl_easy_perform(handle);
    // Read before the result check; the status stays 0 when no answer arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    if (result != CURLE_OK)
    {
        answer.error = wxString::FromUTF8(errorText[0] ? errorText : curl_easy_strerror(result));
        return answer;
    }
    // A non-2xx answer reports the server's status line, such as "HTTP/1.1 404 Not Found", as the
    // error.
    if (answer.status < 200 || answer.status > 299)
    {
        answer.error = wxString::FromUTF8(received.statusLine);
        return answer;
    }
    answer.ok = true;
    answer.body = std::move(received.body);
    return answer;
}
