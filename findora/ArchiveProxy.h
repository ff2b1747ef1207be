#pragma once

// Which proxy a request to an archive goes through: mode 1 the client's own
// "server:port", mode 0 the system's setting (the http_proxy environment
// variable and its no_proxy exceptions, as curl and other tools read them).

#include <wx/string.h>

struct SProxyAddress
{
    wxString host; // empty: no proxy
    int port = 0;  // 0: the default proxy port
};

// "server:port" split at its last colon; without a colon the whole text is the
// server and the port 0. A port that is no number in 1..65535 counts as 0.
SProxyAddress ParseProxyText(const wxString& text);

// The proxy for a request to targetHost.
SProxyAddress ProxyForRequest(int proxyMode, const wxString& proxyText, const wxString& targetHost);
