#pragma once

// One HTTP GET on libcurl, the transport of CMisc::ReadFileFromURL.

#include <wx/string.h>

#include <string>
#include <vector>

struct SHttpAnswer
{
    // A 2xx answer whose body arrived completely.
    bool ok = false;
    long status = 0;
    std::string body;
    // Why it failed: libcurl's text, or the server's status line.
    wxString error;
};

// Proxy mode 0 uses the system's configured access (the proxy variables of
// the environment), mode 1 the proxy "server:port". No cache, no redirects.
SHttpAnswer HttpGet(const wxString& url, const std::vector<std::string>& headers, int proxyMode, const wxString& proxy);

// The port a named proxy is asked on when its text gives none (or 0, what an
// empty port field stores), as the archive client does.
constexpr int kDefaultProxyPort = 8080;
// The proxy text "server:port" with the default port filled in; empty stays empty.
wxString ProxyWithPort(const wxString& proxy);
