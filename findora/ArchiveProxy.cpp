/*
 * Picks the proxy for an archive request. Mode 1 parses the configured "server:port" text; any
 * other mode reads http_proxy and no_proxy from the environment, lower-case name first, cuts the
 * proxy URL down to "host:port" and parses that the same way. An empty host means a direct
 * connection.
 */
#include "ArchiveProxy.h"

#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace
{
wxString Environment(const char* name)
{
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}

// Entries are split at commas and spaces and compared lower-cased. A leading dot is dropped, so
// "lan" and ".lan" both except "lan" and "box.lan" but not "myplan"; "*" excepts every host.
bool IsExcepted(const wxString& host, const wxString& noProxy)
{
    wxString target = host.Lower();
    wxStringTokenizer entries(noProxy.Lower(), ", ");
    while (entries.HasMoreTokens())
    {
        wxString entry = entries.GetNextToken();
        if (entry == "*")
            return true;
        if (entry.StartsWith("."))
            entry = entry.Mid(1);
        if (entry.empty())
            continue;
        if (target == entry || target.EndsWith("." + entry))
            return true;
    }
    return false;
}
} // namespace

SProxyAddress ParseProxyText(const wxString& text)
{
    SProxyAddress address;
    // Split at the last colon: "cache:3128" gives port 3128, while "cache:abc" or "cache:70000"
    // keeps the host with port 0.
    int colon = text.Find(':', true);
    if (colon == wxNOT_FOUND)
    {
        address.host = text;
        address.host.Trim().Trim(false);
        return address;
    }
    address.host = text.Left(colon);
    address.host.Trim().Trim(false);
    long port = 0;
    if (text.Mid(colon + 1).Trim().Trim(false).ToLong(&port) && port > 0 && port < 65536)
        address.port = static_cast<int>(port);
    return address;
}

SProxyAddress ProxyForRequest(int proxyMode, const wxString& proxyText, const wxString& targetHost)
{
    if (proxyMode == 1)
        return ParseProxyText(proxyText);
    wxString system = Environment("http_proxy");
    if (system.empty())
        system = Environment("HTTP_PROXY");
    wxString noProxy = Environment("no_proxy");
    if (noProxy.empty())
        noProxy = Environment("NO_PROXY");
    if (system.empty() || IsExcepted(targetHost, noProxy))
        return {};
    // "http://user@host:port/" -> "host:port"
    if (int scheme = system.Find("://"); scheme != wxNOT_FOUND)
        system = system.Mid(scheme + 3);
    // Cutting at the first slash before searching for '@' keeps an '@' in a path out of that
    // search: "u:p@cache:3128/x" ends as "cache:3128".
    system = system.BeforeFirst('/');
    if (int at = system.Find('@', true); at != wxNOT_FOUND)
        system = system.Mid(at + 1);
    return ParseProxyText(system);
}
