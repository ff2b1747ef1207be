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
